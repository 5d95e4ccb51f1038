#include "report/LoanEstimateReport.h"

#include "product/Product.h"
#include "tests/support/PrintedText.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

double Round2(double value) {
    return std::round(value * 100) / 100;
}

// The CFPB's sample purchase: 180,000, a loan of 162,000 for 30 years at 3.875 %, mortgage
// insurance of 82 a month, escrow of 150 + 56 = 206 a month; a deposit of 10,000 and seller
// credits of 2,500.
calc::LoanInputs SampleLoan() {
    calc::LoanInputs loan;
    loan.price = 180000;
    loan.downPercent = 10;
    loan.termYears = 30;
    loan.ratePercent = 3.875;
    return loan;
}

calc::DisclosureInputs SampleInputs() {
    calc::DisclosureInputs in;
    in.mortgageInsurance = {calc::MortgageInsurance::Kind::Monthly, 82};
    in.escrow = {1800, 672};
    in.deposit = 10000;
    in.sellerCredits = 2500;
    return in;
}

// Fee items of the sample: origination 1,802 (A), prepaid interest 279.04 (F), flood check 20
// (B, not a finance charge), tax servicing 75 (B), other 1,000 (C).
constexpr double kOrigination = 1802, kPrepaidInterest = 279.04, kFloodCheck = 20,
                 kTaxServicing = 75, kOther = 1000;

// The sample's figures computed here from their definitions, apart from the engine: the
// schedule month by month, mortgage insurance until the balance reaches 78 % of the price,
// and the APR of the monthly stream by bisection.
calc::DisclosureFigures SampleFigures() {
    const double price = 180000, loan = 162000, rate = 3.875 / 1200, mi = 82;
    const int n = 360;
    const double pay = Round2(loan * rate / (1 - std::pow(1 + rate, -n)));
    std::vector<double> payments, principals, premiums;
    double balance = loan;
    bool insured = true;
    for (int k = 1; k <= n && balance > 0; ++k) {
        const double interest = Round2(balance * rate);
        const double principal =
            k == n || balance + interest <= pay ? balance : Round2(pay - interest);
        payments.push_back(Round2(principal + interest));
        principals.push_back(principal);
        balance = Round2(balance - principal);
        premiums.push_back(insured ? mi : 0);
        // Homeowners Protection Act: the last premium is the month the balance reaches 78 %.
        if (balance <= 0.78 * price || k >= n / 2)
            insured = false;
    }
    const int lastInsured = static_cast<int>(std::count(premiums.begin(), premiums.end(), mi));
    double totalPayments = 0, totalPremiums = 0, paid5 = 0, principal5 = 0;
    for (std::size_t k = 0; k < payments.size(); ++k) {
        totalPayments += payments[k];
        totalPremiums += premiums[k];
        if (k < 60) {
            paid5 += payments[k] + premiums[k];
            principal5 += principals[k];
        }
    }
    const double totalInterest = totalPayments - loan;
    const double prepaidFinanceCharges = kOrigination + kPrepaidInterest + kTaxServicing + kOther;
    const double loanCosts = kOrigination + kFloodCheck + kTaxServicing + kOther;
    const double amountFinanced = loan - prepaidFinanceCharges;
    double low = 0, high = 0.01; // a month's rate
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        double worth = 0;
        for (std::size_t k = 0; k < payments.size(); ++k)
            worth += (payments[k] + premiums[k]) / std::pow(1 + mid, static_cast<double>(k + 1));
        (worth > amountFinanced ? low : high) = mid;
    }

    calc::DisclosureFigures f;
    const int insuredYears = (lastInsured + 11) / 12;
    f.projectedPayments = {{1, insuredYears, pay, pay, mi, 206, pay + mi + 206, pay + mi + 206},
                           {insuredYears + 1, 30, pay, pay, 0, 206, pay + 206, pay + 206}};
    f.monthlyTaxesInsurance = 206;
    f.monthlyMortgageInsurance = mi;
    f.mortgageInsuranceLastMonth = lastInsured;
    f.in5YearsPaid = paid5 + loanCosts;
    f.in5YearsPrincipal = principal5;
    f.apr = 1200 * (low + high) / 2;
    f.tip = (totalInterest + kPrepaidInterest) / loan * 100;
    f.financeCharge = totalInterest + totalPremiums + prepaidFinanceCharges;
    f.amountFinanced = amountFinanced;
    f.totalOfPayments = totalPayments + totalPremiums + loanCosts;
    f.totalInterest = totalInterest;
    f.totalMortgageInsurance = totalPremiums;
    f.prepaidFinanceCharges = prepaidFinanceCharges;
    f.loanCosts = loanCosts;
    f.totalClosingCosts = loanCosts + kPrepaidInterest;
    f.cashToClose = f.totalClosingCosts + (price - loan) - 10000 - 2500;
    f.notFinanceCharges = {calc::FeeItem::FloodCheckFee};
    return f;
}

