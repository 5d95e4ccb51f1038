#include "tests/app/WindowDriver.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/OneTranslation.h"

#include "dialogs/TAboutBox.h"
#include "dialogs/TfrmDisclaim.h"
#include "dialogs/TfrmUpdate.h"

#include "platform/gui/Links.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HelpViewer.h"
#include "print/ui/PrinterSetup.h"

#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void autoCalcRoundTripWritesEachSwitch();
    void handEditedAutoCalcIsKeptUntilTheUserSwitches_data();
    void handEditedAutoCalcIsKeptUntilTheUserSwitches();
    void resetWithAutoCalcOnAndFocusInThePrice();
    void resetWithFocusElsewhereRecalculatesTheFields();
    void divisionByZeroResetsAndStoresTheDefaults();
    void resetDuringAFillLeavesAnEmptyTable();
    void autoCalcSwitchDuringAFillLeavesAWholeTable();
    void tableIsNeverShorterThan100Pixels();
    void hintsFollowTheMouseIntoTheStatusBar();
    void autoCalcHintChangesAtOnceUnderTheMouse();
    void captionButtonsShowAButtonFaceAtRest_data();
    void captionButtonsShowAButtonFaceAtRest();
    void mathErrorBoxBreaksEachLineOnce();
    void linksOpenTheirAddresses_data();
    void linksOpenTheirAddresses();
    void printerSetupWorksOnTheReportsPrinter();
    void helpShowsContentsIndexAndHowTo();
    void missingHelpFileIsReported();
    void helpClosesOnEscapeOrItsCloseButton_data();
    void helpClosesOnEscapeOrItsCloseButton();
    void helpKeywordsLeadToTheirTopics_data();
    void helpKeywordsLeadToTheirTopics();
    void helpIsReadInTheInterfacesLanguage_data();
    void helpIsReadInTheInterfacesLanguage();
    void helpWindowIsAWindowToAScreenReader();
    void everyUpdateCommandOpensAFreshWizard();
    void aboutAndDisclaimerOpenFreshAndAreDisposed();

private:
    QAction* action(const char* name) const { return ui->child<QAction>(name); }
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QByteArray ini() const { return ReadFile(folder() + "TLWDIni.ini"); }
    QString autoCalcCaption() const {
        return ui->child<QAbstractButton>("btnAutoCalcStatus")->text();
    }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
};

void CommandsTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QFile::copy(QStringLiteral(HELP_FILE), folder() + "tlwd.hlp");
    ui = std::make_unique<WindowDriver>();
    ui->open(folder());
}

void CommandsTest::cleanup() {
    ui.reset();
    platform::SetLinkOpener({});
    print::SetPrinterSetupShower({});
}

void CommandsTest::autoCalcRoundTripWritesEachSwitch() {
    QAbstractButton* button = ui->child<QAbstractButton>("btnAutoCalcStatus");
    ui->click("btnAutoCalcStatus");
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  ON"));
    QCOMPARE(button->statusTip(), QStringLiteral("Click to turn off AutoCalc"));
    QVERIFY(action("actAutoCalc")->isChecked());
    QVERIFY(!ui->child<QWidget>("btnCalculate")->isVisible());
    QCOMPARE(ui->grid()->cell(2, 6), QStringLiteral(" 8.750%"));
    QVERIFY(ini().contains("AutoCalc=ON\n"));
    const Grid filled = ui->gridTexts();

    action("actAutoCalc")->trigger(); // the Preferences menu entry
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  OFF"));
    QCOMPARE(button->statusTip(), QStringLiteral("Click to turn on AutoCalc"));
    QVERIFY(!action("actAutoCalc")->isChecked());
    QVERIFY(ui->child<QWidget>("btnCalculate")->isVisible());
    QCOMPARE(ui->gridTexts(), filled);
    QVERIFY(ini().contains("AutoCalc=OFF\n"));
}

void CommandsTest::handEditedAutoCalcIsKeptUntilTheUserSwitches_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("AutoCalc button") << false;
    QTest::newRow("Preferences menu, by keyboard") << true;
}

