// The table tool's Loan Estimate figures, run as a user runs them: the options, the JSON, the
// text block and the batch columns. The figures are checked against a schedule, mortgage
// insurance, fee treatments and an APR worked out here from 12 CFR 1026.37 and 1026.38, apart
// from the engine.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QString err;
};

Run RunTool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.insert("LC_ALL", "en_US.UTF-8");
    env.insert("LANG", "en_US.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALLOWIND_TABLE_TOOL), args);
    p.write(input);
    p.closeWriteChannel();
    Run run;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.crashed = p.exitStatus() != QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QJsonObject Object(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

QList<QJsonObject> JsonLines(const QByteArray& text) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            objects << Object(line);
    return objects;
}

double Round2(double value) {
    return std::round(value * 100) / 100;
}

// A fee item as the test gives it, with the treatment the figures must give it.
struct Fee {
    const char* option; // the value of --fee
    double amount;
    char section;
    bool financeCharge;
    bool prepaidInterest = false;
    bool insurancePremiums = false;
};

struct Step {
    int months; // 0: the rest of the term
    double rate;
};

// One loan: its options, and the same loan as the figures below read it.
struct Loan {
    const char* name;
    QStringList args;
    double price;
    double loan;
    int years;
    std::vector<Step> rates;
    double miMonthly = 0; // the premium a month while it is paid
    double escrow = 0;    // a month
    std::vector<Fee> fees;
    double deposit = 0;
    double sellerCredits = 0;
};

struct Column {
    int from, to;
    double piMin, piMax, mi, escrow, totalMin, totalMax;
};

struct Figures {
    std::vector<Column> columns;
    int miLastMonth = 0;
    double in5YearsPaid = 0, in5YearsPrincipal = 0, apr = 0, tip = 0, financeCharge = 0,
           amountFinanced = 0, totalOfPayments = 0, cashToClose = 0;
};

double RateOfMonth(const std::vector<Step>& steps, int month) {
    int end = 0;
    for (const Step& step : steps) {
        end += step.months;
        if (step.months == 0 || month <= end)
            return step.rate;
    }
    return steps.back().rate;
}

double LevelPayment(int months, double balance, double monthlyRate) {
    return monthlyRate == 0 ? balance / months
                            : balance * monthlyRate / (1 - std::pow(1 + monthlyRate, -months));
}

// The figures of 12 CFR 1026.37 and 1026.38(o) for `c`, worked out month by month.
Figures Expected(const Loan& c) {
    const int n = c.years * 12;
    std::vector<double> pay(1), interest(1), principal(1), balance(1);
    double bal = c.loan, level = 0;
    for (int k = 1; k <= n && bal > 0; ++k) {
        const double r = RateOfMonth(c.rates, k) / 1200;
        // The payment is set at the start and again whenever the rate changes.
        if (k == 1 || r != RateOfMonth(c.rates, k - 1) / 1200)
            level = Round2(LevelPayment(n - k + 1, bal, r));
        const double i = Round2(bal * r);
        const double p = (k == n || bal + i <= level) ? bal : Round2(level - i);
        pay.push_back(Round2(p + i));
        interest.push_back(i);
        principal.push_back(p);
        bal = Round2(bal - p);
        balance.push_back(bal);
    }
    const int months = static_cast<int>(pay.size()) - 1;

    // Mortgage insurance ends with the first month at or below 78 % of the price, at the
    // latest with the middle month (the Homeowners Protection Act).
    Figures f;
    if (c.miMonthly > 0 && c.loan > 0.78 * c.price) {
        int k = 1;
        while (k < months && balance[k] > 0.78 * c.price)
            ++k;
        f.miLastMonth = std::min(k, n / 2);
    }
    const auto mi = [&](int k) { return k <= f.miLastMonth ? c.miMonthly : 0.0; };

    double prepaid = 0, loanCosts = 0, premiums = 0, prepaidInterest = 0, allFees = 0;
    for (const Fee& fee : c.fees) {
        allFees += fee.amount;
        prepaid += fee.financeCharge ? fee.amount : 0;
        loanCosts += std::string("ABC").find(fee.section) != std::string::npos ? fee.amount : 0;
        premiums += fee.insurancePremiums ? fee.amount : 0;
        prepaidInterest += fee.prepaidInterest ? fee.amount : 0;
    }
    double totalInterest = 0, totalPayments = 0, totalMi = 0;
    for (int k = 1; k <= months; ++k) {
        totalInterest += interest[k];
        totalPayments += pay[k];
        totalMi += mi(k);
        if (k <= 60) {
            f.in5YearsPaid += pay[k] + mi(k);
            f.in5YearsPrincipal += principal[k];
        }
    }
    f.in5YearsPaid += premiums + loanCosts;
    f.financeCharge = totalInterest + totalMi + prepaid;
    f.amountFinanced = c.loan - prepaid;
    f.totalOfPayments = totalPayments + totalMi + premiums + loanCosts;
    f.tip = (totalInterest + prepaidInterest) / c.loan * 100;
    f.cashToClose = allFees + (c.price - c.loan) - c.deposit - c.sellerCredits;

    // App. J in whole months: the advance is worth the payments at the monthly rate i.
    const auto worth = [&](double i) {
        double sum = 0;
        for (int k = 1; k <= months; ++k)
            sum += (pay[k] + mi(k)) / std::pow(1 + i, k);
        return sum;
    };
    double low = 0, high = 1;
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        (worth(mid) > f.amountFinanced ? low : high) = mid;
    }
    f.apr = (low + high) / 2 * 1200;

    // §1026.37(c): the final payment's adjustment left out; a column starts at year 1 and
    // after each month whose next one changes principal and interest or mortgage insurance.
    std::set<int> starts = {1};
    for (int j = 1; j + 1 < months; ++j)
        if (pay[j + 1] != pay[j] || mi(j + 1) != mi(j))
            starts.insert((j + 11) / 12 + 1);
    std::vector<int> from;
    for (const int year : starts)
        if (year <= c.years && from.size() < 4)
            from.push_back(year);
    for (std::size_t i = 0; i < from.size(); ++i) {
        Column col{
            from[i], i + 1 < from.size() ? from[i + 1] - 1 : c.years, 1e300, 0, 0, c.escrow, 0, 0};
        for (int k = 12 * (col.from - 1) + 1; k <= 12 * col.to && k < months; ++k) {
            col.piMin = std::min(col.piMin, pay[k]);
            col.piMax = std::max(col.piMax, pay[k]);
            col.mi = std::max(col.mi, mi(k));
        }
        col.totalMin = col.piMin + col.mi + col.escrow;
        col.totalMax = col.piMax + col.mi + col.escrow;
        f.columns.push_back(col);
    }
    return f;
}

