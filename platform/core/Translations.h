#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The program's texts in the user's language. The program is written in English; a catalogue
// "tallowind_<language>.qm", built from translations/tallowind_<language>.ts, translates the
// window program and the table tool alike.
namespace platform {

// Where the catalogues are: beside the executable, and the installed program folder as seen
// from the folder of the installed commands, which do not lie beside the program.
QStringList TranslationFolders();

// Installs in `app` the program's catalogue for the first of `languages` (the user's first
// choice first, as BCP 47 names) that has one in `folders`, and Qt's own catalogue of the same
// language, which translates Qt's standard dialogs and buttons. QLocale::system() takes the
// languages from LANGUAGE, else from LC_ALL, LC_MESSAGES or LANG. English, the program's own
// language, ends the search before a file is looked at. Answers the language installed
// ("es"), or an empty text when the program speaks English.
QString LoadTranslations(QCoreApplication& app, const QStringList& folders = TranslationFolders(),
                         const QStringList& languages = QLocale::system().uiLanguages());

// A cell text of the APR table as the user reads it: the engine writes its two captions
// (calc::kCornerText, calc::kRateHeaderText) in English, and they are shown translated; every
// other cell, a number, is returned as it is.
QString TableCellText(const QString& text);

} // namespace platform
