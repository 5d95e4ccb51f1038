#include "calc/AprTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// `output` names where the standard output goes instead of being read; `unset`, variables of
// the environment the tool does not get.
Run RunTool(const QStringList& args, const QString& output = {}, const QStringList& unset = {}) {
    QProcess p;
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALLOWIND_TABLE_TOOL), args);
    Run run;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.crashed = p.exitStatus() != QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

} // namespace

class TableToolTest : public QObject {
    Q_OBJECT
private slots:
    void defaultTablePrintsEveryCellOfTheEngine();
    void csvAndTextCarryTheSameFigures();
    void badUsageExitsWithTwo_data();
    void badUsageExitsWithTwo();
    void mathErrorPrintsTheMessageAndNoTable();
    void helpDocumentsEveryOption();
    void pdfHoldsTheOnePageChart();
    void outputThatCannotBeWrittenExitsWithOne_data();
    void outputThatCannotBeWrittenExitsWithOne();
    void pdfSaysOnlyTheToolsOwnWords();
    void hostileValuesNeverCrash_data();
    void hostileValuesNeverCrash();
};

void TableToolTest::defaultTablePrintsEveryCellOfTheEngine() {
    const Run run = RunTool({"--price", "100000", "--down-percent", "0", "--term", "30", "--rate",
                             "8.75", "--fees", "0", "--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(json.value("down_payment").toDouble(), 0.0);
    QCOMPARE(json.value("loan").toDouble(), 100000.0);
    QVERIFY(qAbs(json.value("payment").toDouble() - 786.70) < 0.005);
    QVERIFY(qAbs(json.value("apr").toDouble() - 8.75) < 1e-9);

    const calc::FilledTable engine = calc::ComputeFilledTable(calc::LoanInputs{});
    const QJsonArray grid = json.value("grid").toArray();
    QCOMPARE(grid.size(), calc::kTableRows);
    for (int r = 0; r < calc::kTableRows; ++r) {
        const QJsonArray row = grid.at(r).toArray();
        QCOMPARE(row.size(), calc::kTableCols);
        for (int c = 0; c < calc::kTableCols; ++c)
            QCOMPARE(row.at(c).toString(), QString::fromStdString(engine.cells[r][c]));
    }
    QCOMPARE(grid.at(0).toArray().at(1).toString(), QStringLiteral("  IR %  "));
    QCOMPARE(grid.at(1).toArray().at(0).toString(), QStringLiteral("$95,000"));
    QCOMPARE(grid.at(1).toArray().at(7).toString(), QStringLiteral(" 9.953%"));
    QCOMPARE(grid.at(11).toArray().at(2).toString(), QStringLiteral(" 8.221%"));
}

void TableToolTest::csvAndTextCarryTheSameFigures() {
    const Run csv = RunTool({"--format", "csv", "--fees", "2645"});
    QCOMPARE(csv.exitCode, 0);
    const QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4 + calc::kTableRows);
    QCOMPARE(lines.at(0), QStringLiteral("down_payment,0"));
    QCOMPARE(lines.at(1), QStringLiteral("loan,100000"));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("\"Loan / Fees\",\"  IR %  \",\"$2,645\"")));

    const Run text = RunTool({"--fees", "2645"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out.contains(QStringLiteral("Loan amount:     $100,000.00")));
    QVERIFY(text.out.contains(QStringLiteral("Monthly payment: $786.70")));
    QVERIFY(text.out.contains(QStringLiteral("$2,645")));
}

void TableToolTest::badUsageExitsWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown option") << QStringList{"--colour"} << "unknown option '--colour'";
    QTest::newRow("not a number") << QStringList{"--price", "12x"}
                                  << "invalid number for --price: '12x'";
    QTest::newRow("thousands separator")
        << QStringList{"--price=100,000"} << "invalid number for --price: '100,000'";
    QTest::newRow("not a number, literally")
        << QStringList{"--rate", "nan"} << "invalid number for --rate: 'nan'";
    QTest::newRow("missing value") << QStringList{"--term"} << "missing value for --term";
    QTest::newRow("fractional term") << QStringList{"--term", "2.5"} << "invalid term for --term";
    QTest::newRow("term out of range")
        << QStringList{"--term", "40000"} << "invalid term for --term";
    QTest::newRow("unknown format") << QStringList{"--format", "xml"} << "unknown format 'xml'";
}

