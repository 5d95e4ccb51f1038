#include "SystemLocale.h"
#include "app/TfrmMain.h"
#include "calc/AprTable.h"
#include "dialogs/TSplashScreen.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TableGrid.h"
#include "tests/app/WindowDriver.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsInThePlaceholderState();
    void placeholderCaptionsAreThoseARunOfTheDefaultsWrites_data();
    void placeholderCaptionsAreThoseARunOfTheDefaultsWrites();
    void titleNamesThisVersionFromTheStart();
    void tabbingOutOfTheInterestShowsTheFigures();
    void calculateFillsTheTableOfTheTableTool();
    void fieldsTakeOnlyWhatTheirPictureAllows_data();
    void fieldsTakeOnlyWhatTheirPictureAllows();
    void equalStepsGiveEqualDiagonals();
    void changingOnlyTheFeeStepKeepsTheLoanColumns();
    void autoCalcOffUpdatesFieldsButNotTheGrid();
    void priceOfZeroEndsInTheMathErrorAtCell27();
    void triggerDuringAFillRunsOnceMoreAfterIt();
    void closingDuringAFillEndsTheRunAndCloses();
    void errorEscapingAnyEventReachesTheHandler();
    void startUpCalculationWaitsForTheWindowToShow();
    void startUpErrorComesUpOverTheWindowNotUnderTheSplash();
    void escStopsALongFillAndLeavesNoPartOfIt();
    void printCommandsAreDisabledWhileATableFills();
    void opensCentredWithAMinimiseBoxOnly();
    void keysMoveTheCheckOfAnIncrementGroup_data();
    void keysMoveTheCheckOfAnIncrementGroup();
    void tabStopsOnceInEachIncrementGroup();
    void rightClickOnAStepOpensTheMenuAndLeavesTheFocus();
    void enteringAndLeavingAFieldKeepsItsValue_data();
    void enteringAndLeavingAFieldKeepsItsValue();
    void clickOnTheFocusedFieldOfAnInactiveWindowSelectsItsText_data();
    void clickOnTheFocusedFieldOfAnInactiveWindowSelectsItsText();
    void clickInAFieldEnteredByTabPlacesTheCaret();
    void rateColumnShowsTheEnteredRateOfAOneYearLoan();

private:
    platform::PictureField* field(const char* name) { return ui->field(name); }
    platform::TableGrid* grid() { return ui->grid(); }
    Grid gridTexts() { return ui->gridTexts(); }
    template <typename T> T* child(const char* name) { return ui->child<T>(name); }
    void clickButton(const char* name) { ui->click(name); }
    void pickItem(const char* group, int index) { ui->pick(group, index); }
    void typeInto(const char* name, const QString& text) { ui->type(name, text); }
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QList<QRadioButton*> steps(const char* group) {
        return child<platform::RadioGroup>(group)->findChildren<QRadioButton*>();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
    app::TfrmMain* window = nullptr;
};

void MainWindowTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
    window = ui->window.get();
}

void MainWindowTest::cleanup() {
    ui.reset();
}

