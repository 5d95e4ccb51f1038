#include "app/AprVerificationWindow.h"
#include "app/FlowEntryTable.h"
#include "app/LoanCalculationsWindow.h"
#include "app/TfrmMain.h"
#include "calc/FlowsDocument.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "tests/support/OneTranslation.h"
#include "tests/support/ProgramOutput.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

namespace {

// The APR of one advance repaid by `n` equal payments, a unit-period apart from one unit after
// it, by bisection of the general equation written out: advance = sum payment / (1 + i)^k.
double LevelPaymentApr(double advance, double payment, int n, int perYear) {
    double low = 0, high = 1;
    for (int step = 0; step < 200; ++step) {
        const double i = (low + high) / 2;
        double value = 0;
        for (int k = 1; k <= n; ++k)
            value += payment / std::pow(1 + i, k);
        (value > advance ? low : high) = i;
    }
    return 100 * perYear * (low + high) / 2;
}

QString Apr3(double apr) {
    return QString::number(apr, 'f', 3) + QLatin1Char('%');
}

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class AprVerificationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedWorkedExampleShowsTheAprAndVerdicts_data();
    void typedWorkedExampleShowsTheAprAndVerdicts();
    void malformedDocumentOpensNothingAndNamesEntryAndField_data();
    void malformedDocumentOpensNothingAndNamesEntryAndField();
    void savedDocumentReopensAsTheSameCase();
    void fastTypingNeverLeavesAStaleResult();
    void longStreamIsComputedWhileTheWindowAnswers();
    void exportedPdfHoldsTheResultAndVerdicts();
    void failedPdfExportKeepsTheFileAndSaysWhy_data();
    void failedPdfExportKeepsTheFileAndSaysWhy();
    void documentLongerThanTheLimitIsRefused_data();
    void documentLongerThanTheLimitIsRefused();
    void mainWindowLoanGivesTheToolsFlows_data();
    void mainWindowLoanGivesTheToolsFlows();
    void exportedFlowsAreTheTableAsCsv();
    void failedFlowsExportSaysWhyAndKeepsTheFolder();
    void folderUsedIsWhereTheNextStartsDialogsOpen();
    void storedFolderIsWhereTheDialogsStart_data();
    void storedFolderIsWhereTheDialogsStart();
    void flowsReadWholeWithoutScrollingSideways_data();
    void flowsReadWholeWithoutScrollingSideways();
    void fontIsTheOtherLoanWindows();
    void f4OpensTheCalendarOfADate();
    void insertAndDeleteEditTheRows();
    void typingOverACellKeepsEveryKey_data();
    void typingOverACellKeepsEveryKey();
    void everyControlHasAnAccessibleName();
    void screenReaderReadsWhatTheWindowShows();
    void tabFollowsTheFieldsAsTheyStand();
    void statusSaysWhatIsMissingOrWrong();
    void followsTheCurrentLanguage();

private:
    template <typename T> T* child(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QString shown(const char* name) const { return child<QLineEdit>(name)->text(); }
    QString verdict(const char* name) const {
        QLabel* label = child<QLabel>(name);
        return label->isVisible() ? label->text() : QString();
    }
    app::FlowEntryTable* table(const char* name) const { return child<app::FlowEntryTable>(name); }
    // Types `text` into a cell as a person does: to the cell with the arrows, F2, the text,
    // Enter.
    void typeCell(app::FlowEntryTable* table, int row, int column, const QString& text);
    void typeWorkedExample();
    void waitForResult() {
        QTRY_VERIFY(child<QLabel>("status")->text() != QStringLiteral("Computing..."));
    }

    std::unique_ptr<app::AprVerificationWindow> window;
    QStringList messages;
};

void AprVerificationWindowTest::initTestCase() {
    // Dates are typed in the user's locale: US month/day/year here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::SetMessageShower([this](const platform::MessageRequest& r) {
        messages << r.title + QLatin1Char('|') + r.text;
    });
}

