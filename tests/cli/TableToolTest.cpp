#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"
#include "calc/LoanCalculations.h"
#include "tests/support/ProgramOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// `output` names where the standard output goes instead of being read; `unset`, variables of
// the environment the tool does not get; `input`, what the tool reads on its standard input;
// `set`, variables ("NAME=value") the tool gets besides the test's own; `program`, another
// program to run in the tool's place.
Run RunTool(const QStringList& args, const QString& output = {}, const QStringList& unset = {},
            const QByteArray& input = {}, const QStringList& set = {},
            const QString& program = QStringLiteral(TALLOWIND_TABLE_TOOL)) {
    QProcess p;
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        env.remove(name);
    for (const QString& variable : set)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    p.setProcessEnvironment(env);
    p.start(program, args);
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
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

Run RunBatch(const QByteArray& csv, const QStringList& more = {}) {
    return RunTool(QStringList{"--batch", "-"} + more, {}, {}, csv);
}

// The tool run in `locale` (LC_ALL and LANG), reading `input`.
Run RunToolIn(const QString& locale, const QStringList& args, const QByteArray& input = {}) {
    return RunTool(args, {}, {"LANGUAGE"}, input, {"LC_ALL=" + locale, "LANG=" + locale});
}

// A cell of the table as its text reads in US conventions: "$95,000", "($3,000)", " 9.953%".
double CellNumber(QString text) {
    const bool negative = text.contains('(');
    text.remove(QRegularExpression(QStringLiteral("[$,()% ]")));
    return (negative ? -1 : 1) * text.toDouble();
}

// One entry of pdfinfo's answer ("Title", "Author", ...), as it shows it.
QString PdfInfoEntry(const QString& info, const QString& name) {
    return QRegularExpression(QStringLiteral("(?m)^%1:\\s*(.*)$").arg(name))
        .match(info)
        .captured(1);
}

// One JSON object a line; a line that is not one fails the test that reads it.
QList<QJsonObject> JsonLines(const QString& text) {
    QList<QJsonObject> objects;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        objects << (error.error == QJsonParseError::NoError && doc.isObject() ? doc.object()
                                                                              : QJsonObject());
    }
    return objects;
}

using Month = std::array<double, 5>; // month, payment, interest, principal, balance

// The months of a printed schedule, read back from the form it was printed in; the text
// form's amounts are US currency texts, as the tests' locale has them.
QList<Month> ScheduleMonths(const QString& format, const QString& out) {
    QList<Month> months;
    if (format == "json") {
        for (const QJsonValue& row :
             QJsonDocument::fromJson(out.toUtf8()).object().value("schedule").toArray()) {
            const QJsonArray a = row.toArray();
            months << Month{a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble(),
                            a[4].toDouble()};
        }
        return months;
    }
    QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    lines.removeFirst(); // the header or the captions
    if (format == "text")
        lines.removeLast(); // the totals
    for (QString line : lines) {
        const QStringList fields =
            format == "csv" ? line.split(',')
                            : line.remove('$').remove(',').split(' ', Qt::SkipEmptyParts);
        Month month{};
        for (int i = 0; i < 5 && i < fields.size(); ++i)
            month[i] = fields[i].toDouble();
        months << month;
    }
    return months;
}

// Every row of the engine's schedule, to hold the printed one against.
std::unique_ptr<calc::AmortizationSchedule> EngineSchedule(const calc::LoanInputs& in) {
    auto schedule = std::make_unique<calc::AmortizationSchedule>();
    calc::ComputeLoanCalculations(calc::ComputeLoanFigures(in), schedule.get());
    return schedule;
}

using Loan = calc::LoanInputs; // price, down payment percent, years, rate, fees

QStringList LoanArgs(const calc::LoanInputs& in) {
    return {"--price",        QString::number(in.price, 'g', 17),
            "--down-percent", QString::number(in.downPercent, 'g', 17),
            "--term",         QString::number(in.termYears),
            "--rate",         QString::number(in.ratePercent, 'g', 17),
            "--fees",         QString::number(in.fees, 'g', 17)};
}

} // namespace

class TableToolTest : public QObject {
    Q_OBJECT
private slots:
    void defaultTablePrintsEveryCellOfTheEngine();
    void csvAndTextCarryTheSameFigures();
    void machineFormatsAreTheSameInEveryLocale_data();
    void machineFormatsAreTheSameInEveryLocale();
    void textFollowsTheUsersLocale();
    void jsonGridValuesAreTheCellsAsNumbers_data();
    void jsonGridValuesAreTheCellsAsNumbers();
    void pdfCarriesItsWholeTitleAndItsMaker_data();
    void pdfCarriesItsWholeTitleAndItsMaker();
    void versionNamesTheProgramAndItsVersion_data();
    void versionNamesTheProgramAndItsVersion();
    void windowProgramHelpOpensNoWindow_data();
    void windowProgramHelpOpensNoWindow();
    void closedStandardDescriptorReachesNothingOfTheTools_data();
    void closedStandardDescriptorReachesNothingOfTheTools();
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