void MainWindowTest::startsInThePlaceholderState() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallowind, 1.0.01"));
    QCOMPARE(field("edtPurchasePrice")->text(), QStringLiteral("$100,000.00"));
    QCOMPARE(field("edtDownPaymentPercent")->text(), QStringLiteral("0.0000"));
    QCOMPARE(field("edtTerm")->text(), QStringLiteral("30"));
    QCOMPARE(field("edtInterest")->text(), QStringLiteral("8.7500"));

    const Grid g = gridTexts();
    QCOMPARE(g[0][0], QStringLiteral("Loan / Fees"));
    QCOMPARE(g[0].mid(1),
             (QStringList{"$0", "$1,000", "$2,000", "$3,000", "$4,000", "$5,000", "$6,000"}));
    QStringList column;
    for (int r = 1; r < calc::kTableRows; ++r)
        column << g[r][0];
    QCOMPARE(column, (QStringList{"$95,000", "$96,000", "$97,000", "$98,000", "$99,000", "$100,000",
                                  "$101,000", "$102,000", "$103,000", "$104,000", "$105,000"}));
    for (int r = 1; r < calc::kTableRows; ++r)
        for (int c = 1; c < calc::kTableCols; ++c)
            QVERIFY(g[r][c].isEmpty());

    platform::TableGrid* t = grid();
    QCOMPARE(t->currentCell(), QPoint(1, 6));
    QCOMPARE(t->cellForeground(1, 6), QColor(0xC0, 0, 0)); // a red that reads on the yellow
    QCOMPARE(t->cellBackground(1, 6), QColor(Qt::yellow));
    QCOMPARE(t->cellBackground(1, 2), QColor(Qt::yellow));
    QCOMPARE(t->cellBackground(5, 6), QColor(Qt::yellow));
    QCOMPARE(t->cellForeground(5, 6), QColor(Qt::black));
    QVERIFY(t->cellBackground(3, 3) != QColor(Qt::yellow));
    for (int c = 0; c < calc::kTableCols; ++c)
        QCOMPARE(t->colWidth(c), 75);

    QVERIFY(!child<QAbstractButton>("btnPrint")->isEnabled());
    QVERIFY(!child<QAbstractButton>("btnReset")->isEnabled());
    QVERIFY(child<QAbstractButton>("btnCalculate")->isVisible());
    QCOMPARE(child<QAbstractButton>("btnAutoCalcStatus")->text(),
             QStringLiteral("AutoCalc Grid:  OFF"));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral(" Welcome to Tallowind by Corvander Software, LLC!"));
    QVERIFY(field("edtPurchasePrice")->hasFocus());
}

// Every title the main window is given, from its creation on, and the one it has as it shows.
class TitleRecorder : public QObject {
public:
    QStringList given;
    QString shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<app::TfrmMain*>(watched);
        if (window && event->type() == QEvent::WindowTitleChange)
            given << window->windowTitle();
        if (window && event->type() == QEvent::Show && shown.isNull())
            shown = window->windowTitle();
        return false;
    }
};

void MainWindowTest::placeholderCaptionsAreThoseARunOfTheDefaultsWrites_data() {
    // Where a run of the placeholder's inputs writes the captions the placeholder shows: the
    // loans in the same rows; the fees one column to the right, past the rate column.
    QTest::addColumn<QPoint>("placeholderFirst"); // (col, row)
    QTest::addColumn<QPoint>("filledFirst");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("count");
    QTest::newRow("loans down the side")
        << QPoint(0, 1) << QPoint(0, 1) << QPoint(0, 1) << calc::kTableRows - 1;
    QTest::newRow("fees across the top")
        << QPoint(1, 0) << QPoint(2, 0) << QPoint(1, 0) << calc::kTableCols - 2;
}

void MainWindowTest::placeholderCaptionsAreThoseARunOfTheDefaultsWrites() {
    QFETCH(QPoint, placeholderFirst);
    QFETCH(QPoint, filledFirst);
    QFETCH(QPoint, step);
    QFETCH(int, count);
    const Grid placeholder = gridTexts();
    clickButton("btnCalculate"); // the stored inputs are the defaults
    const Grid filled = gridTexts();
    QCOMPARE(filled[0][0], QStringLiteral("Loan / Fees"));
    for (int i = 0; i < count; ++i) {
        const QPoint p = placeholderFirst + i * step, f = filledFirst + i * step;
        QCOMPARE(placeholder[p.y()][p.x()], filled[f.y()][f.x()]);
    }
}

void MainWindowTest::titleNamesThisVersionFromTheStart() {
    ui.reset();
    TitleRecorder titles;
    qApp->installEventFilter(&titles);
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
    window = ui->window.get();
    qApp->removeEventFilter(&titles);
    QCOMPARE(titles.shown, QStringLiteral("Tallowind, 1.0.01"));
    QCOMPARE(titles.given, QStringList{QStringLiteral("Tallowind, 1.0.01")});
}

