#include "report/AprVerificationReport.h"

#include "product/Product.h"
#include "tests/support/PrintedText.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The text between two headings of a page, its lines joined by single blanks.
QString Between(const QString& page, const QString& from, const QString& to) {
    const qsizetype start = page.indexOf(from);
    const qsizetype end = page.indexOf(to, start);
    if (start < 0 || end < 0)
        return {};
    return page.mid(start + from.size(), end - start - from.size()).simplified();
}

// The general equation of App. J (b)(8) for one advance of `advance` repaid by `count` equal
// monthly payments, the first a month after it: the rate a month, by bisection.
double MonthlyRate(double advance, double payment, int count) {
    double low = 0, high = 1;
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        double worth = 0;
        for (int k = 1; k <= count; ++k)
            worth += payment / std::pow(1 + mid, k);
        (worth > advance ? low : high) = mid;
    }
    return (low + high) / 2;
}

calc::FlowEntry Dated(calc::CivilDate date, double amount, long long count = 1,
                      std::optional<calc::PeriodUnit> every = std::nullopt) {
    calc::FlowEntry e;
    e.date = date;
    e.amount = amount;
    e.count = count;
    e.every = every;
    return e;
}

// $1,000 repaid by 12 monthly payments of $88.85, dated.
calc::FlowsRequest ShortLoan() {
    calc::FlowsRequest request;
    request.advances = {Dated({2025, 1, 15}, 1000)};
    request.payments = {Dated({2025, 2, 15}, 88.85, 12, calc::PeriodUnit::Month)};
    request.id = "Short loan 12";
    return request;
}

report::AprVerificationData DataFor(calc::FlowsRequest request, QDate printDate = {}) {
    auto result = std::make_shared<const calc::FlowsResult>(calc::ComputeFlowsApr(request));
    return {std::move(request), result, {}, printDate};
}

// A result that holds one verdict and nothing else, to read how the report words it.
report::AprVerificationData VerdictOnly(const char* figure, const calc::Verdict& verdict) {
    auto result = std::make_shared<calc::FlowsResult>();
    std::optional<calc::Verdict>& slot = QByteArray(figure) == "apr" ? result->aprVerdict
                                         : QByteArray(figure) == "finance_charge"
                                             ? result->financeChargeVerdict
                                             : result->totalOfPaymentsVerdict;
    if (*figure)
        slot = verdict;
    return {ShortLoan(), result, {}, {}};
}

calc::Verdict Judged(bool accurate, const char* rule, double tolerance, double actual,
                     double disclosed, std::optional<double> financeChargeApr = {}) {
    calc::Verdict v;
    v.accurate = accurate;
    v.rule = rule;
    v.tolerance = tolerance;
    v.actual = actual;
    v.difference = disclosed - actual;
    v.financeChargeApr = financeChargeApr;
    return v;
}

} // namespace

Q_DECLARE_METATYPE(report::AprVerificationData)

class AprVerificationReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void shortCaseFitsOnePageWithItsInputsAndResults();
    void verdictsReadInWordsWithTheirOutcome_data();
    void verdictsReadInWordsWithTheirOutcome();
    void longBiweeklyStreamContinuesOverPages();

private:
    QTemporaryDir dir_;
};

void AprVerificationReportTest::shortCaseFitsOnePageWithItsInputsAndResults() {
    calc::FlowsRequest request = ShortLoan();
    request.disclosed.apr = 12;
    request.disclosed.totalOfPayments = 1066.20;
    report::AprVerificationReport report;
    report.setData(DataFor(request));
    const QStringList printed = PrintedText(report.report().prepare(), dir_.filePath("s.pdf"));
    QCOMPARE(printed.size(), 1);
    const QString page = printed.front();

    const QString actual = QString::number(12 * MonthlyRate(1000, 88.85, 12) * 100, 'f', 3);
    const QString inputs = Between(page, "Inputs", "Results");
    for (const QString& expected :
         {QString("Case: Short loan 12"), QString("Unit-period: Automatic"),
          QString("Context: Disclosure (1026.18(d), 1026.38(o))"),
          QString("Secured by a dwelling: Yes"),
          QString("Note amount: $1,000.00 (the sum of the advances)"),
          QString("Disclosed APR: 12.000 %"), QString("Disclosed finance charge: not disclosed"),
          QString("Disclosed total of payments: $1,066.20"),
          QString("Advances No. Date Amount Count Every Day 1 2025-01-15 $1,000.00 1"),
          QString("Payments No. Date Amount Count Every Day 1 2025-02-15 $88.85 12 month")})
        QVERIFY2(inputs.contains(expected), qPrintable(expected + "\n in: " + inputs));
    const QString results = Between(page, "Results", "Verdicts");
    QCOMPARE(results, "APR: " + actual +
                          " % Unit-period: month, 12 a year Amount financed: $1,000.00 Finance "
                          "charge: $66.20 Total of payments: $1,066.20 Transaction: regular");
    QCOMPARE(Between(page, "Verdicts", "Flows (13)"),
             "Accurate APR 12.000 % is accurate: within 1/8 point of the actual " + actual +
                 " % (1026.22(a)(2)) Accurate Total of payments $1,066.20 is accurate: equal to "
                 "the actual $1,066.20, tolerance $100.00 (1026.38(o)(1))");
    QVERIFY(page.contains(QRegularExpression("13\\s+Payment\\s+2026-01-15\\s+12\\s+0.0000\\s+"
                                             "\\$88.85")));
    QVERIFY(page.contains("Page 1 of 1"));
    QVERIFY(!page.contains("(continued)"));
}