    void jsonCarriesTheEnginesLoanCalculations_data();
    void jsonCarriesTheEnginesLoanCalculations();
    void disclosedAprIsWithinAnEighthOfAPoint_data();
    void disclosedAprIsWithinAnEighthOfAPoint();
    void disclosedAprOfALoanWithoutAnAprIsNotJudged_data();
    void disclosedAprOfALoanWithoutAnAprIsNotJudged();
    void scheduleHasEveryMonthOfTheEngine_data();
    void scheduleHasEveryMonthOfTheEngine();
    void textScheduleLinesUpAndEndsWithTheTotals();
    void schedulePdfTakesAsManyPagesAsItNeeds();
    void batchKeepsTheFilesOrderAndGoesOnAfterErrors();
    void batchRowIsTheObjectOfFormatJson();
    void batchColumnsNotNamedTakeTheOptions();
    void batchInputThatIsNoBatchExitsWithTwo_data();
    void batchInputThatIsNoBatchExitsWithTwo();
    void batchPassesOverALineTooLong();
    void batchAnswersEachRowBeforeTheInputEnds();

private:
    QTemporaryDir dir_;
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

void TableToolTest::machineFormatsAreTheSameInEveryLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    const QStringList loan{"--price", "195000", "--rate", "6.25", "--fees", "2645"};
    QTest::newRow("CSV in de_DE") << "de_DE.UTF-8" << (loan + QStringList{"--format", "csv"})
                                  << QByteArray();
    QTest::newRow("JSON in de_DE")
        << "de_DE.UTF-8" << (loan + QStringList{"--format", "json"}) << QByteArray();
    QTest::newRow("JSON in fr_FR")
        << "fr_FR.UTF-8" << (loan + QStringList{"--format", "json"}) << QByteArray();
    QTest::newRow("CSV in es_US, in Spanish")
        << "es_US.UTF-8" << (loan + QStringList{"--format", "csv"}) << QByteArray();
    QTest::newRow("batch in de_DE")
        << "de_DE.UTF-8" << QStringList{"--batch", "-", "--fees", "2645"}
        << QByteArray("price,rate\n195000,6.25\n250000,7\n");
}

void TableToolTest::machineFormatsAreTheSameInEveryLocale() {
    QFETCH(QString, locale);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    const Run there = RunToolIn(locale, args, input);
    const Run here = RunToolIn(QStringLiteral("en_US.UTF-8"), args, input);
    QCOMPARE(there.exitCode, 0);
    QCOMPARE(here.exitCode, 0);
    QCOMPARE(there.out, here.out);
    // A script reads dollars in US conventions: the entered loan's row, no euro.
    QVERIFY2(there.out.contains(QStringLiteral("\"$195,000\"")), qPrintable(there.out));
    QVERIFY(!there.out.contains(QStringLiteral("€")));
}

void TableToolTest::textFollowsTheUsersLocale() {
    const Run run = RunToolIn(QStringLiteral("de_DE.UTF-8"), {});
    QCOMPARE(run.exitCode, 0);
    // German amounts: the symbol after a no-break space.
    for (const char* expected :
         {"100.000,00\u00a0€", "786,70\u00a0€", "8,7500%", " 9,953%", "95.000\u00a0€"})
        QVERIFY2(run.out.contains(QString::fromUtf8(expected)), expected);
}

void TableToolTest::jsonGridValuesAreTheCellsAsNumbers_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<double>("firstRowLoan"); // row 1's loan amount
    QTest::addColumn<double>("lastFees");     // the fees of the last column
    QTest::newRow("default loan") << Loan{} << 95000.0 << 5000.0;
    QTest::newRow("down payment, fees and steps of their own")
        << Loan{250000, 20, 15, 6.5, 3200, 2500, 500} << 187500.0 << 5700.0;
    QTest::newRow("negative fees") << Loan{2000, 0, 30, 8.75, -500} << -3000.0 << 4500.0;
}

void TableToolTest::jsonGridValuesAreTheCellsAsNumbers() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(double, firstRowLoan);
    QFETCH(double, lastFees);
    const Run run =
        RunTool(LoanArgs(loan) << "--loan-step" << QString::number(loan.loanStep) << "--fee-step"
                               << QString::number(loan.feeStep) << "--format"
                               << "json");
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray grid = json.value("grid").toArray();
    const QJsonArray values = json.value("grid_values").toArray();
    QCOMPARE(values.size(), calc::kTableRows);
    for (int r = 0; r < calc::kTableRows; ++r) {
        QCOMPARE(values.at(r).toArray().size(), calc::kTableCols);
        for (int c = 0; c < calc::kTableCols; ++c) {
            const QString text = grid.at(r).toArray().at(c).toString();
            const QJsonValue value = values.at(r).toArray().at(c);
            const QString where = QStringLiteral("row %1, column %2: %3").arg(r).arg(c).arg(text);
            if (r == 0 && c <= 1) { // the corner and the rate column's caption
                QVERIFY2(value.isNull(), qPrintable(where));
                continue;
            }
            QVERIFY2(value.isDouble(), qPrintable(where));
            // Amounts are whole dollars; rates show three decimals of the unrounded value.
            const double tolerance = r == 0 || c == 0 ? 0.5 : 0.0005 + 1e-12;
            QVERIFY2(qAbs(value.toDouble() - CellNumber(text)) <= tolerance, qPrintable(where));
        }
    }
    QCOMPARE(values.at(1).toArray().at(0).toDouble(), firstRowLoan);
    QCOMPARE(values.at(0).toArray().at(7).toDouble(), lastFees);
    // The entered loan's own rate is its note rate, within the rate iteration's tolerance.
    QVERIFY(qAbs(values.at(calc::kEnteredLoanRow).toArray().at(1).toDouble() - loan.ratePercent) <
            0.0012);
}