void MainWindowTest::tabbingOutOfTheInterestShowsTheFigures() {
    const Grid before = gridTexts();
    field("edtInterest")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("edtInterest"), Qt::Key_Tab);
    QCOMPARE(field("edtDownPayment")->text(), QStringLiteral("$0.00"));
    QCOMPARE(field("edtLoan")->text(), QStringLiteral("$100,000.00"));
    QCOMPARE(field("edtPayment")->text(), QStringLiteral("$786.70"));
    QCOMPARE(field("edtAPR")->text(), QStringLiteral("8.7500"));
    QCOMPARE(field("edtFixedFees")->text(), QStringLiteral("$0.00"));
    QCOMPARE(gridTexts(), before);
    QVERIFY(child<QAbstractButton>("btnPrint")->isEnabled());
    QVERIFY(child<QAbstractButton>("btnReset")->isEnabled());
}

void MainWindowTest::calculateFillsTheTableOfTheTableTool() {
    typeInto("edtPurchasePrice", "250000");
    typeInto("edtDownPaymentPercent", "20");
    typeInto("edtTerm", "15");
    typeInto("edtInterest", "6.5");
    pickItem("rgLoan", 5);
    pickItem("rgFixed", 1);
    clickButton("btnCalculate");
    QCOMPARE(field("edtLoan")->text(), QStringLiteral("$200,000.00"));

    QProcess tool;
    tool.start(QStringLiteral(TALLOWIND_TABLE_TOOL),
               {"--price", "250000", "--down-percent", "20", "--term", "15", "--rate", "6.5",
                "--loan-step", "2500", "--fee-step", "250", "--format", "json"});
    QVERIFY(tool.waitForFinished(60000));
    const QJsonArray rows =
        QJsonDocument::fromJson(tool.readAllStandardOutput()).object().value("grid").toArray();
    QCOMPARE(rows.size(), calc::kTableRows);
    const Grid g = gridTexts();
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c < calc::kTableCols; ++c)
            QCOMPARE(g[r][c], rows.at(r).toArray().at(c).toString());
}

void MainWindowTest::fieldsTakeOnlyWhatTheirPictureAllows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price, letters rejected") << "edtPurchasePrice"
                                             << "12a3"
                                             << "$123.00";
    QTest::newRow("price, cents kept") << "edtPurchasePrice"
                                       << "99999.99"
                                       << "$99,999.99";
    QTest::newRow("price, third decimal rejected") << "edtPurchasePrice"
                                                   << "1.234"
                                                   << "$1.23";
    QTest::newRow("price, eighth whole digit rejected") << "edtPurchasePrice"
                                                        << "123456789"
                                                        << "$1,234,567.00";
    QTest::newRow("rate, four decimals") << "edtInterest"
                                         << "7.12345"
                                         << "7.1234";
    QTest::newRow("rate, negative") << "edtInterest"
                                    << "-2.5"
                                    << "-2.5000";
    QTest::newRow("term, no fraction") << "edtTerm"
                                       << "15.5"
                                       << "155";
    QTest::newRow("term, range ends at 32767") << "edtTerm"
                                               << "32768"
                                               << "3276";
}

void MainWindowTest::fieldsTakeOnlyWhatTheirPictureAllows() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    typeInto(name.toLatin1().constData(), typed);
    QCOMPARE(field(name.toLatin1().constData())->text(), shown);
    QVERIFY(ui->messages.isEmpty());
}

void MainWindowTest::equalStepsGiveEqualDiagonals() {
    pickItem("rgLoan", 5);
    pickItem("rgFixed", 5);
    clickButton("btnCalculate");
    const Grid g = gridTexts();
    for (int c = 2; c + 1 < calc::kTableCols; ++c)
        for (int r = 1; r + 1 < calc::kTableRows; ++r)
            QCOMPARE(g[r][c], g[r + 1][c + 1]);
    QCOMPARE(g[6][2], QStringLiteral(" 8.750%"));
}

