// The Loan Calculations and Amortization Schedule windows as the main window opens and feeds
// them: from the Loan menu and their keys, following every calculation, emptied by Reset, and
// a math error of theirs handled as the table's.

#include "tests/app/WindowDriver.h"

#include "app/AmortizationScheduleWindow.h"
#include "app/LoanCalculationsWindow.h"
#include "app/ScheduleModel.h"
#include "platform/widgets/Application.h"
#include "product/Product.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {
enum Entry { CalculationsByMenu, CalculationsByKey, ScheduleByMenu, ScheduleByKey };
} // namespace
Q_DECLARE_METATYPE(Entry)

class LoanMenuTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entriesAndKeysOpenTheWindows_data();
    void entriesAndKeysOpenTheWindows();
    void keysOfTheMainWindowWorkInTheLoanWindows_data();
    void keysOfTheMainWindowWorkInTheLoanWindows();
    void figuresFollowEachCalculation();
    void abandonedFillLeavesTheFiguresOfTheLastWholeRun();
    void resetEmptiesBothWindows();
    void mathErrorOfALoanWindowShowsTheMessageAndResets_data();
    void mathErrorOfALoanWindowShowsTheMessageAndResets();
    void offersAndExtrasOpenFromTheMenuAndTheirKeys_data();
    void offersAndExtrasOpenFromTheMenuAndTheirKeys();

private:
    void open(Entry entry);
    // Opens as `entry` does and waits until the window is the active one.
    void openAndWait(Entry entry) {
        open(entry);
        const auto opened = [&]() -> QWidget* {
            if (entry == CalculationsByMenu || entry == CalculationsByKey)
                return calculations();
            return schedule();
        };
        QTRY_VERIFY(opened() && QApplication::activeWindow() == opened());
    }
    app::LoanCalculationsWindow* calculations() const {
        return ui->window->findChild<app::LoanCalculationsWindow*>();
    }
    app::AmortizationScheduleWindow* schedule() const {
        return ui->window->findChild<app::AmortizationScheduleWindow*>();
    }
    QString shown(const char* figure) const {
        return calculations()->findChild<QLineEdit*>(QLatin1String(figure))->text();
    }
    QString toleranceText() const {
        return calculations()->findChild<QLabel*>("toleranceResult")->text();
    }
    // Keys go to the main window again, as after a click on it.
    void backToTheMainWindow() {
        QApplication::setActiveWindow(ui->window.get());
        QTRY_COMPARE(QApplication::activeWindow(), ui->window.get());
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
};

void LoanMenuTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
}

void LoanMenuTest::cleanup() {
    ui.reset();
}

void LoanMenuTest::open(Entry entry) {
    switch (entry) {
    case CalculationsByMenu:
        ui->menu(Qt::Key_L, Qt::Key_C);
        break;
    case CalculationsByKey:
        QTest::keyClick(ui->window.get(), Qt::Key_L, Qt::ControlModifier);
        break;
    case ScheduleByMenu:
        ui->menu(Qt::Key_L, Qt::Key_S);
        break;
    case ScheduleByKey:
        QTest::keyClick(ui->window.get(), Qt::Key_M, Qt::ControlModifier);
        break;
    }
}

void LoanMenuTest::entriesAndKeysOpenTheWindows_data() {
    QTest::addColumn<Entry>("entry");
    QTest::newRow("Loan > Loan Calculations") << CalculationsByMenu;
    QTest::newRow("Ctrl+L") << CalculationsByKey;
    QTest::newRow("Loan > Amortization Schedule") << ScheduleByMenu;
    QTest::newRow("Ctrl+M") << ScheduleByKey;
}