void TableToolTest::pdfCarriesItsWholeTitleAndItsMaker_data() {
    QTest::addColumn<QStringList>("args"); // "<pdf>": the file's path
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // on the first page
    const QString chart = QStringLiteral("Chart of Annual Percentage Rates");
    QTest::newRow("chart to a file")
        << QStringList{"--pdf", "<pdf>"} << "en_US.UTF-8" << chart << chart;
    QTest::newRow("chart to the standard output")
        << QStringList{"--price", "250000", "--pdf", "-"} << "en_US.UTF-8" << chart << chart;
    QTest::newRow("printed schedule to a file")
        << QStringList{"--schedule", "--pdf", "<pdf>"} << "en_US.UTF-8"
        << "Amortization Schedule"
        << "Number of Payments: 360";
    QTest::newRow("printed schedule to the standard output")
        << QStringList{"--schedule", "--term", "1", "--pdf", "-"} << "en_US.UTF-8"
        << "Amortization Schedule"
        << "Number of Payments: 12";
    QTest::newRow("chart in Spanish") << QStringList{"--pdf", "<pdf>"} << "es_US.UTF-8"
                                      << QString::fromUtf8("Tabla de tasas de porcentaje anual")
                                      << QString::fromUtf8("Tabla de tasas de porcentaje anual");
}

void TableToolTest::pdfCarriesItsWholeTitleAndItsMaker() {
    QFETCH(QStringList, args);
    QFETCH(QString, lang);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    args.replaceInStrings(QStringLiteral("<pdf>"), pdf);
    const Run run = RunTool(args, args.contains("-") ? pdf : QString(), {"LANGUAGE", "LC_ALL"}, {},
                            {"LANG=" + lang});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(run.out.isEmpty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));

    const QString info = ProgramOutput("pdfinfo", {pdf});
    QCOMPARE(PdfInfoEntry(info, "Title"), title);
    QCOMPARE(PdfInfoEntry(info, "Author"), QStringLiteral("Corvander Software, LLC"));
    QCOMPARE(PdfInfoEntry(info, "Creator"), QStringLiteral("Tallowind 1.0.01"));
    QVERIFY2(PdfInfoEntry(info, "Pages").toInt() >= 1, qPrintable(info));
    const QString first = ProgramOutput("pdftotext", {"-layout", "-l", "1", pdf, "-"});
    QVERIFY2(first.simplified().contains(text), qPrintable(first));
}

void TableToolTest::versionNamesTheProgramAndItsVersion_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("set");   // environment
    QTest::addColumn<QStringList>("unset"); // environment
    QTest::addColumn<QString>("name");
    const QString tool = QStringLiteral(TALLOWIND_TABLE_TOOL);
    const QString window = QStringLiteral(TALLOWIND_EXE);
    QTest::newRow("table tool") << tool << QStringList{"--version"} << QStringList()
                                << QStringList() << "tallowind-table";
    QTest::newRow("table tool, among other options")
        << tool << QStringList{"--price", "1", "--version", "--format", "csv"} << QStringList()
        << QStringList() << "tallowind-table";
    QTest::newRow("table tool in Spanish")
        << tool << QStringList{"--version"} << QStringList{"LANG=es_US.UTF-8"}
        << QStringList{"LC_ALL", "LANGUAGE"} << "tallowind-table";
    QTest::newRow("window program")
        << window << QStringList{"--version"} << QStringList{"QT_QPA_PLATFORM=offscreen"}
        << QStringList() << "tallowind";
    // Without any display to open a window on, the version is all there is to say.
    QTest::newRow("window program without a display")
        << window << QStringList{"--version"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QStringList{"DISPLAY", "WAYLAND_DISPLAY"} << "tallowind";
}

void TableToolTest::versionNamesTheProgramAndItsVersion() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QStringList, set);
    QFETCH(QStringList, unset);
    QFETCH(QString, name);
    const Run run = RunTool(args, {}, unset, {}, set, program);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, name + QStringLiteral(" (Tallowind) 1.0.01\n"
                                            "Copyright \u00a9 2000 Corvander Software, LLC\n"));
}

void TableToolTest::windowProgramHelpOpensNoWindow_data() {
    QTest::addColumn<QStringList>("set"); // environment
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("option");
    // Without any display a window could not even be tried: only the help is there to say.
    QTest::newRow("English, no display")
        << QStringList{"QT_QPA_PLATFORM=xcb", "LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8"}
        << "Usage: tallowind [Qt options]\n"
        << "--version  ";
    QTest::newRow("Spanish, no display")
        << QStringList{"QT_QPA_PLATFORM=xcb", "LANG=es_US.UTF-8", "LC_ALL=es_US.UTF-8"}
        << "Uso: tallowind [opciones de Qt]\n"
        << "--version  ";
}

void TableToolTest::windowProgramHelpOpensNoWindow() {
    QFETCH(QStringList, set);
    QFETCH(QString, usage);
    QFETCH(QString, option);
    const Run run = RunTool({"--help"}, {}, {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE"}, {}, set,
                            QStringLiteral(TALLOWIND_EXE));
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(usage), qPrintable(run.out));
    QVERIFY2(run.out.contains(option) && run.out.contains("--help  "), qPrintable(run.out));
}

