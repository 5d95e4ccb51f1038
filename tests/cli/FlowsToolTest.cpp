// The table tool's Appendix J forms, run as a user runs them: a flows document from a file or
// the standard input, a loan's own dated flows, and a batch of documents.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QString err;
};

Run RunTool(const QStringList& args, const QByteArray& input = {},
            const QString& locale = "en_US.UTF-8") {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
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

// A flow where the general equation of App. J (b)(8) places it: t whole unit-periods and the
// fraction f of one after the first advance.
struct Placed {
    double amount;
    int t;
    double f;
};

// The APR of the general equation solved by bisection, written out here apart from the tool:
// the advances' present value equals the payments' at rate i a unit-period.
double Bisected(const std::vector<Placed>& advances, const std::vector<Placed>& payments,
                double perYear) {
    const auto presentValue = [](const std::vector<Placed>& flows, double i) {
        double sum = 0;
        for (const Placed& p : flows)
            sum += p.amount / ((1 + p.f * i) * std::pow(1 + i, p.t));
        return sum;
    };
    double low = 0, high = 1; // the payments are worth more than the advances at 0, less at 1
    for (int step = 0; step < 200; ++step) {
        const double mid = (low + high) / 2;
        (presentValue(payments, mid) > presentValue(advances, mid) ? low : high) = mid;
    }
    return 100 * perYear * (low + high) / 2;
}

std::vector<Placed> Series(double amount, int count, int firstT, double f) {
    std::vector<Placed> flows;
    for (int k = 0; k < count; ++k)
        flows.push_back({amount, firstT + k, f});
    return flows;
}

// App. J (b)(9): 1,000 advanced, 36 monthly payments of 33.61 from a month later.
const char* kExampleB9 =
    R"({"unit_period": "month", "advances": [{"t": 0, "amount": 1000}],
        "payments": [{"t": 1, "amount": 33.61, "count": 36, "every": "month"}]})";

// The loan of the window's example: 250,000, 20 % down, 30 years at 7 %, 3,180 of fees,
// closing on the 14th with the first payment on the 1st of the month after next.
const QStringList kLoan = {"--price",
                           "250000",
                           "--down-percent",
                           "20",
                           "--rate",
                           "7",
                           "--fees",
                           "3180",
                           "--closing-date",
                           "2025-03-14",
                           "--first-payment-date",
                           "2025-05-01"};

} // namespace

class FlowsToolTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void workedExamplesReproduceTheirApr_data();
    void workedExamplesReproduceTheirApr();
    void textReportGivesTheAprVerdictInWords_data();
    void textReportGivesTheAprVerdictInWords();
    void moneyVerdictsTurnAtTheirToleranceToTheCent_data();
    void moneyVerdictsTurnAtTheirToleranceToTheCent();
    void loanFormBuildsTheLoansOwnFlows();
    void loanFormWithARegularFirstPeriodGivesTheWindowsApr_data();
    void loanFormWithARegularFirstPeriodGivesTheWindowsApr();
    void ignoringTheOddPeriodOutsideItsLimitsSaysWhy();
    void flowsOutWritesTheDocumentThatGivesTheSameResult();
    void pdfIsThePrintedVerificationInTheTextsWords_data();
    void pdfIsThePrintedVerificationInTheTextsWords();
    void pdfThatCannotBeWrittenSaysWhereAndLeavesNothing();
    void badDocumentsSayWhatIsWrongWhere_data();
    void badDocumentsSayWhatIsWrongWhere();
    void streamWithoutARateExitsWithOne();
    void unreadableDocumentExitsWithTwo();
    void batchKeepsTheOrderAndGoesOnAfterBadLines();
    void batchOfManyDocumentsKeepsTheirOrder();
    void badUsageExitsWithTwo_data();
    void badUsageExitsWithTwo();

private:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

    QTemporaryDir dir_;
};