void LoanMenuTest::entriesAndKeysOpenTheWindows() {
    QFETCH(Entry, entry);
    // None is made before it is wanted.
    QVERIFY(!calculations());
    QVERIFY(!schedule());
    ui->click("btnCalculate");
    ui->field("edtInterest")->setFocus(Qt::TabFocusReason);
    open(entry);
    QWidget* opened = nullptr;
    if (entry == CalculationsByMenu || entry == CalculationsByKey) {
        QVERIFY(calculations());
        opened = calculations();
        QCOMPARE(shown("payment"), QStringLiteral("$786.70"));
        QCOMPARE(shown("payments"), QStringLiteral("360"));
        QVERIFY(!schedule());
    } else {
        QVERIFY(schedule());
        opened = schedule();
        QCOMPARE(schedule()->model()->months(), 360);
        QCOMPARE(schedule()->model()->index(0, app::ScheduleModel::Payment).data().toString(),
                 QStringLiteral("$786.70"));
        QVERIFY(!calculations());
    }
    QTRY_VERIFY(opened->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    QVERIFY(!QAccessible::queryAccessibleInterface(opened)->text(QAccessible::Name).isEmpty());

    // Again: the same window, in front.
    backToTheMainWindow();
    open(entry);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    QCOMPARE(ui->window->findChildren<app::LoanWindow*>().size(), 1);
}

void LoanMenuTest::keysOfTheMainWindowWorkInTheLoanWindows_data() {
    QTest::addColumn<Entry>("in"); // the loan window that has the keyboard
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("opens");
    QTest::newRow("Ctrl+M in Loan Calculations")
        << CalculationsByKey << (Qt::CTRL | Qt::Key_M) << "frmAmortizationSchedule";
    QTest::newRow("Ctrl+L in Amortization Schedule")
        << ScheduleByKey << (Qt::CTRL | Qt::Key_L) << "frmLoanCalculations";
    QTest::newRow("Ctrl+Shift+A in Amortization Schedule")
        << ScheduleByKey << (Qt::CTRL | Qt::SHIFT | Qt::Key_A) << "frmAprVerification";
    QTest::newRow("Ctrl+Shift+O in Amortization Schedule")
        << ScheduleByKey << (Qt::CTRL | Qt::SHIFT | Qt::Key_O) << "frmCompareOffers";
    QTest::newRow("Ctrl+Shift+E in Loan Calculations")
        << CalculationsByKey << (Qt::CTRL | Qt::SHIFT | Qt::Key_E) << "frmExtraPayments";
    QTest::newRow("F1 in Loan Calculations")
        << CalculationsByKey << QKeyCombination(Qt::Key_F1) << "HelpViewer";
    QTest::newRow("F1 in Amortization Schedule")
        << ScheduleByKey << QKeyCombination(Qt::Key_F1) << "HelpViewer";
}

void LoanMenuTest::keysOfTheMainWindowWorkInTheLoanWindows() {
    QFETCH(Entry, in);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, opens);
    QVERIFY(QFile::copy(QStringLiteral(HELP_FILE), dir->filePath(QStringLiteral("tlwd.hlp"))));
    ui->click("btnCalculate");
    openAndWait(in);
    QVERIFY(!ui->window->findChild<QWidget*>(opens)); // none before the key
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == QApplication::activeWindow());
    QVERIFY(focus->window() != ui->window.get());
    QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    QWidget* opened = ui->window->findChild<QWidget*>(opens);
    QVERIFY(opened);
    QTRY_VERIFY(opened->isVisible());
    if (opens != QLatin1String("HelpViewer"))
        QTRY_COMPARE(QApplication::activeWindow(), opened);
    QVERIFY(ui->messages.isEmpty());
}

void LoanMenuTest::figuresFollowEachCalculation() {
    openAndWait(CalculationsByKey);
    QCOMPARE(toleranceText(), QStringLiteral("No loan has been calculated yet."));
    backToTheMainWindow();
    openAndWait(ScheduleByKey);
    QCOMPARE(schedule()->model()->months(), 0);

    // AutoCalc is off: leaving the field computes the figures, not the table.
    backToTheMainWindow();
    ui->type("edtInterest", "7");
    QCOMPARE(ui->text("edtPayment"), QStringLiteral("$665.30"));
    QCOMPARE(ui->grid()->cell(7, 1), QString());
    QCOMPARE(shown("payment"), QStringLiteral("$665.30"));
    QCOMPARE(shown("apr"), QStringLiteral("7%"));
    QCOMPARE(schedule()->model()->index(0, app::ScheduleModel::Payment).data().toString(),
             QStringLiteral("$665.30"));

    // A closed window is fed too, and shows the newest figures when opened again.
    calculations()->close();
    ui->type("edtTerm", "15");
    openAndWait(CalculationsByKey);
    QCOMPARE(shown("payments"), QStringLiteral("180"));
    QCOMPARE(shown("payment"), QStringLiteral("$898.83"));
    QCOMPARE(schedule()->model()->months(), 180);
    QVERIFY(ui->messages.isEmpty());
}

void LoanMenuTest::abandonedFillLeavesTheFiguresOfTheLastWholeRun() {
    ui->click("btnAutoCalcStatus"); // AutoCalc on: a table at once
    openAndWait(CalculationsByKey);
    QCOMPARE(shown("payments"), QStringLiteral("360"));
    backToTheMainWindow();

    // The longest term fills for seconds; Esc stops it once its progress shows.
    auto* progress = ui->child<QProgressBar>("prgFill");
    bool stopped = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!progress->isVisible())
            return;
        poll.stop();
        stopped = true;
        QTest::keyClick(ui->window.get(), Qt::Key_Escape);
    });
    poll.start(10);
    ui->type("edtTerm", "32767");
    poll.stop();
    QVERIFY2(stopped, "the fill ended before it could be stopped");
    QVERIFY(!ui->window->calculating());
    QCOMPARE(ui->grid()->cell(7, 1), QString()); // no part of the stopped table
    QCOMPARE(shown("payments"), QStringLiteral("360"));
    QCOMPARE(shown("payment"), QStringLiteral("$786.70"));
}