void TableToolTest::closedStandardDescriptorReachesNothingOfTheTools_data() {
    QTest::addColumn<QString>("closing");  // the shell's redirections
    QTest::addColumn<QStringList>("args"); // "<pdf>": a file's path
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    const QString badOutput =
        QStringLiteral("tallowind-table: cannot write the output: Bad file descriptor\n");
    QTest::newRow("closed output, the table as CSV")
        << ">&-" << QStringList{"--format", "csv"} << 1 << badOutput;
    QTest::newRow("closed output, the schedule")
        << ">&-" << QStringList{"--schedule", "--term", "1"} << 1 << badOutput;
    QTest::newRow("closed output, the chart to it")
        << ">&-" << QStringList{"--pdf", "-"} << 1 << badOutput;
    QTest::newRow("closed input, a batch from it")
        << "<&-" << QStringList{"--batch", "-"} << 2
        << "tallowind-table: cannot read the standard input: Bad file descriptor\n";
    QTest::newRow("closed input and output, the chart to a file")
        << "<&- >&-" << QStringList{"--pdf", "<pdf>"} << 0 << QString();
    QTest::newRow("closed input and output, the schedule to a file")
        << "<&- >&-" << QStringList{"--schedule", "--pdf", "<pdf>"} << 0 << QString();
    QTest::newRow("closed error output, the chart to a file")
        << "2>&-" << QStringList{"--pdf", "<pdf>"} << 0 << QString();
    QTest::newRow("all three closed, the chart to a file")
        << "<&- >&- 2>&-" << QStringList{"--pdf", "<pdf>"} << 0 << QString();
}

void TableToolTest::closedStandardDescriptorReachesNothingOfTheTools() {
    QFETCH(QString, closing);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    args.replaceInStrings(QStringLiteral("<pdf>"), pdf);
    // The shell starts the tool with the descriptors closed.
    const Run run = RunTool(
        QStringList{"-c", "exec \"$0\" \"$@\" " + closing, QStringLiteral(TALLOWIND_TABLE_TOOL)} +
            args,
        {}, {}, {}, {}, QStringLiteral("/bin/sh"));
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, exitCode);
    if (!closing.contains("2>&-"))
        QCOMPARE(run.err, err);
    if (!args.contains(pdf))
        return;
    // The file holds one PDF, written once: its header at the start, its end at the end, and
    // nothing of the tool's other output in it.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(bytes.count("%PDF-"), 1);
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(!bytes.contains("tallowind-table:"));
    const QString info = ProgramOutput("pdfinfo", {pdf});
    QVERIFY2(PdfInfoEntry(info, "Pages").toInt() >= 1, qPrintable(info));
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
    QTest::newRow("disclosed APR not a number")
        << QStringList{"--format", "json", "--disclosed-apr", "8.8%"}
        << "invalid number for --disclosed-apr: '8.8%'";
    QTest::newRow("disclosed APR in the text table")
        << QStringList{"--disclosed-apr", "8.8"} << "--disclosed-apr needs --format json";
    QTest::newRow("disclosed APR with the schedule")
        << QStringList{"--schedule", "--format", "json", "--disclosed-apr", "8.8"}
        << "--disclosed-apr cannot be combined with --schedule";
    QTest::newRow("disclosed APR with the chart")
        << QStringList{"--pdf", "chart.pdf", "--disclosed-apr", "8.8"}
        << "--disclosed-apr cannot be combined with --pdf";
    QTest::newRow("batch without a file") << QStringList{"--batch"} << "missing value for --batch";
    QTest::newRow("batch of schedules") << QStringList{"--batch", "-", "--schedule"}
                                        << "--batch cannot be combined with --schedule";
    QTest::newRow("batch as a chart") << QStringList{"--batch", "-", "--pdf", "chart.pdf"}
                                      << "--batch cannot be combined with --pdf";
    QTest::newRow("batch as CSV") << QStringList{"--format", "csv", "--batch", "-"}
                                  << "--batch cannot be combined with --format csv";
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
        QCOMPARE(run.err, QStringLiteral("tallowind-table: Results of this calculation cannot be "
                                         "determined using the values you have entered.\n"));
    }
}