void CommandsTest::handEditedAutoCalcIsKeptUntilTheUserSwitches() {
    QFETCH(bool, byMenu);
    auto switchAutoCalc = [&] {
        if (!byMenu) {
            ui->click("btnAutoCalcStatus");
            return;
        }
        QTest::keyClick(ui->window.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    };
    ui->close();
    WriteFile(folder() + "TLWDIni.ini", "[LastValues]\nAutoCalc=on\n");
    ui->open(folder());
    // Held as it is at the start: the OFF look, and the value written back unchanged.
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  OFF"));
    QVERIFY(ui->child<QWidget>("btnCalculate")->isVisible());
    QCOMPARE(ini(), QByteArray("[LastValues]\nAutoCalc=on\n"));

    switchAutoCalc(); // anything but "ON" is off: the switch turns it on and fills the table
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  ON"));
    QVERIFY(action("actAutoCalc")->isChecked());
    QVERIFY(!ui->child<QWidget>("btnCalculate")->isVisible());
    QCOMPARE(ui->grid()->cell(2, 6), QStringLiteral(" 8.750%"));
    QCOMPARE(ini(), QByteArray("[LastValues]\nAutoCalc=ON\n"));

    switchAutoCalc();
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  OFF"));
    QVERIFY(!action("actAutoCalc")->isChecked());
    QCOMPARE(ini(), QByteArray("[LastValues]\nAutoCalc=OFF\n"));
}

void CommandsTest::resetWithAutoCalcOnAndFocusInThePrice() {
    ui->click("btnAutoCalcStatus");
    ui->type("edtInterest", "7");
    ui->click("btnCalcFixed");
    ui->type("edtPoints", "1500");
    ui->field("edtPurchasePrice")->setFocus();
    ui->click("btnReset");

    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  OFF"));
    QCOMPARE(ui->child<QAbstractButton>("btnAutoCalcStatus")->statusTip(),
             QStringLiteral("Click to turn on AutoCalc"));
    QVERIFY(ui->child<QWidget>("btnCalculate")->isVisible());
    QCOMPARE(ui->gridTexts(), WindowDriver::emptyGrid());
    const std::pair<const char*, const char*> fields[] = {{"edtPurchasePrice", "$100,000.00"},
                                                          {"edtDownPaymentPercent", "0.0000"},
                                                          {"edtDownPayment", "$0.00"},
                                                          {"edtLoan", "$0.00"},
                                                          {"edtTerm", "30"},
                                                          {"edtInterest", "8.7500"},
                                                          {"edtPayment", "$0.00"},
                                                          {"edtFixedFees", "$0.00"},
                                                          {"edtAPR", "0.0000"},
                                                          {"edtPoints", "$0.00"},
                                                          {"edtTotal", "$0.00"}};
    for (const auto& [name, text] : fields)
        QCOMPARE(ui->text(name), QLatin1String(text));
    QVERIFY(!ui->child<QWidget>("pnlFixedFees")->isVisible());
    QVERIFY(!ui->enabled("btnPrint"));
    QVERIFY(!action("actPrint")->isEnabled());
    QVERIFY(!ui->enabled("btnReset"));
    QVERIFY(!action("actReset")->isEnabled());
    QVERIFY(ui->field("edtPurchasePrice")->hasFocus());
    QVERIFY(ini().contains("AutoCalc=ON\n"));
    // The table keeps its highlight for the next fill.
    QCOMPARE(ui->grid()->currentCell(), QPoint(1, 6));
}

void CommandsTest::resetWithFocusElsewhereRecalculatesTheFields() {
    ui->type("edtInterest", "7");
    ui->click("btnCalculate");
    ui->field("edtTerm")->setFocus();
    ui->click("btnReset");
    QVERIFY(ui->field("edtPurchasePrice")->hasFocus());
    QCOMPARE(ui->text("edtLoan"), QStringLiteral("$100,000.00"));
    QCOMPARE(ui->text("edtPayment"), QStringLiteral("$786.70"));
    QVERIFY(ui->enabled("btnPrint"));
    QVERIFY(ui->enabled("btnReset"));
    QCOMPARE(ui->gridTexts(), WindowDriver::emptyGrid());
}

void CommandsTest::divisionByZeroResetsAndStoresTheDefaults() {
    ui->type("edtInterest", "6");
    ui->type("edtTerm", "0");
    QCOMPARE(ui->messages.size(), 1);
    QVERIFY(ui->messages.first().startsWith("Information|Results of this calculation"));
    QCOMPARE(ui->text("edtInterest"), QStringLiteral("8.7500"));
    QCOMPARE(ui->text("edtTerm"), QStringLiteral("30"));
    const QByteArray stored = ini();
    for (const char* line :
         {"Price=100000\n", "Interest=8.75\n", "Term=30\n", "DownPercent=0\n", "AutoCalc=OFF\n"})
        QVERIFY2(stored.contains(line), line);
}

void CommandsTest::resetDuringAFillLeavesAnEmptyTable() {
    ui->click("btnCalculate"); // a first table, which the reset must clear too
    ui->type("edtInterest", "7");
    bool fired = false;
    QTimer::singleShot(0, this, [&] {
        fired = true;
        QVERIFY(ui->window->calculating());
        ui->click("btnReset");
    });
    ui->click("btnCalculate");
    QVERIFY(fired);
    QVERIFY(!ui->window->calculating());
    QCOMPARE(ui->gridTexts(), WindowDriver::emptyGrid());
    QVERIFY(!ui->enabled("btnPrint"));
}

void CommandsTest::autoCalcSwitchDuringAFillLeavesAWholeTable() {
    int fills = 0;
    connect(ui->window.get(), &app::TfrmMain::tableFilled, this, [&] { ++fills; });
    QTimer::singleShot(0, this, [&] { ui->click("btnAutoCalcStatus"); }); // on, mid-fill
    ui->click("btnCalculate");
    QCOMPARE(autoCalcCaption(), QStringLiteral("AutoCalc Grid:  ON"));
    QCOMPARE(fills, 2); // the switch's own fill came after, whole
    const calc::FilledTable expected = calc::ComputeFilledTable(calc::LoanInputs{});
    const Grid g = ui->gridTexts();
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c < calc::kTableCols; ++c)
            QCOMPARE(g[r][c], QString::fromStdString(expected.cells[r][c]));
}