void MainWindowTest::changingOnlyTheFeeStepKeepsTheLoanColumns() {
    clickButton("btnAutoCalcStatus");
    QCOMPARE(child<QAbstractButton>("btnAutoCalcStatus")->text(),
             QStringLiteral("AutoCalc Grid:  ON"));
    QVERIFY(!child<QAbstractButton>("btnCalculate")->isVisible());
    const Grid before = gridTexts();
    QCOMPARE(before[0][7], QStringLiteral("$5,000"));
    pickItem("rgFixed", 9);
    const Grid after = gridTexts();
    QCOMPARE(after[0][7], QStringLiteral("$37,500"));
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c <= 2; ++c)
            QCOMPARE(after[r][c], before[r][c]);
    QVERIFY(after[1][7] != before[1][7]);
}

void MainWindowTest::autoCalcOffUpdatesFieldsButNotTheGrid() {
    clickButton("btnCalculate");
    const Grid filled = gridTexts();
    typeInto("edtInterest", "7");
    QCOMPARE(field("edtPayment")->text(), QStringLiteral("$665.30"));
    QCOMPARE(gridTexts(), filled);
    clickButton("btnCalculate");
    QCOMPARE(grid()->cell(2, 6), QStringLiteral(" 7.000%"));
}

void MainWindowTest::priceOfZeroEndsInTheMathErrorAtCell27() {
    clickButton("btnAutoCalcStatus");
    Grid atError;
    ui->onMessage = [&] { atError = gridTexts(); };
    typeInto("edtPurchasePrice", "0");
    QCOMPARE(ui->messages.size(), 1);
    QCOMPARE(ui->messages.first(),
             QStringLiteral("Information|Results of this calculation cannot be determined\n\r"
                            "using the values you have entered.\n\r\n\r"
                            "Please try again with different values."));
    QCOMPARE(atError[6][2], QStringLiteral(" 0.000%"));
    QVERIFY(atError[7][2].isEmpty());
    QCOMPARE(atError[11][1], QStringLiteral(" 0.000%")); // no payment, no rate
    QCOMPARE(atError[11][0], QStringLiteral("$5,000"));
    QCOMPARE(atError[0][0], QStringLiteral("Loan / Fees"));
    // The handler then resets the window.
    QCOMPARE(gridTexts(), WindowDriver::emptyGrid());
    QCOMPARE(field("edtPurchasePrice")->text(), QStringLiteral("$100,000.00"));
    QVERIFY(!window->calculating());
}

void MainWindowTest::triggerDuringAFillRunsOnceMoreAfterIt() {
    int fills = 0;
    connect(window, &app::TfrmMain::tableFilled, this, [&] { ++fills; });
    bool fired = false;
    QTimer::singleShot(0, this, [&] {
        fired = true;
        QVERIFY(window->calculating());
        field("edtPurchasePrice")->setAsDouble(200000);
        pickItem("rgLoan", 4);
        QCOMPARE(fills, 0);
    });
    clickButton("btnCalculate");
    QVERIFY(fired);
    QCOMPARE(fills, 1);
    // The deferred run came from the radio group with AutoCalc off: figures only.
    QCOMPARE(field("edtLoan")->text(), QStringLiteral("$200,000.00"));
    QCOMPARE(grid()->cell(0, 6), QStringLiteral("$100,000"));

    // With AutoCalc on, the deferred run fills a whole table of its own.
    clickButton("btnAutoCalcStatus");
    fills = 0;
    QTimer::singleShot(0, this, [&] {
        field("edtPurchasePrice")->setAsDouble(300000);
        pickItem("rgFixed", 0);
        pickItem("rgFixed", 2);
    });
    pickItem("rgLoan", 6);
    QCOMPARE(fills, 2);
    calc::LoanInputs in;
    in.price = 300000;
    in.loanStep = 3000;
    in.feeStep = 500;
    const calc::FilledTable expected = calc::ComputeFilledTable(in);
    const Grid g = gridTexts();
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c < calc::kTableCols; ++c)
            QCOMPARE(g[r][c], QString::fromStdString(expected.cells[r][c]));
}

void MainWindowTest::closingDuringAFillEndsTheRunAndCloses() {
    QTimer::singleShot(0, this, [&] { window->close(); });
    clickButton("btnCalculate");
    QVERIFY(!window->calculating());
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(grid()->cell(7, 11).isEmpty());
}

