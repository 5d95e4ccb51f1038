// The table tool's comparison of offers and its extra payments, run as a user runs them. The
// figures are checked against schedules, costs, break-even months and APRs worked out here from
// their definitions, apart from the engine; the biweekly dates from Qt's calendar.

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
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

QJsonObject Object(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

std::int64_t Cents(double dollars) {
    return std::llround(dollars * 100);
}

double Annuity(int n, double amount, double r) {
    return r == 0 ? amount / n : amount * r / (1 - std::pow(1 + r, -n));
}

struct Row {
    std::int64_t payment, interest, principal, balance;
};

// Extra principal as defined: a monthly amount from a month, one-time amounts, a recast after
// each one-time amount when the term is kept, and biweekly half payments from a date that is
// also the first due date.
struct Extras {
    std::int64_t monthly = 0;
    int from = 1;
    std::map<int, std::int64_t> once;
    bool keepTerm = false;
    QDate biweekly; // invalid: none
};

std::vector<Row> Schedule(double amount, int n, double rate, const Extras& x = {}) {
    const double r = rate / 1200;
    std::int64_t pay = Cents(Annuity(n, amount, r));
    std::int64_t balance = Cents(amount);
    std::vector<Row> rows;
    QDate next = x.biweekly;
    const auto monthOf = [&](const QDate& d) {
        return (d.year() - x.biweekly.year()) * 12 + d.month() - x.biweekly.month() + 1;
    };
    for (int k = 1; k <= n && balance != 0; ++k) {
        std::int64_t extra = k >= x.from ? x.monthly : 0;
        const auto lump = x.once.find(k);
        if (lump != x.once.end())
            extra += lump->second;
        if (x.biweekly.isValid()) {
            std::int64_t count = 0;
            for (; monthOf(next) == k; next = next.addDays(14))
                ++count;
            const std::int64_t half = std::llround(static_cast<double>(pay) / 2);
            extra += std::max<std::int64_t>(0, count * half - pay);
        }
        const std::int64_t interest = std::llround(balance / 100.0 * r * 100);
        const std::int64_t principal = k == n ? balance : std::min(balance, pay - interest + extra);
        balance -= principal;
        rows.push_back({principal + interest, interest, principal, balance});
        if (x.keepTerm && lump != x.once.end() && balance != 0 && k < n)
            pay = Cents(Annuity(n - k, balance / 100.0, r));
    }
    return rows;
}

std::int64_t Interest(const std::vector<Row>& rows) {
    std::int64_t total = 0;
    for (const Row& row : rows)
        total += row.interest;
    return total;
}

struct TestOffer {
    const char* name;
    double amount;
    int years;
    double rate;
    double costs;
};

// Cost at month h: costs + payments of months 1 … h + the balance after month h, held after
// the last payment.
std::vector<std::int64_t> Costs(const TestOffer& o) {
    const std::vector<Row> rows = Schedule(o.amount, 12 * o.years, o.rate);
    std::vector<std::int64_t> cost = {Cents(o.costs) + Cents(o.amount)};
    std::int64_t paid = 0;
    for (std::size_t h = 1; h <= rows.size(); ++h) {
        paid += rows[h - 1].payment;
        cost.push_back(Cents(o.costs) + paid + rows[h - 1].balance);
    }
    return cost;
}

std::int64_t At(const std::vector<std::int64_t>& cost, int h) {
    return cost[static_cast<std::size_t>(
        std::min<std::size_t>(static_cast<std::size_t>(h), cost.size() - 1))];
}

// The table's APR: the rate at which the unrounded payment repays the amount less the costs.
double Apr(const TestOffer& o) {
    const int n = 12 * o.years;
    const double payment = Annuity(n, o.amount, o.rate / 1200);
    double lo = -0.05, hi = 0.5;
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2;
        double value = 0;
        for (int m = 1; m <= n; ++m)
            value += payment / std::pow(1 + mid, m);
        (value > o.amount - o.costs ? lo : hi) = mid;
    }
    return lo * 1200;
}