void TableToolTest::helpDocumentsEveryOption() {
    const Run run = RunTool({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* option : {"--price",
                               "--down-percent",
                               "--term",
                               "--rate",
                               "--fees",
                               "--loan-step",
                               "--fee-step",
                               "--format",
                               "--disclosed-apr",
                               "--schedule",
                               "--pdf",
                               "--batch",
                               "--flows",
                               "--closing-date",
                               "--first-payment-date",
                               "--ignore-odd-period",
                               "--flows-out",
                               "--disclosed-finance-charge",
                               "--disclosed-total-of-payments",
                               "--context",
                               "--note-amount",
                               "--not-dwelling",
                               "--help",
                               "--version"})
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
    QTest::addColumn<QByteArray>("input");
    const QString full = QStringLiteral("/dev/full");
    const QString noSpace = QStringLiteral("cannot write the output: No space left on device");
    QTest::newRow("table to a full disk") << QStringList{} << full << noSpace << QByteArray();
    QTest::newRow("JSON to a full disk")
        << QStringList{"--format", "json"} << full << noSpace << QByteArray();
    QTest::newRow("help to a full disk")
        << QStringList{"--help"} << full << noSpace << QByteArray();
    QTest::newRow("version to a full disk")
        << QStringList{"--version"} << full << noSpace << QByteArray();
    QTest::newRow("PDF on the standard output to a full disk")
        << QStringList{"--pdf", "-"} << full << noSpace << QByteArray();
    QTest::newRow("PDF to a full disk")
        << QStringList{"--pdf", full} << QString() << "cannot write /dev/full: " << QByteArray();
    QTest::newRow("schedule to a full disk")
        << QStringList{"--schedule", "--format", "csv"} << full << noSpace << QByteArray();
    QTest::newRow("printed schedule to a full disk")
        << QStringList{"--schedule", "--pdf", full} << QString()
        << "cannot write /dev/full: No space left on device" << QByteArray();
    QTest::newRow("batch to a full disk")
        << QStringList{"--batch", "-"} << full << noSpace << QByteArray("price\n1e5\n2e5\n");
}

void TableToolTest::outputThatCannotBeWrittenExitsWithOne() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, complaint);
    QFETCH(QByteArray, input);
    const Run run = RunTool(args, output, {}, input);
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
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("loanLine"); // the CSV's loan line; empty where it ends in the error
    const QString failed;
    const QString entered = QStringLiteral("loan,100000");
    auto row = [](const char* option, const char* value, int exitCode, const QString& loan) {
        QTest::addRow("%s %s", option, value) << option << value << exitCode << loan;
    };
    // A negative loan has no rate to find: its APRs are zero.
    row("--price", "-250000", 0, "loan,-250000");
    row("--price", "1e300", 0, "loan,1e+300");
    // No loan, no payment: the rows above it cannot be paid off by nothing.
    row("--price", "0", 1, failed);
    // The down payment is 2,500 times the price, taken away: a loan of 2,501 prices.
    row("--down-percent", "-250000", 0, "loan,250100000");
    row("--down-percent", "1e300", 0, "loan,-1e+303");
    row("--down-percent", "0", 0, entered);
    // A monthly rate below -100%: no logarithm of 1 + rate.
    row("--rate", "-250000", 1, failed);
    row("--rate", "1e300", 0, entered);
    row("--rate", "0", 0, entered);
    row("--fees", "-250000", 0, entered);
    // Fees above the loan leave nothing financed: zero, as for a negative loan.
    row("--fees", "1e300", 0, entered);
    row("--fees", "0", 0, entered);
    row("--loan-step", "-250000", 0, entered);
    // Rows of 1e300 paid by the entered loan's payment: no rate makes them.
    row("--loan-step", "1e300", 1, failed);
    row("--loan-step", "0", 0, entered);
    row("--fee-step", "-250000", 0, entered);
    row("--fee-step", "1e300", 0, entered);
    row("--fee-step", "0", 0, entered);
    // A negative term grows the loan instead of paying it off; no term, no payment.
    row("--term", "-32768", 1, failed);
    row("--term", "0", 1, failed);
    row("--term", "-1", 1, failed);
}

void TableToolTest::hostileValuesNeverCrash() {
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(int, exitCode);
    QFETCH(QString, loanLine);
    const Run run = RunTool({option, value, "--format", "csv"});
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0) {
        QCOMPARE(run.err, QString());
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4 + calc::kTableRows);
        QCOMPARE(lines.at(1), loanLine);
    } else {
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("tallowind-table: Results of this calculation cannot be "
                                         "determined using the values you have entered.\n"));
    }
}

void TableToolTest::jsonCarriesTheEnginesLoanCalculations_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<int>("payments");
    QTest::addColumn<double>("finalPayment");
    QTest::newRow("thirty years with fees") << Loan{100000, 0, 30, 8.75, 2500} << 360 << 787.67;
    QTest::newRow("forty years with a down payment")
        << Loan{350000, 20, 40, 6.875, 4321} << 480 << 1723.59;
    QTest::newRow("zero rate") << Loan{100000, 0, 30, 0, 0} << 360 << 276.98;
    QTest::newRow("one year") << Loan{10000, 0, 1, 6.5, 250} << 12 << 863.01;
}

void TableToolTest::jsonCarriesTheEnginesLoanCalculations() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(int, payments);
    QFETCH(double, finalPayment);
    const Run run = RunTool(LoanArgs(loan) << "--format"
                                           << "json");
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject lc = json.value("loan_calculations").toObject();
    const calc::LoanCalculations engine =
        calc::ComputeLoanCalculations(calc::ComputeFilledTable(loan).figures);
    const std::pair<const char*, double> figures[] = {
        {"amount_financed", engine.amountFinanced},
        {"finance_charge", engine.financeCharge},
        {"total_of_payments", engine.totalOfPayments},
        {"total_interest_percentage", engine.totalInterestPercentage},
        {"in_5_years_paid", engine.in5YearsPaid},
        {"in_5_years_principal", engine.in5YearsPrincipal},
        {"payment", engine.payment},
        {"final_payment", engine.finalPayment},
        {"payments", engine.payments}};
    // The figures and apr_exists; no tolerance without a disclosed APR.
    QCOMPARE(lc.size(), int(std::size(figures)) + 1);
    QCOMPARE(lc.value("apr_exists").toBool(false), engine.aprExists);
    for (const auto& [key, value] : figures) {
        QVERIFY2(lc.value(key).isDouble(), key);
        QCOMPARE(lc.value(key).toDouble(), value);
    }
    QCOMPARE(lc.value("payments").toInt(), payments);
    QCOMPARE(lc.value("final_payment").toDouble(), finalPayment);
    QCOMPARE(json.value("grid").toArray().size(), calc::kTableRows); // beside the table
}

