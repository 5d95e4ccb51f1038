#include "report/ScheduleReport.h"
#include "tests/support/PrintedText.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Price, down payment percent, years, rate, fees.
using Loan = calc::LoanInputs;

report::ScheduleReportData DataFor(const calc::LoanInputs& in) {
    report::ScheduleReportData data;
    data.inputs = in;
    data.figures = calc::ComputeLoanFigures(in);
    auto schedule = std::make_shared<calc::AmortizationSchedule>();
    data.calculations = calc::ComputeLoanCalculations(data.figures, schedule.get());
    data.schedule = schedule;
    return data;
}

// The month numbers at the start of the page's lines, in order.
QList<int> MonthsOn(const QString& page) {
    QList<int> months;
    static const QRegularExpression line("^\\s*([\\d,]+)\\s+\\$",
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(page); it.hasNext();)
        months << it.next().captured(1).remove(QLatin1Char(',')).toInt();
    return months;
}

} // namespace

class ScheduleReportTest : public QObject {
    Q_OBJECT
private slots:
    void everyMonthPrintsOnceUnderCaptionsOnEveryPage_data();
    void everyMonthPrintsOnceUnderCaptionsOnEveryPage();
    void titleBandCarriesTheLoanAndItsDisclosureFigures();
    void preparedPagesKeepTheLoanTheyWereGiven();
    void longestTermEndsWithItsLastMonthAndTotals();

private:
    QTemporaryDir dir;
};

void ScheduleReportTest::everyMonthPrintsOnceUnderCaptionsOnEveryPage_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("totals");
    QTest::newRow("one year on one page")
        << Loan{10000, 0, 1, 6.5, 250} << 1 << "Total $10,355.57 $355.57 $10,000.00";
    QTest::newRow("thirty years") << Loan{100000, 0, 30, 8.75, 0} << 8
                                  << "Total $283,212.97 $183,212.97 $100,000.00";
    QTest::newRow("tiny loan finishes early")
        << Loan{10, 0, 30, 8.75, 0} << 7 << "Total $26.92 $16.92 $10.00";
    QTest::newRow("no loan prints the totals alone")
        << Loan{0, 0, 30, 8.75, 1000} << 1 << "Total $0.00 $0.00 $0.00";
}

void ScheduleReportTest::everyMonthPrintsOnceUnderCaptionsOnEveryPage() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(int, pages);
    QFETCH(QString, totals);
    report::ScheduleReport report({});
    const report::ScheduleReportData data = DataFor(loan);
    report.setData(data);
    const QStringList printed = PrintedText(report.report().prepare(), dir.filePath("s.pdf"));
    QCOMPARE(printed.size(), pages);

    QList<int> months;
    for (int p = 0; p < printed.size(); ++p) {
        const QString& page = printed[p];
        QVERIFY2(page.contains(QRegularExpression("Month\\s+Payment\\s+Interest\\s+Principal\\s+"
                                                  "Balance")),
                 qPrintable(QStringLiteral("captions on page %1").arg(p + 1)));
        QVERIFY(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        QVERIFY(page.contains("Amortization Schedule - Tallowind, 1.0.01"));
        QCOMPARE(page.contains("Purchase Price:"), p == 0); // the title band leads the first
        months << MonthsOn(page);
    }
    QList<int> expected;
    for (int m = 1; m <= data.calculations.payments; ++m)
        expected << m;
    QCOMPARE(months, expected);
    const QString last = printed.last().simplified();
    QVERIFY2(last.contains(totals), qPrintable(last));
}

void ScheduleReportTest::titleBandCarriesTheLoanAndItsDisclosureFigures() {
    report::ScheduleReport report({});
    report.setData(DataFor(Loan{350000, 20, 1, 6.875, 4321}));
    const QString first =
        PrintedText(report.report().prepare(), dir.filePath("t.pdf")).value(0).simplified();
    for (const char* expected :
         {"Amortization Schedule", "Purchase Price: $350,000.00", "Down Payment: $70,000.00 (20%)",
          "Loan Amount: $280,000.00", "Loan Term: 1 Year", "Interest Rate: 6.875%",
          "Total Fixed Fees: $4,321.00", "Amount Financed: $275,679.00", "Number of Payments: 12",
          "Printed at "})
        QVERIFY2(first.contains(QLatin1String(expected)), expected);
}

void ScheduleReportTest::preparedPagesKeepTheLoanTheyWereGiven() {
    report::ScheduleReport report({});
    report.setData(DataFor(Loan{100000, 0, 1, 6, 0}));
    const std::vector<print::Page> pages = report.report().prepare();
    report.setData(DataFor(Loan{50000, 0, 2, 9, 0})); // the window moved on meanwhile
    const QString page = PrintedText(pages, dir.filePath("k.pdf")).value(0);
    QVERIFY2(page.simplified().contains("Purchase Price: $100,000.00"), qPrintable(page));
    QCOMPARE(MonthsOn(page).size(), 12);
    QVERIFY(page.contains("Page 1 of 1"));
}

void ScheduleReportTest::longestTermEndsWithItsLastMonthAndTotals() {
    report::ScheduleReport report({});
    report.setData(DataFor(Loan{100000, 0, 32767, 8.75, 0}));
    const std::vector<print::Page> pages = report.report().prepare();
    QVERIFY(pages.size() > 7000);
    const QString last = PrintedText({pages.back()}, dir.filePath("l.pdf")).value(0).simplified();
    QVERIFY2(last.contains("393,204 $100,729.17 $729.17 $100,000.00 $0.00"), qPrintable(last));
    QVERIFY(last.contains("Total $286,812,560.68 $286,712,560.68 $100,000.00"));
    QVERIFY(last.contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ScheduleReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScheduleReportTest.moc"