void FlowsToolTest::workedExamplesReproduceTheirApr_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<double>("published");
    QTest::addColumn<double>("exact"); // the general equation solved here
    QTest::addColumn<QString>("unit");

    QTest::newRow("(b)(9) level monthly payments")
        << QByteArray(kExampleB9) << 12.83 << Bisected({{1000, 0, 0}}, Series(33.61, 36, 1, 0), 12)
        << "month";
    // 1978-02-10 to 1978-04-01: one month counted back from the payment, and 19 days.
    QTest::newRow("(c)(1)(ii) long first period")
        << QByteArray(R"({"advances": [{"date": "1978-02-10", "amount": 6000}],
                          "payments": [{"date": "1978-04-01", "amount": 200, "count": 36,
                                        "every": "month"}]})")
        << 11.82 << Bisected({{6000, 0, 0}}, Series(200, 36, 1, 19.0 / 30), 12) << "month";
    // Every payment 8 days after a two-week step; the final one 274 days (19 steps and 8 days)
    // after the advance. The unit-period is found by (b)(4), not named.
    std::vector<Placed> biweekly = Series(9.50, 19, 0, 8.0 / 14);
    biweekly.push_back({30.00, 19, 8.0 / 14});
    QTest::newRow("(c)(3)(ii) biweekly with an odd final payment")
        << QByteArray(R"({"advances": [{"date": "1978-04-03", "amount": 200}],
                          "payments": [{"date": "1978-04-11", "amount": 9.50, "count": 19,
                                        "every": "2weeks"},
                                       {"date": "1979-01-02", "amount": 30.00}]})")
        << 12.22 << Bisected({{200, 0, 0}}, biweekly, 26) << "2weeks";
    QTest::newRow("(c)(7)(i) construction loan in three advances")
        << QByteArray(R"({"unit_period": "month",
                          "advances": [{"t": 0, "amount": 20000},
                                       {"t": 2, "f": 0.06666666666666667, "amount": 20000},
                                       {"t": 5, "f": 0.26666666666666666, "amount": 20000}],
                          "payments": [{"t": 8, "amount": 612.36, "count": 240,
                                        "every": "month"}]})")
        << 10.25
        << Bisected({{20000, 0, 0}, {20000, 2, 2.0 / 30}, {20000, 5, 8.0 / 30}},
                    Series(612.36, 240, 8, 0), 12)
        << "month";
}

// Read from a file, from the standard input and as a batch line, as JSON and as text.
void FlowsToolTest::workedExamplesReproduceTheirApr() {
    QFETCH(QByteArray, document);
    QFETCH(double, published);
    QFETCH(double, exact);
    QFETCH(QString, unit);
    QCOMPARE(std::round(exact * 100) / 100, published); // the oracle itself agrees

    const Run fromFile = RunTool({"--flows", write("example.json", document), "--format", "json"});
    QCOMPARE(fromFile.exitCode, 0);
    const QJsonObject result = Object(fromFile.out);
    QVERIFY2(std::fabs(result["apr"].toDouble() - exact) < 1e-8, fromFile.out.constData());
    QCOMPARE(result["unit_period"].toString(), unit);

    const Run fromInput = RunTool({"--flows", "-", "--format", "json"}, document);
    QCOMPARE(fromInput.exitCode, 0);
    QCOMPARE(fromInput.out, fromFile.out);

    const Run batch = RunTool({"--batch", "-", "--flows"}, document.simplified() + "\n");
    QCOMPARE(batch.exitCode, 0);
    QJsonObject row = Object(batch.out);
    QCOMPARE(row.take("row").toInt(), 1);
    QVERIFY(row.take("id").isNull());
    QCOMPARE(row, result);

    const Run text = RunTool({"--flows", "-"}, document);
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(
        text.out.startsWith("APR:               " + QByteArray::number(exact, 'f', 3) + " %\n"),
        text.out.constData());
}

void FlowsToolTest::textReportGivesTheAprVerdictInWords_data() {
    QTest::addColumn<QString>("disclosed");
    QTest::addColumn<QString>("line");
    // The (b)(9) example's APR is 12.8255761...: 1/8 point above it is 12.9505761...
    const double exact = Bisected({{1000, 0, 0}}, Series(33.61, 36, 1, 0), 12);
    QCOMPARE(QString::number(exact, 'f', 7), "12.8255761");
    QTest::newRow("just within 1/8 point above")
        << "12.95"
        << "APR 12.950 % is accurate: within 1/8 point of the actual 12.826 % (1026.22(a)(2))";
    QTest::newRow("just beyond 1/8 point above")
        << "12.951"
        << "APR 12.951 % is not accurate: 0.125 point from the actual 12.826 %, more than 1/8 "
           "point (1026.22(a)(2))";
    QTest::newRow("just within 1/8 point below")
        << "12.701"
        << "APR 12.701 % is accurate: within 1/8 point of the actual 12.826 % (1026.22(a)(2))";
    QTest::newRow("just beyond 1/8 point below")
        << "12.70"
        << "APR 12.700 % is not accurate: 0.126 point from the actual 12.826 %, more than 1/8 "
           "point (1026.22(a)(2))";
}

void FlowsToolTest::textReportGivesTheAprVerdictInWords() {
    QFETCH(QString, disclosed);
    QFETCH(QString, line);
    const Run run = RunTool({"--flows", "-", "--disclosed-apr", disclosed}, kExampleB9);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QVERIFY2(lines.contains(line.toUtf8()), run.out.constData());
    QVERIFY(lines.contains("Transaction:       regular"));
}

