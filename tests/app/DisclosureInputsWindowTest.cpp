// The Disclosure Inputs window as the main window opens it, and the Loan Calculations window
// following what is typed there: the figures against the definitions of §1026.37, §1026.38(o)
// and Appendix J computed here, the values kept in the settings file, Reset and Restore
// Defaults, messages for what cannot be taken, and the window in Spanish.

#include "tests/app/WindowDriver.h"

#include "app/DisclosureInputsWindow.h"
#include "app/LoanCalculationsWindow.h"
#include "app/Settings.h"
#include "platform/core/Translations.h"
#include "platform/widgets/Application.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

double Cents(double x) {
    return std::round(x * 100) / 100;
}

QString Money(double x) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(Cents(x), "$", 2);
}

QString Dollars(double x) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(std::round(x), "$", 0);
}

// Three decimals at most, no trailing zeros, as §1026.37(o)(4)(ii) shows a rate.
QString Rate(double percent) {
    QString text = QString::number(std::round(percent * 1000) / 1000, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QLatin1Char('%');
}

// A fixed-rate purchase loan's disclosure, written from the definitions: the schedule of
// round2 payments, monthly mortgage insurance paid with payments 1 to K (the first month whose
// balance after its payment is at most 78 % of the price, at most the middle month), and the
// APR of the payments and premiums against the loan less its prepaid finance charges, whole
// months (App. J (b)(5)), solved by bisection.
struct Disclosure {
    double payment = 0;
    int miLastMonth = 0;
    double financeCharge = 0, amountFinanced = 0, totalOfPayments = 0, apr = 0, tip = 0;
    double in5YearsPaid = 0, in5YearsPrincipal = 0, cashToClose = 0;
    int lastYearWithMi = 0; // the Projected Payments table's first column ends here
};

struct Loan {
    double price = 0, loan = 0;
    int months = 0;
    double ratePercent = 0;
    double miMonthly = 0;
    double prepaidFinanceCharges = 0;
    double loanCosts = 0;    // fees in sections A, B and C
    double closingCosts = 0; // every fee
};

Disclosure Compute(const Loan& in) {
    const double r = in.ratePercent / 1200;
    Disclosure d;
    d.payment = Cents(in.loan * r / (1 - std::pow(1 + r, -in.months)));
    std::vector<double> flows;
    double balance = in.loan, interest = 0, paid = 0;
    int k78 = in.loan <= 0.78 * in.price ? 0 : -1;
    for (int k = 1; k <= in.months && balance > 0; ++k) {
        const double i = Cents(balance * r);
        const double principal =
            (k == in.months || balance + i <= d.payment) ? balance : Cents(d.payment - i);
        const double payment = Cents(principal + i);
        balance = Cents(balance - principal);
        interest += i;
        paid += payment;
        if (k78 < 0 && balance <= 0.78 * in.price)
            k78 = k;
        if (k <= 60) {
            d.in5YearsPaid += payment;
            d.in5YearsPrincipal += principal;
        }
        flows.push_back(payment);
    }
    d.miLastMonth = std::min(k78 < 0 ? in.months : k78, in.months / 2);
    const double miTotal = in.miMonthly * d.miLastMonth;
    for (int k = 0; k < d.miLastMonth; ++k)
        flows[static_cast<std::size_t>(k)] += in.miMonthly;
    d.in5YearsPaid += in.miMonthly * std::min(60, d.miLastMonth) + in.loanCosts;
    d.financeCharge = interest + miTotal + in.prepaidFinanceCharges;
    d.amountFinanced = in.loan - in.prepaidFinanceCharges;
    d.totalOfPayments = paid + miTotal + in.loanCosts;
    d.tip = interest / in.loan * 100;
    d.cashToClose = in.closingCosts + in.price - in.loan;
    d.lastYearWithMi = (d.miLastMonth + 11) / 12;
    auto value = [&](double rate) {
        double sum = 0, discount = 1;
        for (double f : flows) {
            discount /= 1 + rate;
            sum += f * discount;
        }
        return sum - d.amountFinanced;
    };
    double low = 0, high = 1;
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        (value(mid) > 0 ? low : high) = mid;
    }
    d.apr = 1200 * low;
    return d;
}

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class DisclosureInputsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuEntryAndKeyOpenTheWindow_data();
    void menuEntryAndKeyOpenTheWindow();
    void mortgageInsuranceAndEscrowChangeTheFigures();
    void feeMovedIntoTheFinanceCharge();
    void discountedAdjustableRateShowsItsPaymentSteps();
    void valuesComeBackFromTheSettingsFile();
    void storedValuesNoFieldHoldsKeepTheirDefaults_data();
    void storedValuesNoFieldHoldsKeepTheirDefaults();
    void resetAndRestoreDefaultsPutTheDefaultsBack_data();
    void resetAndRestoreDefaultsPutTheDefaultsBack();
    void invalidInputIsNamedAndTheFiguresStay_data();
    void invalidInputIsNamedAndTheFiguresStay();
    void everyControlIsNamedAndReachedByTab();
    void spanishCatalogueTranslatesTheWindow();

