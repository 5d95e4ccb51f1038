/*
 * Finds and installs translation catalogues. TranslationFolders gives the places to look.
 * LoadTranslations walks the user's languages in order and, for each, tries the exact name and
 * then the bare language name in every folder. The first catalogue that loads is installed
 * together with Qt's own catalogue for that name. TableCellText maps the engine's two English
 * captions to their translations.
 */
#include "platform/core/Translations.h"

#include "calc/AprTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <string_view>

namespace platform {

namespace {

// The file names a language may have its catalogue under, the closest first: "es_US", "es".
QStringList CatalogueNames(const QString& language, const QLocale& locale) {
    // "pt-BR" becomes "pt_BR", the form of the file names; the bare code "pt" follows unless it is
    // already there, as for "es".
    QStringList names{QString(language).replace(QLatin1Char('-'), QLatin1Char('_'))};
    const QString bare = QLocale::languageToCode(locale.language());
    if (!names.contains(bare))
        names << bare;
    return names;
}

} // namespace

QStringList TranslationFolders() {
    const QString here = QCoreApplication::applicationDirPath();
    // The second folder is the executable's folder joined with a relative path fixed at build
    // time; cleanPath folds any "." or ".." parts.
    return {here, QDir::cleanPath(here + QLatin1Char('/') +
                                  QLatin1String(TALLOWIND_PROGRAM_DIR_FROM_COMMANDS))};
}

QString LoadTranslations(QCoreApplication& app, const QStringList& folders,
                         const QStringList& languages) {
    for (const QString& language : languages) {
        const QLocale locale(language);
        // A first choice of English or C stops the search, so later languages in the list are
        // never used.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return {};
        for (const QString& name : CatalogueNames(language, locale)) {
            for (const QString& folder : folders) {
                const QString path =
                    QDir(folder).filePath(QStringLiteral("tallowind_%1.qm").arg(name));
                if (!QFileInfo(path).isFile())
                    continue;
                // Parented to app so an installed catalogue lives as long as the application; a
                // file that exists but does not load is dropped and the next candidate tried.
                auto* program = new QTranslator(&app);
                if (!program->load(path)) {
                    delete program;
                    continue;
                }
                // Qt's catalogues may be split finer ("qtbase_pt_BR"); the load falls back to
                // the language alone. Without one the standard buttons stay in English.
                auto* qt = new QTranslator(&app);
                // Looked for only in Qt's translations folder; its absence does not keep the
                // program's catalogue out.
                if (qt->load(QStringLiteral("qtbase_") + name,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                    QCoreApplication::installTranslator(qt);
                else
                    delete qt;
                // Installed last, so Qt searches it first and the program's own texts win over
                // Qt's.
                QCoreApplication::installTranslator(program);
                // Answers the name that matched, e.g. "es" for "es-US" when only the bare
                // catalogue exists.
                return name;
            }
        }
    }
    return {};
}

// The asserts tie the literals lupdate extracts to the engine's constants, so changing either
// breaks the build rather than silently leaving a caption untranslated.
QString TableCellText(const QString& text) {
    // The texts lupdate reads must be the engine's.
    static_assert(std::string_view(calc::kCornerText) == "Loan / Fees");
    static_assert(std::string_view(calc::kRateHeaderText) == "  IR %  ");
    if (text == QLatin1String(calc::kCornerText))
        return QCoreApplication::translate("calc::AprTable", "Loan / Fees");
    if (text == QLatin1String(calc::kRateHeaderText))
        return QCoreApplication::translate("calc::AprTable", "  IR %  ");
    return text;
}

} // namespace platform