void CommandsTest::tableIsNeverShorterThan100Pixels() {
    QCOMPARE(ui->grid()->height(), 231);
    ui->window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    ui->window->centralWidget()->setMinimumSize(0, 0);
    ui->window->centralWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ui->window->setFixedHeight(200);
    QTRY_COMPARE(ui->window->height(), 200);
    QCOMPARE(ui->grid()->height(), 100);
}

void CommandsTest::hintsFollowTheMouseIntoTheStatusBar() {
    QStatusBar* bar = ui->window->statusBar();
    QCOMPARE(bar->currentMessage(),
             QStringLiteral(" Welcome to Tallowind by Corvander Software, LLC!"));
    QWidget* calculate = ui->child<QWidget>("btnCalculate");
    QWidget* toolBar = ui->child<QWidget>("Panel2");
    QTest::mouseMove(toolBar, QPoint(300, 15));
    QTest::mouseMove(calculate, calculate->rect().center());
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral(" Calculate Results Table ..."));
    QTest::mouseMove(toolBar, QPoint(300, 15));
    QTRY_COMPARE(bar->currentMessage(), QString());
    QCOMPARE(calculate->toolTip(), QString()); // hints never pop up here
}

void CommandsTest::autoCalcHintChangesAtOnceUnderTheMouse() {
    QStatusBar* bar = ui->window->statusBar();
    QWidget* button = ui->child<QWidget>("btnAutoCalcStatus");
    QTest::mouseMove(ui->child<QWidget>("Panel2"), QPoint(300, 15));
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Click to turn on AutoCalc"));
    QTest::mouseClick(button, Qt::LeftButton); // the mouse stays where it is
    QCOMPARE(bar->currentMessage(), QStringLiteral("Click to turn off AutoCalc"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Click to turn on AutoCalc"));
}

void CommandsTest::captionButtonsShowAButtonFaceAtRest_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Calculate") << "btnCalculate";
    QTest::newRow("AutoCalc") << "btnAutoCalcStatus";
}

void CommandsTest::captionButtonsShowAButtonFaceAtRest() {
    QFETCH(QString, name);
    QWidget* toolBar = ui->child<QWidget>("Panel2");
    QTest::mouseMove(toolBar, QPoint(300, 15)); // nowhere near the button
    const QColor bar = toolBar->grab(QRect(300, 15, 1, 1)).toImage().pixelColor(0, 0);
    const QImage face = ui->child<QWidget>(name.toLatin1().constData())->grab().toImage();
    // Its edge is drawn, as a button's is; a flat caption's edge is the tool bar itself.
    int edge = 0;
    int drawn = 0;
    for (int x = 0; x < face.width(); ++x)
        for (int y = 0; y < face.height(); ++y)
            if (x == 0 || y == 0 || x == face.width() - 1 || y == face.height() - 1) {
                ++edge;
                drawn += face.pixelColor(x, y) != bar;
            }
    QVERIFY2(drawn * 2 > edge, qPrintable(QStringLiteral("%1 of %2").arg(drawn).arg(edge)));
}

void CommandsTest::mathErrorBoxBreaksEachLineOnce() {
    platform::SetMessageShower({}); // the real message box
    QString shown;
    ui->whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    ui->type("edtTerm", "0");
    QCOMPARE(shown, QStringLiteral("Results of this calculation cannot be determined\n"
                                   "using the values you have entered.\n\n"
                                   "Please try again with different values."));
}

void CommandsTest::linksOpenTheirAddresses_data() {
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("url");
    QTest::newRow("home page") << "actWebHome"
                               << "http://www.corvander.example/";
    QTest::newRow("product page") << "actWebApplication"
                                  << "http://www.corvander.example/tallowind/";
    QTest::newRow("freeware") << "actWebFreeware"
                              << "http://www.corvander.example/freeware/";
    QTest::newRow("suggestion box") << "actWebSuggest"
                                    << "http://www.corvander.example/suggest/";
    QTest::newRow("send suggestions") << "actMailSuggest"
                                      << "mailto:tallowind-ideas@corvander.example";
    QTest::newRow("tech support") << "actMailSupport"
                                  << "mailto:tallowind-support@corvander.example";
    QTest::newRow("first other product") << "actProductA"
                                         << "http://www.corvander.example/loanplanner/";
    QTest::newRow("second other product") << "actProductB"
                                          << "http://www.corvander.example/breakeven/";
}

void CommandsTest::linksOpenTheirAddresses() {
    QFETCH(QString, actionName);
    QFETCH(QString, url);
    QList<QUrl> opened;
    platform::SetLinkOpener([&](const QUrl& u) { opened << u; });
    ui->child<QAction>(actionName.toLatin1().constData())->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl(url)});
}