void TableToolTest::disclosedAprIsWithinAnEighthOfAPoint_data() {
    // The default loan's APR is 8.749999999999982, not 8.75.
    QTest::addColumn<QString>("disclosed");
    QTest::addColumn<bool>("within");
    QTest::newRow("the APR itself") << "8.75" << true;
    QTest::newRow("exactly an eighth above") << "8.875" << true;
    QTest::newRow("exactly an eighth below") << "8.625" << true;
    QTest::newRow("a billionth beyond an eighth") << "8.875000001" << false;
    QTest::newRow("a thousandth beyond an eighth below") << "8.624" << false;
    QTest::newRow("far off") << "5" << false;
}

void TableToolTest::disclosedAprIsWithinAnEighthOfAPoint() {
    QFETCH(QString, disclosed);
    QFETCH(bool, within);
    const Run run = RunTool({"--format", "json", "--disclosed-apr", disclosed});
    QCOMPARE(run.exitCode, 0);
    const QJsonValue answer = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()
                                  .value("loan_calculations")
                                  .toObject()
                                  .value("apr_within_tolerance");
    QVERIFY(answer.isBool());
    QCOMPARE(answer.toBool(), within);
}

void TableToolTest::disclosedAprOfALoanWithoutAnAprIsNotJudged_data() {
    QTest::addColumn<QString>("fees");
    QTest::addColumn<bool>("aprExists");
    // A $1,000 loan: no rate repays it when the fees take all of it.
    QTest::newRow("fees equal to the loan") << "1000" << false;
    QTest::newRow("fees above the loan") << "1500" << false;
    QTest::newRow("fees a dollar below the loan") << "999" << true;
}

void TableToolTest::disclosedAprOfALoanWithoutAnAprIsNotJudged() {
    QFETCH(QString, fees);
    QFETCH(bool, aprExists);
    const Run run =
        RunTool({"--price", "1000", "--fees", fees, "--format", "json", "--disclosed-apr", "0"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject lc =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("loan_calculations").toObject();
    QCOMPARE(lc.value("apr_exists").toBool(!aprExists), aprExists);
    const QJsonValue answer = lc.value("apr_within_tolerance");
    if (aprExists)
        QVERIFY(answer.isBool()); // judged, whatever the verdict
    else
        QVERIFY2(answer.isNull() && !answer.isUndefined(), qPrintable(run.out));
}

void TableToolTest::scheduleHasEveryMonthOfTheEngine_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("months");
    QTest::addColumn<QList<double>>("lastMonth"); // month, payment, interest, principal, balance
    const Loan thirtyYears{100000, 0, 30, 8.75, 0};
    const QList<double> month360{360, 787.67, 5.70, 781.97, 0};
    QTest::newRow("thirty years as CSV") << thirtyYears << "csv" << 360 << month360;
    QTest::newRow("thirty years as JSON") << thirtyYears << "json" << 360 << month360;
    QTest::newRow("thirty years as text") << thirtyYears << "text" << 360 << month360;
    QTest::newRow("zero rate as JSON")
        << Loan{100000, 0, 30, 0, 0} << "json" << 360 << QList<double>{360, 276.98, 0, 276.98, 0};
    QTest::newRow("one year as text") << Loan{10000, 0, 1, 6.5, 250} << "text" << 12
                                      << QList<double>{12, 863.01, 4.65, 858.36, 0};
    // Its table has no result (the rows below a $10 loan are negative); its schedule has.
    QTest::newRow("tiny loan finishing early as CSV")
        << Loan{10, 0, 30, 8.75, 0} << "csv" << 337 << QList<double>{337, 0.04, 0, 0.04, 0};
    QTest::newRow("no loan as JSON") << Loan{0, 0, 30, 8.75, 0} << "json" << 0 << QList<double>{};
    QTest::newRow("no loan as CSV") << Loan{0, 0, 30, 8.75, 0} << "csv" << 0 << QList<double>{};
    QTest::newRow("longest term as CSV") << Loan{100000, 0, 32767, 8.75, 0} << "csv" << 393204
                                         << QList<double>{393204, 100729.17, 729.17, 100000, 0};
}

void TableToolTest::scheduleHasEveryMonthOfTheEngine() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QString, format);
    QFETCH(int, months);
    QFETCH(QList<double>, lastMonth);
    const Run run = RunTool(LoanArgs(loan) << "--schedule"
                                           << "--format" << format);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    if (format == "csv")
        QVERIFY(run.out.startsWith("month,payment,interest,principal,balance\n"));
    if (format == "json")
        QVERIFY(QJsonDocument::fromJson(run.out.toUtf8()).object().value("schedule").isArray());

    const QList<Month> printed = ScheduleMonths(format, run.out);
    const auto engine = EngineSchedule(loan);
    QCOMPARE(printed.size(), months);
    QCOMPARE(engine->rowCount(), months);
    for (int i = 0; i < months; ++i) {
        const calc::ScheduleRow& e = engine->row(i);
        const Month expected{double(i + 1), e.payment, e.interest, e.principal, e.balance};
        if (printed[i] != expected)
            QFAIL(qPrintable(QStringLiteral("month %1 differs").arg(i + 1)));
    }
    if (months > 0)
        QCOMPARE(QList<double>(printed.last().begin(), printed.last().end()), lastMonth);
}