void AprVerificationWindowTest::init() {
    messages.clear();
    window = std::make_unique<app::AprVerificationWindow>(calc::NumberConventions{});
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void AprVerificationWindowTest::cleanup() {
    window.reset();
    app::AprVerificationWindow::setOpenAsker({});
    platform::SetSaveAsker({});
}

void AprVerificationWindowTest::typeCell(app::FlowEntryTable* t, int row, int column,
                                         const QString& text) {
    t->setFocus();
    t->setCurrentCell(row, column);
    QTest::keyClick(t, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != t);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's value as its next event, and the focus returns.
    QTRY_COMPARE(QApplication::focusWidget(), t);
    qDebug() << text << t->item(row, column)->data(Qt::EditRole);
}

void AprVerificationWindowTest::typeWorkedExample() {
    // App. J (b)(9): 1,000 advanced, repaid by 36 monthly payments of 33.61 from a month later.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    app::FlowEntryTable* advances = table("advances");
    QCOMPARE(QApplication::focusWidget(), advances);
    QTest::keyClick(advances, Qt::Key_Insert);
    typeCell(advances, 0, app::FlowEntryTable::Date, QStringLiteral("1/15/2025"));
    typeCell(advances, 0, app::FlowEntryTable::Amount, QStringLiteral("1000"));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    app::FlowEntryTable* payments = table("payments");
    QCOMPARE(QApplication::focusWidget(), payments);
    QTest::keyClick(payments, Qt::Key_Insert);
    typeCell(payments, 0, app::FlowEntryTable::Date, QStringLiteral("2/15/2025"));
    typeCell(payments, 0, app::FlowEntryTable::Amount, QStringLiteral("33.61"));
    typeCell(payments, 0, app::FlowEntryTable::Count, QStringLiteral("36"));
    const std::vector<calc::FlowEntry> typed = payments->entries();
    QCOMPARE(typed.size(), std::size_t(1));
    QVERIFY(typed[0].date == (calc::CivilDate{2025, 2, 15}));
    QCOMPARE(typed[0].amount, 33.61);
    QCOMPARE(typed[0].count, 36LL);
    QVERIFY(typed[0].every == calc::PeriodUnit::Month);
}

void AprVerificationWindowTest::typedWorkedExampleShowsTheAprAndVerdicts_data() {
    QTest::addColumn<QString>("checkKey"); // the Alt letter of the disclosed figure
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdictName");
    QTest::addColumn<QString>("expected");
    // Actual: APR 12.826% (regular, 1/8 point), finance charge 209.96, total 1,209.96.
    QTest::newRow("APR to two decimals is accurate")
        << "r"
        << "12.83"
        << "aprVerdict"
        << QString::fromUtf8("Accurate — APR 12.830 % is accurate: within 1/8 point of the actual "
                             "12.826 % (1026.22(a)(2))");
    QTest::newRow("APR just within an eighth above")
        << "r"
        << "12.95"
        << "aprVerdict"
        << QString::fromUtf8("Accurate — APR 12.950 % is accurate: within 1/8 point of the actual "
                             "12.826 % (1026.22(a)(2))");
    QTest::newRow("APR just past an eighth below")
        << "r"
        << "12.7"
        << "aprVerdict"
        << QString::fromUtf8("Not accurate — APR 12.700 % is not accurate: 0.126 point from the "
                             "actual 12.826 %, more than 1/8 point (1026.22(a)(2))");
    QTest::newRow("finance charge exact")
        << "h"
        << "209.96"
        << "financeChargeVerdict"
        << QString::fromUtf8("Accurate — Finance charge $209.96 is accurate: equal to the actual "
                             "$209.96, tolerance $100.00 (1026.18(d)(1))");
    QTest::newRow("finance charge understated by a cent past $100")
        << "h"
        << "109.95"
        << "financeChargeVerdict"
        << QString::fromUtf8("Not accurate — Finance charge $109.95 is not accurate: $100.01 "
                             "below the actual $209.96, tolerance $100.00 (1026.18(d)(1))");
    QTest::newRow("total of payments overstated")
        << "t"
        << "1300"
        << "totalOfPaymentsVerdict"
        << QString::fromUtf8("Accurate — Total of payments $1,300.00 is accurate: $90.04 above "
                             "the actual $1,209.96, tolerance $100.00 (1026.38(o)(1))");
}

void AprVerificationWindowTest::typedWorkedExampleShowsTheAprAndVerdicts() {
    QFETCH(QString, checkKey);
    QFETCH(QString, typed);
    QFETCH(QString, verdictName);
    QFETCH(QString, expected);
    typeWorkedExample();
    const QString apr = Apr3(LevelPaymentApr(1000, 33.61, 36, 12));
    QCOMPARE(apr, QStringLiteral("12.826%"));
    QTRY_COMPARE(shown("apr"), apr);
    QCOMPARE(shown("amountFinanced"), QStringLiteral("$1,000.00"));
    QCOMPARE(shown("financeCharge"), QStringLiteral("$209.96"));
    QCOMPARE(shown("totalOfPayments"), QStringLiteral("$1,209.96"));
    QCOMPARE(shown("unitPeriodResult"), QStringLiteral("Month, 12 a year"));
    QCOMPARE(shown("transaction"), QStringLiteral("Regular"));
    QCOMPARE(child<QTableView>("flows")->model()->rowCount(), 37);

    // The figure's Alt letter puts the caret in its field; typing ticks its box.
    QTest::keyClick(window.get(), checkKey.at(0).toLatin1(), Qt::AltModifier);
    QWidget* field = QApplication::focusWidget();
    QVERIFY(qobject_cast<platform::PictureField*>(field));
    QTest::keyClicks(field, typed);
    QVERIFY(
        field->parentWidget()->findChild<QCheckBox*>(field->objectName() + "Given")->isChecked());
    QTRY_COMPARE(verdict(verdictName.toLatin1()), expected);
    const QColor colour =
        child<QLabel>(verdictName.toLatin1())->palette().color(QPalette::WindowText);
    QCOMPARE(colour, expected.startsWith(QStringLiteral("Accurate")) ? QColor(Qt::darkGreen)
                                                                     : QColor(Qt::darkRed));
}

void AprVerificationWindowTest::malformedDocumentOpensNothingAndNamesEntryAndField_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("named");
    QTest::newRow("a day February lacks")
        << QByteArray(R"({"advances": [{"date": "2025-01-15", "amount": 1000}],
                          "payments": [{"date": "2025-02-30", "amount": 33.61}]})")
        << "payments[0].date";
    QTest::newRow("an advance of nothing")
        << QByteArray(R"({"advances": [{"date": "2025-01-15", "amount": 0}],
                          "payments": [{"date": "2025-02-15", "amount": 33.61}]})")
        << "advances[0].amount";
    QTest::newRow("a series without its step")
        << QByteArray(R"({"advances": [{"date": "2025-01-15", "amount": 1000}],
                          "payments": [{"date": "2025-02-15", "amount": 33.61, "count": 36}]})")
        << "payments[0].every";
    QTest::newRow("an amount beyond the window's fields")
        << QByteArray(R"({"advances": [{"date": "2025-01-15", "amount": 20000000}],
                          "payments": [{"date": "2025-02-15", "amount": 33.61}]})")
        << "advances[0].amount";
    QTest::newRow("positional entries")
        << QByteArray(R"({"unit_period": "month", "advances": [{"t": 0, "amount": 1000}],
                          "payments": [{"t": 1, "amount": 33.61}]})")
        << "advances[0].date";
    QTest::newRow("not JSON") << QByteArray("{\"advances\": [") << "not JSON";
}