private:
    app::DisclosureInputsWindow* inputs() const {
        return ui->window->findChild<app::DisclosureInputsWindow*>();
    }
    app::LoanCalculationsWindow* calculations() const {
        return ui->window->findChild<app::LoanCalculationsWindow*>();
    }
    template <typename T> T* in(const char* name) const {
        T* w = inputs()->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString shown(const char* figure) const {
        return calculations()->findChild<QLineEdit*>(QLatin1String(figure))->text();
    }
    // Projected Payments: the columns shown, each its years and four figures.
    int projectedColumns() const {
        int columns = 0;
        while (columns < 4 &&
               !calculations()
                    ->findChild<QLabel*>(QStringLiteral("projectedYears_%1").arg(columns))
                    ->text()
                    .isEmpty())
            ++columns;
        return columns;
    }
    QStringList projectedColumn(int c) const {
        QStringList cells{
            calculations()->findChild<QLabel*>(QStringLiteral("projectedYears_%1").arg(c))->text()};
        for (int r = 0; r < 4; ++r)
            cells << calculations()
                         ->findChild<QLineEdit*>(QStringLiteral("projected_%1_%2").arg(r).arg(c))
                         ->text();
        return cells;
    }
    // The loan typed into the main window, its figures computed on leaving the last field.
    void typeLoan(const char* price, const char* down, const char* term, const char* rate) {
        ui->type("edtPurchasePrice", QLatin1String(price));
        ui->type("edtDownPaymentPercent", QLatin1String(down));
        ui->type("edtTerm", QLatin1String(term));
        ui->type("edtInterest", QLatin1String(rate));
    }
    void openCalculations() {
        QTest::keyClick(ui->window.get(), Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::activeWindow(), calculations());
    }
    void openInputs() {
        QApplication::setActiveWindow(ui->window.get());
        QTRY_COMPARE(QApplication::activeWindow(), ui->window.get());
        ui->menu(Qt::Key_L, Qt::Key_D);
        QTRY_VERIFY(inputs() && QApplication::activeWindow() == inputs());
    }
    // Alt with the label's letter, as a person reaches a field; the field selects its text.
    QWidget* reach(Qt::Key letter) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    void typeInto(Qt::Key letter, const QString& text) {
        QTest::keyClicks(reach(letter), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The monthly premium and the escrow of the CFPB's sample Loan Estimate.
    void typeSampleInsuranceAndEscrow() {
        QTest::keyClick(reach(Qt::Key_M), Qt::Key_Down); // None -> Monthly amount
        typeInto(Qt::Key_A, QStringLiteral("82"));
        typeInto(Qt::Key_Y, QStringLiteral("1800")); // $150 a month
        typeInto(Qt::Key_N, QStringLiteral("672"));  // $56 a month
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
};

void DisclosureInputsWindowTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
}

void DisclosureInputsWindowTest::cleanup() {
    ui.reset();
}

void DisclosureInputsWindowTest::menuEntryAndKeyOpenTheWindow_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Loan > Disclosure Inputs") << true;
    QTest::newRow("Ctrl+Shift+D") << false;
}

void DisclosureInputsWindowTest::menuEntryAndKeyOpenTheWindow() {
    QFETCH(bool, byMenu);
    QVERIFY(!inputs()); // made when first wanted
    for (int time = 0; time < 2; ++time) {
        QApplication::setActiveWindow(ui->window.get());
        QTRY_COMPARE(QApplication::activeWindow(), ui->window.get());
        if (byMenu)
            ui->menu(Qt::Key_L, Qt::Key_D);
        else
            QTest::keyClick(ui->window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(inputs() && QApplication::activeWindow() == inputs());
    }
    QCOMPARE(ui->window->findChildren<app::DisclosureInputsWindow*>().size(), 1);
    QCOMPARE(inputs()->windowTitle(), QStringLiteral("Disclosure Inputs"));
    QCOMPARE(AccessibleName(inputs()), QStringLiteral("Disclosure Inputs"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!inputs()->isVisible());
}

void DisclosureInputsWindowTest::mortgageInsuranceAndEscrowChangeTheFigures() {
    // The CFPB's sample Loan Estimate: price 180,000, loan 162,000, 30 years at 3.875 %.
    typeLoan("180000", "10", "30", "3.875");
    openCalculations();
    const Disclosure plain =
        Compute({.price = 180000, .loan = 162000, .months = 360, .ratePercent = 3.875});
    QCOMPARE(shown("totalOfPayments"), Money(plain.totalOfPayments));
    QCOMPARE(projectedColumns(), 1);
    QCOMPARE(projectedColumn(0),
             (QStringList{"Years 1–30", "$761.78", "—", "$0", Dollars(plain.payment)}));

    openInputs();
    typeSampleInsuranceAndEscrow();
    const Disclosure d = Compute(
        {.price = 180000, .loan = 162000, .months = 360, .ratePercent = 3.875, .miMonthly = 82});
    QCOMPARE(d.payment, 761.78);
    QCOMPARE(d.lastYearWithMi, 7); // the sample's years 1-7
    const QStringList expected = {Money(d.totalOfPayments),
                                  Money(d.financeCharge),
                                  Money(d.amountFinanced),
                                  Rate(d.apr),
                                  Rate(d.tip),
                                  "$206",
                                  Dollars(d.in5YearsPaid),
                                  Dollars(d.in5YearsPrincipal),
                                  "$0",
                                  "$18,000"};
    QStringList seen;
    for (const char* name :
         {"totalOfPayments", "financeCharge", "amountFinanced", "apr", "tip", "monthlyTaxes",
          "in5YearsPaid", "in5YearsPrincipal", "totalClosingCosts", "cashToClose"})
        seen << shown(name);
    QCOMPARE(seen, expected);
    QCOMPARE(projectedColumns(), 2);
    QCOMPARE(projectedColumn(0), (QStringList{"Years 1–7", "$761.78", "$82", "$206", "$1,050"}));
    QCOMPARE(projectedColumn(1), (QStringList{"Years 8–30", "$761.78", "—", "$206", "$968"}));
    QVERIFY(ui->messages.isEmpty());
}

void DisclosureInputsWindowTest::feeMovedIntoTheFinanceCharge() {
    typeLoan("180000", "10", "30", "3.875");
    // Origination (A, a finance charge) and the flood check (B, not one by default).
    ui->click("btnCalcFixed");
    QVERIFY(ui->child<QWidget>("pnlFixedFees")->isVisible());
    ui->type("edtOriginationFees", "1000");
    ui->type("edtFloodCheckFee", "45");
    ui->click("btnCloseFixedFees");
    openCalculations();
    Disclosure d = Compute({.price = 180000,
                            .loan = 162000,
                            .months = 360,
                            .ratePercent = 3.875,
                            .prepaidFinanceCharges = 1000,
                            .loanCosts = 1045,
                            .closingCosts = 1045});
    QCOMPARE(shown("amountFinanced"), Money(d.amountFinanced));
    QCOMPARE(shown("financeCharge"), Money(d.financeCharge));
    QCOMPARE(shown("totalOfPayments"), Money(d.totalOfPayments));
    QCOMPARE(shown("apr"), Rate(d.apr));
    QCOMPARE(shown("cashToClose"), Dollars(d.cashToClose));
    auto* line = calculations()->findChild<QLabel*>("notFinanceCharges");
    QCOMPARE(line->text(), QStringLiteral("Not finance charges: Flood Check Fee."));

    openInputs();
    QCOMPARE(in<QLineEdit>("amount_flood_check")->text(), QStringLiteral("$45.00"));
    // The flood check's box is the twelfth control from the first section, by Tab.
    reach(Qt::Key_F);
    QCOMPARE(QApplication::focusWidget(), in<QWidget>("section_origination"));
    for (int tab = 0; tab < 11; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), in<QWidget>("financeCharge_flood_check"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    d = Compute({.price = 180000,
                 .loan = 162000,
                 .months = 360,
                 .ratePercent = 3.875,
                 .prepaidFinanceCharges = 1045,
                 .loanCosts = 1045,
                 .closingCosts = 1045});
    QCOMPARE(shown("financeCharge"), Money(d.financeCharge));
    QCOMPARE(shown("amountFinanced"), Money(d.amountFinanced));
    QCOMPARE(shown("apr"), Rate(d.apr));
    QCOMPARE(line->text(), QStringLiteral("Every fee is a finance charge."));
}

// Comment 17(c)(1)-10(v), example B: $100,000 for 30 years at a discounted 9 % for a year, the
// fully indexed rate 12 %, adjusted yearly by at most 2 points: the published payments
// $804.62, $950.09 and $1,024.34, and the published APR 11.53 %.
void DisclosureInputsWindowTest::discountedAdjustableRateShowsItsPaymentSteps() {
    typeLoan("100000", "0", "30", "9");
    openCalculations();
    openInputs();
    QTest::keyClick(reach(Qt::Key_R), Qt::Key_End); // Discounted adjustable rate
    typeInto(Qt::Key_I, QStringLiteral("9"));
    typeInto(Qt::Key_H, QStringLiteral("12"));
    typeInto(Qt::Key_X, QStringLiteral("12"));
    typeInto(Qt::Key_V, QStringLiteral("12"));
    QTest::keyClicks(reach(Qt::Key_P), QStringLiteral("2")); // first cap, then periodic
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // no lifetime cap
    QVERIFY2(in<QLabel>("ratePlanMessage")->text().isEmpty(),
             qPrintable(in<QLabel>("ratePlanMessage")->text()));
    QCOMPARE(projectedColumns(), 3);
    QCOMPARE(projectedColumn(0), (QStringList{"Year 1", "$804.62", "—", "$0", "$805"}));
    QCOMPARE(projectedColumn(1), (QStringList{"Year 2", "$950.09", "—", "$0", "$950"}));
    QCOMPARE(projectedColumn(2), (QStringList{"Years 3–30", "$1,024.34", "—", "$0", "$1,024"}));
    const QString apr = shown("apr");
    QVERIFY2(apr.endsWith(QLatin1Char('%')), qPrintable(apr));
    QCOMPARE(QString::number(apr.chopped(1).toDouble(), 'f', 2), QStringLiteral("11.53"));
}

void DisclosureInputsWindowTest::valuesComeBackFromTheSettingsFile() {
    openInputs();
    QTest::keyClick(reach(Qt::Key_M), Qt::Key_End); // Annual rate
    typeInto(Qt::Key_E, QStringLiteral("0.5"));
    QTest::keyClick(reach(Qt::Key_R), Qt::Key_Down); // Steps
    typeInto(Qt::Key_S, QStringLiteral("12@5.75,12@6.75,7.75"));
    reach(Qt::Key_U); // Use dates, then the closing date
    QTRY_VERIFY(in<QCheckBox>("useDates")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3/14/2025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/1/2025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeInto(Qt::Key_O, QStringLiteral("5000"));
    typeInto(Qt::Key_L, QStringLiteral("1000"));
    reach(Qt::Key_F); // Origination Fees' section: C
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    for (const char* message :
         {"miMessage", "escrowMessage", "ratePlanMessage", "datesMessage", "cashMessage"})
        QVERIFY2(in<QLabel>(message)->text().isEmpty(), message);

    ui->close(); // the settings are written as the window closes
    const QByteArray file = ReadFile(dir->filePath("TLWDIni.ini"));
    QVERIFY2(file.contains("[LastValues]") && file.contains("\nPrice=100000"), file);
    QVERIFY2(file.contains("[Disclosure]") && file.contains("RatePlan=steps:12@5.75,12@6.75,7.75"),
             file);
    ui->open(dir->path() + QLatin1Char('/'));
    openInputs();
    QCOMPARE(in<QComboBox>("miKind")->currentText(), QStringLiteral("Annual rate"));
    QCOMPARE(in<QLineEdit>("miRate")->text(), QStringLiteral("0.5000"));
    QCOMPARE(in<QComboBox>("ratePlanKind")->currentText(), QStringLiteral("Steps"));
    QCOMPARE(in<QLineEdit>("steps")->text(), QStringLiteral("12@5.75,12@6.75,7.75"));
    QVERIFY(in<QCheckBox>("useDates")->isChecked());
    QCOMPARE(in<QDateEdit>("closingDate")->date(), QDate(2025, 3, 14));
    QCOMPARE(in<QDateEdit>("firstPaymentDate")->date(), QDate(2025, 5, 1));
    QCOMPARE(in<QLineEdit>("deposit")->text(), QStringLiteral("$5,000.00"));
    QCOMPARE(in<QLineEdit>("sellerCredits")->text(), QStringLiteral("$1,000.00"));
    QCOMPARE(in<QComboBox>("section_origination")->currentIndex(), 2);
    QVERIFY(ui->messages.isEmpty());
}

void DisclosureInputsWindowTest::storedValuesNoFieldHoldsKeepTheirDefaults_data() {
    QTest::addColumn<QByteArray>("lines"); // of the [Disclosure] section
    QTest::addColumn<QString>("rejected");
    QTest::newRow("an unknown section") << QByteArray("Fee_points=Z:fc") << "Fee_points";
    QTest::newRow("a mark neither fc nor nofc") << QByteArray("Fee_other=C:maybe") << "Fee_other";
    QTest::newRow("an unknown insurance")
        << QByteArray("MortgageInsurance=weekly") << "MortgageInsurance";
    QTest::newRow("negative taxes") << QByteArray("YearlyTaxes=-5") << "YearlyTaxes";
    QTest::newRow("taxes no field holds") << QByteArray("YearlyTaxes=1e300") << "YearlyTaxes";
    QTest::newRow("a premium no field holds")
        << QByteArray("MortgageInsuranceValue=10000000000") << "MortgageInsuranceValue";
    QTest::newRow("steps without a rate") << QByteArray("RatePlan=steps:12@") << "RatePlan";
    QTest::newRow("a rate plan too long to be typed")
        << QByteArray("RatePlan=steps:") + QByteArray(2000, '1') << "RatePlan";
    QTest::newRow("no such date") << QByteArray("ClosingDate=2025-02-30") << "ClosingDate";
    QTest::newRow("a closing without a first payment")
        << QByteArray("ClosingDate=2025-03-01") << "FirstPaymentDate";
    QTest::newRow("a first payment before the closing")
        << QByteArray("ClosingDate=2025-03-01\r\nFirstPaymentDate=2025-01-01")
        << "FirstPaymentDate";
}

void DisclosureInputsWindowTest::storedValuesNoFieldHoldsKeepTheirDefaults() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, rejected);
    const QTemporaryDir folder;
    WriteFile(folder.filePath("TLWDIni.ini"),
              "[Disclosure]\r\n" + lines + "\r\nDeposit=500\r\n[LastValues]\r\nPrice=1\r\n");
    QStringList named;
    const calc::DisclosureInputs read =
        app::Settings(folder.path() + QLatin1Char('/')).readDisclosure(&named);
    QCOMPARE(named, QStringList{rejected});
    calc::DisclosureInputs expected; // the defaults, and the deposit read as usual
    expected.deposit = 500;
    QVERIFY(read == expected);
}

void DisclosureInputsWindowTest::resetAndRestoreDefaultsPutTheDefaultsBack_data() {
    QTest::addColumn<bool>("byReset");
    QTest::newRow("File > Reset") << true;
    QTest::newRow("Restore Defaults") << false;
}

void DisclosureInputsWindowTest::resetAndRestoreDefaultsPutTheDefaultsBack() {
    QFETCH(bool, byReset);
    typeLoan("180000", "10", "30", "3.875");
    openCalculations();
    const QString before = shown("totalOfPayments");
    openInputs();
    typeSampleInsuranceAndEscrow();
    QTest::keyClick(reach(Qt::Key_F), Qt::Key_Down); // Origination Fees: B
    QVERIFY(shown("totalOfPayments") != before);
    if (byReset) {
        QApplication::setActiveWindow(ui->window.get());
        QTRY_COMPARE(QApplication::activeWindow(), ui->window.get());
        ui->menu(Qt::Key_F, Qt::Key_R);
    } else {
        reach(Qt::Key_D);
        QTRY_COMPARE(in<QComboBox>("miKind")->currentIndex(), 0);
        QCOMPARE(shown("totalOfPayments"), before); // the loan stays, with the defaults
    }
    QCOMPARE(in<QComboBox>("miKind")->currentIndex(), 0);
    QCOMPARE(in<QLineEdit>("yearlyTaxes")->text(), QStringLiteral("$0.00"));
    QCOMPARE(in<QComboBox>("section_origination")->currentIndex(), 0);
    QCOMPARE(in<QComboBox>("section_flood_check")->currentIndex(), 1); // B
    QVERIFY(!in<QCheckBox>("financeCharge_flood_check")->isChecked());
    QVERIFY(in<QCheckBox>("financeCharge_other")->isChecked());
    QCOMPARE(in<QComboBox>("ratePlanKind")->currentIndex(), 0);
    QVERIFY(!in<QCheckBox>("useDates")->isChecked());
}

void DisclosureInputsWindowTest::invalidInputIsNamedAndTheFiguresStay_data() {
    QTest::addColumn<Qt::Key>("reachBy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("messageLabel");
    QTest::addColumn<QString>("message"); // its beginning
    QTest::newRow("steps without a rate") << Qt::Key_S << "12@5.75,12@"
                                          << "ratePlanMessage"
                                          << "";
    QTest::newRow("steps with a letter") << Qt::Key_S << "12@5.75,x"
                                         << "ratePlanMessage"
                                         << "";
    QTest::newRow("negative yearly taxes") << Qt::Key_Y << "-1200"
                                           << "escrowMessage"
                                           << "Yearly property taxes cannot be negative.";
    QTest::newRow("negative deposit") << Qt::Key_O << "-1"
                                      << "cashMessage"
                                      << "Deposit cannot be negative.";
}

void DisclosureInputsWindowTest::invalidInputIsNamedAndTheFiguresStay() {
    QFETCH(Qt::Key, reachBy);
    QFETCH(QString, typed);
    QFETCH(QString, messageLabel);
    QFETCH(QString, message);
    typeLoan("180000", "10", "30", "3.875");
    openCalculations();
    openInputs();
    QTest::keyClick(reach(Qt::Key_R), Qt::Key_Down); // Steps, none typed yet
    QVERIFY(!in<QLabel>("ratePlanMessage")->text().isEmpty());
    typeInto(Qt::Key_S, QStringLiteral("12@5.75,12@6.75,7.75"));
    QVERIFY(in<QLabel>("ratePlanMessage")->isHidden());
    // A 2-1 buydown: the first year's payment at 5.75 %.
    const double r = 5.75 / 1200;
    const QString firstYear = Money(162000 * r / (1 - std::pow(1 + r, -360)));
    QCOMPARE(projectedColumn(0).at(1), firstYear);
    QStringList before;
    for (const char* name : {"totalOfPayments", "financeCharge", "apr", "tip", "monthlyTaxes",
                             "in5YearsPaid", "cashToClose"})
        before << shown(name);

    QWidget* field = reach(reachBy);
    if (reachBy == Qt::Key_S)
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Tab);
    auto* label = in<QLabel>(qPrintable(messageLabel));
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().startsWith(message) && !label->text().isEmpty(),
             qPrintable(label->text()));
    QStringList after;
    for (const char* name : {"totalOfPayments", "financeCharge", "apr", "tip", "monthlyTaxes",
                             "in5YearsPaid", "cashToClose"})
        after << shown(name);
    QCOMPARE(after, before);
    QCOMPARE(projectedColumn(0).at(1), firstYear);
    QVERIFY(ui->messages.isEmpty());
}

void DisclosureInputsWindowTest::everyControlIsNamedAndReachedByTab() {
    openInputs();
    QStringList unnamed;
    for (QWidget* w : inputs()->findChildren<QWidget*>()) {
        // A date field's own line edit is read as the field.
        if (!w->isVisible() || qobject_cast<QGroupBox*>(w) || w->focusPolicy() == Qt::NoFocus ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (AccessibleName(w).isEmpty())
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // Tab goes round every enabled control once, from the first fee's section.
    reach(Qt::Key_F);
    QStringList visited;
    for (int tab = 0; tab < 40; ++tab) {
        const QString name = QApplication::focusWidget()->objectName();
        if (visited.contains(name))
            break;
        visited << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited.first(), QStringLiteral("section_origination"));
    QVERIFY2(visited.contains("financeCharge_other") && visited.contains("miKind") &&
                 visited.contains("yearlyInsurance") && visited.contains("ratePlanKind") &&
                 visited.contains("useDates") && visited.contains("sellerCredits") &&
                 visited.contains("restoreDefaults") && visited.contains("btnClose"),
             qPrintable(visited.join(QStringLiteral(", "))));
    QCOMPARE(visited.indexOf("miKind"), visited.indexOf("financeCharge_other") + 1);
}

void DisclosureInputsWindowTest::spanishCatalogueTranslatesTheWindow() {
    QCOMPARE(platform::LoadTranslations(*qApp, {QStringLiteral(TALLOWIND_PROGRAM_FOLDER)},
                                        {QStringLiteral("es")}),
             QStringLiteral("es"));
    const auto english =
        qScopeGuard([] { platform::LoadTranslations(*qApp, {}, {QStringLiteral("en")}); });
    QCoreApplication::processEvents();
    openInputs(); // the Spanish menu's letter for the entry
    QVERIFY(inputs()->windowTitle() != QStringLiteral("Disclosure Inputs"));
    // Every caption and name of the window in Spanish, and no access key twice.
    QStringList english_, keys;
    const QStringList englishWords = {"Fee",     "Mortgage", "Escrow", "Rate plan", "Steps",
                                      "Closing", "Deposit",  "Seller", "Restore",   "Close"};
    for (QLabel* label : inputs()->findChildren<QLabel*>()) {
        for (const QString& word : englishWords)
            if (label->text().contains(word))
                english_ << label->text();
        if (label->buddy() && !QKeySequence::mnemonic(label->text()).isEmpty())
            keys << QKeySequence::mnemonic(label->text()).toString();
    }
    for (QAbstractButton* b : inputs()->findChildren<QAbstractButton*>())
        if (!b->shortcut().isEmpty())
            keys << b->shortcut().toString();
    QVERIFY2(english_.isEmpty(), qPrintable(english_.join(QStringLiteral(" | "))));
    const qsizetype all = keys.size();
    keys.removeDuplicates();
    QCOMPARE(keys.size(), all);
    QVERIFY(all >= 18);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    DisclosureInputsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DisclosureInputsWindowTest.moc"