// The CFPB's sample Loan Estimate for a purchase: price 180,000, loan 162,000, 30 years fixed
// at 3.875 %, mortgage insurance 82 a month, escrow 206 a month (150 + 56).
const QStringList kSampleArgs = {"--price",
                                 "180000",
                                 "--down-percent",
                                 "10",
                                 "--term",
                                 "30",
                                 "--rate",
                                 "3.875",
                                 "--mi-monthly",
                                 "82",
                                 "--taxes-yearly",
                                 "1800",
                                 "--insurance-yearly",
                                 "672",
                                 "--fee",
                                 "origination=1802",
                                 "--fee",
                                 "flood_check=20",
                                 "--fee",
                                 "prepaid_interest=262",
                                 "--deposit",
                                 "10000"};
const std::vector<Fee> kSampleFees = {{"origination=1802", 1802, 'A', true},
                                      {"flood_check=20", 20, 'B', false},
                                      {"prepaid_interest=262", 262, 'F', true, true}};

const std::vector<Loan>& Loans() {
    static const std::vector<Loan> loans = {
        {"CFPB sample: insurance in years 1-7",
         kSampleArgs,
         180000,
         162000,
         30,
         {{0, 3.875}},
         82,
         206,
         kSampleFees,
         10000},
        {"insurance by its rate, escrow, seller credits",
         {"--price", "200000", "--down-percent", "5", "--rate", "6.5", "--mi-rate", "0.55",
          "--taxes-yearly", "2400", "--insurance-yearly", "1000", "--seller-credits", "3000",
          "--fees", "4000"},
         200000,
         190000,
         30,
         {{0, 6.5}},
         Round2(190000 * 0.55 / 1200),
         200 + 83.33,
         {{"", 4000, 'C', true}},
         0,
         3000},
        {"at 78 % of the price no insurance is paid",
         {"--price", "250000", "--down-percent", "22", "--rate", "6", "--mi-rate", "0.5"},
         250000,
         195000,
         30,
         {{0, 6}},
         Round2(195000 * 0.5 / 1200),
         0,
         {}},
        {"80 % without insurance",
         {"--price", "250000", "--down-percent", "20", "--rate", "7", "--fees", "3180"},
         250000,
         200000,
         30,
         {{0, 7}},
         0,
         0,
         {{"", 3180, 'C', true}}},
        {"15 years: insurance stops at the middle month",
         {"--price", "100000", "--term", "15", "--rate", "18", "--mi-rate", "0.5"},
         100000,
         100000,
         15,
         {{0, 18}},
         Round2(100000 * 0.5 / 1200),
         0,
         {}},
        {"2-1 buydown",
         {"--price", "300000", "--down-percent", "20", "--rate", "6.5", "--rate-plan",
          "steps:12@4.5,12@5.5,6.5", "--fee", "buydown_funds=5200", "--fee", "points=2400"},
         300000,
         240000,
         30,
         {{12, 4.5}, {12, 5.5}, {0, 6.5}},
         0,
         0,
         {{"buydown_funds=5200", 5200, 'A', true}, {"points=2400", 2400, 'A', true}}},
        // Comment 17(c)(1)-10: from 4 % toward a fully indexed 8 %, 2 points at the first
        // adjustment, 1 at each later one, 3 over the initial rate at most: 4, 6, then 7.
        {"discounted adjustable rate held by its caps",
         {"--price", "150000", "--rate", "8", "--rate-plan", "arm:12@4,fi=8,every=12,caps=2/1/3"},
         150000,
         150000,
         30,
         {{12, 4}, {12, 6}, {0, 7}},
         0,
         0,
         {}},
        {"origination out of the finance charge, flood check in it",
         {"--price", "200000", "--down-percent", "20", "--rate", "6", "--fee",
          "origination=1500:A:nofc", "--fee", "flood_check=25:b:fc", "--fee",
          "insurance_premiums=900", "--fee", "tax_servicing=80:E"},
         200000,
         160000,
         30,
         {{0, 6}},
         0,
         0,
         {{"", 1500, 'A', false},
          {"", 25, 'B', true},
          {"", 900, 'F', true, false, true},
          {"", 80, 'E', true}}},
        {"every item in section H, none a finance charge",
         {"--price", "120000", "--rate", "5", "--term", "10", "--fee", "other=700:H:nofc", "--fee",
          "points=1200:H:nofc"},
         120000,
         120000,
         10,
         {{0, 5}},
         0,
         0,
         {{"", 700, 'H', false}, {"", 1200, 'H', false}}},
    };
    return loans;
}

