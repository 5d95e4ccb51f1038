#include "app/LoanSession.h"
#include "app/RunScheduler.h"
#include "calc/AprTable.h"
#include "calc/MathError.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

Q_DECLARE_METATYPE(calc::LoanInputs)

namespace {

calc::LoanInputs Loan(double price, double downPercent, int term, double rate, double fees,
                      double loanStep, double feeStep) {
    calc::LoanInputs in;
    in.price = price;
    in.downPercent = downPercent;
    in.termYears = term;
    in.ratePercent = rate;
    in.fees = fees;
    in.loanStep = loanStep;
    in.feeStep = feeStep;
    return in;
}

// What a window showing the run would be handed, cell by cell.
struct RecordingView : calc::AprTableSink {
    std::optional<calc::LoanFigures> figures;
    int starts = 0;
    calc::TableTexts cells;
    void figuresKnown(const calc::LoanFigures& f) override { figures = f; }
    void tableStarts() override { ++starts; }
    void cellKnown(int col, int row, const std::string& text, std::optional<double>) override {
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    }
};

void CompareFigures(const calc::LoanFigures& actual, const calc::LoanFigures& expected) {
    QCOMPARE(actual.downPayment, expected.downPayment);
    QCOMPARE(actual.loan, expected.loan);
    QCOMPARE(actual.payment, expected.payment);
    QCOMPARE(actual.apr, expected.apr);
    QCOMPARE(actual.fees, expected.fees);
    QCOMPARE(actual.months, expected.months);
}

} // namespace

class LoanSessionTest : public QObject {
    Q_OBJECT
private slots:
    void runCarriesTheFiguresAndTheTable_data();
    void runCarriesTheFiguresAndTheTable();
    void runWithoutTheTableCarriesTheFiguresAlone();
    void mathErrorLeavesTheLastRun();
    void resetForgetsTheRun();
    void settingsRoundTripThroughTheFile_data();
    void settingsRoundTripThroughTheFile();
    void failedWriteIsSignalledNamingTheFile_data();
    void failedWriteIsSignalledNamingTheFile();
};

void LoanSessionTest::runCarriesTheFiguresAndTheTable_data() {
    QTest::addColumn<calc::LoanInputs>("inputs");
    QTest::newRow("defaults") << calc::LoanInputs{};
    QTest::newRow("down payment, fees, other steps") << Loan(250000, 20, 15, 6.5, 2645, 2500, 250);
    QTest::newRow("one year, no interest") << Loan(50000, 0, 1, 0, 500, 100, 7500);
}

void LoanSessionTest::runCarriesTheFiguresAndTheTable() {
    QFETCH(calc::LoanInputs, inputs);
    QTemporaryDir dir;
    const calc::NumberConventions nc;
    app::LoanSession session(dir.path() + QLatin1Char('/'), nc);
    std::vector<app::LoanRun> completed;
    connect(&session, &app::LoanSession::runCompleted, this,
            [&](const app::LoanRun& run) { completed.push_back(run); });
    RecordingView view;
    session.setRunner([&](QObject*) { session.compute(true, view); });

    session.setInputs(inputs);
    session.request(nullptr);

    const calc::FilledTable expected = calc::ComputeFilledTable(inputs, nc);
    QCOMPARE(completed.size(), std::size_t(1));
    const app::LoanRun& run = completed.front();
    QVERIFY(run.inputs == inputs);
    CompareFigures(run.figures, expected.figures);
    QVERIFY(run.table.has_value());
    CompareFigures(run.table->figures, expected.figures);
    QVERIFY(run.table->cells == expected.cells);
    QVERIFY(run.table->values == expected.values);
    // The view saw what the session kept.
    QCOMPARE(view.starts, 1);
    QVERIFY(view.figures.has_value());
    CompareFigures(*view.figures, expected.figures);
    QVERIFY(view.cells == expected.cells);
    QVERIFY(session.lastRun().has_value());
    QVERIFY(session.lastRun()->table->cells == expected.cells);
}

void LoanSessionTest::runWithoutTheTableCarriesTheFiguresAlone() {
    QTemporaryDir dir;
    app::LoanSession session(dir.path() + QLatin1Char('/'), {});
    const calc::LoanInputs inputs = Loan(180000, 10, 30, 7.25, 1200, 1000, 1000);
    std::vector<app::LoanRun> completed;
    connect(&session, &app::LoanSession::runCompleted, this,
            [&](const app::LoanRun& run) { completed.push_back(run); });
    RecordingView view;
    session.setRunner([&](QObject*) { session.compute(false, view); });

    session.setInputs(inputs);
    session.request(nullptr);

    QCOMPARE(completed.size(), std::size_t(1));
    CompareFigures(completed.front().figures, calc::ComputeFilledTable(inputs).figures);
    QVERIFY(!completed.front().table.has_value());
    QCOMPARE(view.starts, 0);
    QVERIFY(session.lastRun().has_value());
    QVERIFY(!session.lastRun()->table.has_value());
}