void FlowsToolTest::moneyVerdictsTurnAtTheirToleranceToTheCent_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("verdict"); // finance_charge or total_of_payments
    QTest::addColumn<double>("disclosed");
    QTest::addColumn<bool>("accurate");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<double>("tolerance");
    // The (b)(9) example: 36 x 33.61 = 1,209.96 paid for 1,000, a finance charge of 209.96.
    const auto row = [](const char* name, QStringList options, const char* verdict,
                        double disclosed, bool accurate, const char* rule, double tolerance) {
        options << (QString(verdict) == "finance_charge" ? "--disclosed-finance-charge"
                                                         : "--disclosed-total-of-payments")
                << QString::number(disclosed, 'f', 2);
        QTest::newRow(name) << options << verdict << disclosed << accurate << rule << tolerance;
    };
    row("understated by $100", {}, "finance_charge", 109.96, true, "1026.18(d)(1)", 100);
    row("understated by $100.01", {}, "finance_charge", 109.95, false, "1026.18(d)(1)", 100);
    row("overstated by $500", {}, "finance_charge", 709.96, true, "1026.18(d)(1)", 100);
    row("total understated by $100", {}, "total_of_payments", 1109.96, true, "1026.38(o)(1)", 100);
    row("total understated by $100.01", {}, "total_of_payments", 1109.95, false, "1026.38(o)(1)",
        100);
    row("rescission: $100 above 1/2 % of a small note", {"--context", "rescission"},
        "finance_charge", 109.96, true, "1026.23(g)(1)", 100);
    row("rescission: $100 above 1/2 % of a small note, a cent over", {"--context", "rescission"},
        "finance_charge", 109.95, false, "1026.23(g)(1)", 100);
    row("rescission: 1/2 % of a 40,000 note", {"--context", "rescission", "--note-amount", "40000"},
        "finance_charge", 9.96, true, "1026.23(g)(1)", 200);
    row("rescission: 1/2 % of a 40,000 note, a cent over",
        {"--context", "rescission", "--note-amount", "40000"}, "finance_charge", 9.95, false,
        "1026.23(g)(1)", 200);
    row("refinance: 1 % of a 15,000 note",
        {"--context", "refinance_rescission", "--note-amount", "15000"}, "finance_charge", 59.96,
        true, "1026.23(g)(2)", 150);
    row("refinance: 1 % of a 15,000 note, a cent over",
        {"--context", "refinance_rescission", "--note-amount", "15000"}, "finance_charge", 59.95,
        false, "1026.23(g)(2)", 150);
    row("foreclosure: $35", {"--context", "foreclosure"}, "finance_charge", 174.96, true,
        "1026.23(h)(2)", 35);
    row("foreclosure: $35.01", {"--context", "foreclosure"}, "finance_charge", 174.95, false,
        "1026.23(h)(2)", 35);
}

void FlowsToolTest::moneyVerdictsTurnAtTheirToleranceToTheCent() {
    QFETCH(QStringList, options);
    QFETCH(QString, verdict);
    QFETCH(double, disclosed);
    QFETCH(bool, accurate);
    QFETCH(QString, rule);
    QFETCH(double, tolerance);
    const Run run = RunTool(QStringList{"--flows", "-", "--format", "json"} + options, kExampleB9);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject result = Object(run.out);
    QCOMPARE(result["finance_charge"].toDouble(), 209.96);
    QCOMPARE(result["total_of_payments"].toDouble(), 1209.96);
    const QJsonObject verdicts = result["verdicts"].toObject();
    QCOMPARE(verdicts.keys(), QStringList{verdict}); // only the figure disclosed
    const QJsonObject v = verdicts[verdict].toObject();
    QCOMPARE(v["accurate"].toBool(), accurate);
    QCOMPARE(v["rule"].toString(), rule);
    QCOMPARE(v["tolerance"].toDouble(), tolerance);
    const double actual = verdict == "finance_charge" ? 209.96 : 1209.96;
    QVERIFY(std::fabs(v["difference"].toDouble() - (disclosed - actual)) < 1e-9);

    // The text says the same in words.
    const Run text = RunTool(QStringList{"--flows", "-"} + options, kExampleB9);
    const QByteArray words =
        (verdict == "finance_charge" ? "Finance charge $" : "Total of payments $") +
        QLocale(QLocale::English).toString(disclosed, 'f', 2).toUtf8() +
        (accurate ? " is accurate: " : " is not accurate: ");
    QVERIFY2(text.out.contains(words) && text.out.contains("(" + rule.toUtf8() + ")\n"),
             text.out.constData());
}