void TableToolTest::badUsageExitsWithTwo() {
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    const Run run = RunTool(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = run.err.split('\n');
    QVERIFY2(lines.first().startsWith("tallowind-table: " + complaint), qPrintable(run.err));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Usage: tallowind-table")));
}

void TableToolTest::mathErrorPrintsTheMessageAndNoTable() {
    for (const QStringList& args : {QStringList{"--term", "0"}, QStringList{"--price", "0"}}) {
        const Run run = RunTool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringLiteral("Results of this calculation cannot be determined using "
                                         "the values you have entered.\n"));
    }
}

void TableToolTest::helpDocumentsEveryOption() {
    const Run run = RunTool({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* option : {"--price", "--down-percent", "--term", "--rate", "--fees",
                               "--loan-step", "--fee-step", "--format", "--help"})
        QVERIFY2(run.out.contains(QLatin1String(option) + ' '), option);
}

void TableToolTest::pdfHoldsTheOnePageChart() {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/chart.pdf";
    const Run run = RunTool({"--price", "250000", "--term", "1", "--pdf", pdf});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished());
    QVERIFY(info.readAllStandardOutput().contains("Pages:           1\n"));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished());
    const QString chart = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Chart of Annual Percentage Rates", "$250,000.00", "1 Years",
                                 "8.75%", "$245,000", "$255,000", "IR %"})
        QVERIFY2(chart.contains(QLatin1String(expected)), expected);

    const Run bad = RunTool({"--pdf", dir.path() + "/missing/chart.pdf"});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY(bad.err.contains("cannot write"));
}

void TableToolTest::outputThatCannotBeWrittenExitsWithOne_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("complaint");
    const QString full = QStringLiteral("/dev/full");
    QTest::newRow("table to a full disk") << QStringList{} << full << "cannot write the output";
    QTest::newRow("JSON to a full disk")
        << QStringList{"--format", "json"} << full << "cannot write the output";
    QTest::newRow("help to a full disk")
        << QStringList{"--help"} << full << "cannot write the output";
    QTest::newRow("PDF to a full disk")
        << QStringList{"--pdf", full} << QString() << "cannot write /dev/full: ";
}

void TableToolTest::outputThatCannotBeWrittenExitsWithOne() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, complaint);
    const Run run = RunTool(args, output);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("tallowind-table: " + complaint), qPrintable(run.err));
}

void TableToolTest::pdfSaysOnlyTheToolsOwnWords() {
    QTemporaryDir dir;
    // Without XDG_RUNTIME_DIR, Qt has a note of its own to make.
    const Run good = RunTool({"--pdf", dir.path() + "/chart.pdf"}, {}, {"XDG_RUNTIME_DIR"});
    QCOMPARE(good.exitCode, 0);
    QCOMPARE(good.err, QString());
    // A painter that cannot begin has one too; the tool's own message is all there is.
    const QString missing = dir.path() + "/missing/chart.pdf";
    const Run bad = RunTool({"--pdf", missing}, {}, {"XDG_RUNTIME_DIR"});
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.err, "tallowind-table: cannot write " + missing + ": No such file or directory\n");
}

void TableToolTest::hostileValuesNeverCrash_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    for (const char* option :
         {"--price", "--down-percent", "--rate", "--fees", "--loan-step", "--fee-step"})
        for (const char* value : {"-250000", "1e300", "0"})
            QTest::addRow("%s %s", option, value) << option << value;
    for (const char* value : {"-32768", "0", "-1"})
        QTest::addRow("--term %s", value) << "--term" << value;
}

void TableToolTest::hostileValuesNeverCrash() {
    QFETCH(QString, option);
    QFETCH(QString, value);
    const Run run = RunTool({option, value, "--format", "csv"});
    QVERIFY(!run.crashed);
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.err));
    QCOMPARE(run.exitCode == 0, !run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TableToolTest)
#include "TableToolTest.moc"