void TableToolTest::textScheduleLinesUpAndEndsWithTheTotals() {
    const Run run = RunTool({"--schedule", "--price", "250000", "--term", "15", "--rate", "6"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 180 + 1);
    QCOMPARE(lines.first().simplified(),
             QStringLiteral("Month Payment Interest Principal Balance"));
    // Right-aligned: every month's line ends where the captions do, its amounts under theirs.
    static const QRegularExpression amount("\\S+(?=\\s|$)");
    QList<int> captionEnds;
    for (auto it = amount.globalMatch(lines.first()); it.hasNext();)
        captionEnds << it.next().capturedEnd();
    for (int i = 1; i < lines.size() - 1; ++i) {
        QList<int> ends;
        for (auto it = amount.globalMatch(lines[i]); it.hasNext();)
            ends << it.next().capturedEnd();
        if (ends != captionEnds)
            QFAIL(qPrintable("not under the captions: " + lines[i]));
    }
    QVERIFY(lines.at(1).simplified().startsWith("1 $2,109.64 $1,250.00 $859.64 $249,140.36"));
    const calc::LoanCalculations lc =
        calc::ComputeLoanCalculations(calc::ComputeLoanFigures(Loan{250000, 0, 15, 6, 0}));
    const QString totals = QStringLiteral("Total $%1 $%2 $250,000.00")
                               .arg(QLocale(QLocale::English).toString(lc.totalOfPayments, 'f', 2),
                                    QLocale(QLocale::English).toString(lc.totalInterest, 'f', 2));
    QCOMPARE(lines.last().simplified(), totals);
}

void TableToolTest::schedulePdfTakesAsManyPagesAsItNeeds() {
    const QString pdf = dir_.filePath("schedule.pdf");
    const Run run = RunTool({"--schedule", "--pdf", pdf});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY(ProgramOutput("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+8\\n")));
    QStringList pages = ProgramOutput("pdftotext", {"-layout", pdf, "-"}).split('\f');
    pages.removeAll(QString());
    QCOMPARE(pages.size(), 8);
    const QString first = pages.first().simplified();
    for (const char* expected :
         {"Amortization Schedule", "Purchase Price: $100,000.00", "Number of Payments: 360",
          "Month Payment Interest Principal Balance", "1 $786.70 $729.17 $57.53 $99,942.47",
          "Page 1 of 8"})
        QVERIFY2(first.contains(QLatin1String(expected)), expected);
    const QString last = pages.last().simplified();
    for (const char* expected :
         {"Month Payment Interest Principal Balance", "360 $787.67 $5.70 $781.97 $0.00",
          "Total $283,212.97 $183,212.97 $100,000.00", "Page 8 of 8"})
        QVERIFY2(last.contains(QLatin1String(expected)), expected);
}

void TableToolTest::batchKeepsTheFilesOrderAndGoesOnAfterErrors() {
    // Long and short terms alternate so that workers finish out of order; every loan has a
    // price of its own so that an answer cannot pass for another row's.
    QByteArray csv = "price,term,rate\n";
    QMap<int, QString> errors; // row -> the start of its error
    const int rows = 400;
    for (int row = 1; row <= rows; ++row) {
        const int price = 100000 + row * 100;
        if (row % 97 == 0) {
            csv += "\n"; // blank: no output, but the row keeps its number
        } else if (row % 37 == 0) {
            csv += QByteArray::number(price) + ",30,8.75%\n";
            errors[row] = "invalid number for rate: '8.75%'";
        } else if (row % 53 == 0) {
            csv += "10,30,8.75\n";
            errors[row] = "Results of this calculation cannot be determined";
        } else if (row % 61 == 0) {
            csv += QByteArray::number(price) + ",30\n";
            errors[row] = "the line has 2 fields where the first line names 3";
        } else
            csv += QByteArray::number(price) + (row % 2 ? ",40,6.5\n" : ",1,6.5\n");
    }
    const Run run = RunBatch(csv);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString());
    const QList<QJsonObject> out = JsonLines(run.out);
    QCOMPARE(out.size(), rows - rows / 97);
    int expectedRow = 0;
    for (const QJsonObject& object : out) {
        if (++expectedRow % 97 == 0)
            ++expectedRow;
        QCOMPARE(object.value("row").toInt(), expectedRow);
        if (errors.contains(expectedRow)) {
            QCOMPARE(object.size(), 2);
            QVERIFY2(object.value("error").toString().startsWith(errors[expectedRow]),
                     qPrintable(object.value("error").toString()));
        } else {
            QCOMPARE(object.value("loan").toDouble(), 100000.0 + expectedRow * 100);
            QCOMPARE(object.value("loan_calculations").toObject().value("payments").toInt(),
                     expectedRow % 2 ? 480 : 12);
        }
    }
}

void TableToolTest::batchRowIsTheObjectOfFormatJson() {
    const Run single = RunTool({"--price", "275000", "--down-percent", "10", "--term", "20",
                                "--rate", "6.25", "--fees", "3100", "--loan-step", "500",
                                "--fee-step", "250", "--format", "json", "--disclosed-apr", "6.5"});
    QCOMPARE(single.exitCode, 0);
    // Columns in an order of their own, quoted and with blanks around fields.
    const Run batch =
        RunBatch("\xEF\xBB\xBF"
                 "fee_step,disclosed_apr,rate,term,down_percent,price,loan_step,fees\r\n"
                 "250, 6.5 ,\"6.25\",20,10,275000,500,3100\r\n");
    QCOMPARE(batch.exitCode, 0);
    QJsonObject row = JsonLines(batch.out).value(0);
    QCOMPARE(row.take("row").toInt(), 1);
    QCOMPARE(row, QJsonDocument::fromJson(single.out.toUtf8()).object());
    QVERIFY(row.value("loan_calculations").toObject().contains("apr_within_tolerance"));
}