// The loan of the flows document's own example: its figures are the document's.
void FlowsToolTest::loanFormBuildsTheLoansOwnFlows() {
    const Run run = RunTool(kLoan + QStringList{"--format", "json", "--disclosed-apr", "7.125",
                                                "--disclosed-finance-charge", "282201.94",
                                                "--disclosed-total-of-payments", "479021.94"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject result = Object(run.out);
    QCOMPARE(result["amount_financed"].toDouble(), 196820.00); // 200,000 less the fees
    QCOMPARE(result["total_of_payments"].toDouble(), 479021.94);
    QCOMPARE(result["finance_charge"].toDouble(), 282201.94);
    const QJsonArray flows = result["flows"].toArray();
    QCOMPARE(flows.size(), 361);
    QCOMPARE(flows[0].toObject()["kind"].toString(), "advance");
    QCOMPARE(flows[0].toObject()["date"].toString(), "2025-03-14");
    QCOMPARE(flows[1].toObject()["date"].toString(), "2025-05-01");
    // Counted back from 2025-05-01: one month to 2025-04-01, then 18 days to the closing.
    QCOMPARE(flows[1].toObject()["t"].toInt(), 1);
    QCOMPARE(flows[1].toObject()["f"].toDouble(), 18.0 / 30);
    QCOMPARE(flows[1].toObject()["amount"].toDouble(), 1330.60);
    QCOMPARE(flows[360].toObject()["date"].toString(), "2055-04-01");
    QCOMPARE(flows[360].toObject()["amount"].toDouble(), 1336.54);
    std::vector<Placed> payments = Series(1330.60, 359, 1, 18.0 / 30);
    payments.push_back({1336.54, 360, 18.0 / 30});
    const double exact = Bisected({{196820, 0, 0}}, payments, 12);
    QVERIFY(std::fabs(result["apr"].toDouble() - exact) < 1e-8);
    const QJsonObject verdicts = result["verdicts"].toObject();
    QCOMPARE(verdicts.keys(), (QStringList{"apr", "finance_charge", "total_of_payments"}));
    for (const QString& figure : verdicts.keys())
        QVERIFY2(verdicts[figure].toObject()["accurate"].toBool(), qPrintable(figure));

    const Run text = RunTool(kLoan + QStringList{"--disclosed-apr", "7.125"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains("\nAPR 7.125 % is accurate: within 1/8 point of the actual 7.124 % "
                               "(1026.22(a)(2))\n"),
             text.out.constData());
}

void FlowsToolTest::loanFormWithARegularFirstPeriodGivesTheWindowsApr_data() {
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("first payment a month after closing")
        << QStringList{"--closing-date", "2025-03-01", "--first-payment-date", "2025-04-01"};
    // 48 days: 17 more than a month, within the 32 of a 30-year term.
    QTest::newRow("odd first period ignored")
        << QStringList{"--closing-date", "2025-03-14", "--first-payment-date", "2025-05-01",
                       "--ignore-odd-period"};
}

// The window's APR is the level-payment APR of the loan; with a regular first period the dated
// flows are those payments, but rounded to the cent as the schedule pays them: the two agree at
// the window's four decimals (here within 0.000002 point).
void FlowsToolTest::loanFormWithARegularFirstPeriodGivesTheWindowsApr() {
    QFETCH(QStringList, dates);
    const QStringList loan = {"--price", "250000", "--down-percent", "20",
                              "--rate",  "7",      "--fees",         "3180"};
    const Run window = RunTool(loan + QStringList{"--format", "json"});
    QCOMPARE(window.exitCode, 0);
    const Run run = RunTool(loan + dates + QStringList{"--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const double apr = Object(run.out)["apr"].toDouble();
    const double windowApr = Object(window.out)["apr"].toDouble();
    QVERIFY2(std::fabs(apr - windowApr) < 1e-5, run.out.left(80));
    QCOMPARE(QString::number(apr, 'f', 4), QString::number(windowApr, 'f', 4));
    // More fees, a higher APR.
    QStringList moreFees = loan;
    moreFees[7] = "4180";
    const Run dearer = RunTool(moreFees + dates + QStringList{"--format", "json"});
    QVERIFY(Object(dearer.out)["apr"].toDouble() > apr + 0.01);
}

void FlowsToolTest::ignoringTheOddPeriodOutsideItsLimitsSaysWhy() {
    // 2025-03-14 to 2025-06-01 is 79 days: 48 longer than a month, beyond the 32 allowed.
    const Run run = RunTool({"--closing-date", "2025-03-14", "--first-payment-date", "2025-06-01",
                             "--ignore-odd-period"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("tallowind-table: ") && run.err.contains("1026.17(c)(4)"),
             qPrintable(run.err));
}

void FlowsToolTest::flowsOutWritesTheDocumentThatGivesTheSameResult() {
    const QString path = dir_.filePath("loan-flows.json");
    QVERIFY(!write("loan-flows.json", QByteArray(1000, 'x')).isEmpty()); // replaced whole
    const Run loan = RunTool(
        kLoan + QStringList{"--format", "json", "--flows-out", path, "--disclosed-apr", "7.125"});
    QCOMPARE(loan.exitCode, 0);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QJsonObject document = Object(written.readAll());
    QCOMPARE(document["advances"].toArray().size(), 1);
    QCOMPARE(document["advances"][0].toObject()["amount"].toDouble(), 196820.0);
    const Run again = RunTool({"--flows", path, "--format", "json", "--disclosed-apr", "7.125"});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, loan.out);

    const Run unwritable = RunTool(
        kLoan + QStringList{"--format", "json", "--flows-out", dir_.filePath("no/such/dir.json")});
    QCOMPARE(unwritable.exitCode, 1);
    QVERIFY2(unwritable.err.contains("no/such/dir.json"), qPrintable(unwritable.err));
}

void FlowsToolTest::pdfIsThePrintedVerificationInTheTextsWords_data() {
    QTest::addColumn<QStringList>("args"); // "<pdf>": the file's path, "<doc>": the document's
    QTest::addColumn<bool>("continues");   // onto further pages
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lastPage"); // "Page %1 of %1"
    const QString en = "en_US.UTF-8", title = "APR Verification";
    const QString last = "Page %1 of %1";
    QTest::newRow("a document to a file")
        << QStringList{"--flows", "<doc>", "--pdf", "<pdf>", "--disclosed-apr", "12.1"} << false
        << en << title << last;
    QTest::newRow("a document to the standard output")
        << QStringList{"--flows", "<doc>", "--pdf", "-", "--disclosed-finance-charge", "66"}
        << false << en << title << last;
    QTest::newRow("the loan's own flows")
        << (kLoan + QStringList{"--pdf", "<pdf>", "--disclosed-apr", "7.125",
                                "--disclosed-total-of-payments", "479021.94"})
        << true << en << title << last;
    QTest::newRow("a document in Spanish")
        << QStringList{"--flows", "<doc>", "--pdf", "<pdf>", "--disclosed-apr", "12.5"} << false
        << "es_US.UTF-8" << QString::fromUtf8("Verificación de la APR")
        << QString::fromUtf8("Página %1 de %1");
}

// The same words as the text output, in the one report the window prints.
void FlowsToolTest::pdfIsThePrintedVerificationInTheTextsWords() {
    QFETCH(QStringList, args);
    QFETCH(bool, continues);
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, lastPage);
    const QString pdf = dir_.filePath("proof.pdf");
    QVERIFY(!write("proof.pdf", QByteArray(200000, 'x')).isEmpty()); // replaced whole
    args.replaceInStrings("<doc>", write("short.json", R"({"advances": [{"date": "2025-01-15",
        "amount": 1000}], "payments": [{"date": "2025-02-15", "amount": 88.85, "count": 12,
        "every": "month"}], "disclosed": {"total_of_payments": 1066.20}})"));
    QStringList textArgs = args;
    textArgs.removeAt(textArgs.indexOf("--pdf") + 1);
    textArgs.removeOne("--pdf");
    args.replaceInStrings("<pdf>", pdf);

    const Run run = RunTool(args, {}, locale);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QByteArray bytes = run.out;
    if (!args.contains("-")) {
        QVERIFY(run.out.isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(!bytes.contains(QByteArray(64, 'x')));
    QVERIFY(bytes.size() != 200000);
    QFile copy(dir_.filePath("read.pdf"));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size());
    copy.close();
    QProcess reader;
    reader.start("pdftotext", {"-layout", copy.fileName(), "-"});
    QVERIFY(reader.waitForFinished(60000));
    const QString layout = QString::fromUtf8(reader.readAllStandardOutput());
    const qsizetype pages = layout.count('\f');
    QCOMPARE(pages > 1, continues);
    const QString printed = layout.simplified();
    QVERIFY2(printed.startsWith(title), qPrintable(printed.left(100)));
    QVERIFY2(printed.contains(lastPage.arg(pages)), qPrintable(printed));

    const Run text = RunTool(textArgs, {}, locale);
    QCOMPARE(text.exitCode, 0);
    const QStringList blocks = QString::fromUtf8(text.out).split("\n\n");
    QCOMPARE(blocks.size(), 2); // the figures, then the verdicts
    const QStringList verdicts = blocks[1].trimmed().split('\n');
    QVERIFY(!verdicts.isEmpty());
    for (const QString& verdict : verdicts)
        QVERIFY2(printed.contains(verdict.simplified()), qPrintable(verdict));
}

void FlowsToolTest::pdfThatCannotBeWrittenSaysWhereAndLeavesNothing() {
    const QString pdf = dir_.filePath("no/such/proof.pdf");
    const Run run = RunTool({"--flows", "-", "--pdf", pdf}, kExampleB9);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, "tallowind-table: cannot write " + pdf + ": No such file or directory\n");
    QVERIFY(!QFile::exists(pdf));
}

void FlowsToolTest::badDocumentsSayWhatIsWrongWhere_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("complaint");
    const QByteArray advance = R"("advances": [{"date": "2025-01-15", "amount": 1000}])";
    const QByteArray payments = R"("payments": [{"date": "2025-02-15", "amount": 100},
        {"date": "2025-03-15", "amount": 100}, {"date": "2025-02-30", "amount": 100}])";
    const auto row = [](const char* name, const QByteArray& document, const char* complaint) {
        QTest::newRow(name) << document << QString(complaint);
    };
    const auto with = [&](const QByteArray& payment) {
        return "{" + advance + R"(, "payments": [)" + payment + "]}";
    };
    row("not a date", "{" + advance + ", " + payments + "}",
        R"(payments[2].date: not a date "2025-02-30")");
    row("not JSON", R"({"advances": [})", "not JSON: at byte 14: not a value: '}'");
    row("not an object", "[]", "the document is an array; a flows document is an object");
    row("unknown member", "{" + advance + R"(, "payments": [], "colour": 1})",
        R"(unknown member "colour" (known: unit_period, advances, payments, disclosed, )"
        R"(context, dwelling, note_amount, id))");
    row("unknown members of an entry", with(R"({"date": "2025-02-15", "amt": 1, "when": 2})"),
        R"(payments[0]: unknown members "amt", "when" (known: date, t, f, amount, count, )"
        R"(every, day))");
    row("no advances", R"({"payments": []})",
        "advances: missing: a loan needs at least one advance");
    row("no payments", "{" + advance + R"(, "payments": []})",
        "payments: empty: a loan needs at least one payment");
    row("amount missing", with(R"({"date": "2025-02-15"})"), "payments[0].amount: missing");
    row("amount as text", with(R"({"date": "2025-02-15", "amount": "100"})"),
        R"(payments[0].amount: expected a number, found "100")");
    row("three decimals", with(R"({"date": "2025-02-15", "amount": 100.005})"),
        "payments[0].amount: more than two decimals: 100.005");
    row("three decimals by exponent", with(R"({"date": "2025-02-15", "amount": 1.00005e2})"),
        "payments[0].amount: more than two decimals: 1.00005e2");
    row("zero amount", with(R"({"date": "2025-02-15", "amount": 0})"),
        "payments[0].amount: not a positive amount: 0");
    row("amount above 1e11", with(R"({"date": "2025-02-15", "amount": 100000000000.01})"),
        "payments[0].amount: above 100000000000: 100000000000.01");
    row("date before 1900", with(R"({"date": "1899-12-31", "amount": 1})"),
        R"(payments[0].date: "1899-12-31" is outside 1900-01-01 to 2299-12-31)");
    row("date as a number", with(R"({"date": 20250215, "amount": 1})"),
        "payments[0].date: expected a string, found 20250215");
    row("series without its step", with(R"({"date": "2025-02-15", "amount": 1, "count": 12})"),
        "payments[0].every: missing: a series of 12 needs its step");
    row("unknown step",
        with(R"({"date": "2025-02-15", "amount": 1, "count": 2, "every": "fortnight"})"),
        R"(payments[0].every: unknown unit "fortnight" (day, week, 2weeks, 4weeks, semimonth, )"
        R"(month, 2months, quarter, 6months, year))");
    row("count of zero", with(R"({"date": "2025-02-15", "amount": 1, "count": 0})"),
        "payments[0].count: expected a whole number from 1 to 100000, found 0");
    row("count with a fraction", with(R"({"date": "2025-02-15", "amount": 1, "count": 2.5})"),
        "payments[0].count: expected a whole number from 1 to 100000, found 2.5");
    row("more than 100000 flows",
        with(R"({"date": "2025-02-15", "amount": 1, "count": 60000, "every": "day"},
                {"date": "2025-02-15", "amount": 1, "count": 40001, "every": "day"})"),
        "payments[1].count: more than 100000 flows in all");
    row("day of a weekly series",
        with(R"({"date": "2025-02-15", "amount": 1, "count": 2, "every": "week", "day": 15})"),
        "payments[0].day: only a dated series by month, 2months, quarter, 6months or year keeps "
        "a day of the month");
    row("day 32",
        with(R"({"date": "2025-02-15", "amount": 1, "count": 2, "every": "month", "day": 32})"),
        "payments[0].day: expected a whole number from 1 to 31, found 32");
    row("first date off the series' day",
        with(R"({"date": "2025-02-15", "amount": 1, "count": 2, "every": "month", "day": 1})"),
        R"(payments[0].date: "2025-02-15" is not on the series' day 1)");
    row("first date not a month end",
        with(R"({"date": "2025-02-27", "amount": 1, "count": 2, "every": "month", "day": "end"})"),
        R"(payments[0].date: "2025-02-27" is not on the series' day "end")");
    row("dated and positional mixed", with(R"({"t": 1, "amount": 1})"),
        "payments[0]: positional, where advances[0] is dated: a document's entries are all "
        "dated or all positional");
    row("positional without a unit-period",
        R"({"advances": [{"t": 0, "amount": 1}], "payments": [{"t": 1, "amount": 2}]})",
        "unit_period: missing: a positional document names its unit-period");
    row("fraction of one",
        R"({"unit_period": "month", "advances": [{"t": 0, "amount": 1}],
            "payments": [{"t": 1, "f": 1, "amount": 2}]})",
        "payments[0].f: expected a fraction from 0 to below 1, found 1");
    row("date and position both", with(R"({"date": "2025-02-15", "t": 1, "amount": 1})"),
        R"(payments[0]: both "date" and "t": an entry is dated or positional)");
    row("context misspelt",
        R"({"advances": [{"date": "2025-01-15", "amount": 1000}],
            "payments": [{"date": "2025-02-15", "amount": 1100}], "context": "rescision"})",
        R"(context: unknown context "rescision" (disclosure, rescission, refinance_rescission, )"
        R"(foreclosure))");
    row("dwelling as text",
        R"({"advances": [{"date": "2025-01-15", "amount": 1000}],
            "payments": [{"date": "2025-02-15", "amount": 1100}], "dwelling": "yes"})",
        R"(dwelling: expected a boolean, found "yes")");
    row("member given twice",
        R"({"advances": [{"date": "2025-01-15", "amount": 1000, "amount": 2}]})",
        R"(not JSON: at byte 53: member "amount" given twice)");
}