report::LoanEstimateData SampleData() {
    return {SampleLoan(), SampleInputs(), SampleFigures(), {}, QDate(2026, 3, 9)};
}

// The texts of `page` from `expected`'s first to its last, each after the one before: the
// first missing one, or an empty string when all are there in order.
QString MissingInOrder(const QString& page, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& text : expected) {
        const qsizetype found = page.indexOf(text, at);
        if (found < 0)
            return text;
        at = found + text.size();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(report::LoanEstimateData)

class LoanEstimateReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void sampleLoanPrintsOnOnePageInTheFormsOrder();
    void figuresRoundAsTheFormsShowThem_data();
    void figuresRoundAsTheFormsShowThem();
    void spanishPageInSpanishWordsAndConventions();
    void engineFiguresPrintAsTheTestsOwn();

private:
    QString printedPage(const report::LoanEstimateData& data, int* pages = nullptr);
    QTemporaryDir dir_;
};

QString LoanEstimateReportTest::printedPage(const report::LoanEstimateData& data, int* pages) {
    report::LoanEstimateReport report;
    report.setData(data);
    const QStringList printed = PrintedText(report.report().prepare(), dir_.filePath("e.pdf"));
    if (pages)
        *pages = static_cast<int>(printed.size());
    // Lines with their runs of blanks made one, for the figures in a line.
    QString page = printed.value(0);
    page.replace(QRegularExpression("[ \\t]+"), " ");
    return page;
}

void LoanEstimateReportTest::sampleLoanPrintsOnOnePageInTheFormsOrder() {
    const calc::DisclosureFigures f = SampleFigures();
    // The sample's own figures: 761.78, mortgage insurance in years 1 to 7 only.
    QCOMPARE(f.projectedPayments[0].principalInterestMin, 761.78);
    QCOMPARE(f.projectedPayments[0].toYear, 7);
    int pages = 0;
    const QString page = printedPage(SampleData(), &pages);
    QCOMPARE(pages, 1);

    const auto cents = [](double value) {
        return QLocale(QLocale::English).toString(value, 'f', 2);
    };
    const auto dollars = [](double value) {
        return QLocale(QLocale::English).toString(std::round(value), 'f', 0);
    };
    const auto percent = [](double value) {
        QString text = QString::number(value, 'f', 3);
        while (text.endsWith('0'))
            text.chop(1);
        return text;
    };
    const QStringList expected = {
        "Loan Estimate Figures",
        "Loan",
        "Purchase Price $180,000",
        "Loan Amount $162,000",
        "Loan Term 30 years",
        "Interest Rate 3.875 %",
        "Loan Calculations",
        "Total of Payments $" + cents(f.totalOfPayments),
        "Finance Charge $" + cents(f.financeCharge),
        "Amount Financed $158,843.96",
        "Annual Percentage Rate (APR) " + percent(f.apr) + " %",
        "Total Interest Percentage (TIP) " + percent(f.tip) + " %",
        "Projected Payments",
        "Payment Calculation Years 1 – 7 Years 8 – 30",
        "Principal & Interest $761.78 $761.78",
        "Mortgage Insurance $82 —",
        "Estimated Escrow $206 $206",
        "Estimated Total Monthly Payment $1,050 $968",
        "Estimated Taxes, Insurance & Assessments $206 a month",
        "In 5 Years",
        "Paid in principal, interest, mortgage insurance and loan costs $" +
            dollars(f.in5YearsPaid),
        "Principal paid off $" + dollars(f.in5YearsPrincipal),
        "Cash to Close",
        "Total Closing Costs $3,176",
        "Down Payment $18,000",
        "Deposit ($10,000)",
        "Seller Credits ($2,500)",
        "Cash to Close $8,676",
        "Fee items that are not finance charges: Flood Check Fee.",
        "Loan Estimate Figures - " + QLatin1String(product::kTitleWithVersion),
        "Page 1 of 1",
        "Printed on " + QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat),
    };
    const QString missing = MissingInOrder(page, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n not in order in:\n" + page));
}

