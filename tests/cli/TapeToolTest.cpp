// The table tool's tape check (--tape), run as a user runs it: a CSV loan tape in, the same rows
// with the result columns appended out.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QString err;
};

// `output` names a file the standard output goes to instead of being read.
Run RunTool(const QStringList& args, const QByteArray& input = {}, const QString& output = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.insert("LC_ALL", "en_US.UTF-8");
    env.insert("LANG", "en_US.UTF-8");
    p.setProcessEnvironment(env);
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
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

Run RunTape(const QByteArray& tape, const QStringList& more = {}) {
    return RunTool(QStringList{"--tape", "-"} + more, tape);
}

const QByteArray kResultHeader = "apr,amount_financed,finance_charge,total_of_payments,regular,"
                                 "apr_accurate,apr_rule,finance_charge_accurate,"
                                 "finance_charge_rule,total_of_payments_accurate,"
                                 "total_of_payments_rule,error";
constexpr int kResultColumns = 12;

// The output's lines without their line ends.
QList<QByteArray> Lines(const QByteArray& out) {
    QList<QByteArray> lines = out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The fields of one output record, read here by RFC 4180: a field in double quotes holds
// what is between them, "" standing for one quote.
QList<QByteArray> Fields(const QByteArray& record, char delimiter = ',') {
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (int at = 0; at < record.size(); ++at) {
        const char ch = record[at];
        if (quoted && ch == '"' && at + 1 < record.size() && record[at + 1] == '"') {
            fields.last() += '"';
            ++at;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (!quoted && ch == delimiter) {
            fields << QByteArray();
        } else {
            fields.last() += ch;
        }
    }
    return fields;
}

// The result columns at the end of an output record.
QList<QByteArray> Results(const QByteArray& record, char delimiter = ',') {
    const QList<QByteArray> fields = Fields(record, delimiter);
    return fields.mid(fields.size() - kResultColumns);
}

// The text before the results of a record whose results hold no delimiter: the row as read.
QByteArray RowAsRead(const QByteArray& record, char delimiter = ',') {
    int at = record.size();
    for (int k = 0; k < kResultColumns; ++k)
        at = record.lastIndexOf(delimiter, at - 1);
    return record.left(at);
}

// The error column of a record; the other result columns must be empty beside it.
QString ErrorOf(const QByteArray& record) {
    const QList<QByteArray> results = Results(record);
    for (int k = 0; k + 1 < kResultColumns; ++k)
        if (!results[k].isEmpty() && !results.last().isEmpty())
            return "a result beside the error: " + QString::fromUtf8(results[k]);
    return QString::fromUtf8(results.last());
}

} // namespace

class TapeToolTest : public QObject {
    Q_OBJECT

private slots:
    void pipeDelimiterCarriesEveryColumnThrough();
    void badRowGetsItsErrorAndTheTapeGoesOn();
    void badRows_data();
    void badRows();
    void quoteLeftOpenTakesTheRestOfTheTape();
    void missingRequiredColumnIsEachRowsError();
    void headerNamingNoColumnIsRefused();
    void headerRefusals_data();
    void headerRefusals();
    void unwritableOutputFails();
    void fileAndStandardInputAgree();
    void rowsStayInOrderPastOneChunk();
    void rowTooLongIsItsErrorAndTheNextIsRead();
    void disclosedFiguresGetVerdicts();
    void agreesWithTheLoanForm_data();
    void agreesWithTheLoanForm();
    void usageErrors_data();
    void usageErrors();
};

void TapeToolTest::pipeDelimiterCarriesEveryColumnThrough() {
    // A quoted field holding the delimiter, a comma, a doubled quote and a line end; CRLF line
    // ends; columns in an unusual order around ones the check does not know.
    const QByteArray header = "note|rate|loan_id|term|branch|amount|fees";
    const QByteArray rows[] = {
        "\"a|b, \"\"c\"\"\nd\"|6.5|L1|30|North|200000|3000",
        "plain|5.25|L2|15|\"\"|150000|0",
    };
    const Run run =
        RunTape(header + "\r\n" + rows[0] + "\r\n" + rows[1] + "\r\n", {"--delimiter", "|"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QByteArray pipeHeader = kResultHeader;
    pipeHeader.replace(',', '|');
    QVERIFY(run.out.startsWith(header + "|" + pipeHeader + "\n"));
    const QByteArray body = run.out.mid(header.size() + pipeHeader.size() + 2);
    // The quoted field's own line end stays inside it.
    const int second = body.indexOf("\nplain|");
    QVERIFY(second > 0);
    const QByteArray first = body.left(second);
    QCOMPARE(RowAsRead(first, '|'), rows[0]);
    QCOMPARE(Results(first, '|')[1], QByteArray("197000"));
    const QByteArray next = body.mid(second + 1, body.size() - second - 2);
    QCOMPARE(RowAsRead(next, '|'), rows[1]);
    QCOMPARE(Results(next, '|')[1], QByteArray("150000"));
    QCOMPARE(Results(next, '|')[11], QByteArray(""));
}

void TapeToolTest::badRowGetsItsErrorAndTheTapeGoesOn() {
    const Run run = RunTape("loan_id,amount,term,rate\n"
                            "G1,100000,30,6\n"
                            "B1,100000,30,six\n"
                            "G2,100000,15,6\n");
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(Results(lines[1])[1], QByteArray("100000"));
    QCOMPARE(Results(lines[1])[11], QByteArray(""));
    QCOMPARE(ErrorOf(lines[2]), QString("invalid number for rate: 'six'"));
    QVERIFY(lines[2].startsWith("B1,100000,30,six,,,,"));
    QVERIFY(lines[3].startsWith("G2,100000,15,6,"));
    QCOMPARE(Results(lines[3])[11], QByteArray(""));
}

void TapeToolTest::badRows_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("error");
    QTest::newRow("amount empty") << QByteArray(",30,6,0,,") << "missing value for amount";
    QTest::newRow("term not whole")
        << QByteArray("1000,30.5,6,0,,") << "invalid term for term: '30.5' (whole years)";
    QTest::newRow("term out of range")
        << QByteArray("1000,0,6,0,,") << "term: outside 1 to 100 years: 0";
    QTest::newRow("fees eat the loan")
        << QByteArray("1000,1,6,1000,,")
        << "fees: the fees reach or exceed the loan: nothing is financed";
    QTest::newRow("not a date") << QByteArray("1000,1,6,0,2025-02-30,2025-04-01")
                                << "invalid date for closing_date: '2025-02-30' (YYYY-MM-DD "
                                   "from 1900-01-01 to 2299-12-31)";
    QTest::newRow("one date only") << QByteArray("1000,1,6,0,2025-02-01,")
                                   << "first_payment_date: missing, while closing_date is given";
    QTest::newRow("payment before closing")
        << QByteArray("1000,1,6,0,2025-02-01,2025-01-01")
        << "first_payment_date: not after the closing date 2025-02-01";
    QTest::newRow("too few fields")
        << QByteArray("1000,1,6") << "the line has 3 fields where the first line names 6";
    QTest::newRow("text after a quote")
        << QByteArray("\"1000\"x,1,6,0,,") << "text follows the closing quote of a field";
}

void TapeToolTest::badRows() {
    QFETCH(QByteArray, row);
    QFETCH(QString, error);
    // After a good row, and last: a quote left open takes the rest of the tape into its row.
    const Run run = RunTape("amount,term,rate,fees,closing_date,first_payment_date\n"
                            "100000,30,6,0,,\n" +
                            row + "\n");
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(Results(lines[1])[11], QByteArray(""));
    QVERIFY(lines[2].startsWith(row));
    QCOMPARE(ErrorOf(lines[2]), error);
}

void TapeToolTest::quoteLeftOpenTakesTheRestOfTheTape() {
    // Its row runs to the end of the tape, and is written as read: the output's last record
    // is as malformed as the input's.
    const QByteArray tail = "1000,1,6,\"2025\n100000,30,6\n";
    const Run run = RunTape("amount,term,rate,note\n100000,30,6,x\n" + tail);
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(Results(lines[1])[11], QByteArray(""));
    QVERIFY(run.out.endsWith("\n" + tail + QByteArray(kResultColumns, ',') +
                             "a quoted field is not closed\n"));
}

void TapeToolTest::missingRequiredColumnIsEachRowsError() {
    const Run run = RunTape("loan_id,amount,term\nA,1000,1\nB,2000,2\n");
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(ErrorOf(lines[1]), QString("the tape has no column rate"));
    QCOMPARE(ErrorOf(lines[2]), QString("the tape has no column rate"));
}

void TapeToolTest::headerNamingNoColumnIsRefused() {
    const Run run = RunTape("price,down_percent\n100000,20\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err,
             QString("tallowind-table: the first line of the standard input names none of the "
                     "columns loan_id, amount, term, rate, fees, closing_date, first_payment_date, "
                     "disclosed_apr, disclosed_finance_charge, disclosed_total_of_payments\n"));
}

void TapeToolTest::headerRefusals_data() {
    QTest::addColumn<QByteArray>("tape");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "the standard input is empty";
    QTest::newRow("column twice") << QByteArray("amount,term,amount\n")
                                  << "names the column 'amount' twice";
    QTest::newRow("a result column")
        << QByteArray("amount,term,rate,apr\n") << "names the column 'apr', which the results add";
    QTest::newRow("header too long") << QByteArray(70000, 'x') + "\n"
                                     << "is longer than 65536 bytes";
}

void TapeToolTest::headerRefusals() {
    QFETCH(QByteArray, tape);
    QFETCH(QString, message);
    const Run run = RunTape(tape);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TapeToolTest::unwritableOutputFails() {
    QByteArray tape = "amount,term,rate\n";
    for (int k = 0; k < 5000; ++k)
        tape += "100000,30,6\n";
    const Run run = RunTool({"--tape", "-"}, tape, "/dev/full");
    QCOMPARE(run.crashed, false);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             QString("tallowind-table: cannot write the output: No space left on device\n"));
}

void TapeToolTest::fileAndStandardInputAgree() {
    QTemporaryDir dir;
    const QString path = dir.filePath("tape.csv");
    const QByteArray tape = "loan_id,amount,term,rate,fees\nA,250000,30,7,4000\nB,90000,10,4.5,\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tape);
    file.close();
    const Run fromFile = RunTool({"--tape", path});
    const Run fromInput = RunTape(tape);
    QCOMPARE(fromFile.exitCode, 0);
    QCOMPARE(fromInput.exitCode, 0);
    QCOMPARE(fromFile.out, fromInput.out);
    QCOMPARE(Lines(fromFile.out).size(), 3);
}

void TapeToolTest::rowsStayInOrderPastOneChunk() {
    // Loans of very different costs (1 to 40 years, dated or not) so that later chunks may
    // finish first; every tenth row fails.
    QByteArray tape = "loan_id,amount,term,rate,closing_date,first_payment_date\n";
    const int rows = 10000;
    for (int k = 1; k <= rows; ++k) {
        const int years = 1 + (k * 7) % 40;
        const QByteArray dates = k % 3 ? QByteArray(",") : QByteArray("2025-01-10,2025-03-01");
        tape += QByteArray::number(k) + "," + (k % 10 ? "120000" : "-1") + "," +
                QByteArray::number(years) + ",5.5," + dates + "\n";
    }
    const Run run = RunTape(tape);
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), rows + 1);
    for (int k = 1; k <= rows; ++k) {
        QVERIFY2(lines[k].startsWith(QByteArray::number(k) + ","), qPrintable(QString::number(k)));
        QCOMPARE(ErrorOf(lines[k]).isEmpty(), k % 10 != 0);
    }
}

void TapeToolTest::rowTooLongIsItsErrorAndTheNextIsRead() {
    const Run run = RunTape("loan_id,note,amount,term,rate\nA,x,1000,1,5\nB,\"" +
                            QByteArray(70000, 'y') + "\",1000,1,5\nC,z,1000,1,5\n");
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].startsWith("A,x,1000,1,5,"));
    // The row's own fields are not kept: as many empty ones as the header names.
    QVERIFY(lines[2].startsWith(",,,,,,,,,,,,,,,"));
    QCOMPARE(ErrorOf(lines[2]),
             QString("the row on line 3 is longer than 65536 bytes; its fields were not read"));
    QVERIFY(lines[3].startsWith("C,z,1000,1,5,"));
    QCOMPARE(Results(lines[3])[11], QByteArray(""));
}

