#include "app/AmortizationScheduleWindow.h"
#include "app/LoanCalculationsWindow.h"
#include "app/TFixedFeesPanel.h"
#include "app/TfrmMain.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TSplashScreen.h"
#include "dialogs/TfrmDisclaim.h"
#include "dialogs/TfrmUpdate.h"
#include "platform/core/Translations.h"
#include "platform/update/WebFileInfo.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/TableGrid.h"
#include "print/ui/PrinterSetup.h"
#include "print/ui/ReportPrinter.h"
#include "print/ui/TfrmPreview.h"
#include "product/Product.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

// The program in the user's language: the catalogues it finds beside it, the language its
// loader picks from the user's list, texts of its windows as a process started in a Spanish or
// an English environment shows them, and access keys that stay unique in every window.

namespace {

const QString kProgramFolder = QStringLiteral(TALLOWIND_PROGRAM_FOLDER);
const QString kToolFolder = QStringLiteral(TALLOWIND_TOOL_FOLDER);

QString Text(const QWidget& window, const char* label) {
    return window.findChild<QLabel*>(QLatin1String(label))->text();
}

// The label that names `field`.
QString CaptionOf(const QWidget& window, const char* field) {
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->buddy()->objectName() == QLatin1String(field))
            return label->text();
    return {};
}