void AprVerificationReportTest::verdictsReadInWordsWithTheirOutcome_data() {
    QTest::addColumn<report::AprVerificationData>("data");
    QTest::addColumn<QString>("words");
    QTest::newRow("APR within 1/8 point")
        << VerdictOnly("apr", Judged(true, "1026.22(a)(2)", 0.125, 12.831, 12.75))
        << "Accurate APR 12.750 % is accurate: within 1/8 point of the actual 12.831 % "
           "(1026.22(a)(2))";
    QTest::newRow("APR of an irregular transaction beyond 1/4 point")
        << VerdictOnly("apr", Judged(false, "1026.22(a)(3)", 0.25, 7, 7.5))
        << "Not accurate APR 7.500 % is not accurate: 0.500 point from the actual 7.000 %, more "
           "than 1/4 point (1026.22(a)(3))";
    QTest::newRow("APR of an accurate finance charge, over two lines")
        << VerdictOnly("apr", Judged(true, "1026.22(a)(4)", 0.125, 7, 7.2, 7.2))
        << "Accurate APR 7.200 % is accurate: it is the 7.200 % that results from the disclosed "
           "finance charge, which is accurate; the actual APR is 7.000 % (1026.22(a)(4))";
    QTest::newRow("APR closer than the finance charge's")
        << VerdictOnly("apr", Judged(true, "1026.22(a)(5)", 0.125, 7, 7.3, 7.4))
        << "Accurate APR 7.300 % is accurate: it errs in the direction of the finance charge "
           "and is closer to the actual 7.000 % than the 7.400 % that results from the "
           "disclosed finance charge (1026.22(a)(5))";
    QTest::newRow("finance charge below within $100")
        << VerdictOnly("finance_charge", Judged(true, "1026.18(d)(1)", 100, 1000, 949.50))
        << "Accurate Finance charge $949.50 is accurate: $50.50 below the actual $1,000.00, "
           "tolerance $100.00 (1026.18(d)(1))";
    QTest::newRow("total of payments a cent beyond $100")
        << VerdictOnly("total_of_payments", Judged(false, "1026.38(o)(1)", 100, 5000, 5100.01))
        << "Not accurate Total of payments $5,100.01 is not accurate: $100.01 above the actual "
           "$5,000.00, tolerance $100.00 (1026.38(o)(1))";
    QTest::newRow("nothing disclosed")
        << VerdictOnly("", {}) << "No figure was disclosed: there is nothing to judge.";
}

void AprVerificationReportTest::verdictsReadInWordsWithTheirOutcome() {
    QFETCH(report::AprVerificationData, data);
    QFETCH(QString, words);
    report::AprVerificationReport report;
    report.setData(data);
    const QString page = PrintedText(report.report().prepare(), dir_.filePath("v.pdf")).value(0);
    QCOMPARE(Between(page, "Verdicts", "Flows ("), words);
}

void AprVerificationReportTest::longBiweeklyStreamContinuesOverPages() {
    calc::FlowsRequest request;
    request.advances = {Dated({2025, 1, 2}, 200000)};
    request.payments = {Dated({2025, 1, 16}, 600, 1040, calc::PeriodUnit::TwoWeeks)};
    const QDate printDate(2026, 3, 9);
    report::AprVerificationReport report;
    report.setData(DataFor(request, printDate));
    const QStringList printed = PrintedText(report.report().prepare(), dir_.filePath("l.pdf"));
    QVERIFY2(printed.size() > 10, qPrintable(QString::number(printed.size())));

    const QString footer = QStringLiteral("APR Verification - %1").arg(product::kTitleWithVersion);
    const QString printedOn = "Printed on " + QLocale().toString(printDate, QLocale::ShortFormat);
    const QRegularExpression flowLine(
        "^\\s*([\\d,]+)\\s+(Advance|Payment)\\s+(\\d{4}-\\d\\d-\\d\\d)\\s+([\\d,]+)\\s+0\\.0000\\s+"
        "\\$(600\\.00|200,000\\.00)$",
        QRegularExpression::MultilineOption);
    const QRegularExpression captions("No\\.\\s+Kind\\s+Date\\s+t\\s+f\\s+Amount");
    int expected = 1; // the next flow's number
    const QDate firstPayment(2025, 1, 16);
    for (int p = 0; p < printed.size(); ++p) {
        const QString& page = printed[p];
        const QString where = QStringLiteral("page %1").arg(p + 1);
        QVERIFY2(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.size())),
                 qPrintable(where));
        QVERIFY2(page.contains(footer) && page.contains(printedOn), qPrintable(where));
        QVERIFY2(page.contains(captions), qPrintable(where));
        QCOMPARE(page.contains("APR Verification (continued)"), p > 0);
        for (auto it = flowLine.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QCOMPARE(m.captured(1).remove(QLatin1Char(',')).toInt(), expected);
            // Every payment two weeks after the one before: t whole unit-periods, no fraction.
            const QDate date =
                expected == 1 ? QDate(2025, 1, 2) : firstPayment.addDays(14LL * (expected - 2));
            QCOMPARE(m.captured(3), date.toString(Qt::ISODate));
            QCOMPARE(m.captured(4).remove(QLatin1Char(',')).toInt(), expected - 1);
            QCOMPARE(m.captured(2), QString(expected == 1 ? "Advance" : "Payment"));
            ++expected;
        }
    }
    QCOMPARE(expected, 1042); // the advance and 1,040 payments, each once, in order
    QVERIFY(printed.front().contains("Flows (1,041)"));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    AprVerificationReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AprVerificationReportTest.moc"