void TableToolTest::batchColumnsNotNamedTakeTheOptions() {
    const Run run =
        RunBatch("price\n150000\n", {"--rate", "6.5", "--term", "15", "--disclosed-apr", "7"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject row = JsonLines(run.out).value(0);
    const calc::FilledTable engine = calc::ComputeFilledTable(Loan{150000, 0, 15, 6.5, 0});
    QCOMPARE(row.value("payment").toDouble(), engine.figures.payment);
    QCOMPARE(row.value("apr").toDouble(), engine.figures.apr);
    QCOMPARE(row.value("loan_calculations").toObject().value("apr_within_tolerance").toBool(),
             false);

    const Run defaults = RunBatch("fees\n0\n");
    QCOMPARE(JsonLines(defaults.out).value(0).value("payment").toDouble(),
             calc::ComputeFilledTable(calc::LoanInputs{}).figures.payment);
}

void TableToolTest::batchInputThatIsNoBatchExitsWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("complaint");
    const QString columns =
        "price, down_percent, term, rate, fees, loan_step, fee_step, disclosed_apr, mi_monthly, "
        "mi_rate, taxes_yearly, insurance_yearly, rate_plan, deposit, seller_credits, "
        "closing_date, first_payment_date, fee_origination, fee_points, fee_prepaid_interest, "
        "fee_insurance_premiums, fee_buydown_funds, fee_flood_check, fee_tax_servicing, "
        "fee_other";
    QTest::newRow("missing file") << QStringList{"--batch", dir_.filePath("none.csv")}
                                  << QByteArray()
                                  << "cannot open " + dir_.filePath("none.csv") +
                                         ": No such file or directory";
    QTest::newRow("a folder") << QStringList{"--batch", dir_.path()} << QByteArray()
                              << "cannot read " + dir_.path() + ": Is a directory";
    QTest::newRow("nothing on the standard input")
        << QStringList{"--batch", "-"} << QByteArray()
        << "the standard input is empty; its first line must name the columns (" + columns + ")";
    QTest::newRow("blank first line") << QStringList{"--batch", "-"} << QByteArray("\nprice\n1\n")
                                      << "the first line of the standard input is blank";
    QTest::newRow("unknown column")
        << QStringList{"--batch", "-"} << QByteArray("price,interest\n1,2\n")
        << "the first line of the standard input names the column 'interest'; the columns are " +
               columns;
    QTest::newRow("column named twice")
        << QStringList{"--batch", "-"} << QByteArray("rate,term,rate\n")
        << "the first line of the standard input names the "
           "column 'rate' twice";
    QTest::newRow("column without a name")
        << QStringList{"--batch", "-"} << QByteArray("price,,rate\n")
        << "the first line of the standard input leaves column 2 unnamed";
    QTest::newRow("option and column for one value")
        << QStringList{"--batch", "-", "--fees", "100"} << QByteArray("price,fees\n")
        << "--fees cannot be combined with the 'fees' column of the standard input";
    QTest::newRow("first line too long")
        << QStringList{"--batch", "-"} << QByteArray(100000, 'p')
        << "the first line of the standard input is longer than 4096 bytes";
    QTest::newRow("endless input without a line end")
        << QStringList{"--batch", "/dev/zero"} << QByteArray()
        << "the first line of /dev/zero is longer than 4096 bytes";
    QTest::newRow("binary data")
        << QStringList{"--batch", "-"} << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
        << "the first line of the standard input names the column '\\x89PNG'";
    QTest::newRow("JSON, not CSV")
        << QStringList{"--batch", "-"} << QByteArray("{\"price\": 100000, \"rate\": 6.5}\n")
        << "the first line of the standard input is not a line of comma-separated names";
}

void TableToolTest::batchInputThatIsNoBatchExitsWithTwo() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, complaint);
    const Run run = RunTool(args, {}, {}, input);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("tallowind-table: " + complaint), qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 1); // one message, no usage: the options were right
}

void TableToolTest::batchPassesOverALineTooLong() {
    const QByteArray huge(8 * 1024 * 1024, '1'); // no line end for megabytes
    const Run run = RunBatch("price\n200000\n" + huge + "\n300000\n" + huge);
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> out = JsonLines(run.out);
    QCOMPARE(out.size(), 4);
    QCOMPARE(out[0].value("loan").toDouble(), 200000.0);
    QCOMPARE(out[1].value("error").toString(),
             QStringLiteral("the line is longer than 4096 bytes"));
    QCOMPARE(out[2].value("loan").toDouble(), 300000.0);
    QCOMPARE(out[3].value("row").toInt(), 4);
    QCOMPARE(out[3].value("error").toString(),
             QStringLiteral("the line is longer than 4096 bytes"));
}

void TableToolTest::batchAnswersEachRowBeforeTheInputEnds() {
    QProcess p;
    p.start(QStringLiteral(TALLOWIND_TABLE_TOOL), {"--batch", "-"});
    p.write("price\n120000\n");
    QVERIFY(p.waitForReadyRead(60000));
    while (!p.canReadLine() && p.waitForReadyRead(60000)) {
    }
    QCOMPARE(JsonLines(QString::fromUtf8(p.readLine())).value(0).value("loan").toDouble(),
             120000.0);
    QCOMPARE(p.state(), QProcess::Running); // still reading
    p.write("130000\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(JsonLines(QString::fromUtf8(p.readAll())).value(0).value("row").toInt(), 2);
}

QTEST_GUILESS_MAIN(TableToolTest)
#include "TableToolTest.moc"
