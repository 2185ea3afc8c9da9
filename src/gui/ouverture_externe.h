#pragma once

#include <QString>
#include <QUrl>

namespace tirolan {

// What the desktop opens for the program: a folder in the file manager, a web address in the
// browser, a mail address in the mail program. The system may have no program for it (a bare
// window manager, a machine without a browser): the caller then says so rather than nothing.

// True when the desktop took the address.
bool OuvreExterne(const QUrl &adresse);

// The French words for an address the desktop could not open, by its kind (folder, mail, web).
QString MessageOuvertureImpossible(const QUrl &adresse);

} // namespace tirolan
