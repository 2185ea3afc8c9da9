#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace tirolan {

// The details of a node: the fields one a line in a text that scrolls when long, can be
// selected and copied, and wraps its lists after the commas only, never inside a class code.
class TFicheDetails : public QDialog {
    Q_OBJECT
public:
    explicit TFicheDetails(QWidget *parent = nullptr);

    void montre(const QString &texte);
    // The text as shown: blanks that must not break made no-break, a break allowed after each comma.
    static QString TexteAffiche(const QString &texte);
    // Back from the shown text to the plain one (what a copy gives).
    static QString TexteCopie(const QString &affiche);

    QTextBrowser *TexteDetails;
    QPushButton *BtnOK;
};

} // namespace tirolan
