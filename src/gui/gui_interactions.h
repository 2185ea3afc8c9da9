#pragma once

#include "app/interactions.h"

#include <QPointer>
#include <QUrl>

#include <functional>

class QTabWidget;
class QWidget;

namespace tirolan {

class TFichePatientez;

// The real dialogs: French message boxes of three kinds, the open and save dialogs, the wait
// window, and the comments page brought to the front.
class GuiInteractions : public Interactions {
public:
    explicit GuiInteractions(QWidget *fenetre);

    void erreur(const QString &texte) override;
    void information(const QString &texte) override;
    void details(const QString &texte) override;
    void exportTermine(const QString &texte, const QString &fichier) override;
    // "Fichier écrit : ..." under the export's summary.
    static QString TexteExportTermine(const QString &texte, const QString &fichier);
    bool question(const QString &texte) override;
    bool questionSuppression(const QString &texte) override;
    using Interactions::fichierAOuvrir;
    QString fichierAOuvrir(const DialogueOuverture &dialogue) override;
    QString fichierAEnregistrer(const QString &filtre, const QString &nomPropose,
                                const QString &extensionParDefaut) override;
    void montrerAttente() override;
    void fermerAttente() override;
    void avancement(qint64 fait, qint64 total, const QString &texte) override;
    void afficherCommentaires() override;

    // Opens a folder or an address with the desktop's program, true when it did; replaceable
    // for the tests.
    std::function<bool(const QUrl &)> ouvrirUrl;

    void setPatientez(TFichePatientez *patientez) { m_patientez = patientez; }
    void setOngletCommentaires(QTabWidget *onglets, QWidget *page);

    // "Nom|*.ZIP|Autre|*.*" as Qt writes it: "Nom (*.ZIP *.zip);;Autre (*)". Each pattern is
    // also given in lower and upper case, since files from Windows come in any case.
    static QStringList FiltresQt(const QString &filtre);

private:
    QWidget *proprietaire() const;
    bool questionOuiNon(const QString &texte, bool ouiParDefaut);

    QPointer<QWidget> m_fenetre;
    QPointer<TFichePatientez> m_patientez;
    QPointer<QTabWidget> m_onglets;
    QPointer<QWidget> m_pageCommentaires;
};

} // namespace tirolan