void LoanMenuTest::resetEmptiesBothWindows() {
    ui->click("btnCalculate");
    openAndWait(CalculationsByKey);
    backToTheMainWindow();
    openAndWait(ScheduleByKey);
    QCOMPARE(schedule()->model()->months(), 360);
    backToTheMainWindow();

    ui->menu(Qt::Key_F, Qt::Key_R);
    QCOMPARE(shown("payment"), QString());
    QCOMPARE(toleranceText(), QStringLiteral("No loan has been calculated yet."));
    QCOMPARE(schedule()->model()->rowCount(), 0);
    QVERIFY(!calculations()->hasLoan());
    QVERIFY(!schedule()->hasLoan());

    // A window opened first after the reset has no loan either.
    ui->close();
    ui->open(dir->path() + QLatin1Char('/'));
    ui->click("btnCalculate");
    ui->click("btnReset");
    openAndWait(CalculationsByKey);
    QVERIFY(!calculations()->hasLoan());
}

void LoanMenuTest::mathErrorOfALoanWindowShowsTheMessageAndResets_data() {
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("window shown while the loan is entered") << true;
    QTest::newRow("window opened after the loan was entered") << false;
}

void LoanMenuTest::mathErrorOfALoanWindowShowsTheMessageAndResets() {
    QFETCH(bool, shownFirst);
    if (shownFirst) {
        openAndWait(ScheduleByKey);
        backToTheMainWindow();
    }
    // Half a cent rounds to a cent, but the payment to nothing: at 999.9999 % a year, the
    // unpaid interest doubles the balance about every month, and a hundred years of it
    // overflows. The schedule's own figures, not the table's, fail. (The Loan Calculations
    // window refuses such a loan with its reason: a disclosure's rate is at most 100 %.)
    ui->type("edtPurchasePrice", "0.01");
    ui->type("edtDownPaymentPercent", "50");
    ui->type("edtTerm", "100");
    QVERIFY(ui->messages.isEmpty());
    ui->type("edtInterest", "999.9999");
    if (!shownFirst) {
        QCOMPARE(ui->text("edtPayment"), QStringLiteral("$0.00")); // the figures are fine
        QVERIFY(ui->messages.isEmpty());
        open(ScheduleByKey);
    }
    QCOMPARE(ui->messages,
             QStringList{QStringLiteral("Information|") + QLatin1String(product::kMathErrorText)});
    // Reset: the default inputs, nothing derived, no loan in the window.
    QCOMPARE(ui->text("edtPurchasePrice"), QStringLiteral("$100,000.00"));
    QCOMPARE(ui->text("edtInterest"), QStringLiteral("8.7500"));
    QCOMPARE(ui->text("edtPayment"), QStringLiteral("$0.00"));
    QVERIFY(schedule());
    QVERIFY(!schedule()->hasLoan());
    QCOMPARE(schedule()->model()->rowCount(), 0);
    QCOMPARE(schedule()->isVisible(), shownFirst);

    // The next calculation shows again.
    backToTheMainWindow();
    ui->click("btnCalculate");
    openAndWait(ScheduleByKey);
    QCOMPARE(schedule()->model()->months(), 360);
    QCOMPARE(ui->messages.size(), 1);
}

void LoanMenuTest::offersAndExtrasOpenFromTheMenuAndTheirKeys_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("opens");
    QTest::newRow("Loan > Compare Offers") << true << "frmCompareOffers";
    QTest::newRow("Ctrl+Shift+O") << false << "frmCompareOffers";
    QTest::newRow("Loan > Extra Payments") << true << "frmExtraPayments";
    QTest::newRow("Ctrl+Shift+E") << false << "frmExtraPayments";
}

void LoanMenuTest::offersAndExtrasOpenFromTheMenuAndTheirKeys() {
    QFETCH(bool, byMenu);
    QFETCH(QString, opens);
    const bool offers = opens == QLatin1String("frmCompareOffers");
    ui->type("edtPurchasePrice", "250000");
    ui->type("edtDownPaymentPercent", "20");
    ui->click("btnCalculate");
    if (byMenu)
        ui->menu(Qt::Key_L, offers ? Qt::Key_O : Qt::Key_E);
    else
        QTest::keyClick(ui->window.get(), offers ? Qt::Key_O : Qt::Key_E,
                        Qt::ControlModifier | Qt::ShiftModifier);
    auto* opened = ui->window->findChild<QWidget*>(opens);
    QVERIFY(opened);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    QVERIFY(!QAccessible::queryAccessibleInterface(opened)->text(QAccessible::Name).isEmpty());
    const auto shownIn = [opened](const char* name) {
        return opened->findChild<QLineEdit*>(QLatin1String(name))->text();
    };
    if (offers) {
        // The first offer is the main window's loan.
        QCOMPARE(shownIn("amount1"), QStringLiteral("$200,000.00"));
        QCOMPARE(shownIn("term1"), QStringLiteral("30"));
        QCOMPARE(shownIn("rate1"), QStringLiteral("8.7500"));
    } else {
        QCOMPARE(shownIn("months"), QStringLiteral("360"));
        QCOMPARE(shownIn("monthsSaved"), QStringLiteral("0"));
    }
    QVERIFY(ui->messages.isEmpty());
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    LoanMenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LoanMenuTest.moc"