void LoanEstimateReportTest::figuresRoundAsTheFormsShowThem_data() {
    QTest::addColumn<report::LoanEstimateData>("data");
    QTest::addColumn<QString>("line");
    const auto with = [](const std::function<void(report::LoanEstimateData&)>& change) {
        report::LoanEstimateData data = SampleData();
        change(data);
        return data;
    };
    QTest::newRow("APR to three decimals, a half up")
        << with([](auto& d) { d.figures.apr = 4.2745; }) << "Annual Percentage Rate (APR) 4.275 %";
    QTest::newRow("APR's trailing zeros dropped")
        << with([](auto& d) { d.figures.apr = 4.2501; }) << "Annual Percentage Rate (APR) 4.25 %";
    QTest::newRow("whole TIP without a point")
        << with([](auto& d) { d.figures.tip = 69.9996; }) << "Total Interest Percentage (TIP) 70 %";
    QTest::newRow("finance charge in cents")
        << with([](auto& d) { d.figures.financeCharge = 118830.5; })
        << "Finance Charge $118,830.50";
    QTest::newRow("cash to close in whole dollars")
        << with([](auto& d) { d.figures.cashToClose = 8676.5; }) << "Cash to Close $8,677";
    QTest::newRow("loan amount with cents")
        << with([](auto& d) { d.loan.downPercent = 10.0001; }) << "Loan Amount $161,999.82";
    QTest::newRow("principal and interest as a range, totals in whole dollars")
        << with([](auto& d) {
               d.figures.projectedPayments = {{1, 5, 804.62, 1025.31, 0, 0, 804.62, 1025.31}};
           })
        << "Principal & Interest $804.62 – $1,025.31 Mortgage Insurance — Estimated Escrow $0 "
           "Estimated Total Monthly Payment $805 – $1,025";
    QTest::newRow("a single year's column") << with([](auto& d) {
        d.figures.projectedPayments = {{1, 1, 800, 800, 0, 0, 800, 800},
                                       {2, 30, 900, 900, 0, 0, 900, 900}};
    }) << "Payment Calculation Year 1 Years 2 – 30";
    QTest::newRow("steps of a 2-1 buydown") << with([](auto& d) {
        d.inputs.ratePlan.kind = calc::RatePlan::Kind::Steps;
        d.inputs.ratePlan.steps = {{12, 1.875}, {12, 2.875}, {0, 3.875}};
    }) << "Interest Rate 1.875 % for 12 months, 2.875 % for 12 months, then 3.875 %";
    QTest::newRow("discounted adjustable rate")
        << with([](auto& d) {
               d.inputs.ratePlan.kind = calc::RatePlan::Kind::Arm;
               d.inputs.ratePlan.arm = {5.5, 60, 7.25, 12, 2, 2, 5};
           })
        << "Interest Rate 5.5 % for 60 months, then adjusting every 12 months Fully Indexed "
           "Rate 7.25 % Adjustment Caps (first, later, lifetime) 2 / 2 / 5 points";
    QTest::newRow("every fee item a finance charge")
        << with([](auto& d) { d.figures.notFinanceCharges.clear(); })
        << "Every fee item is a finance charge.";
    QTest::newRow("a long list of items over two lines")
        << with([](auto& d) {
               d.figures.notFinanceCharges = {calc::kFeeItems.begin(), calc::kFeeItems.end()};
           })
        << "Fee items that are not finance charges: Origination Fees, Points, Prepaid Interest, "
           "Insurance Premiums, Buydown Funds, Flood Check Fee, Tax Servicing Fee, Other Fees.";
}

void LoanEstimateReportTest::figuresRoundAsTheFormsShowThem() {
    QFETCH(report::LoanEstimateData, data);
    QFETCH(QString, line);
    const QString page = printedPage(data).simplified();
    QVERIFY2(page.contains(line), qPrintable(line + "\n not in:\n" + page));
}

void LoanEstimateReportTest::spanishPageInSpanishWordsAndConventions() {
    QTranslator spanish;
    QVERIFY(spanish.load(QStringLiteral(TALLOWIND_SPANISH_CATALOGUE)));
    QCoreApplication::installTranslator(&spanish);
    report::LoanEstimateData data = SampleData();
    data.conventions = {"$", "¤n", "-¤n", ".", ","};
    const QString page = printedPage(data).simplified();
    QCoreApplication::removeTranslator(&spanish);
    const QString missing = MissingInOrder(
        page, {QString::fromUtf8("Cifras de la Estimación del Préstamo"),
               QString::fromUtf8("Tasa de interés 3,875 %"), "Monto financiado $158.843,96",
               QString::fromUtf8("Cálculo del pago Años 1 – 7 Años 8 – 30"),
               QString::fromUtf8("Seguro hipotecario $82 —"),
               QString::fromUtf8("Pago mensual total estimado $1.050 $968"),
               "Efectivo para el cierre $8.676",
               "Cargos que no son cargos financieros: Cargo por zona inundable.",
               QString::fromUtf8("Página 1 de 1")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n not in order in:\n" + page));
}

// The engine's figures of the sample, printed, read as those computed here.
void LoanEstimateReportTest::engineFiguresPrintAsTheTestsOwn() {
    calc::FeeItems fees;
    fees.originationFees = kOrigination;
    fees.prepaidInterest = kPrepaidInterest;
    fees.floodCheckFee = kFloodCheck;
    fees.taxServicingFee = kTaxServicing;
    fees.otherFees = kOther;
    report::LoanEstimateData data = SampleData();
    data.figures = calc::ComputeDisclosure(data.loan, fees, data.inputs);
    QCOMPARE(printedPage(data), printedPage(SampleData()));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    LoanEstimateReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LoanEstimateReportTest.moc"