// The main window's menus, a label, the AutoCalc caption, the status bar and the table as it
// opens, the table's rate header once Calculate has filled it, and the message of a
// calculation that cannot be done.
void MainWindowTexts(QJsonObject& texts) {
    QStringList shown;
    const platform::MessageShower previous = platform::SetMessageShower(
        [&shown](const platform::MessageRequest& r) { shown << r.title + '|' + r.text; });
    const QTemporaryDir folder; // for the settings file
    app::TfrmMain window(folder.path() + QLatin1Char('/'));
    QStringList menus;
    for (const QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    texts[QStringLiteral("main.menus")] = menus.join(QLatin1Char('|'));
    texts[QStringLiteral("main.priceLabel")] = CaptionOf(window, "edtPurchasePrice");
    texts[QStringLiteral("main.autoCalc")] =
        window.findChild<QToolButton*>(QStringLiteral("btnAutoCalcStatus"))->text();
    texts[QStringLiteral("main.welcome")] = window.statusBar()->currentMessage();
    auto* grid = window.findChild<platform::TableGrid*>(QStringLiteral("grdAPR"));
    texts[QStringLiteral("main.corner")] = grid->cell(0, 0);
    auto* calculate = window.findChild<QAction*>(QStringLiteral("actCalculate"));
    calculate->trigger();
    texts[QStringLiteral("main.rateHeader")] = grid->cell(calc::kRateCol, 0);
    window.findChild<platform::PictureField*>(QStringLiteral("edtTerm"))->setAsInteger(0);
    calculate->trigger();
    texts[QStringLiteral("main.message")] = shown.join(QLatin1Char('\n'));
    platform::SetMessageShower(previous);
}

// Started with "--texts": loads the translations as the program does and prints texts of its
// windows as one JSON object.
int PrintTexts(int argc, char** argv) {
    QApplication app(argc, argv);
    QJsonObject texts;
    texts[QStringLiteral("language")] = platform::LoadTranslations(app, {kProgramFolder});

    dialogs::TAboutBox about;
    about.show(); // the About window fills its labels as it shows
    // The lines a picture draws, as a screen reader reads them.
    auto picture = [](const QWidget& window) {
        return window.findChild<QWidget*>(QStringLiteral("Image1"))->accessibleName();
    };
    texts[QStringLiteral("about.picture")] = picture(about);
    texts[QStringLiteral("splash.picture")] = picture(dialogs::TSplashScreen());
    texts[QStringLiteral("about.title")] = about.windowTitle();
    texts[QStringLiteral("about.version")] = Text(about, "Label2");
    texts[QStringLiteral("about.date")] = Text(about, "lblCompileDate");
    texts[QStringLiteral("about.rights")] = Text(about, "lblRights");
    dialogs::TfrmDisclaim disclaimer;
    texts[QStringLiteral("disclaimer.title")] = disclaimer.windowTitle();
    texts[QStringLiteral("disclaimer.warning")] = Text(disclaimer, "Label10");
    const calc::NumberConventions conventions;
    app::TFixedFeesPanel fees(conventions, nullptr);
    texts[QStringLiteral("fees.title")] = Text(fees, "lblTitle");
    texts[QStringLiteral("fees.origination")] = CaptionOf(fees, "edtOriginationFees");
    texts[QStringLiteral("fees.ok")] =
        fees.findChild<QPushButton*>(QStringLiteral("btnCloseFixedFees"))->text();
    app::LoanCalculationsWindow calculations(conventions);
    texts[QStringLiteral("calculations.financeCharge")] = CaptionOf(calculations, "financeCharge");
    // The help file the build puts beside the program, in the interface's language.
    platform::HelpViewer help(QDir(kProgramFolder).filePath(QStringLiteral("tlwd.hlp")));
    help.showContents();
    texts[QStringLiteral("help.file")] = QFileInfo(help.fileShown()).fileName();
    texts[QStringLiteral("help.heading")] = help.topic();
    texts[QStringLiteral("table.corner")] =
        platform::TableCellText(QLatin1String(calc::kCornerText));
    MainWindowTexts(texts);
    texts[QStringLiteral("product.mathError")] =
        QCoreApplication::translate(product::kTextContext, product::kMathErrorText);
    const QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
    texts[QStringLiteral("qt.cancel")] = qtButtons.button(QDialogButtonBox::Cancel)->text();
    std::printf("%s\n", QJsonDocument(texts).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// The access keys (Alt with a letter) of a window's commands, buttons, labelled fields and
// groups, as Qt registers them.
QList<QKeySequence> AccessKeys(const QWidget& window) {
    QList<QKeySequence> keys;
    auto add = [&keys](const QKeySequence& key) {
        if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier)
            keys << key;
    };
    for (const QAction* action : window.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            add(key);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->shortcut());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            add(QKeySequence::mnemonic(label->text()));
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        add(QKeySequence::mnemonic(group->title()));
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions())
            add(QKeySequence::mnemonic(menu->text()));
    return keys;
}

// The environment of a process started in the language of `lang` (LANG) and, when it is
// given, `language` (LANGUAGE), with no other setting of the language in the way.
QProcessEnvironment LanguageEnvironment(const QString& lang, const QString& language) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void catalogueBesideEachProgram_data();
    void catalogueBesideEachProgram();
    void loaderTakesTheFirstLanguageItHas_data();
    void loaderTakesTheFirstLanguageItHas();
    void windowsSpeakTheEnvironmentsLanguage_data();
    void windowsSpeakTheEnvironmentsLanguage();
    void accessKeysAreUniqueInEachWindow_data();
    void accessKeysAreUniqueInEachWindow();
    void eachMenuEntryHasItsOwnKey_data();
    void eachMenuEntryHasItsOwnKey();
    void everyCommandHasAHelpTopic_data();
    void everyCommandHasAHelpTopic();
    void toolSpeaksTheEnvironmentsLanguage_data();
    void toolSpeaksTheEnvironmentsLanguage();

private:
    QJsonObject textsUnder(const QString& lang, const QString& language);

    std::map<QString, QJsonObject> texts_; // by environment
    // What the windows are made with.
    const calc::NumberConventions conventions_;
    print::ReportPrinter reportPrinter_;
    QPrinter printer_;
    platform::TWebFileInfo webFileInfo_;
    const QTemporaryDir settingsFolder_; // the main window's, never written: it is not shown
};

void LanguageTest::cleanup() {
    // A translator leaves the application as it is deleted.
    qDeleteAll(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}

void LanguageTest::catalogueBesideEachProgram_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("window program") << kProgramFolder;
    QTest::newRow("table tool") << kToolFolder;
}