void MainWindowTest::errorEscapingAnyEventReachesTheHandler() {
    struct Thrower : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::User)
                throw std::runtime_error("boom");
            return false;
        }
    } thrower;
    window->installEventFilter(&thrower);
    QEvent event(QEvent::User);
    QApplication::sendEvent(window, &event);
    window->removeEventFilter(&thrower);
    QCOMPARE(ui->messages, QStringList{"Information|An unidentified error has occurred."});
    QCOMPARE(field("edtPurchasePrice")->text(), QStringLiteral("$100,000.00"));
}

void MainWindowTest::startUpCalculationWaitsForTheWindowToShow() {
    ui->close();
    WriteFile(folder() + "TLWDIni.ini", "[LastValues]\nAutoCalc=ON\n");
    app::TfrmMain w(folder());
    QCoreApplication::processEvents();
    auto* table = w.findChild<platform::TableGrid*>("grdAPR");
    // Created in its stored state, with nothing computed yet.
    QCOMPARE(w.findChild<QAbstractButton*>("btnAutoCalcStatus")->text(),
             QStringLiteral("AutoCalc Grid:  ON"));
    QCOMPARE(table->cell(2, 0), QStringLiteral("$1,000")); // the placeholder header
    QVERIFY(table->cell(2, 6).isEmpty());
    QVERIFY(!w.startedUp());

    w.show();
    QTRY_VERIFY(w.startedUp());
    QCOMPARE(table->cell(2, 0), QStringLiteral("$0"));
    QCOMPARE(table->cell(2, 6), QStringLiteral(" 8.750%"));
}

void MainWindowTest::startUpErrorComesUpOverTheWindowNotUnderTheSplash() {
    ui->close();
    WriteFile(folder() + "TLWDIni.ini", "[LastValues]\nPrice=0\nAutoCalc=ON\n");
    dialogs::TSplashScreen splash; // on top for five seconds, far longer than this start
    splash.Timer1.start();
    splash.show();
    platform::SetMessageShower({}); // the real message box
    bool boxShown = false;
    bool splashOver = true;
    bool windowUnder = false;
    ui->whenModal<QMessageBox>([&](QMessageBox* box) {
        boxShown = true;
        splashOver = splash.isVisible();
        windowUnder = ui->window && ui->window->isVisible();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    ui->open(folder());
    QVERIFY(boxShown);
    QVERIFY(!splashOver);
    QVERIFY(windowUnder);
    QCOMPARE(ui->text("edtPurchasePrice"), QStringLiteral("$100,000.00")); // reset after OK
}

void MainWindowTest::escStopsALongFillAndLeavesNoPartOfIt() {
    typeInto("edtTerm", "32767"); // the longest term: a fill of many seconds
    auto* progress = child<QProgressBar>("prgFill");
    QVERIFY(!progress->isVisible());
    int shownAt = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!progress->isVisible())
            return;
        poll.stop();
        shownAt = progress->value();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    poll.start(10);
    clickButton("btnCalculate");
    poll.stop();
    QVERIFY2(shownAt >= 0, "no progress was shown");
    QVERIFY(shownAt < progress->maximum());
    QVERIFY(!window->calculating());
    QVERIFY(!progress->isVisible());
    QCOMPARE(gridTexts(), WindowDriver::emptyGrid());
    QCOMPARE(field("edtTerm")->text(), QStringLiteral("32767"));
    QVERIFY(ui->messages.isEmpty());
}

void MainWindowTest::printCommandsAreDisabledWhileATableFills() {
    clickButton("btnCalculate");
    const auto printCommands = [&] {
        return QList<bool>{child<QAction>("actPrint")->isEnabled(),
                           child<QAction>("actPrintAlias")->isEnabled(),
                           child<QAbstractButton>("btnPrint")->isEnabled()};
    };
    QCOMPARE(printCommands(), (QList<bool>{true, true, true}));
    typeInto("edtInterest", "7");
    QList<bool> during;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(window->calculating());
        during = printCommands();
    });
    clickButton("btnCalculate");
    QCOMPARE(during, (QList<bool>{false, false, false}));
    QCOMPARE(printCommands(), (QList<bool>{true, true, true}));
}