void AprVerificationWindowTest::malformedDocumentOpensNothingAndNamesEntryAndField() {
    QFETCH(QByteArray, document);
    QFETCH(QString, named);
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();
    app::AprVerificationWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("bad.json was not opened: ") + named),
             qPrintable(messages[0]));
    // Nothing of the document reached the window.
    QCOMPARE(table("advances")->entries()[0].amount, 1000.0);
    QCOMPARE(table("payments")->entries()[0].count, 36LL);
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
}

void AprVerificationWindowTest::savedDocumentReopensAsTheSameCase() {
    typeWorkedExample();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.83"));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1209.96"));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // rescission
    QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);  // not a dwelling
    QTRY_VERIFY(!child<QCheckBox>("dwelling")->isChecked());
    QTest::keyClick(window.get(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000"));
    const calc::FlowsRequest typed = window->request();
    QVERIFY(typed.disclosed.apr == 12.83);
    QVERIFY(!typed.disclosed.financeCharge);
    QVERIFY(typed.disclosed.totalOfPayments == 1209.96);
    QVERIFY(typed.context == calc::VerdictContext::Rescission);
    QVERIFY(!typed.dwelling);
    QVERIFY(typed.noteAmount == 1000.0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("case.json"));
    {
        QFile old(path); // saving replaces a longer file whole
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, ' '));
    }
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    QTest::keySequence(window.get(), QKeySequence::Save);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QCOMPARE(text, QByteArray::fromStdString(calc::FlowsDocumentJson(typed)));
    QCOMPARE(window->lastFolder(), folder.path());

    window = std::make_unique<app::AprVerificationWindow>(calc::NumberConventions{});
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    app::AprVerificationWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QCOMPARE(QByteArray::fromStdString(calc::FlowsDocumentJson(window->request())), text);
    QCOMPARE(child<QCheckBox>("dwelling")->isChecked(), false);
    QCOMPARE(child<platform::PictureField>("disclosedApr")->text(), QStringLiteral("12.8300"));
    QTRY_VERIFY(verdict("aprVerdict").startsWith(QStringLiteral("Accurate")));
}