void LanguageTest::catalogueBesideEachProgram() {
    QFETCH(QString, folder);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QDir(folder).filePath(QStringLiteral("tallowind_es.qm"))));
    QCOMPARE(catalogue.language(), QStringLiteral("es"));
    QCOMPARE(catalogue.translate("product", "All rights reserved."),
             QStringLiteral("Todos los derechos reservados."));
}

void LanguageTest::loaderTakesTheFirstLanguageItHas_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("folders"); // "program", "empty+program", "empty", "english"
    QTest::addColumn<QString>("chosen");
    QTest::newRow("US Spanish") << QStringList{"es-US"} << "program"
                                << "es";
    QTest::newRow("Spanish") << QStringList{"es"} << "program"
                             << "es";
    QTest::newRow("Spanish after a language without one")
        << QStringList{"fr-FR", "es-MX"} << "program"
        << "es";
    QTest::newRow("English before Spanish") << QStringList{"en-US", "es-US"} << "program"
                                            << "";
    QTest::newRow("C locale") << QStringList{"C", "es"} << "program"
                              << "";
    QTest::newRow("languages without one") << QStringList{"fr-FR", "de"} << "program"
                                           << "";
    QTest::newRow("in a later folder") << QStringList{"es"} << "empty+program"
                                       << "es";
    QTest::newRow("in no folder") << QStringList{"es"} << "empty"
                                  << "";
    // English ends the search even where a catalogue carries its name.
    QTest::newRow("English with a catalogue of its name") << QStringList{"en"} << "english"
                                                          << "";
}

void LanguageTest::loaderTakesTheFirstLanguageItHas() {
    QFETCH(QStringList, languages);
    QFETCH(QString, folders);
    QFETCH(QString, chosen);
    QTemporaryDir other;
    QVERIFY(QFile::copy(QDir(kProgramFolder).filePath(QStringLiteral("tallowind_es.qm")),
                        other.filePath(QStringLiteral("tallowind_en.qm"))));
    QTemporaryDir empty;
    const std::map<QString, QStringList> places = {
        {QStringLiteral("program"), {kProgramFolder}},
        {QStringLiteral("empty+program"), {empty.path(), kProgramFolder}},
        {QStringLiteral("empty"), {empty.path()}},
        {QStringLiteral("english"), {other.path()}},
    };

    QCOMPARE(platform::LoadTranslations(*qApp, places.at(folders), languages), chosen);
    const bool spanish = !chosen.isEmpty();
    QCOMPARE(QCoreApplication::translate(product::kTextContext, product::kRights),
             spanish ? QStringLiteral("Todos los derechos reservados.")
                     : QStringLiteral("All rights reserved."));
    // Qt's own catalogue comes with it, for the standard buttons.
    QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
             spanish ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"));
}