QByteArray Document(int horizon, const std::vector<TestOffer>& offers) {
    QJsonArray list;
    for (const TestOffer& o : offers)
        list.append(QJsonObject{{"name", o.name},
                                {"amount", o.amount},
                                {"term", o.years},
                                {"rate", o.rate},
                                {"costs", o.costs}});
    return QJsonDocument(QJsonObject{{"horizon", horizon}, {"offers", list}}).toJson();
}

std::vector<std::vector<TestOffer>> OfferSets() {
    return {
        {{"No points", 200000, 30, 7.0, 0}, {"Two points", 200000, 30, 6.5, 4000}},
        {{"Thirty", 120000, 30, 6.0, 0},
         {"Zero rate", 120000, 10, 0, 6000},
         {"Higher with costs", 120000, 30, 6.25, 1500}},
        {{"Fixed", 300000, 30, 7.0, 0},
         {"Points", 300000, 30, 6.5, 6000},
         {"Twenty", 300000, 20, 6.75, 0},
         {"Fifteen", 300000, 15, 6.25, 2500}},
    };
}

} // namespace

Q_DECLARE_METATYPE(Extras)

class CompareToolTest : public QObject {
    Q_OBJECT
private slots:
    void comparisonJsonIsAsDefined_data();
    void comparisonJsonIsAsDefined();
    void comparisonTextShowsEveryOffer();
    void badDocumentsExitWithTwo_data();
    void badDocumentsExitWithTwo();
    void badExtraOptionsExitWithTwo_data();
    void badExtraOptionsExitWithTwo();
    void extraJsonIsAsDefined_data();
    void extraJsonIsAsDefined();
};

void CompareToolTest::comparisonJsonIsAsDefined_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<bool>("standardInput");
    QTest::addColumn<QVariant>("pinnedBreakEven"); // the second offer's, worked out apart
    QTest::newRow("points against rate, break-even in month 48") << 0 << 7 << false << QVariant(48);
    QTest::newRow("a zero-rate offer, from the standard input") << 1 << 5 << true << QVariant();
    QTest::newRow("four offers") << 2 << 10 << false << QVariant();
}

void CompareToolTest::comparisonJsonIsAsDefined() {
    QFETCH(int, set);
    QFETCH(int, horizon);
    QFETCH(bool, standardInput);
    QFETCH(QVariant, pinnedBreakEven);
    const std::vector<TestOffer> offers = OfferSets()[static_cast<std::size_t>(set)];
    QTemporaryDir dir;
    const QString path = dir.filePath("offers.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Document(horizon, offers));
    file.close();

    const Run run = standardInput
                        ? RunTool({"--compare", "-", "--format", "json"}, Document(horizon, offers))
                        : RunTool({"--compare", path, "--format", "json"});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QJsonObject result = Object(run.out);
    const QJsonArray got = result["offers"].toArray();
    QCOMPARE(got.size(), static_cast<int>(offers.size()));

    std::vector<std::vector<std::int64_t>> costs;
    int longest = 0;
    for (const TestOffer& o : offers) {
        costs.push_back(Costs(o));
        longest = std::max(longest, 12 * o.years);
    }
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const TestOffer& o = offers[i];
        const QJsonObject g = got[static_cast<int>(i)].toObject();
        QCOMPARE(g["name"].toString(), QString(o.name));
        QCOMPARE(Cents(g["payment"].toDouble()),
                 Cents(Annuity(12 * o.years, o.amount, o.rate / 1200)));
        QVERIFY2(std::fabs(g["apr"].toDouble() - Apr(o)) < 1e-6, o.name);
        QCOMPARE(Cents(g["cost_at_horizon"].toDouble()), At(costs[i], 12 * horizon));
        // The first break-even month in 1 … the longer term, or null.
        std::optional<int> breakEven;
        const int longer = std::max(12 * offers[0].years, 12 * o.years);
        for (int h = 1; i > 0 && h <= longer && !breakEven; ++h)
            if (At(costs[i], h) <= At(costs[0], h))
                breakEven = h;
        if (breakEven)
            QCOMPARE(g["break_even_month"].toInt(), *breakEven);
        else
            QVERIFY2(g["break_even_month"].isNull(), o.name);
    }
    if (pinnedBreakEven.isValid())
        QCOMPARE(got[1].toObject()["break_even_month"].toInt(), pinnedBreakEven.toInt());

    const QJsonArray byYear = result["cheapest_by_year"].toArray();
    QCOMPARE(byYear.size(), longest / 12);
    for (int y = 1; y <= longest / 12; ++y) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < offers.size(); ++i)
            if (At(costs[i], 12 * y) < At(costs[best], 12 * y))
                best = i;
        QCOMPARE(byYear[y - 1].toInt(), static_cast<int>(best));
    }
}