void FlowsToolTest::badDocumentsSayWhatIsWrongWhere() {
    QFETCH(QByteArray, document);
    QFETCH(QString, complaint);
    const QString path = write("bad.json", document);
    const Run run = RunTool({"--flows", path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, "tallowind-table: " + path + ": " + complaint + "\n");
    // A batch line says the same in its row and goes on.
    const Run batch = RunTool({"--batch", "-", "--flows"}, document.simplified() + "\n");
    QCOMPARE(batch.exitCode, 1);
    const QJsonObject row = Object(batch.out);
    QCOMPARE(row["row"].toInt(), 1);
    QCOMPARE(row["error"].toString(), complaint);
}

void FlowsToolTest::streamWithoutARateExitsWithOne() {
    // Half of it paid back at the instant it is lent, and nothing more: no rate of interest
    // makes 50 worth 100.
    const Run run = RunTool({"--flows", "-"}, R"({"unit_period": "month",
        "advances": [{"t": 0, "amount": 100}], "payments": [{"t": 0, "amount": 50}]})");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "tallowind-table: No rate makes these payments repay these advances.\n");
}

void FlowsToolTest::unreadableDocumentExitsWithTwo() {
    const Run missing = RunTool({"--flows", dir_.filePath("missing.json")});
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.err.contains("cannot open") && missing.err.contains("missing.json"),
             qPrintable(missing.err));
    // 64 MiB and one byte more: refused before anything is read into the engine.
    const Run huge = RunTool({"--flows", "-"}, QByteArray(64 * 1024 * 1024 + 1, ' '));
    QCOMPARE(huge.exitCode, 2);
    QCOMPARE(huge.err, "tallowind-table: the standard input is longer than 67108864 bytes\n");
    const Run folder = RunTool({"--flows", dir_.path()});
    QCOMPARE(folder.exitCode, 2);
    QVERIFY2(folder.err.contains("cannot read"), qPrintable(folder.err));
}