void MainWindowTest::opensCentredWithAMinimiseBoxOnly() {
    const QRect area = window->screen()->availableGeometry();
    const QPoint off = window->frameGeometry().center() - area.center();
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2 from the middle").arg(off.x()).arg(off.y())));
    QCOMPARE(window->size(), window->minimumSize()); // placed at its final, fixed size
    QCOMPARE(window->size(), window->maximumSize());
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void MainWindowTest::keysMoveTheCheckOfAnIncrementGroup_data() {
    QTest::addColumn<QList<int>>("keys"); // pressed once Tab has entered "Purchase Price Increment"
    QTest::addColumn<int>("checked");
    QTest::newRow("tab lands on the checked step") << QList<int>{} << 3;
    QTest::newRow("down checks the next step") << QList<int>{Qt::Key_Down} << 4;
    QTest::newRow("up checks the one before") << QList<int>{Qt::Key_Up} << 2;
    QTest::newRow("right checks the one beside") << QList<int>{Qt::Key_Right} << 8;
    QTest::newRow("left at the first column stays") << QList<int>{Qt::Key_Left} << 3;
    QTest::newRow("down from the last wraps to the first")
        << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << 0;
}

void MainWindowTest::keysMoveTheCheckOfAnIncrementGroup() {
    QFETCH(QList<int>, keys);
    QFETCH(int, checked);
    clickButton("btnAutoCalcStatus"); // every pick fills the table
    field("edtInterest")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("edtInterest"), Qt::Key_Tab);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(child<platform::RadioGroup>("rgLoan")->itemIndex(), checked);
    QCOMPARE(QApplication::focusWidget(), steps("rgLoan").at(checked));
    // The table steps by the checked amount: the pick ran the calculation as a click does.
    const double step = calc::kIncrementSteps[static_cast<std::size_t>(checked)];
    QCOMPARE(grid()->cell(0, 5), QString::fromStdString(calc::AmountText(100000 - step)));
}

void MainWindowTest::tabStopsOnceInEachIncrementGroup() {
    pickItem("rgFixed", 7);
    field("edtInterest")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("edtInterest"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), steps("rgLoan").at(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), steps("rgFixed").at(7));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), steps("rgLoan").at(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), field("edtInterest"));
}

void MainWindowTest::rightClickOnAStepOpensTheMenuAndLeavesTheFocus() {
    ui->typeOnly("edtInterest", "7"); // leaving it would give a payment of $665.30
    const QString payment = field("edtPayment")->text();
    auto* menu = child<QMenu>("mnuPop");
    // Through the window, as the window system delivers it: the press, then the menu.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      steps("rgLoan").at(0)->mapTo(window, QPoint(4, 4)));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(field("edtInterest")->hasFocus());
    QCOMPARE(field("edtPayment")->text(), payment); // no exit, no calculation
    QCOMPARE(child<platform::RadioGroup>("rgLoan")->itemIndex(), 3);
}

void MainWindowTest::enteringAndLeavingAFieldKeepsItsValue_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("loan"); // the figures stay those of the typed value
    QTest::newRow("en_US, negative price") << "en_US"
                                           << "edtPurchasePrice"
                                           << "-100000"
                                           << "($100,000.00)"
                                           << "($100,000.00)";
    QTest::newRow("en_US, price with cents") << "en_US"
                                             << "edtPurchasePrice"
                                             << "99999.99"
                                             << "$99,999.99"
                                             << "$99,999.99";
    QTest::newRow("en_US, negative down payment") << "en_US"
                                                  << "edtDownPaymentPercent"
                                                  << "-10"
                                                  << "-10.0000"
                                                  << "$110,000.00";
    QTest::newRow("en_US, negative rate") << "en_US"
                                          << "edtInterest"
                                          << "-2.5"
                                          << "-2.5000"
                                          << "$100,000.00";
    QTest::newRow("es_US, negative price") << "es_US"
                                           << "edtPurchasePrice"
                                           << "-100000"
                                           << "$-100,000.00"
                                           << "$-100,000.00";
    QTest::newRow("es_US, price with cents") << "es_US"
                                             << "edtPurchasePrice"
                                             << "99999.99"
                                             << "$99,999.99"
                                             << "$99,999.99";
    QTest::newRow("es_US, negative down payment") << "es_US"
                                                  << "edtDownPaymentPercent"
                                                  << "-10"
                                                  << "-10.0000"
                                                  << "$110,000.00";
}