void AprVerificationWindowTest::fastTypingNeverLeavesAStaleResult() {
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QWidget* field = QApplication::focusWidget();
    QCoreApplication::processEvents(); // the field selects its text as the focus arrives
    // Each key changes the disclosed APR; whatever verdict shows names the APR as typed then.
    const QString typed = QStringLiteral("12.8312");
    for (int k = 0; k < typed.size(); ++k) {
        QTest::keyClick(field, typed.at(k).toLatin1());
        QCoreApplication::processEvents();
        const QString shownVerdict = verdict("aprVerdict");
        const double now = QLocale::c().toDouble(typed.left(k + 1));
        if (!shownVerdict.isEmpty())
            QVERIFY2(shownVerdict.contains(QString::number(now, 'f', 3) + QStringLiteral(" %")),
                     qPrintable(shownVerdict));
        QVERIFY(!window->result() || window->result()->aprVerdict);
    }
    QTRY_VERIFY(verdict("aprVerdict").contains(QStringLiteral("12.831 %")));
    QVERIFY(window->result()->aprVerdict->accurate);
}

void AprVerificationWindowTest::longStreamIsComputedWhileTheWindowAnswers() {
    // 99,999 daily payments: 100,000 flows, the most a request holds.
    calc::FlowsRequest r;
    r.advances.push_back({calc::CivilDate{2000, 1, 1}, 0, 0, 1000000, 1, std::nullopt, 0});
    r.payments.push_back({calc::CivilDate{2000, 1, 2}, 0, 0, 11, 99999, calc::PeriodUnit::Day, 0});
    QVERIFY(window->setRequest(r).isEmpty());
    // The window takes keys at once: the computation runs beside it.
    QCOMPARE(child<QLabel>("status")->text(), QStringLiteral("Computing..."));
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QVERIFY(child<QCheckBox>("disclosedAprGiven")->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(child<QTableView>("flows")->model()->rowCount(), 100000, 30000);
    QVERIFY(window->result()->aprVerdict.has_value());
}

void AprVerificationWindowTest::exportedPdfHoldsTheResultAndVerdicts() {
    typeWorkedExample();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.7"));
    QTRY_VERIFY(verdict("aprVerdict").startsWith(QStringLiteral("Not accurate")));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("proof")); // the type adds ".pdf"
    QFile old(path + QStringLiteral(".pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file, replaced whole");
    old.close();
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    child<QAction>("actExportPdf")->trigger();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    const QString text = ProgramOutput(QStringLiteral("pdftotext"),
                                       {path + QStringLiteral(".pdf"), QStringLiteral("-")})
                             .simplified();
    QVERIFY2(text.contains(QStringLiteral("APR Verification")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("12.826")));
    QVERIFY2(text.contains(QStringLiteral("APR 12.700 % is not accurate: 0.126 point from the "
                                          "actual 12.826 %, more than 1/8 point (1026.22(a)(2))")),
             qPrintable(text));
    QCOMPARE(window->lastFolder(), folder.path());
}

void AprVerificationWindowTest::mainWindowLoanGivesTheToolsFlows_data() {
    QTest::addColumn<bool>("ignoreOddPeriod");
    QTest::newRow("odd first period counted") << false;
    QTest::newRow("first period treated as regular") << true;
}

void AprVerificationWindowTest::mainWindowLoanGivesTheToolsFlows() {
    QFETCH(bool, ignoreOddPeriod);
    const calc::LoanInputs loan{200000, 10, 30, 7, 3000};
    window->setLoanSource([loan] { return loan; });
    // The dates typed in the dialog as a person does: the closing date has the focus.
    bool answered = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed step leaves no dialog waiting.
        const auto close = qScopeGuard([dialog, &answered] {
            if (!answered)
                dialog->reject();
        });
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == QStringLiteral("closingDate"));
        QWidget* closing = QApplication::focusWidget();
        QTest::keyClicks(closing, QStringLiteral("3/14/2025"));
        QTest::keyClick(closing, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/1/2025"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ignoreOddPeriod"));
        if (ignoreOddPeriod)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        answered = true;
    });
    child<QAction>("actFromMainWindow")->trigger();
    QVERIFY(answered);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("loan.json"));
    QStringList args = {"--closing-date",
                        "2025-03-14",
                        "--first-payment-date",
                        "2025-05-01",
                        "--price",
                        "200000",
                        "--down-percent",
                        "10",
                        "--term",
                        "30",
                        "--rate",
                        "7",
                        "--fees",
                        "3000",
                        "--flows-out",
                        path};
    if (ignoreOddPeriod)
        args << QStringLiteral("--ignore-odd-period");
    ProgramOutput(QStringLiteral(TALLOWIND_TABLE_TOOL), args);
    QFile tool(path);
    QVERIFY(tool.open(QIODevice::ReadOnly));
    QCOMPARE(QByteArray::fromStdString(calc::FlowsDocumentJson(window->request())), tool.readAll());
    QTRY_VERIFY(window->result().has_value());
}

