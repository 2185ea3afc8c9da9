#pragma once

#include <QDialog>

class QTextBrowser;

namespace tirolan {

// The help window (F1): how to load, search, compare and export, what the options do and what
// the checks of an import mean, in French. Its page is shipped inside the program, so that it
// is there wherever the program is copied, and always matches it.
class TFicheAide : public QDialog {
    Q_OBJECT
public:
    explicit TFicheAide(QWidget *parent = nullptr);

    // Shows the window at the top of its page, beside the main window (it is not modal: the
    // user reads while working).
    void montre();
    // The page, as shipped.
    static QString TextePage();

    QTextBrowser *TexteAide;
};

} // namespace tirolan