void MainWindowTest::enteringAndLeavingAFieldKeepsItsValue() {
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, loan);
    ui->close();
    const SystemLocale user(locale); // the window takes its money form as it opens
    ui->open(folder());
    window = ui->window.get();
    const QByteArray field = name.toLatin1();
    typeInto(field.constData(), typed);
    QCOMPARE(ui->text(field.constData()), shown);
    QCOMPARE(ui->text("edtLoan"), loan);
    const QString payment = ui->text("edtPayment");
    // Back in with Shift+Tab, out again with Tab, twice.
    for (int pass = 0; pass < 2; ++pass) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), this->field(field.constData()));
        QTest::keyClick(this->field(field.constData()), Qt::Key_Tab);
        QCOMPARE(ui->text(field.constData()), shown);
        QCOMPARE(ui->text("edtLoan"), loan);
        QCOMPARE(ui->text("edtPayment"), payment);
    }
    QVERIFY(ui->messages.isEmpty());
}

void MainWindowTest::clickOnTheFocusedFieldOfAnInactiveWindowSelectsItsText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("away");       // another window was active since the start
    QTest::addColumn<bool>("clickFirst"); // the click reaches the window before its return
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price, just after the start") << "edtPurchasePrice" << false << false << "250000"
                                                 << "$250,000.00";
    QTest::newRow("price, back from another window")
        << "edtPurchasePrice" << true << false << "250000"
        << "$250,000.00";
    QTest::newRow("down payment, back from another window")
        << "edtDownPaymentPercent" << true << false << "5"
        << "5.0000";
    QTest::newRow("down payment, clicked before the window's return")
        << "edtDownPaymentPercent" << true << true << "5"
        << "5.0000";
}

void MainWindowTest::clickOnTheFocusedFieldOfAnInactiveWindowSelectsItsText() {
    QFETCH(QString, name);
    QFETCH(bool, away);
    QFETCH(bool, clickFirst);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    platform::PictureField* f = field(name.toLatin1().constData());
    QWidget other; // the help window, say
    if (away) {
        f->setFocus(Qt::TabFocusReason);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!window->isActiveWindow());
    }
    QCOMPARE(window->focusWidget(), f);
    auto comeBack = [&] {
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_COMPARE(f->selectedText(), f->text()); // the return selects the text
    };
    if (!clickFirst)
        comeBack();
    // Through the window, as the window system delivers it, on the middle of the field.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      f->mapTo(window, f->rect().center()));
    if (clickFirst)
        comeBack();
    QCOMPARE(f->selectedText(), f->text());
    QTest::keyClicks(f, typed);
    QTest::keyClick(f, Qt::Key_Tab);
    QCOMPARE(f->text(), shown);
}

void MainWindowTest::clickInAFieldEnteredByTabPlacesTheCaret() {
    platform::PictureField* f = field("edtDownPaymentPercent");
    QTest::keyClick(field("edtPurchasePrice"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f);
    QCoreApplication::processEvents(); // what the focus brings is done before a person clicks
    QCOMPARE(f->selectedText(), f->text());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      f->mapTo(window, QPoint(f->width() - 4, f->height() / 2)));
    QVERIFY(!f->hasSelectedText());
    QCOMPARE(f->cursorPosition(), f->text().size()); // at the right end, where clicked
}

void MainWindowTest::rateColumnShowsTheEnteredRateOfAOneYearLoan() {
    typeInto("edtTerm", "1");
    typeInto("edtInterest", "4");
    clickButton("btnCalculate");
    QCOMPARE(grid()->cell(calc::kRateCol, calc::kEnteredLoanRow), QStringLiteral(" 4.000%"));
    QCOMPARE(grid()->cell(2, calc::kEnteredLoanRow), QStringLiteral(" 4.000%"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