void CompareToolTest::comparisonTextShowsEveryOffer() {
    const std::vector<TestOffer> offers = OfferSets()[0];
    const Run run = RunTool({"--compare", "-"}, Document(7, offers));
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QString text = QString::fromUtf8(run.out);
    for (const char* expected :
         {"Horizon: 7 years", "No points", "Two points", "$1,330.60", "$1,264.14",
          "Break-even month", "48", "Cheapest at the horizon: Two points", "Cheapest by year:"})
        QVERIFY2(text.contains(expected), expected);
}

void CompareToolTest::badDocumentsExitWithTwo_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("one offer")
        << QByteArray(R"({"horizon": 5, "offers": [{"amount": 1000, "term": 1, "rate": 5}]})")
        << "the standard input: offers: 1 offer; compare 2 to 4";
    QTest::newRow("a rate that is text")
        << QByteArray(R"({"horizon": 5, "offers": [{"amount": 1000, "term": 1, "rate": 5},
                          {"amount": 1000, "term": 1, "rate": "five"}]})")
        << "the standard input: offers[1].rate: expected a number, found \"five\"";
    QTest::newRow("not JSON") << QByteArray("{\"horizon\": 5,")
                              << "the standard input: not JSON: at byte ";
    QTest::newRow("a horizon of no years")
        << QByteArray(R"({"horizon": 0, "offers": []})")
        << "the standard input: horizon: expected whole years from 1 to 100, found 0";
}

void CompareToolTest::badDocumentsExitWithTwo() {
    QFETCH(QByteArray, document);
    QFETCH(QString, complaint);
    const Run run = RunTool({"--compare", "-", "--format", "json"}, document);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("tallowind-table: " + complaint), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void CompareToolTest::badExtraOptionsExitWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("negative extra")
        << QStringList{"--extra-monthly", "-100"} << "invalid amount for --extra-monthly: '-100'";
    QTest::newRow("start beyond the term")
        << QStringList{"--extra-monthly", "100", "--extra-from", "361"}
        << "--extra-from: month 361 is beyond the loan's 360 months";
    QTest::newRow("one-time month beyond the term")
        << QStringList{"--schedule", "--extra-once", "12=500,400=5"}
        << "--extra-once: month 400 is beyond the loan's 360 months";
    QTest::newRow("one-time amount without a month")
        << QStringList{"--extra-once", "500"} << "invalid value for --extra-once: '500'";
    QTest::newRow("start month not a number")
        << QStringList{"--extra-monthly", "5", "--extra-from", "soon"}
        << "invalid month for --extra-from: 'soon'";
    QTest::newRow("start month without a monthly extra")
        << QStringList{"--extra-from", "5"} << "--extra-from needs --extra-monthly";
    QTest::newRow("keep term without a lump sum")
        << QStringList{"--keep-term", "--extra-monthly", "5"} << "--keep-term needs --extra-once";
    QTest::newRow("bad biweekly date") << QStringList{"--biweekly", "--biweekly-from", "2027-02-30"}
                                       << "invalid date for --biweekly-from: '2027-02-30'";
    QTest::newRow("extras with a batch") << QStringList{"--biweekly", "--batch", "-"}
                                         << "--biweekly cannot be combined with --batch";
    QTest::newRow("compare with a loan option") << QStringList{"--compare", "-", "--rate", "5"}
                                                << "--compare cannot be combined with --rate";
}