void AprVerificationWindowTest::exportedFlowsAreTheTableAsCsv() {
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("flows.csv"));
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    child<QAction>("actExportFlows")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 1 + 37 + 1); // the captions, the flows, the empty end
    QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF\"Flow\",\"Date\",\"t\",\"f\",\"Amount\"\r"));
    QCOMPARE(lines[1], QByteArray("\"Advance\",2025-01-15,0,0.000000,1000.00\r"));
    QCOMPARE(lines[2], QByteArray("\"Payment\",2025-02-15,1,0.000000,33.61\r"));
    QCOMPARE(lines[37], QByteArray("\"Payment\",2028-01-15,36,0.000000,33.61\r"));
}

void AprVerificationWindowTest::failedFlowsExportSaysWhyAndKeepsTheFolder() {
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QTemporaryDir folder;
    window->setLastFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("gone/flows.csv")); // no such folder
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    child<QAction>("actExportFlows")->trigger();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].startsWith(QStringLiteral("Information|")));
    QVERIFY2(messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(messages[0]));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("gone"))));
    QCOMPARE(window->lastFolder(), folder.path());
}

namespace {

// The main window of a program started in `programDir`, and its APR Verification window opened
// by its shortcut.
struct Program {
    explicit Program(const QString& programDir) : main(programDir) {
        main.show();
        QApplication::setActiveWindow(&main);
        // The start-up calculation follows the showing; then the keys.
        if (!QTest::qWaitForWindowActive(&main) ||
            !QTest::qWaitFor([this] { return main.startedUp(); }))
            qFatal("the main window did not start up");
        QTest::keyClick(&main, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        verification = main.findChild<app::AprVerificationWindow*>();
        if (!verification)
            qFatal("Ctrl+Shift+A opened no APR Verification window");
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == verification; }))
            qFatal("the APR Verification window is not active");
    }
    // The folder the Open dialog is asked to start in.
    QString openFolder() {
        QString asked;
        app::AprVerificationWindow::setOpenAsker(
            [&asked](QWidget*, const QString&, const QString& folder, const QString&) {
                asked = folder;
                return QString();
            });
        QTest::keySequence(verification, QKeySequence::Open);
        app::AprVerificationWindow::setOpenAsker({});
        return asked;
    }
    app::TfrmMain main;
    app::AprVerificationWindow* verification = nullptr;
};

QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `work` with the process's files limited to `bytes` (no limit when negative): a write past
// it fails as on a full disk, for root too.
template <typename Work> void WithFileSizeLimit(int bytes, Work work) {
    rlimit old{};
    if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &old) != 0)
        return work();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limited);
    work();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace

void AprVerificationWindowTest::failedPdfExportKeepsTheFileAndSaysWhy_data() {
    QTest::addColumn<QString>("existing"); // a file there before, in the temporary folder
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sizeLimit"); // the process's largest file, -1 for none
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder that is a plain file")
        << QStringLiteral("afile") << QStringLiteral("afile/out.pdf") << -1
        << QString::fromLocal8Bit(std::strerror(ENOTDIR));
    // A disk that takes no more bytes: the older file is not cut short.
    QTest::newRow("a write that fails") << QStringLiteral("out.pdf") << QStringLiteral("out.pdf")
                                        << 0 << QString::fromLocal8Bit(std::strerror(EFBIG));
}