void CommandsTest::printerSetupWorksOnTheReportsPrinter() {
    QPrinter* seen = nullptr;
    print::SetPrinterSetupShower([&](QWidget*, QPrinter& p) {
        seen = &p;
        p.setPageOrientation(QPageLayout::Landscape);
    });
    ui->click("btnPrinterSetup");
    QCOMPARE(seen, &ui->window->printer());
    QCOMPARE(ui->window->printer().pageLayout().orientation(), QPageLayout::Landscape);
}

void CommandsTest::helpShowsContentsIndexAndHowTo() {
    ui->click("btnHelp");
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QVERIFY(help && help->isVisible());
    auto* text = help->findChild<QTextBrowser*>("helpText");
    QVERIFY(text->toPlainText().contains("APR spread table"));
    QVERIFY(help->keywords().contains("AutoCalc and the Calculate button"));

    action("actHelpSearch")->trigger();
    QLineEdit* search = help->findChild<QLineEdit*>("helpSearch");
    QCOMPARE(help->focusWidget(), search);
    QTest::keyClicks(search, "reset");
    QCOMPARE(help->keywords(), QStringList{"Reset"});

    action("actHelpHow")->trigger();
    QVERIFY(text->toPlainText().startsWith("How to Use Help"));

    ui->window->close(); // the help window closes with the program
    QVERIFY(!help->isVisible());
}

void CommandsTest::missingHelpFileIsReported() {
    QVERIFY(QFile::remove(folder() + "tlwd.hlp"));
    ui->click("btnHelp");
    QCOMPARE(ui->messages.size(), 1);
    QVERIFY(ui->messages.first().contains("Cannot open the help file " + folder() + "tlwd.hlp"));
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QVERIFY(!help->isVisible());
}