QJsonObject LanguageTest::textsUnder(const QString& lang, const QString& language) {
    const QString key = lang + QLatin1Char('|') + language;
    if (const auto it = texts_.find(key); it != texts_.end())
        return it->second;
    QProcess process;
    process.setProcessEnvironment(LanguageEnvironment(lang, language));
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--texts")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    return texts_[key] = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

void LanguageTest::windowsSpeakTheEnvironmentsLanguage_data() {
    QTest::addColumn<QString>("lang");     // LANG
    QTest::addColumn<QString>("language"); // LANGUAGE, if set
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    auto spanish = [](const char* key, const char* text) {
        QTest::addRow("es_US %s", key) << "es_US.UTF-8"
                                       << "es" << key << QString::fromUtf8(text);
    };
    spanish("language", "es");
    spanish("about.title", " Acerca de Tallowind, 1.0.01");
    spanish("about.version", "Versión:");
    spanish("about.date", "12 de abril de 2000");
    spanish("about.rights", "Todos los derechos reservados.");
    spanish("disclaimer.title", "Aviso legal");
    spanish("fees.title", "Detalle de cargos fijos");
    spanish("fees.origination", "Cargos de originación");
    spanish("fees.ok", " Acep&tar");
    spanish("calculations.financeCharge", "Cargos financieros:");
    spanish("help.file", "tlwd_es.hlp");
    spanish("about.picture", "Corvander Software. Tallowind. Tablas de APR para hipotecas");
    spanish("splash.picture", "Corvander Software. Tallowind. Calculadora de APR para hipotecas. "
                              "Versión 1.0.01 - Copyright © 2000 Corvander Software, LLC. Todos "
                              "los derechos reservados. Programa gratuito: lea el aviso legal.");
    spanish("help.heading", "Ayuda de Tallowind");
    spanish("table.corner", "Monto/Cargos");
    spanish("product.mathError", "No se pueden determinar los resultados de este cálculo\n\r"
                                 "con los valores que usted ingresó.\n\r\n\r"
                                 "Intente de nuevo con otros valores.");
    spanish("qt.cancel", "Cancelar");
    spanish("main.menus", "&Archivo|&Edición|Pre&ferencias|&Préstamo|&Internet|A&yuda");
    spanish("main.priceLabel", "Precio de compra");
    spanish("main.autoCalc", "Autocálculo:  NO");
    spanish("main.welcome", " ¡Bienvenido a Tallowind, de Corvander Software, LLC!");
    spanish("main.corner", "Monto/Cargos");
    spanish("main.rateHeader", "  TI %  ");
    spanish("main.message", "Información|No se pueden determinar los resultados de este cálculo\n\r"
                            "con los valores que usted ingresó.\n\r\n\r"
                            "Intente de nuevo con otros valores.");

    // English is the program's own: exactly the texts it was written with.
    auto english = [](const char* key, const char* text) {
        QTest::addRow("en_US %s", key) << "en_US.UTF-8"
                                       << "" << key << QString::fromUtf8(text);
    };
    english("language", "");
    english("about.title", " About Tallowind, 1.0.01");
    english("about.version", "Version:");
    english("about.date", "April 12, 2000");
    english("about.rights", "All rights reserved.");
    english("disclaimer.title", "Disclaimer");
    english("disclaimer.warning",
            "there is  NO WARRANTY,  expressed or implied, for the accuracy or applicability of "
            "this information to your particular financial question.");
    english("fees.title", "Fixed Fees Entry");
    english("fees.origination", "Origination Fees");
    english("fees.ok", " &OK");
    english("calculations.financeCharge", "Finance Charge:");
    english("help.file", "tlwd.hlp");
    english("about.picture", "Corvander Software. Tallowind. APR spread tables for mortgage loans");
    english("splash.picture", "Corvander Software. Tallowind. Mortgage APR spread calculator. "
                              "Version 1.0.01 - Copyright © 2000 Corvander Software, LLC. All "
                              "rights reserved. Freeware: see the disclaimer before use.");
    english("help.heading", "Tallowind Help");
    english("table.corner", "Loan / Fees");
    english("product.mathError", "Results of this calculation cannot be determined\n\r"
                                 "using the values you have entered.\n\r\n\r"
                                 "Please try again with different values.");
    english("qt.cancel", "Cancel");
    english("main.menus", "&File|&Edit|&Preferences|&Loan|&Internet|&Help");
    english("main.priceLabel", "Purchase Price");
    english("main.autoCalc", "AutoCalc Grid:  OFF");
    english("main.welcome", " Welcome to Tallowind by Corvander Software, LLC!");
    english("main.corner", "Loan / Fees");
    english("main.rateHeader", "  IR %  ");
    english("main.message", "Information|Results of this calculation cannot be determined\n\r"
                            "using the values you have entered.\n\r\n\r"
                            "Please try again with different values.");

    // The user's order decides: English first keeps the program in English.
    QTest::newRow("en:es language") << "es_US.UTF-8"
                                    << "en:es"
                                    << "language"
                                    << "";
    QTest::newRow("en:es about.title") << "es_US.UTF-8"
                                       << "en:es"
                                       << "about.title"
                                       << " About Tallowind, 1.0.01";
    QTest::newRow("en:es help.file") << "es_US.UTF-8"
                                     << "en:es"
                                     << "help.file"
                                     << "tlwd.hlp";
}

void LanguageTest::windowsSpeakTheEnvironmentsLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QJsonObject texts = textsUnder(lang, language);
    QVERIFY2(texts.contains(key), qPrintable(QStringLiteral("no text %1").arg(key)));
    QCOMPARE(texts.value(key).toString(), text);
}