void CompareCents(double actual, double expected, const char* what) {
    QVERIFY2(std::fabs(actual - expected) < 0.005, qPrintable(QStringLiteral("%1: %2, expected %3")
                                                                  .arg(what)
                                                                  .arg(actual, 0, 'f', 4)
                                                                  .arg(expected, 0, 'f', 4)));
}

// A percentage as the Loan Estimate prints it: three decimals, trailing zeros dropped.
QString LoanEstimatePercent(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text + '%';
}

} // namespace

class DisclosureToolTest : public QObject {
    Q_OBJECT
private slots:
    void jsonFiguresAreTheRegulationsOwn_data();
    void jsonFiguresAreTheRegulationsOwn();
    void sampleLoanEstimateShowsItsProjectedPayments();
    void textBlockIsRoundedAsTheLoanEstimate();
    void textWithoutDisclosureOptionsIsAsBefore();
    void tableAprCountsEveryFeeAsBefore();
    void loanWithoutAnAprHasANullDisclosure();
    void datesGiveTheDatedAprAndItsFlows();
    void batchColumnsAreTheOptions();
    void batchTakesTheDatesOfItsOptions();
    void batchWithFeesAndFeeItemsIsNoBatch_data();
    void batchWithFeesAndFeeItemsIsNoBatch();
    void badDisclosureOptionsExitWithTwo_data();
    void badDisclosureOptionsExitWithTwo();
    void helpDocumentsTheDisclosureOptions();

private:
    QTemporaryDir dir_;
};