void FlowsToolTest::batchKeepsTheOrderAndGoesOnAfterBadLines() {
    const QByteArray b9 = QByteArray(kExampleB9).simplified();
    QByteArray tooLong = R"({"id": ")" + QByteArray(70000, 'x') + R"(", "advances": []})";
    const QByteArray input = b9.chopped(1) + R"(, "id": "first"})" + "\n" + // 1
                             "{oops}\r\n" +                                 // 2
                             tooLong + "\n" +                               // 3
                             "   \n" +                                      // 4: blank
                             R"({"id": "fourth", "advances": []})" + "\n" + // 5
                             b9;                                            // 6, no line end
    const Run run = RunTool({"--batch", "-", "--flows", "--disclosed-apr", "12.95"}, input);
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> rows = JsonLines(run.out);
    QCOMPARE(rows.size(), 5);
    QList<int> numbers;
    for (const QJsonObject& row : rows)
        numbers << row["row"].toInt();
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 5, 6}));
    QCOMPARE(rows[0]["id"].toString(), "first");
    QVERIFY(rows[0]["verdicts"]["apr"]["accurate"].toBool()); // the option reaches every row
    QVERIFY(rows[1]["id"].isNull());
    QVERIFY(rows[1]["error"].toString().startsWith("not JSON: at byte 1: "));
    QCOMPARE(rows[2]["error"].toString(), "the line is longer than 65536 bytes");
    QVERIFY(rows[2]["id"].isNull());
    QCOMPARE(rows[3]["id"].toString(), "fourth"); // named even when the rest is wrong
    QCOMPARE(rows[3]["error"].toString(), "advances: empty: a loan needs at least one advance");
    QVERIFY(rows[4]["id"].isNull() && rows[4].contains("id"));
    QCOMPARE(rows[4]["apr"].toDouble(), rows[0]["apr"].toDouble());

    const Run good = RunTool({"--batch", "-", "--flows"}, b9 + "\n" + b9 + "\n");
    QCOMPARE(good.exitCode, 0);
}