void LanguageTest::accessKeysAreUniqueInEachWindow_data() {
    using Window = std::function<std::unique_ptr<QWidget>()>;
    QTest::addColumn<QString>("language");
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("keys");

    const std::pair<const char*, Window> windows[] = {
        {"print preview",
         [this] { return std::make_unique<print::TfrmPreview>(reportPrinter_, printer_); }},
        {"printer setup", [this] { return std::make_unique<print::PrinterSetupDialog>(printer_); }},
        {"update wizard", [this] { return std::make_unique<dialogs::TfrmUpdate>(webFileInfo_); }},
        {"loan calculations",
         [this] { return std::make_unique<app::LoanCalculationsWindow>(conventions_); }},
        {"amortization schedule",
         [this] {
             return std::make_unique<app::AmortizationScheduleWindow>(
                 conventions_, [this]() -> QPrinter& { return printer_; });
         }},
        {"fixed fees",
         [this] { return std::make_unique<app::TFixedFeesPanel>(conventions_, nullptr); }},
        {"about", [] { return std::make_unique<dialogs::TAboutBox>(); }},
        {"disclaimer", [] { return std::make_unique<dialogs::TfrmDisclaim>(); }},
        {"help", [] { return std::make_unique<platform::HelpViewer>(QString()); }},
        {"main window",
         [this] {
             return std::make_unique<app::TfrmMain>(settingsFolder_.path() + QLatin1Char('/'));
         }},
    };
    // Zoom out, 100%, zoom in, print, close; browse, name, file, size; retrieve, close;
    // disclosed APR, print preview, close; preview, export, close; one OK each; the keyword
    // and close; the six menus and the fixed-fees panel's OK.
    const int keys[] = {5, 4, 2, 3, 3, 1, 1, 1, 2, 7};
    for (const char* language : {"es", "en"}) {
        for (std::size_t i = 0; i < std::size(windows); ++i)
            QTest::addRow("%s %s", language, windows[i].first)
                << language << windows[i].second << keys[i];
    }
}

void LanguageTest::accessKeysAreUniqueInEachWindow() {
    using Window = std::function<std::unique_ptr<QWidget>()>;
    QFETCH(QString, language);
    QFETCH(Window, window);
    QFETCH(int, keys);
    QCOMPARE(platform::LoadTranslations(*qApp, {kProgramFolder}, {language}),
             language == QLatin1String("en") ? QString() : language);
    const std::unique_ptr<QWidget> shown = window();
    const QList<QKeySequence> found = AccessKeys(*shown);
    QStringList names;
    for (const QKeySequence& key : found)
        names << key.toString();
    QCOMPARE(found.size(), keys);
    names.sort();
    const QString all = names.join(QStringLiteral(", "));
    QVERIFY2(names.removeDuplicates() == 0, qPrintable(QStringLiteral("a key twice: ") + all));
}

void LanguageTest::eachMenuEntryHasItsOwnKey_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("es") << "es";
    QTest::newRow("en") << "en";
}

void LanguageTest::eachMenuEntryHasItsOwnKey() {
    QFETCH(QString, language);
    QCOMPARE(platform::LoadTranslations(*qApp, {kProgramFolder}, {language}),
             language == QLatin1String("en") ? QString() : language);
    const app::TfrmMain window(settingsFolder_.path() + QLatin1Char('/'));
    // The six of the menu bar, the three of the Internet menu and the pop-up menu.
    QList<const QMenu*> menus{window.findChild<QMenu*>(QStringLiteral("mnuPop"))};
    for (const QAction* title : window.menuBar()->actions())
        menus << title->menu();
    for (qsizetype m = 0; m < menus.size(); ++m)
        for (const QAction* entry : menus[m]->actions())
            if (entry->menu())
                menus << entry->menu();
    QCOMPARE(menus.size(), 10);
    for (const QMenu* menu : menus) {
        QStringList keys;
        for (const QAction* entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(entry->text());
            QVERIFY2(!key.isEmpty(), qPrintable(entry->text() + QStringLiteral(": no key")));
            QVERIFY2(!keys.contains(key.toString()),
                     qPrintable(menu->title() + QStringLiteral(": a second ") + key.toString() +
                                QStringLiteral(" in ") + entry->text()));
            keys << key.toString();
        }
    }
}