void DisclosureToolTest::jsonFiguresAreTheRegulationsOwn_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Loans().size(); ++i)
        QTest::newRow(Loans()[i].name) << static_cast<int>(i);
}

void DisclosureToolTest::jsonFiguresAreTheRegulationsOwn() {
    QFETCH(int, index);
    const Loan& c = Loans()[static_cast<std::size_t>(index)];
    QStringList args = c.args;
    for (const Fee& fee : c.fees)
        if (*fee.option && !args.contains(fee.option))
            args << "--fee" << fee.option;
    const Run run = RunTool(args + QStringList{"--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = Object(run.out);
    QCOMPARE(json.value("loan").toDouble(), c.loan);
    const QJsonObject d = json.value("disclosure").toObject();
    QVERIFY2(!d.isEmpty(), run.out.left(200).constData());
    const Figures f = Expected(c);
    QCOMPARE(d.value("mi_last_month").toInt(), f.miLastMonth);
    CompareCents(d.value("in_5_years_paid").toDouble(), f.in5YearsPaid, "in 5 years paid");
    CompareCents(d.value("in_5_years_principal").toDouble(), f.in5YearsPrincipal,
                 "in 5 years principal");
    CompareCents(d.value("finance_charge").toDouble(), f.financeCharge, "finance charge");
    CompareCents(d.value("amount_financed").toDouble(), f.amountFinanced, "amount financed");
    CompareCents(d.value("total_of_payments").toDouble(), f.totalOfPayments, "total of payments");
    CompareCents(d.value("cash_to_close").toDouble(), f.cashToClose, "cash to close");
    QVERIFY2(std::fabs(d.value("apr").toDouble() - f.apr) < 1e-5,
             qPrintable(QString::number(d.value("apr").toDouble(), 'f', 8) + " against " +
                        QString::number(f.apr, 'f', 8)));
    QVERIFY(std::fabs(d.value("tip").toDouble() - f.tip) < 1e-6);

    const QJsonArray columns = d.value("projected_payments").toArray();
    QCOMPARE(columns.size(), static_cast<int>(f.columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        const QJsonObject col = columns[i].toObject();
        const Column& e = f.columns[static_cast<std::size_t>(i)];
        QCOMPARE(col.value("years").toArray()[0].toInt(), e.from);
        QCOMPARE(col.value("years").toArray()[1].toInt(), e.to);
        CompareCents(col.value("principal_interest").toArray()[0].toDouble(), e.piMin, "P&I min");
        CompareCents(col.value("principal_interest").toArray()[1].toDouble(), e.piMax, "P&I max");
        CompareCents(col.value("mortgage_insurance").toDouble(), e.mi, "mortgage insurance");
        CompareCents(col.value("escrow").toDouble(), e.escrow, "escrow");
        CompareCents(col.value("total").toArray()[0].toDouble(), e.totalMin, "total min");
        CompareCents(col.value("total").toArray()[1].toDouble(), e.totalMax, "total max");
    }
    if (QByteArray(c.name).contains("middle month"))
        QCOMPARE(f.miLastMonth, c.years * 6); // the row holds what its name says
}

void DisclosureToolTest::sampleLoanEstimateShowsItsProjectedPayments() {
    const Run run = RunTool(kSampleArgs + QStringList{"--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray columns =
        Object(run.out).value("disclosure").toObject().value("projected_payments").toArray();
    // The sample's two columns: years 1-7 with 761.78 + 82 + 206, years 8-30 without insurance.
    QCOMPARE(columns.size(), 2);
    const QJsonObject first = columns[0].toObject(), second = columns[1].toObject();
    QCOMPARE(first.value("years").toArray(), (QJsonArray{1, 7}));
    QCOMPARE(second.value("years").toArray(), (QJsonArray{8, 30}));
    QCOMPARE(first.value("principal_interest").toArray(), (QJsonArray{761.78, 761.78}));
    QCOMPARE(first.value("mortgage_insurance").toDouble(), 82.0);
    QCOMPARE(second.value("mortgage_insurance").toDouble(), 0.0);
    QCOMPARE(first.value("escrow").toDouble(), 206.0);
    QCOMPARE(std::round(first.value("total").toArray()[0].toDouble()), 1050.0);
    QCOMPARE(std::round(second.value("total").toArray()[0].toDouble()), 968.0);
}

void DisclosureToolTest::textBlockIsRoundedAsTheLoanEstimate() {
    const Run run = RunTool(kSampleArgs);
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    const Figures f = Expected(Loans()[0]);
    const QString block = text.mid(text.indexOf("Loan Estimate figures\n"));
    QVERIFY2(block.size() < text.size(), qPrintable(text));
    const QStringList lines = block.split('\n');
    QVERIFY(lines.at(1).contains(QRegularExpression("Years 1-7 +Years 8-30$")));
    QVERIFY(lines.at(2).contains(
        QRegularExpression("Principal & interest +\\$761\\.78 +\\$761\\.78$")));
    QVERIFY(lines.at(3).contains(QRegularExpression("Mortgage insurance +\\$82 +\u2014$")));
    QVERIFY(lines.at(4).contains(QRegularExpression("Estimated escrow +\\$206 +\\$206$")));
    QVERIFY(lines.at(5).contains(QRegularExpression(" +\\$1,050 +\\$968$")));
    const auto dollars = [](double v) {
        return QLocale(QLocale::English).toCurrencyString(std::round(v), "$", 0);
    };
    const auto cents = [](double v) {
        return QLocale(QLocale::English).toCurrencyString(v, "$", 2);
    };
    QVERIFY2(
        block.contains(QRegularExpression(
            "\nIn 5 Years: +" + QRegularExpression::escape(dollars(f.in5YearsPaid)) + " paid, " +
            QRegularExpression::escape(dollars(f.in5YearsPrincipal)) + " in principal\n")),
        qPrintable(block));
    QVERIFY(block.contains(QRegularExpression(
        "\nAPR: +" + QRegularExpression::escape(LoanEstimatePercent(f.apr)) + "\n")));
    QVERIFY(block.contains(QRegularExpression(
        "\nTIP: +" + QRegularExpression::escape(LoanEstimatePercent(f.tip)) + "\n")));
    QVERIFY(block.contains(QRegularExpression(
        "\nFinance charge: +" + QRegularExpression::escape(cents(f.financeCharge)) + "\n")));
    QVERIFY(block.contains(QRegularExpression(
        "\nTotal of payments: +" + QRegularExpression::escape(cents(f.totalOfPayments)) + "\n")));
    QVERIFY(block.contains(QRegularExpression("\nEstimated cash to close: +" +
                                              QRegularExpression::escape(dollars(f.cashToClose)) +
                                              "\n")));
}

void DisclosureToolTest::textWithoutDisclosureOptionsIsAsBefore() {
    const Run run = RunTool({"--price", "180000", "--down-percent", "10", "--fees", "3000"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.out.contains("Loan Estimate"));
    // A fee item asks for the figures.
    const Run items = RunTool({"--price", "180000", "--down-percent", "10", "--fee", "other=3000"});
    QCOMPARE(items.exitCode, 0);
    QVERIFY(items.out.startsWith(run.out + "\nLoan Estimate figures\n"));
}

void DisclosureToolTest::tableAprCountsEveryFeeAsBefore() {
    // Flood check is no finance charge of the disclosure, but the table counts every fee.
    const Run items = RunTool({"--price", "200000", "--rate", "6", "--fee", "flood_check=1000",
                               "--fee", "origination=2000", "--format", "json"});
    const Run fees =
        RunTool({"--price", "200000", "--rate", "6", "--fees", "3000", "--format", "json"});
    QCOMPARE(items.exitCode, 0);
    QCOMPARE(fees.exitCode, 0);
    QJsonObject a = Object(items.out), b = Object(fees.out);
    QCOMPARE(a.value("apr").toDouble(), b.value("apr").toDouble());
    QCOMPARE(a.value("grid"), b.value("grid"));
    QVERIFY(a.take("disclosure").toObject().value("apr").toDouble() <
            b.take("disclosure").toObject().value("apr").toDouble());
    QCOMPARE(a, b);
}

void DisclosureToolTest::loanWithoutAnAprHasANullDisclosure() {
    // Fees beyond the loan: the table says no APR exists, and the disclosure has none.
    const Run run = RunTool({"--fees", "150000", "--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = Object(run.out);
    QVERIFY(json.contains("disclosure"));
    QVERIFY(json.value("disclosure").isNull());
    // Asked for, the figures that cannot be made are an error.
    const Run asked = RunTool({"--fees", "150000", "--mi-rate", "0.5", "--format", "json"});
    QCOMPARE(asked.exitCode == 0, false);
    QVERIFY(asked.out.isEmpty());
    QVERIFY(asked.err.startsWith("tallowind-table: "));
}

void DisclosureToolTest::datesGiveTheDatedAprAndItsFlows() {
    const QString flowsPath = dir_.filePath("sample-flows.json");
    const QStringList regular = {"--closing-date", "2025-03-01", "--first-payment-date",
                                 "2025-04-01"};
    const Run dated =
        RunTool(kSampleArgs + regular + QStringList{"--format", "json", "--flows-out", flowsPath});
    QCOMPARE(dated.exitCode, 0);
    const QJsonObject json = Object(dated.out);
    const double disclosureApr = json.value("disclosure").toObject().value("apr").toDouble();
    // The loan form verifies the flows of the disclosure's APR.
    QVERIFY(std::fabs(json.value("apr").toDouble() - disclosureApr) < 1e-9);
    // A first period of one month: the dated APR is that of whole months.
    const Figures f = Expected(Loans()[0]);
    QVERIFY2(std::fabs(disclosureApr - f.apr) < 1e-5, dated.out.left(120).constData());
    QFile file(flowsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject document = Object(file.readAll());
    CompareCents(document.value("advances").toArray()[0].toObject().value("amount").toDouble(),
                 f.amountFinanced, "advance");
    const QJsonObject firstPayment = document.value("payments").toArray()[0].toObject();
    QCOMPARE(firstPayment.value("amount").toDouble(), 761.78 + 82);

    // An odd first period changes the APR: the dates reach it.
    const Run odd =
        RunTool(kSampleArgs + QStringList{"--closing-date", "2025-03-14", "--first-payment-date",
                                          "2025-05-01", "--format", "json"});
    QCOMPARE(odd.exitCode, 0);
    QVERIFY(Object(odd.out).value("disclosure").toObject().value("apr").toDouble() <
            disclosureApr - 1e-4);

    // Without the disclosure's options the loan's dated flows are as they were.
    const Run plain = RunTool(QStringList{"--price", "180000", "--down-percent", "10", "--rate",
                                          "3.875", "--format", "json"} +
                              regular);
    QCOMPARE(plain.exitCode, 0);
    QVERIFY(!Object(plain.out).contains("disclosure"));
}

void DisclosureToolTest::batchColumnsAreTheOptions() {
    const QByteArray csv =
        "price,down_percent,rate,mi_monthly,mi_rate,taxes_yearly,insurance_yearly,rate_plan,"
        "fee_origination,fee_flood_check,deposit,seller_credits,closing_date,first_payment_date\n"
        "180000,10,3.875,82,,1800,672,,1802,20,10000,,,\n"
        "200000,5,6.5,,0.55,,,\"steps:12@4.5,12@5.5,6.5\",1500:A:nofc,25:B:fc,,3000,,\n"
        "180000,10,3.875,82,,1800,672,,1802,20,10000,,2025-03-14,2025-05-01\n"
        "180000,10,3.875,82,0.5,,,,,,,,,\n"
        "180000,10,3.875,,,,,,12:Z,,,,,\n"
        "180000,10,3.875,,,,,,,,,,,\n";
    const Run batch = RunTool({"--batch", "-", "--term", "30"}, csv);
    QCOMPARE(batch.exitCode, 1); // rows 4 and 5 are not loans
    const QList<QJsonObject> rows = JsonLines(batch.out);
    QCOMPARE(rows.size(), 6);
    const QList<QStringList> same = {
        {"--price", "180000", "--down-percent", "10", "--rate", "3.875", "--mi-monthly", "82",
         "--taxes-yearly", "1800", "--insurance-yearly", "672", "--fee", "origination=1802",
         "--fee", "flood_check=20", "--deposit", "10000"},
        {"--price", "200000", "--down-percent", "5", "--rate", "6.5", "--mi-rate", "0.55",
         "--rate-plan", "steps:12@4.5,12@5.5,6.5", "--fee", "origination=1500:A:nofc", "--fee",
         "flood_check=25:B:fc", "--seller-credits", "3000"},
    };
    for (int i = 0; i < same.size(); ++i) {
        QJsonObject row = rows[i];
        QCOMPARE(row.take("row").toInt(), i + 1);
        const Run single = RunTool(same[i] + QStringList{"--format", "json"});
        QCOMPARE(single.exitCode, 0);
        QCOMPARE(row, Object(single.out));
    }
    // The dates of a row: the disclosure's APR is that of the loan's dated flows.
    const Run dated =
        RunTool(same[0] + QStringList{"--closing-date", "2025-03-14", "--first-payment-date",
                                      "2025-05-01", "--format", "json"});
    QCOMPARE(rows[2].value("disclosure").toObject(),
             Object(dated.out).value("disclosure").toObject());
    QCOMPARE(rows[3].value("error").toString(), "mi_monthly cannot be combined with mi_rate");
    QVERIFY(
        rows[4].value("error").toString().startsWith("invalid fee for fee_origination: '12:Z'"));
    // A row without the disclosure's inputs still carries its figures.
    QVERIFY(rows[5].value("disclosure").toObject().contains("apr"));
}

void DisclosureToolTest::batchTakesTheDatesOfItsOptions() {
    const QStringList dates = {"--closing-date", "2025-03-14", "--first-payment-date",
                               "2025-05-01"};
    const QStringList loan = {"--price", "180000", "--down-percent", "10", "--rate", "3.875"};
    const Run batch = RunTool(QStringList{"--batch", "-", "--rate", "3.875"} + dates,
                              "price,down_percent,mi_monthly\n180000,10,82\n");
    QCOMPARE(batch.exitCode, 0);
    const QJsonObject row = JsonLines(batch.out).value(0);
    QVERIFY2(row.contains("grid"), batch.out.left(200).constData()); // a table, not the flows
    const Run dated = RunTool(loan + dates + QStringList{"--mi-monthly", "82", "--format", "json"});
    QCOMPARE(dated.exitCode, 0);
    QCOMPARE(row.value("disclosure").toObject(), Object(dated.out).value("disclosure").toObject());
    // One date is no dated disclosure: each row says so.
    const Run one = RunTool({"--batch", "-", "--closing-date", "2025-03-14"}, "price\n180000\n");
    QCOMPARE(one.exitCode, 1);
    QVERIFY2(JsonLines(one.out).value(0).value("error").toString().contains("first payment date"),
             one.out.constData());
}

void DisclosureToolTest::batchWithFeesAndFeeItemsIsNoBatch_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("both columns") << QStringList{} << QByteArray("fees,fee_points\n1,2\n")
                                  << "fee_points cannot be combined with fees";
    QTest::newRow("a fee item and the fees column")
        << QStringList{"--fee", "other=5"} << QByteArray("fees\n1\n")
        << "fee_other cannot be combined with fees";
    QTest::newRow("an item given twice")
        << QStringList{"--fee", "points=5"} << QByteArray("fee_points\n1\n")
        << "--fee points cannot be combined with the 'fee_points' column";
}

void DisclosureToolTest::batchWithFeesAndFeeItemsIsNoBatch() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, csv);
    QFETCH(QString, complaint);
    const Run run = RunTool(QStringList{"--batch", "-"} + args, csv);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("tallowind-table: " + complaint), qPrintable(run.err));
}

void DisclosureToolTest::badDisclosureOptionsExitWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("fee items and fees") << QStringList{"--fees", "100", "--fee", "points=5"}
                                        << "--fee cannot be combined with --fees";
    QTest::newRow("unknown section") << QStringList{"--fee", "origination=100:Z"}
                                     << "invalid fee for --fee origination: '100:Z'";
    QTest::newRow("neither fc nor nofc") << QStringList{"--fee", "origination=100:A:yes"}
                                         << "invalid fee for --fee origination: '100:A:yes'";
    QTest::newRow("negative fee") << QStringList{"--fee=points=-1"}
                                  << "invalid fee for --fee points: '-1'";
    QTest::newRow("unknown item") << QStringList{"--fee", "appraisal=400"}
                                  << "unknown fee item for --fee: 'appraisal'";
    QTest::newRow("item without amount")
        << QStringList{"--fee", "points"} << "invalid value for --fee: 'points'";
    QTest::newRow("item twice") << QStringList{"--fee", "points=1", "--fee", "points=2"}
                                << "--fee points is given twice";
    QTest::newRow("bad rate plan") << QStringList{"--rate-plan", "steps:12@x"}
                                   << "invalid rate plan for --rate-plan: 'steps:12@x'";
    QTest::newRow("both kinds of insurance")
        << QStringList{"--mi-monthly", "80", "--mi-rate", "0.5"}
        << "--mi-monthly cannot be combined with --mi-rate";
    QTest::newRow("negative taxes")
        << QStringList{"--taxes-yearly", "-5"} << "invalid amount for --taxes-yearly: '-5'";
    QTest::newRow("deposit not a number")
        << QStringList{"--deposit", "1,000"} << "invalid number for --deposit: '1,000'";
    QTest::newRow("insurance with the schedule") << QStringList{"--mi-rate", "0.5", "--schedule"}
                                                 << "--mi-rate cannot be combined with --schedule";
    QTest::newRow("escrow as CSV") << QStringList{"--taxes-yearly", "1200", "--format", "csv"}
                                   << "--taxes-yearly cannot be combined with --format csv";
    QTest::newRow("odd period ignored for the disclosure")
        << QStringList{"--closing-date",
                       "2025-03-14",
                       "--first-payment-date",
                       "2025-05-01",
                       "--ignore-odd-period",
                       "--deposit",
                       "100"}
        << "--ignore-odd-period cannot be combined with --deposit";
    QTest::newRow("a flows document and a rate plan")
        << QStringList{"--flows", "-", "--rate-plan", "fixed"}
        << "--flows cannot be combined with --rate-plan";
}

void DisclosureToolTest::badDisclosureOptionsExitWithTwo() {
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    const Run run = RunTool(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = run.err.split('\n');
    QVERIFY2(lines.first().startsWith("tallowind-table: " + complaint), qPrintable(run.err));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Usage: tallowind-table")));
}

void DisclosureToolTest::helpDocumentsTheDisclosureOptions() {
    const Run run = RunTool({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* option :
         {"--fee", "--mi-monthly", "--mi-rate", "--taxes-yearly", "--insurance-yearly",
          "--rate-plan", "--deposit", "--seller-credits", "mi_last_month", "fee_flood_check"})
        QVERIFY2(run.out.contains(option), option);
}

QTEST_GUILESS_MAIN(DisclosureToolTest)

#include "DisclosureToolTest.moc"