void CommandsTest::helpClosesOnEscapeOrItsCloseButton_data() {
    QTest::addColumn<QString>("focus"); // where the keys go: the help window's part of that name
    QTest::addColumn<QString>("how");   // "Esc", "Alt+C" or "click"
    QTest::newRow("Esc in the keyword field") << "helpSearch"
                                              << "Esc";
    QTest::newRow("Esc in the index") << "helpIndex"
                                      << "Esc";
    QTest::newRow("Esc in the text") << "helpText"
                                     << "Esc";
    QTest::newRow("Alt+C in the keyword field") << "helpSearch"
                                                << "Alt+C";
    QTest::newRow("a click on Close") << "helpSearch"
                                      << "click";
}

void CommandsTest::helpClosesOnEscapeOrItsCloseButton() {
    QFETCH(QString, focus);
    QFETCH(QString, how);
    action("actHelpSearch")->trigger();
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QVERIFY(help && help->isVisible());
    QApplication::setActiveWindow(help);
    auto* part = help->findChild<QWidget*>(focus);
    part->setFocus();
    QVERIFY(part->hasFocus());
    QWidget* receiver = QApplication::focusWidget();
    if (how == QLatin1String("Esc"))
        QTest::keyClick(receiver, Qt::Key_Escape);
    else if (how == QLatin1String("Alt+C"))
        QTest::keyClick(receiver, Qt::Key_C, Qt::AltModifier);
    else
        QTest::mouseClick(help->findChild<QPushButton*>("btnCloseHelp"), Qt::LeftButton);
    QTRY_VERIFY(!help->isVisible());  // an access key presses its button for a moment first
    QVERIFY(ui->window->isVisible()); // the program goes on
    ui->click("btnHelp");             // and the help comes back
    QVERIFY(help->isVisible());
}

void CommandsTest::helpKeywordsLeadToTheirTopics_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("topic");
    QTest::newRow("a heading") << "Reset"
                               << "Reset";
    QTest::newRow("Copy Table") << "Copy Table"
                                << "Copying the table";
    QTest::newRow("Ctrl+C") << "Ctrl+C"
                            << "Copying the table";
    QTest::newRow("Export Table") << "Export Table"
                                  << "Exporting the table";
    QTest::newRow("Ctrl+L") << "Ctrl+L"
                            << "Loan Calculations";
    QTest::newRow("the APR tolerance") << "Disclosed APR"
                                       << "The APR tolerance";
    QTest::newRow("Ctrl+M") << "Ctrl+M"
                            << "The Amortization Schedule";
    QTest::newRow("F9") << "F9"
                        << "AutoCalc and the Calculate button";
    QTest::newRow("typed in lower case") << "print setup"
                                         << "Printing the chart";
    QTest::newRow("a keyword with a character reference") << "Payment (P&I)"
                                                          << "The results fields";
}

void CommandsTest::helpKeywordsLeadToTheirTopics() {
    QFETCH(QString, keyword);
    QFETCH(QString, topic);
    action("actHelpSearch")->trigger();
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QLineEdit* search = help->findChild<QLineEdit*>("helpSearch");
    QTest::keyClicks(search, keyword);
    QVERIFY2(help->keywords().contains(keyword, Qt::CaseInsensitive),
             qPrintable(help->keywords().join(QStringLiteral(", "))));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(help->topic(), topic);
    QVERIFY(help->isVisible()); // Enter shows the topic; it does not close the window
}

void CommandsTest::helpIsReadInTheInterfacesLanguage_data() {
    QTest::addColumn<bool>("spanish");          // the interface speaks Spanish
    QTest::addColumn<bool>("spanishHelpThere"); // tlwd_es.hlp beside tlwd.hlp
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("Spanish with its help") << true << true << "tlwd_es.hlp"
                                           << "Ayuda de Tallowind";
    QTest::newRow("Spanish without its help") << true << false << "tlwd.hlp"
                                              << "Tallowind Help";
    QTest::newRow("English beside the Spanish help") << false << true << "tlwd.hlp"
                                                     << "Tallowind Help";
}