void TapeToolTest::disclosedFiguresGetVerdicts() {
    // The undated 30-year loan's own figures, from the tape's first run: disclosing them is
    // accurate; an APR a quarter point high and a finance charge $500 low are not.
    const QByteArray head = "amount,term,rate,fees";
    const Run plain = RunTape(head + "\n200000,30,6.5,3000\n");
    QCOMPARE(plain.exitCode, 0);
    const QList<QByteArray> figures = Results(Lines(plain.out)[1]);
    const double apr = figures[0].toDouble();
    const double financeCharge = figures[2].toDouble();
    const QByteArray tape = head + ",disclosed_apr,disclosed_finance_charge," +
                            "disclosed_total_of_payments\n200000,30,6.5,3000," +
                            QByteArray::number(apr, 'f', 3) + "," + figures[2] + "," + figures[3] +
                            "\n200000,30,6.5,3000," + QByteArray::number(apr + 0.25, 'f', 3) + "," +
                            QByteArray::number(financeCharge - 500, 'f', 2) + ",\n";
    const Run run = RunTape(tape);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(Results(lines[1]).mid(4),
             (QList<QByteArray>{"true", "true", "1026.22(a)(2)", "true", "1026.18(d)(1)", "true",
                                "1026.38(o)(1)", ""}));
    QCOMPARE(Results(lines[2]).mid(4), (QList<QByteArray>{"true", "false", "1026.22(a)(2)", "false",
                                                          "1026.18(d)(1)", "", "", ""}));
}

