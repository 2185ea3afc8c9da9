#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace tirolan {

// One row of the code table: four fields of fixed capacity, held as Windows-1252 can hold them.
class TDisciplineOuFonction {
public:
    static constexpr int CapaciteFonction = 10;
    static constexpr int CapaciteCode = 10;
    static constexpr int CapaciteDiscipline = 80;
    static constexpr int CapaciteAbreviation = 20;

    const QString &Fonction() const { return m_fonction; }
    const QString &Code() const { return m_code; }
    const QString &DisciplineOuFonction() const { return m_discipline; }
    const QString &Abreviation() const { return m_abreviation; }
    // Each setter converts to Windows-1252 (characters it lacks become "?"), then cuts.
    void setFonction(const QString &t);
    void setCode(const QString &t);
    void setDisciplineOuFonction(const QString &t);
    void setAbreviation(const QString &t);

private:
    QString m_fonction, m_code, m_discipline, m_abreviation;
};
using PDisciplineOuFonction = std::unique_ptr<TDisciplineOuFonction>;
using TListeDisciplinesOuFonctions = std::vector<PDisciplineOuFonction>;

// Appends the file's rows, then puts the table in lookup order; returns the row count.
int ChargeDisciplinesOuFonctions(TListeDisciplinesOuFonctions &liste, const QString &chemin);
// Rewrites the file whole (sorted, duplicates once, BOM, CR LF); false and the reason on failure.
bool EnregistreDisciplinesOuFonctions(const TListeDisciplinesOuFonctions &liste, const QString &chemin,
                                      QString *erreur = nullptr);
// The row's Abreviation for (function, code), else "ProfsAutres" or "AdminAutres".
QString LibelleDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const QString &fonction,
                                    const QString &code);
int PositionDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const TDisciplineOuFonction &ligne);
void CopieDisciplineOuFonction(const TDisciplineOuFonction &source, TDisciplineOuFonction &destination);

} // namespace tirolan