void LanguageTest::everyCommandHasAHelpTopic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("es") << "es"
                        << "tlwd_es.hlp";
    QTest::newRow("en") << "en"
                        << "tlwd.hlp";
}

void LanguageTest::everyCommandHasAHelpTopic() {
    QFETCH(QString, language);
    QFETCH(QString, helpFile);
    QCOMPARE(platform::LoadTranslations(*qApp, {kProgramFolder}, {language}),
             language == QLatin1String("en") ? QString() : language);
    // Both help files, as the build puts them beside the program.
    const QTemporaryDir folder;
    for (const char* name : {"tlwd.hlp", "tlwd_es.hlp"})
        QVERIFY(QFile::copy(QDir(kProgramFolder).filePath(QLatin1String(name)),
                            QDir(folder.path()).filePath(QLatin1String(name))));
    app::TfrmMain window(folder.path() + QLatin1Char('/'));

    // Every entry of every menu, the pop-up menu's included, and the window's keys in no menu.
    QList<const QMenu*> menus{window.findChild<QMenu*>(QStringLiteral("mnuPop"))};
    for (const QAction* title : window.menuBar()->actions())
        menus << title->menu();
    QList<const QAction*> commands;
    for (qsizetype m = 0; m < menus.size(); ++m)
        for (const QAction* entry : menus[m]->actions()) {
            if (entry->menu())
                menus << entry->menu();
            else if (!entry->isSeparator())
                commands << entry;
        }
    for (const QAction* key : window.actions())
        commands << key;
    QVERIFY(commands.size() > 30);

    window.findChild<QAction*>(QStringLiteral("actHelpSearch"))->trigger();
    auto* help = window.findChild<platform::HelpViewer*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(QFileInfo(help->fileShown()).fileName(), helpFile);
    auto* search = help->findChild<QLineEdit*>(QStringLiteral("helpSearch"));
    for (const QAction* command : commands) {
        // The entry as the menu shows it, without its access key's mark and its dots.
        QString name = command->text();
        name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        name = name.trimmed();
        while (name.endsWith(QLatin1Char('.')) || name.endsWith(QChar(0x2026)))
            name.chop(1);
        name = name.trimmed();
        search->setText(name);
        QVERIFY2(help->keywords().contains(name, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("no keyword %1 in %2").arg(name, helpFile)));
        QTest::keyClick(search, Qt::Key_Return);
        // Its topic speaks of it.
        QVERIFY2(help->topicText().contains(name, Qt::CaseInsensitive),
                 qPrintable(
                     QStringLiteral("%1: the topic %2 does not name it").arg(name, help->topic())));
    }
}