void TapeToolTest::agreesWithTheLoanForm_data() {
    QTest::addColumn<QStringList>("loan"); // amount, term, rate, fees, closing, first payment
    QTest::newRow("odd first period")
        << QStringList{"200000", "30", "6.5", "3000", "2025-03-14", "2025-05-01"};
    QTest::newRow("whole first month")
        << QStringList{"350000.55", "15", "5.875", "0", "2024-06-03", "2024-07-03"};
    QTest::newRow("month-end series")
        << QStringList{"90000", "10", "7.125", "1800", "2025-01-31", "2025-02-28"};
    QTest::newRow("short first period")
        << QStringList{"120000", "20", "4", "2500", "2025-02-20", "2025-03-15"};
}

void TapeToolTest::agreesWithTheLoanForm() {
    QFETCH(QStringList, loan);
    const Run form =
        RunTool({"--price", loan[0], "--term", loan[1], "--rate", loan[2], "--fees", loan[3],
                 "--closing-date", loan[4], "--first-payment-date", loan[5], "--format", "json"});
    QCOMPARE(form.exitCode, 0);
    const QJsonObject expected = QJsonDocument::fromJson(form.out).object();
    const Run run = RunTape("amount,term,rate,fees,closing_date,first_payment_date\n" +
                            loan.join(',').toUtf8() + "\n");
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> results = Results(Lines(run.out)[1]);
    QCOMPARE(results[0].toDouble(), expected["apr"].toDouble());
    QCOMPARE(results[1].toDouble(), expected["amount_financed"].toDouble());
    QCOMPARE(results[2].toDouble(), expected["finance_charge"].toDouble());
    QCOMPARE(results[3].toDouble(), expected["total_of_payments"].toDouble());
    QCOMPARE(results[4], QByteArray(expected["regular"].toBool() ? "true" : "false"));
}

void TapeToolTest::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("another option")
        << QStringList{"--tape", "-", "--rate", "5"} << "--tape cannot be combined with --rate";
    QTest::newRow("delimiter alone")
        << QStringList{"--delimiter", ";"} << "--delimiter needs --tape";
    QTest::newRow("delimiter of two")
        << QStringList{"--tape", "-", "--delimiter", "||"} << "invalid delimiter '||'";
    QTest::newRow("delimiter a quote")
        << QStringList{"--tape", "-", "--delimiter", "\""} << "invalid delimiter '\"'";
}

void TapeToolTest::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = RunTool(args, "amount,term,rate\n1000,1,5\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("tallowind-table: " + message), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TapeToolTest)
#include "TapeToolTest.moc"