void CompareToolTest::badExtraOptionsExitWithTwo() {
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    const Run run = RunTool(args);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("tallowind-table: " + complaint), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void CompareToolTest::extraJsonIsAsDefined_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("years");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("schedule");
    QTest::addColumn<int>("pinnedMonths"); // months to payoff, worked out apart
    QTest::addColumn<QVariant>("extras");

    const auto monthly = [](std::int64_t cents, int from) {
        Extras x;
        x.monthly = cents;
        x.from = from;
        return QVariant::fromValue(x);
    };
    const auto once = [](int month, std::int64_t cents, bool keepTerm) {
        Extras x;
        x.once[month] = cents;
        x.keepTerm = keepTerm;
        return QVariant::fromValue(x);
    };
    const auto biweekly = [](QDate from) {
        Extras x;
        x.biweekly = from;
        return QVariant::fromValue(x);
    };
    QTest::newRow("100 a month on the default loan, table")
        << QStringList{"--extra-monthly", "100"} << 100000.0 << 30 << 8.75 << false << 238
        << monthly(10000, 1);
    QTest::newRow("200 a month from year 6, schedule")
        << QStringList{"--price",        "200000",
                       "--rate",         "6.5",
                       "--schedule",     "--extra-monthly=200",
                       "--extra-from=61"}
        << 200000.0 << 30 << 6.5 << true << 279 << monthly(20000, 61);
    QTest::newRow("lump sum, term kept, schedule")
        << QStringList{"--schedule", "--extra-once", "12=10000", "--keep-term"} << 100000.0 << 30
        << 8.75 << true << 360 << once(12, 1000000, true);
    QTest::newRow("biweekly from 2027-01-01, schedule")
        << QStringList{"--schedule", "--biweekly", "--biweekly-from", "2027-01-01"} << 100000.0
        << 30 << 8.75 << true << 263 << biweekly(QDate(2027, 1, 1));
    QTest::newRow("0 a month from month 5 is no extra, table")
        << QStringList{"--extra-monthly", "0", "--extra-from", "5"} << 100000.0 << 30 << 8.75
        << false << 360 << monthly(0, 5);
}

void CompareToolTest::extraJsonIsAsDefined() {
    QFETCH(QStringList, args);
    QFETCH(double, amount);
    QFETCH(int, years);
    QFETCH(double, rate);
    QFETCH(bool, schedule);
    QFETCH(int, pinnedMonths);
    QFETCH(QVariant, extras);
    const Run run = RunTool(args + QStringList{"--format", "json"});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    const QJsonObject result = Object(run.out);
    const QJsonObject extra = result["extra"].toObject();

    const int n = 12 * years;
    const std::vector<Row> ref = Schedule(amount, n, rate, extras.value<Extras>());
    const std::vector<Row> base = Schedule(amount, n, rate);
    QCOMPARE(extra["months"].toInt(), static_cast<int>(ref.size()));
    QCOMPARE(extra["months"].toInt(), pinnedMonths);
    QCOMPARE(Cents(extra["total_interest"].toDouble()), Interest(ref));
    QCOMPARE(extra["months_saved"].toInt(), static_cast<int>(base.size() - ref.size()));
    QCOMPARE(Cents(extra["interest_saved"].toDouble()), Interest(base) - Interest(ref));
    if (!schedule)
        return;
    const QJsonArray rows = result["schedule"].toArray();
    QCOMPARE(rows.size(), static_cast<int>(ref.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        const Row& want = ref[static_cast<std::size_t>(i)];
        QCOMPARE(row[0].toInt(), i + 1);
        QCOMPARE(Cents(row[1].toDouble()), want.payment);
        QCOMPARE(Cents(row[2].toDouble()), want.interest);
        QCOMPARE(Cents(row[3].toDouble()), want.principal);
        QCOMPARE(Cents(row[4].toDouble()), want.balance);
    }
}

QTEST_GUILESS_MAIN(CompareToolTest)

#include "CompareToolTest.moc"
