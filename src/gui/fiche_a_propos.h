#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tirolan {

class Interactions;

// The About box: product name, version and platform, the maker's site and technical support.
class TFicheAPropos : public QDialog {
    Q_OBJECT
public:
    TFicheAPropos(Interactions &interactions, const QString &plateforme, QWidget *parent = nullptr);

    // The body of the box for a platform, the maker's address and the support address.
    static QString TexteCorps(const QString &plateforme, const QString &distribution, const QString &support);
    // The maker's address and the support address, settings of the program with defaults. The
    // maker's is a web address: a bare host name given in the settings gets "https://".
    static QString AdresseDistribution();
    static QString AdresseSupport();
    // Only targets with "://" or "mailto:" are handed to the system; a bare host opens nothing.
    static bool LienOuvrable(const QString &cible);
    // "Param %d=\"%s\"" for each command-line parameter, 0 being the executable's full path.
    static QString ListeParametres();
    // The files in use, listed after the parameters ("Configuration=\"...\"", one a line).
    void setChemins(const QString &chemins) { m_chemins = chemins; }
    QString TexteParametres() const { return ListeParametres() + m_chemins; }

    void FormShow();
    void BtnFermerClick();
    void Image2DblClick();
    void lienClique(const QString &cible);

    // Opens a link with the system's default handler, true when it did; replaceable for the
    // tests. A link the system cannot open is told in an error box.
    std::function<bool(const QString &)> ouvrirLien;

    QLabel *Panel1Titre;
    QLabel *Panel1Corps;
    QLabel *Image2;
    QLabel *ProductName;
    QPushButton *BtnFermer;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QString m_chemins;
    Interactions &m_interactions;
    QString m_plateforme;
};

} // namespace tirolan