void LanguageTest::toolSpeaksTheEnvironmentsLanguage_data() {
    QTest::addColumn<QString>("lang");     // LANG
    QTest::addColumn<QString>("language"); // LANGUAGE, if set
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stream"); // "out" or "err"
    QTest::addColumn<QString>("lines");  // lines the stream holds, one after the other
    auto row = [](const char* name, const char* lang, const char* language, QStringList args,
                  QByteArray input, int exitCode, const char* stream, const char* lines) {
        QTest::newRow(name) << lang << language << args << input << exitCode << stream
                            << QString::fromUtf8(lines);
    };
    const char* es = "es_US.UTF-8";
    const char* en = "en_US.UTF-8";
    row("es help", es, "", {"--help"}, {}, 0, "out",
        "Uso: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]\n"
        "                     [--loan-step S] [--fee-step G] [--format text|csv|json]\n");
    row("es help text", es, "", {"--help"}, {}, 0, "out",
        "Opciones (el valor puede ir como argumento siguiente o después de '='):\n"
        "  --price P          precio de compra en dólares (predeterminado: 100000)\n");
    row("es unknown option", es, "", {"--colour"}, {}, 2, "err",
        "tallowind-table: opción desconocida '--colour'\nUso: tallowind-table [--price P]");
    row("es invalid number", es, "", {"--price", "12x"}, {}, 2, "err",
        "tallowind-table: número no válido para --price: '12x'\n");
    row("es math error", es, "", {"--term", "0"}, {}, 1, "err",
        "tallowind-table: No se pueden determinar los resultados de este cálculo con los valores "
        "que usted ingresó.\n");
    row("es text figures", es, "", {}, {}, 0, "out",
        "Pago inicial:       $0.00\nMonto del préstamo: $100,000.00\n");
    row("es text table", es, "", {}, {}, 0, "out", "Monto/Cargos    TI %         $0   $1,000");
    row("es text schedule", es, "", {"--schedule", "--term", "1"}, {}, 0, "out",
        "  Mes         Pago  Intereses      Capital       Saldo\n");
    // What scripts read stays as it is: keys, column names, the CSV and JSON cells.
    row("es batch", es, "", {"--batch", "-"}, "price\n1,2\n", 1, "out",
        "{\"row\": 1, \"error\": \"la línea tiene 2 campos y la primera línea nombra 1\"}\n");
    row("es batch header", es, "", {"--batch", "-"}, "price,x\n", 2, "err",
        "tallowind-table: la primera línea de la entrada estándar nombra la columna 'x'; las "
        "columnas son price, down_percent, term, rate, fees, loan_step, fee_step, "
        "disclosed_apr, mi_monthly, mi_rate, taxes_yearly, insurance_yearly, rate_plan, "
        "deposit, seller_credits, closing_date, first_payment_date, fee_origination, "
        "fee_points, fee_prepaid_interest, fee_insurance_premiums, fee_buydown_funds, "
        "fee_flood_check, fee_tax_servicing, fee_other\n");
    row("es csv", es, "", {"--format", "csv"}, {}, 0, "out",
        "\"Loan / Fees\",\"  IR %  \",\"$0\",\"$1,000\"");
    row("es json", es, "", {"--format", "json"}, {}, 0, "out",
        "{\"down_payment\": 0, \"loan\": 100000, \"payment\": 786.70");

    // English is the program's own: exactly the texts it was written with.
    row("en help", en, "", {"--help"}, {}, 0, "out",
        "Usage: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]\n"
        "                       [--loan-step S] [--fee-step G] [--format text|csv|json]\n");
    row("en unknown option", en, "", {"--colour"}, {}, 2, "err",
        "tallowind-table: unknown option '--colour'\nUsage: tallowind-table [--price P]");
    row("en math error", en, "", {"--term", "0"}, {}, 1, "err",
        "tallowind-table: Results of this calculation cannot be determined using the values you "
        "have entered.\n");
    row("en text figures", en, "", {}, {}, 0, "out",
        "Down payment:    $0.00\nLoan amount:     $100,000.00\n");
    row("en text table", en, "", {}, {}, 0, "out", "Loan / Fees    IR %         $0   $1,000");
    // The user's order decides.
    row("en:es unknown option", es, "en:es", {"--colour"}, {}, 2, "err",
        "tallowind-table: unknown option '--colour'\nUsage: tallowind-table [--price P]");
}

void LanguageTest::toolSpeaksTheEnvironmentsLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, stream);
    QFETCH(QString, lines);
    QProcess tool;
    tool.setProcessEnvironment(LanguageEnvironment(lang, language));
    tool.start(QDir(kToolFolder).filePath(QStringLiteral("tallowind-table")), args);
    tool.write(input);
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    const QString text =
        QString::fromUtf8(stream == QLatin1String("out") ? tool.readAllStandardOutput()
                                                         : tool.readAllStandardError());
    // The lines begin a line of the output.
    QVERIFY2((QLatin1Char('\n') + text).contains(QLatin1Char('\n') + lines), qPrintable(text));
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--texts") == 0)
        return PrintTexts(argc, argv);
    QApplication app(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
