#include "app/AmortizationScheduleWindow.h"
#include "app/FixedFeesPanel.h"
#include "app/LoanCalculationsWindow.h"
#include "dialogs/About.h"
#include "dialogs/Disclaim.h"
#include "dialogs/Update.h"
#include "platform/core/Translations.h"
#include "platform/update/WebFileInfo.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/PrinterSetup.h"
#include "platform/widgets/ReportPrinter.h"
#include "product/Product.h"
#include "report/Preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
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

// Started with "--texts": loads the translations as the program does and prints texts of its
// windows as one JSON object.
int PrintTexts(int argc, char** argv) {
    QApplication app(argc, argv);
    QJsonObject texts;
    texts[QStringLiteral("language")] = platform::LoadTranslations(app, {kProgramFolder});

    TAboutBox about;
    about.show(); // the About window fills its labels as it shows
    texts[QStringLiteral("about.title")] = about.windowTitle();
    texts[QStringLiteral("about.version")] = Text(about, "Label2");
    texts[QStringLiteral("about.date")] = Text(about, "lblCompileDate");
    texts[QStringLiteral("about.rights")] = Text(about, "lblRights");
    TfrmDisclaim disclaimer;
    texts[QStringLiteral("disclaimer.title")] = disclaimer.windowTitle();
    texts[QStringLiteral("disclaimer.warning")] = Text(disclaimer, "Label10");
    const calc::NumberConventions conventions;
    TFixedFeesPanel fees(conventions, nullptr);
    texts[QStringLiteral("fees.title")] = Text(fees, "lblTitle");
    texts[QStringLiteral("fees.origination")] = CaptionOf(fees, "edtOriginationFees");
    texts[QStringLiteral("fees.ok")] =
        fees.findChild<QPushButton*>(QStringLiteral("btnCloseFixedFees"))->text();
    LoanCalculationsWindow calculations(conventions);
    texts[QStringLiteral("calculations.financeCharge")] = CaptionOf(calculations, "financeCharge");
    texts[QStringLiteral("table.corner")] =
        platform::TableCellText(QLatin1String(calc::kCornerText));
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
    return keys;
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

private:
    QJsonObject textsUnder(const QString& lang, const QString& language);

    std::map<QString, QJsonObject> texts_; // by environment
    // What the windows are made with.
    const calc::NumberConventions conventions_;
    platform::report::ReportPrinter reportPrinter_;
    QPrinter printer_;
    platform::TWebFileInfo webFileInfo_;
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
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
    spanish("table.corner", "Monto/Cargos");
    spanish("product.mathError", "No se pueden determinar los resultados de este cálculo\n\r"
                                 "con los valores que usted ingresó.\n\r\n\r"
                                 "Intente de nuevo con otros valores.");
    spanish("qt.cancel", "Cancelar");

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
    english("table.corner", "Loan / Fees");
    english("product.mathError", "Results of this calculation cannot be determined\n\r"
                                 "using the values you have entered.\n\r\n\r"
                                 "Please try again with different values.");
    english("qt.cancel", "Cancel");

    // The user's order decides: English first keeps the program in English.
    QTest::newRow("en:es language") << "es_US.UTF-8"
                                    << "en:es"
                                    << "language"
                                    << "";
    QTest::newRow("en:es about.title") << "es_US.UTF-8"
                                       << "en:es"
                                       << "about.title"
                                       << " About Tallowind, 1.0.01";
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
         [this] { return std::make_unique<TfrmPreview>(reportPrinter_, printer_); }},
        {"printer setup",
         [this] { return std::make_unique<platform::PrinterSetupDialog>(printer_); }},
        {"update wizard", [this] { return std::make_unique<TfrmUpdate>(webFileInfo_); }},
        {"loan calculations",
         [this] { return std::make_unique<LoanCalculationsWindow>(conventions_); }},
        {"amortization schedule",
         [this] {
             return std::make_unique<AmortizationScheduleWindow>(
                 conventions_, [this]() -> QPrinter& { return printer_; });
         }},
        {"fixed fees", [this] { return std::make_unique<TFixedFeesPanel>(conventions_, nullptr); }},
        {"about", [] { return std::make_unique<TAboutBox>(); }},
        {"disclaimer", [] { return std::make_unique<TfrmDisclaim>(); }},
        {"help", [] { return std::make_unique<platform::HelpViewer>(QString()); }},
    };
    // Zoom out, 100%, zoom in, print, close; browse, name, file, size; retrieve, close;
    // disclosed APR, close; preview, export, close; one OK each; the keyword.
    const int keys[] = {5, 4, 2, 2, 3, 1, 1, 1, 1};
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

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--texts") == 0)
        return PrintTexts(argc, argv);
    QApplication app(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