void AprVerificationWindowTest::failedPdfExportKeepsTheFileAndSaysWhy() {
    QFETCH(QString, existing);
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(QString, reason);
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QTemporaryDir folder;
    const QByteArray kept = "the older file, to be kept";
    QFile old(folder.filePath(existing));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(kept);
    old.close();
    const QString path = folder.filePath(target);
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    WithFileSizeLimit(sizeLimit, [this] { child<QAction>("actExportPdf")->trigger(); });
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("out.pdf could not be written: ") + reason),
             qPrintable(messages[0]));
    QCOMPARE(FileText(folder.filePath(existing)), kept);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{existing});
    QVERIFY(window->lastFolder() != folder.path());
}

void AprVerificationWindowTest::documentLongerThanTheLimitIsRefused_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("a file one byte too long") << false << qint64(64 * 1024 * 1024 + 1);
    // A pipe has no size; its writer would go on were it not stopped.
    QTest::newRow("a pipe fed past the limit") << true << qint64(2 * 64 * 1024 * 1024);
}

void AprVerificationWindowTest::documentLongerThanTheLimitIsRefused() {
    QFETCH(bool, pipe);
    QFETCH(qint64, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.json"));
    QProcess writer;
    if (pipe) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // The shell opens the pipe when the window does; the writer ends when the window closes it.
        writer.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("head -c %1 /dev/zero > \"$0\"").arg(bytes), path});
        QVERIFY(writer.waitForStarted());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(bytes)); // zeros, without writing them
    }
    app::AprVerificationWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(
        messages[0].contains(QStringLiteral("big.json was not opened: it is larger than 64 MiB.")),
        qPrintable(messages[0]));
    if (pipe)
        QVERIFY(writer.waitForFinished());
    QVERIFY(window->windowFilePath().isEmpty());
}