void LoanSessionTest::mathErrorLeavesTheLastRun() {
    QTemporaryDir dir;
    app::LoanSession session(dir.path() + QLatin1Char('/'), {});
    int completed = 0;
    connect(&session, &app::LoanSession::runCompleted, this, [&] { ++completed; });
    const calc::LoanInputs good = Loan(100000, 0, 30, 8.75, 0, 1000, 1000);
    session.setInputs(good);
    session.request(nullptr);
    QCOMPARE(completed, 1);

    // A price of nothing ends in a math error within the table.
    session.setInputs(Loan(0, 0, 30, 8.75, 0, 1000, 1000));
    QVERIFY_THROWS_EXCEPTION(calc::EMathError, session.request(nullptr));
    QCOMPARE(completed, 1);
    QVERIFY(session.lastRun().has_value());
    QVERIFY(session.lastRun()->inputs == good);
}

void LoanSessionTest::resetForgetsTheRun() {
    QTemporaryDir dir;
    app::LoanSession session(dir.path() + QLatin1Char('/'), {});
    int resets = 0;
    connect(&session, &app::LoanSession::runReset, this, [&] { ++resets; });
    calc::FeeItems fees;
    fees.points = 1600;
    fees.floodCheckFee = 45;
    session.setFees(fees, fees.total());
    session.request(nullptr);
    QVERIFY(session.lastRun().has_value());

    session.reset();

    QCOMPARE(resets, 1);
    QVERIFY(!session.lastRun().has_value());
    QVERIFY(session.fees() == calc::FeeItems{});
    QCOMPARE(session.feesTotal(), 0.0);
    QVERIFY(!session.running());
}

void LoanSessionTest::settingsRoundTripThroughTheFile_data() {
    QTest::addColumn<calc::LoanInputs>("inputs");
    QTest::addColumn<QString>("autoCalc");
    QTest::newRow("on") << Loan(123456.5, 12.5, 15, 6.125, 0, 1000, 1000) << "ON";
    QTest::newRow("off") << Loan(99999.99, 0, 40, 0.5, 0, 1000, 1000) << "OFF";
}

void LoanSessionTest::settingsRoundTripThroughTheFile() {
    QFETCH(calc::LoanInputs, inputs);
    QFETCH(QString, autoCalc);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    {
        app::LoanSession session(folder, {});
        session.setInputs(inputs);
        session.saveSettings(autoCalc);
    }
    QFile file(folder + QStringLiteral("TLWDIni.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("[LastValues]"));
    QVERIFY(text.contains("AutoCalc=" + autoCalc.toLatin1()));

    app::LoanSession again(folder, {});
    QStringList rejected;
    const app::LastValues stored = again.loadSettings(&rejected);
    QVERIFY(rejected.isEmpty());
    QCOMPARE(stored.autoCalc, autoCalc);
    QCOMPARE(again.inputs().price, inputs.price);
    QCOMPARE(again.inputs().downPercent, inputs.downPercent);
    QCOMPARE(again.inputs().termYears, inputs.termYears);
    QCOMPARE(again.inputs().ratePercent, inputs.ratePercent);
}

void LoanSessionTest::failedWriteIsSignalledNamingTheFile_data() {
    QTest::addColumn<bool>("autoCalcAlone");
    QTest::newRow("inputs and AutoCalc") << false;
    QTest::newRow("AutoCalc alone") << true;
}

void LoanSessionTest::failedWriteIsSignalledNamingTheFile() {
    QFETCH(bool, autoCalcAlone);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    app::LoanSession session(folder, {});
    QVERIFY(QDir(folder).mkdir(QStringLiteral("TLWDIni.ini"))); // the file's place is taken
    QSignalSpy failures(&session, &app::LoanSession::settingsWriteFailed);
    if (autoCalcAlone)
        session.writeAutoCalc(QStringLiteral("ON"));
    else
        session.saveSettings(QStringLiteral("ON"));
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.first().first().toString(),
             QStringLiteral("Unable to write to ") + folder + QStringLiteral("TLWDIni.ini"));
}

QTEST_GUILESS_MAIN(LoanSessionTest)

#include "LoanSessionTest.moc"