void CommandsTest::helpIsReadInTheInterfacesLanguage() {
    QFETCH(bool, spanish);
    QFETCH(bool, spanishHelpThere);
    QFETCH(QString, file);
    QFETCH(QString, title);
    // The catalogue names the help file of its language.
    OneTranslation catalogue("platform::HelpViewer", "%1.%2", QStringLiteral("%1_es.%2"));
    if (spanish)
        QCoreApplication::installTranslator(&catalogue);
    const QString spanishHelp =
        QFileInfo(QStringLiteral(HELP_FILE)).dir().filePath(QStringLiteral("tlwd_es.hlp"));
    if (spanishHelpThere)
        QVERIFY(QFile::copy(spanishHelp, folder() + "tlwd_es.hlp"));

    ui->click("btnHelp");
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->fileShown(), folder() + file);
    auto* text = help->findChild<QTextBrowser*>("helpText");
    QCOMPARE(text->toPlainText().section(QLatin1Char('\n'), 0, 0), title);
    QCOMPARE(help->topic(), title);
    QVERIFY(ui->messages.isEmpty());
}

void CommandsTest::helpWindowIsAWindowToAScreenReader() {
    ui->click("btnHelp");
    auto* help = ui->window->findChild<platform::HelpViewer*>();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help);
    QVERIFY(window);
    QVERIFY2(window->role() == QAccessible::Dialog || window->role() == QAccessible::Window,
             qPrintable(QString::number(window->role(), 16)));
    QCOMPARE(window->text(QAccessible::Name), help->windowTitle());
    QVERIFY(help->windowTitle().endsWith(QStringLiteral(" Help")));
    // Each part is named by what it holds.
    const std::pair<const char*, const char*> parts[] = {
        {"helpSearch", "Keyword"},
        {"helpIndex", "Keyword index"},
        {"helpText", "Help text"},
        {"btnCloseHelp", "Close"},
    };
    for (const auto& [name, spoken] : parts) {
        QAccessibleInterface* part =
            QAccessible::queryAccessibleInterface(help->findChild<QWidget*>(name));
        QCOMPARE(part->text(QAccessible::Name), QString::fromUtf8(spoken));
    }
}

void CommandsTest::everyUpdateCommandOpensAFreshWizard() {
    // Unsigned, so no key of the program's vouches for it: each wizard's check fails and shows
    // nothing of the page, and a failure is not kept, so each fresh wizard asks again.
    HttpTestServer server;
    server.page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    ui->close();
    qputenv("TALLOWIND_UPDATE_URL", server.url("/update.html").toLatin1());
    ui->open(folder());
    qunsetenv("TALLOWIND_UPDATE_URL");

    QList<dialogs::TfrmUpdate*> opened;
    QStringList versions;
    for (const char* command : {"actUpdate", "actUpdateAlias"}) {
        const qsizetype before = ui->messages.size();
        ui->whenModal<dialogs::TfrmUpdate>([&](dialogs::TfrmUpdate* wizard) {
            if (ui->messages.size() == before)
                return false; // still checking
            opened << wizard;
            versions << wizard->findChild<QLabel*>("lblVersion")->text();
            wizard->close();
            return true;
        });
        action(command)->trigger();
    }
    QCOMPARE(versions, (QStringList{"Status Unknown", "Status Unknown"}));
    QCOMPARE(server.hits("/update.html"), 2);
    QCOMPARE(opened.size(), 2);
    QVERIFY(ui->messages.last().contains("carries no signature"));
}

void CommandsTest::aboutAndDisclaimerOpenFreshAndAreDisposed() {
    auto count = [] {
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows +=
                qobject_cast<dialogs::TAboutBox*>(w) || qobject_cast<dialogs::TfrmDisclaim*>(w);
        return windows;
    };
    int shown = 0;
    auto openAndClose = [&](const std::function<void()>& command, bool about) {
        auto closeIt = [&](QWidget* w) {
            ++shown;
            QTest::mouseClick(w->findChild<QWidget*>("btnClose"), Qt::LeftButton);
            return true;
        };
        if (about)
            ui->whenModal<dialogs::TAboutBox>(closeIt);
        else
            ui->whenModal<dialogs::TfrmDisclaim>(closeIt);
        command();
        QCOMPARE(count(), 0);
    };
    openAndClose([&] { action("actAbout")->trigger(); }, true);
    openAndClose([&] { ui->click("btnDisclaim"); }, false);
    openAndClose(
        [&] {
            ui->click("btnCalcFixed");
            QTest::mouseClick(ui->child<QWidget>("lblTitle"), Qt::LeftButton);
        },
        true);
    QCOMPARE(shown, 3);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    CommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandsTest.moc"