void AprVerificationWindowTest::folderUsedIsWhereTheNextStartsDialogsOpen() {
    QTemporaryDir programDir;
    const QString ini = programDir.filePath(QStringLiteral("TLWDIni.ini"));
    QTemporaryDir cases;
    const QString path = cases.filePath(QStringLiteral("case.json"));
    {
        Program first(programDir.path() + QLatin1Char('/'));
        QVERIFY(first.openFolder() != cases.path());
        platform::SetSaveAsker([&path](const platform::SaveRequest&) {
            return platform::SaveAnswer{path, 0};
        });
        QTest::keySequence(first.verification, QKeySequence::Save);
        QVERIFY(QFileInfo::exists(path));
        // Kept at once, not only at a clean close.
        QVERIFY2(FileText(ini).contains("[AprVerification]\nLastFolder=" + cases.path().toUtf8()),
                 FileText(ini).constData());
    }
    Program next(programDir.path() + QLatin1Char('/'));
    QCOMPARE(next.verification->lastFolder(), cases.path());
    QCOMPARE(next.openFolder(), cases.path());
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void AprVerificationWindowTest::storedFolderIsWhereTheDialogsStart_data() {
    QTest::addColumn<QString>("stored"); // "<here>" is a folder that exists
    QTest::addColumn<bool>("startsThere");
    QTest::newRow("a folder that exists") << "<here>" << true;
    QTest::newRow("a folder removed since") << "<here>/gone" << false;
    QTest::newRow("a relative path") << "cases" << false;
    QTest::newRow("empty") << "" << false;
}

void AprVerificationWindowTest::storedFolderIsWhereTheDialogsStart() {
    QFETCH(QString, stored);
    QFETCH(bool, startsThere);
    QTemporaryDir programDir;
    QTemporaryDir here;
    stored.replace(QStringLiteral("<here>"), here.path());
    QVERIFY(QDir(programDir.path()).mkdir(QStringLiteral("cases")));
    {
        QFile ini(programDir.filePath(QStringLiteral("TLWDIni.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[LastValues]\r\nPrice=100000\r\n[AprVerification]\r\nLastFolder=" +
                  stored.toUtf8() + "\r\n");
    }
    Program program(programDir.path() + QLatin1Char('/'));
    const QString folder = program.openFolder();
    QCOMPARE(folder == stored, startsThere);
    // Elsewhere the dialog starts in a folder that exists, never the stored text.
    QVERIFY(QDir(folder).exists());
    QVERIFY(QDir::isAbsolutePath(folder));
}

void AprVerificationWindowTest::flowsReadWholeWithoutScrollingSideways_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("the window's own size") << QSize(1100, 700);
    // 1.5 times the pixels of a 1600 x 1000 screen: the window is made to fit it.
    QTest::newRow("fitted to a 1600 x 1000 screen at 1.5x") << QSize(1066, 666);
    QTest::newRow("fitted to a 1024 x 768 screen") << QSize(1024, 740);
}

void AprVerificationWindowTest::flowsReadWholeWithoutScrollingSideways() {
    QFETCH(QSize, size);
    // The widest texts of a stream: six-digit t, an amount in the millions.
    calc::FlowsRequest r;
    r.advances.push_back({calc::CivilDate{2000, 12, 28}, 0, 0, 9999999.99, 1, std::nullopt, 0});
    r.payments.push_back(
        {calc::CivilDate{2000, 12, 29}, 0, 0, 8888888.88, 1, calc::PeriodUnit::Day, 0});
    r.payments.push_back(
        {calc::CivilDate{2299, 12, 28}, 0, 0, 8888888.88, 1, calc::PeriodUnit::Day, 0});
    r.unitPeriod = calc::PeriodUnit::Day;
    QVERIFY(window->setRequest(r).isEmpty());
    window->resize(size);
    auto* view = child<QTableView>("flows");
    QTRY_COMPARE(view->model()->rowCount(), 3);
    QCoreApplication::processEvents();
    QVERIFY(window->width() <= size.width() + 1);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QHeaderView* header = view->horizontalHeader();
    QVERIFY(header->length() <= view->viewport()->width());
    // Every caption and cell has its text's width and some room either side.
    const QFontMetrics metrics = view->fontMetrics();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        QStringList texts = {view->model()->headerData(c, Qt::Horizontal).toString()};
        for (int row = 0; row < 3; ++row)
            texts << view->model()->index(row, c).data().toString();
        for (const QString& text : texts)
            QVERIFY2(header->sectionSize(c) >= metrics.horizontalAdvance(text) + 6,
                     qPrintable(QStringLiteral("%1: %2 in %3 pixels")
                                    .arg(c)
                                    .arg(text)
                                    .arg(header->sectionSize(c))));
    }
}

void AprVerificationWindowTest::fontIsTheOtherLoanWindows() {
    const app::LoanCalculationsWindow other(calc::NumberConventions{});
    QCOMPARE(window->font(), other.font());
    QCOMPARE(child<QTableView>("flows")->font(), other.font());
    QCOMPARE(table("payments")->font(), other.font());
}

void AprVerificationWindowTest::f4OpensTheCalendarOfADate() {
    app::FlowEntryTable* advances = table("advances");
    advances->setFocus();
    QTest::keyClick(advances, Qt::Key_Insert);
    QTest::keyClick(advances, Qt::Key_F2);
    QWidget* date = QApplication::focusWidget();
    QVERIFY(qobject_cast<QDateEdit*>(date));
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(date, Qt::Key_F4);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
}

void AprVerificationWindowTest::insertAndDeleteEditTheRows() {
    app::FlowEntryTable* payments = table("payments");
    payments->setFocus();
    QTest::keyClick(payments, Qt::Key_Insert);
    QTest::keyClick(payments, Qt::Key_Insert);
    QCOMPARE(payments->rowCount(), 2);
    // The second follows the first by a month.
    const auto entries = payments->entries();
    QCOMPARE(calc::AddMonths(*entries[0].date, 1, entries[0].date->day).month,
             entries[1].date->month);
    QTest::keyClick(payments, Qt::Key_Delete);
    QCOMPARE(payments->rowCount(), 1);
    QTest::mouseClick(child<QPushButton>("paymentsAdd"), Qt::LeftButton);
    QCOMPARE(payments->rowCount(), 2);
    QTest::mouseClick(child<QPushButton>("paymentsRemove"), Qt::LeftButton);
    QCOMPARE(payments->rowCount(), 1);
}

void AprVerificationWindowTest::typingOverACellKeepsEveryKey_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("amount") << int(app::FlowEntryTable::Amount) << "1000" << QVariant(1000.0);
    QTest::newRow("amount with cents")
        << int(app::FlowEntryTable::Amount) << "33.61" << QVariant(33.61);
    QTest::newRow("count") << int(app::FlowEntryTable::Count) << "360" << QVariant(360);
    QTest::newRow("date") << int(app::FlowEntryTable::Date) << "1/15/2025"
                          << QVariant(QDate(2025, 1, 15));
}