// Documents of different sizes on every core: the slow ones do not let the quick ones pass.
void FlowsToolTest::batchOfManyDocumentsKeepsTheirOrder() {
    QByteArray input;
    const int count = 300;
    for (int i = 0; i < count; ++i)
        input += QByteArray(R"({"id": "n)") + QByteArray::number(i) +
                 R"(", "unit_period": "month", "advances": [{"t": 0, "amount": 1000}],)" +
                 R"( "payments": [{"t": 1, "amount": )" + (i % 7 ? "33.61" : "1.01") +
                 R"(, "count": )" + (i % 7 ? "36" : "3000") + R"(, "every": "month"}]})" + "\n";
    const Run run = RunTool({"--batch", "-", "--flows"}, input);
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> rows = JsonLines(run.out);
    QCOMPARE(rows.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(rows[i]["row"].toInt(), i + 1);
        QCOMPARE(rows[i]["id"].toString(), "n" + QString::number(i));
    }
}

void FlowsToolTest::badUsageExitsWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("flows without a file") << QStringList{"--flows"} << "missing value for --flows";
    QTest::newRow("a document and the loan's options")
        << QStringList{"--flows", "-", "--price", "1000"}
        << "--flows cannot be combined with --price";
    QTest::newRow("a document as CSV") << QStringList{"--flows", "-", "--format", "csv"}
                                       << "--flows cannot be combined with --format csv";
    QTest::newRow("a document's schedule") << QStringList{"--flows", "-", "--schedule"}
                                           << "--flows cannot be combined with --schedule";
    QTest::newRow("a file for --flows in a batch")
        << QStringList{"--batch", "-", "--flows", "doc.json"}
        << "--flows takes no file with --batch";
    QTest::newRow("a batch of documents as text")
        << QStringList{"--batch", "-", "--flows", "--format", "text"}
        << "--batch cannot be combined with --format text";
    QTest::newRow("closing without a first payment") << QStringList{"--closing-date", "2025-03-14"}
                                                     << "--closing-date needs --first-payment-date";
    QTest::newRow("a first payment without a closing")
        << QStringList{"--first-payment-date", "2025-03-14"}
        << "--first-payment-date needs --closing-date";
    QTest::newRow("a document and a loan's dates")
        << QStringList{"--flows",   "-", "--closing-date", "2025-03-14", "--first-payment-date",
                       "2025-05-01"}
        << "--flows cannot be combined with --closing-date";
    QTest::newRow("not a date") << QStringList{"--closing-date", "2025-02-30"}
                                << "invalid date for --closing-date: '2025-02-30'";
    QTest::newRow("date beyond 2299") << QStringList{"--first-payment-date=2300-01-01"}
                                      << "invalid date for --first-payment-date: '2300-01-01'";
    QTest::newRow("three decimals")
        << QStringList{"--note-amount", "1.001"} << "invalid amount for --note-amount: '1.001'";
    QTest::newRow("negative total") << QStringList{"--disclosed-total-of-payments", "-5"}
                                    << "invalid amount for --disclosed-total-of-payments: '-5'";
    QTest::newRow("unknown context")
        << QStringList{"--context", "audit"} << "unknown context 'audit'";
    QTest::newRow("a flows option alone")
        << QStringList{"--not-dwelling"} << "--not-dwelling needs --flows FILE";
    QTest::newRow("odd period of a document")
        << QStringList{"--flows", "-", "--ignore-odd-period"}
        << "--ignore-odd-period needs --closing-date and --first-payment-date";
    QTest::newRow("flows out of a document")
        << QStringList{"--flows", "-", "--flows-out", "x.json"}
        << "--flows-out needs --closing-date and --first-payment-date";
    QTest::newRow("a batch of documents printed")
        << QStringList{"--batch", "-", "--flows", "--pdf", "proofs.pdf"}
        << "--batch cannot be combined with --pdf";
    QTest::newRow("a printed document as JSON")
        << QStringList{"--flows", "-", "--pdf", "proof.pdf", "--format", "json"}
        << "--pdf cannot be combined with --format json";
    QTest::newRow("flows out to the output")
        << QStringList{"--flows-out", "-"} << "--flows-out needs a file";
}

void FlowsToolTest::badUsageExitsWithTwo() {
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    const Run run = RunTool(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = run.err.split('\n');
    QVERIFY2(lines.first().startsWith("tallowind-table: " + complaint), qPrintable(run.err));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Usage: tallowind-table")));
}

QTEST_GUILESS_MAIN(FlowsToolTest)

#include "FlowsToolTest.moc"
