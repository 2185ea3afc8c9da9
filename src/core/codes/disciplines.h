#pragma once

#include "text/resultat.h"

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

// The code table: it owns its rows, knows its file, and every change goes through it, so that
// its index by key always answers a lookup by halving. Rows keep the order they are given:
// the file's, put in key order on loading; an added row goes where the key order wants it; a
// modified row keeps its place (the order decides which of two lines that differ only in case
// the file keeps).
class TListeDisciplinesOuFonctions {
public:
    // Told of every change, so that a view of the rows follows them.
    class Observateur {
    public:
        virtual ~Observateur() = default;
        // Rows were appended by a load.
        virtual void tableChargee() { }
        virtual void ligneAjoutee(const TDisciplineOuFonction &ligne) { (void)ligne; }
        // The row now holds its new fields; avant holds the former ones.
        virtual void ligneModifiee(const TDisciplineOuFonction &ligne, const TDisciplineOuFonction &avant)
        {
            (void)ligne;
            (void)avant;
        }
        // The row still exists; it is freed right after.
        virtual void ligneSupprimee(const TDisciplineOuFonction &ligne) { (void)ligne; }
        // The table goes away before its observer.
        virtual void tableDetruite() { }
    };

    TListeDisciplinesOuFonctions() = default;
    ~TListeDisciplinesOuFonctions();
    // The index and the observers point into the table: it is neither copied nor moved.
    TListeDisciplinesOuFonctions(const TListeDisciplinesOuFonctions &) = delete;
    TListeDisciplinesOuFonctions &operator=(const TListeDisciplinesOuFonctions &) = delete;

    // Appends the file's rows, then puts the table in key order (rows of equal key keep
    // theirs); remembers the path for Enregistre(). Returns the row count.
    int Charge(const QString &chemin);
    const QString &Fichier() const { return m_fichier; }
    // Rewrites the file whole (sorted, duplicates once, BOM, CR LF); false and the reason on
    // failure. The table itself is not reordered.
    Resultat<> Enregistre() const { return Enregistre(m_fichier); }
    Resultat<> Enregistre(const QString &chemin) const;

    int nombre() const { return int(m_lignes.size()); }
    bool estVide() const { return m_lignes.empty(); }
    const TDisciplineOuFonction &ligne(int i) const { return *m_lignes[std::size_t(i)]; }
    // The rows in table order, read-only: a change must go through the table.
    // (A small view of our own: clang 14 cannot compile libstdc++ 12's std::views, and the fuzz
    // harnesses are built with clang.)
    class VueLignes {
    public:
        class iterateur {
        public:
            explicit iterateur(std::vector<PDisciplineOuFonction>::const_iterator it)
                : m_it(it)
            {
            }
            const TDisciplineOuFonction &operator*() const { return **m_it; }
            iterateur &operator++()
            {
                ++m_it;
                return *this;
            }
            bool operator==(const iterateur &) const = default;

        private:
            std::vector<PDisciplineOuFonction>::const_iterator m_it;
        };
        explicit VueLignes(const std::vector<PDisciplineOuFonction> &lignes)
            : m_lignes(lignes)
        {
        }
        iterateur begin() const { return iterateur(m_lignes.begin()); }
        iterateur end() const { return iterateur(m_lignes.end()); }

    private:
        const std::vector<PDisciplineOuFonction> &m_lignes;
    };
    VueLignes lignes() const { return VueLignes(m_lignes); }
    // The table's place of a row, or -1 when the row is not one of the table's.
    int positionDe(const TDisciplineOuFonction *ligne) const;

    // The row whose Fonction followed by Code equals the pair's, a to z folded; none if absent.
    const TDisciplineOuFonction *cherche(const QString &fonction, const QString &code) const;
    // Where a new row goes: before the first row, in table order, whose key is not smaller.
    int PositionDisciplineOuFonction(const TDisciplineOuFonction &ligne) const;

    // Inserts the row at PositionDisciplineOuFonction(); returns the row, now the table's.
    const TDisciplineOuFonction &ajoute(PDisciplineOuFonction ligne);
    // Copies the four fields of nouvelle into the table's row, which keeps its place.
    // False when the row is not one of the table's.
    bool modifie(const TDisciplineOuFonction *ligne, const TDisciplineOuFonction &nouvelle);
    // Removes and frees the row; false when it is not one of the table's.
    bool supprime(const TDisciplineOuFonction *ligne);

    void ajouteObservateur(Observateur *observateur);
    void retireObservateur(Observateur *observateur);

private:
    struct Entree {
        QString cle; // Fonction followed by Code, a to z upper-cased
        TDisciplineOuFonction *ligne;
    };
    void reindexe();
    // Puts the row's entry among the rows of equal key by its place in the table.
    void indexe(TDisciplineOuFonction *ligne, int position);
    void desindexe(const QString &cle, const TDisciplineOuFonction *ligne);

    std::vector<PDisciplineOuFonction> m_lignes;
    // The rows by key; rows of equal key in table order.
    std::vector<Entree> m_index;
    std::vector<Observateur *> m_observateurs;
    QString m_fichier;
};

// Appends the file's rows to the table: TListeDisciplinesOuFonctions::Charge().
int ChargeDisciplinesOuFonctions(TListeDisciplinesOuFonctions &liste, const QString &chemin);
// Rewrites the file from the table: TListeDisciplinesOuFonctions::Enregistre().
Resultat<> EnregistreDisciplinesOuFonctions(const TListeDisciplinesOuFonctions &liste, const QString &chemin);
// The row's Abreviation for (function, code), else "ProfsAutres" or "AdminAutres".
QString LibelleDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const QString &fonction,
                                    const QString &code);
int PositionDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const TDisciplineOuFonction &ligne);
void CopieDisciplineOuFonction(const TDisciplineOuFonction &source, TDisciplineOuFonction &destination);

} // namespace tirolan