void AprVerificationWindowTest::typingOverACellKeepsEveryKey() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    // As in a spreadsheet: to the cell, and type; the first key opens the cell's field.
    app::FlowEntryTable* payments = table("payments");
    payments->setFocus();
    QTest::keyClick(payments, Qt::Key_Insert);
    for (int c = 0; c < column; ++c)
        QTest::keyClick(payments, Qt::Key_Right);
    QCOMPARE(payments->currentColumn(), column);
    for (const QChar key : typed) {
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QCoreApplication::processEvents(); // as a person types: the window turns between keys
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), payments);
    QCOMPARE(payments->item(0, column)->data(Qt::EditRole), value);
}

void AprVerificationWindowTest::everyControlHasAnAccessibleName() {
    typeWorkedExample();
    QTRY_COMPARE(shown("apr"), QStringLiteral("12.826%"));
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            w->parentWidget()->inherits("QAbstractSpinBox") ||
            w->parentWidget()->inherits("QComboBox"))
            continue;
        if (AccessibleName(w).isEmpty())
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void AprVerificationWindowTest::screenReaderReadsWhatTheWindowShows() {
    typeWorkedExample();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.83"));
    QTRY_VERIFY(verdict("aprVerdict").startsWith(QStringLiteral("Accurate")));
    // The status and the verdict are read as they are shown, not by a caption in their place.
    QVERIFY(child<QLabel>("status")->text().startsWith(QStringLiteral("Computed from 37 flow")));
    QCOMPARE(AccessibleName(child<QLabel>("status")), child<QLabel>("status")->text());
    QCOMPARE(AccessibleName(child<QLabel>("aprVerdict")), verdict("aprVerdict"));
    // The typed entries' cells, as the tables show them.
    auto cells = [](QWidget* table, int row) {
        QAccessibleTableInterface* t =
            QAccessible::queryAccessibleInterface(table)->tableInterface();
        QStringList names;
        for (int c = 0; c < t->columnCount(); ++c)
            names << t->cellAt(row, c)->text(QAccessible::Name);
        return names;
    };
    QCOMPARE(cells(table("advances"), 0), (QStringList{"1/15/2025", "$1,000.00"}));
    QCOMPARE(cells(table("payments"), 0),
             (QStringList{"2/15/2025", "$33.61", "36", "Month", "First date's day"}));
    QCOMPARE(cells(child<QTableView>("flows"), 1),
             (QStringList{"Payment", "2/15/2025", "1", "0.000000", "$33.61"}));
}

void AprVerificationWindowTest::tabFollowsTheFieldsAsTheyStand() {
    child<QCheckBox>("dwelling")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int k = 0; k < 8; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // Each figure's field, then the box beside it that says it is given.
    QCOMPARE(reached,
             (QStringList{"noteAmount", "noteAmountGiven", "disclosedApr", "disclosedAprGiven",
                          "disclosedFinanceCharge", "disclosedFinanceChargeGiven",
                          "disclosedTotalOfPayments", "disclosedTotalOfPaymentsGiven"}));
}

void AprVerificationWindowTest::statusSaysWhatIsMissingOrWrong() {
    QTRY_COMPARE(child<QLabel>("status")->text(),
                 QStringLiteral("Type the advances and the payments (Insert adds a row), or take "
                                "them from the main window."));
    typeWorkedExample();
    // A payment before the advance: the engine's reason, named by entry, in red.
    typeCell(table("payments"), 0, app::FlowEntryTable::Date, QStringLiteral("1/1/2025"));
    QTRY_VERIFY(child<QLabel>("status")->text().startsWith(QStringLiteral("Cannot compute: ")));
    QCOMPARE(child<QLabel>("status")->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    QCOMPARE(shown("apr"), QString());
}

void AprVerificationWindowTest::followsTheCurrentLanguage() {
    OneTranslation spanish("app::AprVerificationWindow", "APR Verification",
                           QStringLiteral("Verificación de la APR"));
    QCoreApplication::installTranslator(&spanish);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&spanish); });
    QCoreApplication::processEvents(); // the change reaches windows as a posted event
    QCOMPARE(window->windowTitle(), QStringLiteral("Verificación de la APR"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    AprVerificationWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AprVerificationWindowTest.moc"
