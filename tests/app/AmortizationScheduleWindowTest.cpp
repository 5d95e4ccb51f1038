#include "app/AmortizationScheduleWindow.h"
#include "app/ScheduleModel.h"
#include "calc/MathError.h"
#include "platform/core/LocaleConventions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"
#include "print/ui/TfrmPreview.h"
#include "tests/support/OneTranslation.h"
#include "tests/support/ProgramOutput.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Price, down payment percent, years, rate, fees.
using Loan = calc::LoanInputs;

QString Money(double value) {
    return QString::fromStdString(calc::CurrencyText(value, 2));
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

} // namespace

class AmortizationScheduleWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tableShowsEveryMonthAndATotalsLine_data();
    void tableShowsEveryMonthAndATotalsLine();
    void longestTermScrollsToItsLastMonth();
    void exportIsWhatTheLocalesSpreadsheetReads_data();
    void exportIsWhatTheLocalesSpreadsheetReads();
    void exportAsksBeforeTheAddedExtensionReplacesAFile_data();
    void exportAsksBeforeTheAddedExtensionReplacesAFile();
    void failedExportSaysWhyAndKeepsTheOldFile_data();
    void failedExportSaysWhyAndKeepsTheOldFile();
    void cancelledExportWritesNothing();
    void previewShowsEveryPageAndPrintsThem();
    void longestPrintoutPagesToItsEnd();
    void mathErrorEmptiesTheTableAndPropagates();
    void hiddenWindowHoldsNoScheduleUntilOpened();
    void everyControlHasAnAccessibleName();
    void keyboardRunsEveryCommand();
    void followsTheCurrentLanguage();

private:
    void open(const calc::LoanInputs& in, const calc::NumberConventions& nc = {});
    // Runs `step` once the modal preview is up (it holds the caller until it closes), then
    // closes the preview if the step did not.
    void whenPreviewShown(std::function<void(print::TfrmPreview*)> step);
    QAbstractItemModel* shown() const { return window->table()->model(); }
    QString cell(int row, int column) const {
        return shown()->index(row, column).data().toString();
    }
    QStringList line(int row) const {
        QStringList texts;
        for (int c = 0; c < shown()->columnCount(); ++c)
            texts << cell(row, c);
        return texts;
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<app::AmortizationScheduleWindow> window;
    QStringList messages;
    QList<platform::SaveRequest> saveRequests;
    QString saveAnswer;
    int saveFilter = 0;
    QStringList questions; // asked before an export replaces a file
    bool replace = true;   // the answer to them
};

void AmortizationScheduleWindowTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir->filePath("schedule.pdf"));
    messages.clear();
    saveRequests.clear();
    saveAnswer = dir->filePath("schedule");
    saveFilter = 0;
    questions.clear();
    replace = true;
    platform::SetQuestionAnswerer([this](const platform::MessageRequest& r) {
        questions << r.text;
        return replace;
    });
    platform::SetMessageShower(
        [this](const platform::MessageRequest& r) { messages << r.title + '|' + r.text; });
    platform::SetSaveAsker([this](const platform::SaveRequest& r) {
        saveRequests << r;
        return platform::SaveAnswer{saveAnswer, saveFilter};
    });
    platform::SetExceptionHook([this](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            messages << QString::fromUtf8(error.what());
        }
    });
}

void AmortizationScheduleWindowTest::cleanup() {
    window.reset();
    platform::SetMessageShower({});
    platform::SetSaveAsker({});
    platform::SetQuestionAnswerer({});
    platform::SetExceptionHook({});
}

void AmortizationScheduleWindowTest::open(const calc::LoanInputs& in,
                                          const calc::NumberConventions& nc) {
    window = std::make_unique<app::AmortizationScheduleWindow>(
        nc, [this]() -> QPrinter& { return *printer; });
    window->setLoan(in, calc::ComputeLoanFigures(in));
    window->open();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void AmortizationScheduleWindowTest::whenPreviewShown(
    std::function<void(print::TfrmPreview*)> step) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, step] {
        print::TfrmPreview* preview = window->previewWindow();
        if (!preview || !preview->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        step(preview);
        if (preview->isVisible()) // a step that failed still lets the test go on
            preview->reject();
    });
    poll->start(10);
}

void AmortizationScheduleWindowTest::tableShowsEveryMonthAndATotalsLine_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<int>("months");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("default loan") << Loan{100000, 0, 30, 8.75} << 360
                                  << QStringList{"1", "$786.70", "$729.17", "$57.53", "$99,942.47"}
                                  << QStringList{"360", "$787.67", "$5.70", "$781.97", "$0.00"}
                                  << QStringList{"Total", "$283,212.97", "$183,212.97",
                                                 "$100,000.00", ""};
    QTest::newRow("one year") << Loan{10000, 0, 1, 6.5, 250} << 12
                              << QStringList{"1", "$862.96", "$54.17", "$808.79", "$9,191.21"}
                              << QStringList{"12", "$863.01", "$4.65", "$858.36", "$0.00"}
                              << QStringList{"Total", "$10,355.57", "$355.57", "$10,000.00", ""};
    QTest::newRow("zero rate") << Loan{100000, 0, 30, 0} << 360
                               << QStringList{"1", "$277.78", "$0.00", "$277.78", "$99,722.22"}
                               << QStringList{"360", "$276.98", "$0.00", "$276.98", "$0.00"}
                               << QStringList{"Total", "$100,000.00", "$0.00", "$100,000.00", ""};
    QTest::newRow("tiny loan finishes early")
        << Loan{10, 0, 30, 8.75} << 337 << QStringList{"1", "$0.08", "$0.07", "$0.01", "$9.99"}
        << QStringList{"337", "$0.04", "$0.00", "$0.04", "$0.00"}
        << QStringList{"Total", "$26.92", "$16.92", "$10.00", ""};
    QTest::newRow("no loan has only the totals")
        << Loan{0, 0, 30, 8.75, 1000} << 0 << QStringList{"Total", "$0.00", "$0.00", "$0.00", ""}
        << QStringList{"Total", "$0.00", "$0.00", "$0.00", ""}
        << QStringList{"Total", "$0.00", "$0.00", "$0.00", ""};
}

void AmortizationScheduleWindowTest::tableShowsEveryMonthAndATotalsLine() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(int, months);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    QFETCH(QStringList, totals);
    open(loan);
    QCOMPARE(shown()->rowCount(), months + 1);
    QCOMPARE(line(0), first);
    QCOMPARE(line(std::max(months - 1, 0)), last);
    QCOMPARE(line(months), totals);

    // Every month as the engine amortizes it.
    calc::AmortizationSchedule schedule;
    const calc::LoanCalculations lc =
        calc::ComputeLoanCalculations(calc::ComputeLoanFigures(loan), &schedule);
    QCOMPARE(lc.payments, months);
    for (int i = 0; i < months; ++i) {
        const calc::ScheduleRow& r = schedule.row(i);
        const QStringList expected{QString::number(i + 1), Money(r.payment), Money(r.interest),
                                   Money(r.principal), Money(r.balance)};
        if (line(i) != expected)
            QFAIL(qPrintable(QStringLiteral("month %1: %2").arg(i + 1).arg(line(i).join(' '))));
    }
    const QString summary = window->findChild<QLabel*>("summary")->text();
    QVERIFY2(summary.contains(QStringLiteral("%1 payments").arg(months)), qPrintable(summary));
}

void AmortizationScheduleWindowTest::longestTermScrollsToItsLastMonth() {
    open(Loan{100000, 0, 32767, 8.75});
    QCOMPARE(shown()->rowCount(), calc::kLongestScheduleMonths + 1);
    QCOMPARE(line(calc::kLongestScheduleMonths - 1),
             (QStringList{"393,204", "$100,729.17", "$729.17", "$100,000.00", "$0.00"}));
    QCOMPARE(line(calc::kLongestScheduleMonths),
             (QStringList{"Total", "$286,812,560.68", "$286,712,560.68", "$100,000.00", ""}));

    QTableView* table = window->table();
    QCOMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), calc::kLongestScheduleMonths);
    const QRect totals = table->visualRect(table->currentIndex());
    QVERIFY(table->viewport()->rect().contains(totals));
    // The columns are wide enough for the widest texts, which the last rows hold.
    const QFontMetrics metrics(table->font());
    for (int c = 0; c < app::ScheduleModel::ColumnCount; ++c)
        QVERIFY(table->columnWidth(c) >
                metrics.horizontalAdvance(cell(calc::kLongestScheduleMonths, c)));
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), 0);
}

void AmortizationScheduleWindowTest::exportIsWhatTheLocalesSpreadsheetReads_data() {
    QTest::addColumn<QString>("locale"); // the user's, whose conventions the window has
    QTest::addColumn<QChar>("separator");
    QTest::newRow("United States, commas and decimal points") << "en_US" << QChar(',');
    QTest::newRow("Germany, semicolons and decimal commas") << "de_DE" << QChar(';');
    QTest::newRow("Mexico, commas and decimal points") << "es_MX" << QChar(',');
}

void AmortizationScheduleWindowTest::exportIsWhatTheLocalesSpreadsheetReads() {
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    open(Loan{100000, 0, 30, 8.75}, platform::ConventionsFor(QLocale(locale)));
    window->exportAction()->trigger();
    QCOMPARE(saveRequests.size(), 1);
    QVERIFY(saveRequests[0].filters.value(0).contains("*.csv"));
    QVERIFY(messages.isEmpty());

    // The file type's extension is added to a name without one. The same kind of file as the
    // table's export: a byte order mark, CRLF after every line.
    const QByteArray bytes = ReadFile(dir->filePath("schedule.csv"));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3).chopped(2)).split("\r\n");
    QCOMPARE(lines.size(), 1 + 360);
    // Read as a spreadsheet of that locale reads it: fields split at its separator, numbers in
    // its form.
    QLocale spreadsheet(locale);
    spreadsheet.setNumberOptions(QLocale::RejectGroupSeparator);
    QList<QList<double>> months;
    for (const QString& line : lines.mid(1)) {
        QList<double> numbers;
        for (const QString& field : line.split(separator)) {
            bool ok = false;
            numbers << spreadsheet.toDouble(field, &ok);
            if (!ok)
                QFAIL(qPrintable("not a number: " + field + " in " + line));
        }
        months << numbers;
    }
    QCOMPARE(lines[0].split(separator),
             (QStringList{"month", "payment", "interest", "principal", "balance"}));
    // $100,000 at 8.75 % over 30 years: $786.70 a month, the first month's interest $729.17;
    // the last month pays what is left.
    QCOMPARE(months[0], (QList<double>{1, 786.70, 729.17, 57.53, 99942.47}));
    QCOMPARE(months[359], (QList<double>{360, 787.67, 5.70, 781.97, 0}));
    for (int m = 1; m <= 360; ++m) {
        const QList<double>& month = months[m - 1];
        QCOMPARE(month.size(), 5);
        QCOMPARE(month[0], double(m));
        QVERIFY(qAbs(month[1] - month[2] - month[3]) < 0.005);
    }
}

void AmortizationScheduleWindowTest::exportAsksBeforeTheAddedExtensionReplacesAFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replace it") << true;
    QTest::newRow("keep it") << false;
}

void AmortizationScheduleWindowTest::exportAsksBeforeTheAddedExtensionReplacesAFile() {
    QFETCH(bool, replace);
    this->replace = replace;
    // The dialog asked about "schedule"; the file written would be "schedule.csv".
    WriteFile(dir->filePath("schedule.csv"), "kept\n");
    open(Loan{100000, 0, 30, 8.75});
    window->exportAction()->trigger();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains(QDir::toNativeSeparators(dir->filePath("schedule.csv"))),
             qPrintable(questions[0]));
    QCOMPARE(ReadFile(dir->filePath("schedule.csv")).startsWith("\xEF\xBB\xBFmonth,"), replace);
    QVERIFY(messages.isEmpty());
}

void AmortizationScheduleWindowTest::failedExportSaysWhyAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("path"); // %1: the test's folder
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("filter"); // the file type chosen: CSV or any
    QTest::newRow("missing folder") << "%1/no/such/folder/schedule.csv"
                                    << "No such file or directory" << 0;
    QTest::newRow("a folder's name") << "%1/taken.csv"
                                     << "" << 0;
    // /proc takes no new file, even from root: the file there stays as it was.
    QTest::newRow("a file that cannot be replaced") << "/proc/version"
                                                    << "" << 1;
}

void AmortizationScheduleWindowTest::failedExportSaysWhyAndKeepsTheOldFile() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFETCH(int, filter);
    QVERIFY(QDir(dir->path()).mkdir("taken.csv"));
    saveAnswer = path.arg(dir->path());
    saveFilter = filter;
    const QByteArray before = ReadFile(saveAnswer);
    open(Loan{100000, 0, 30, 8.75});
    window->exportAction()->trigger();
    QCOMPARE(messages.size(), 1);
    const QString prefix =
        QStringLiteral("Amortization Schedule|The schedule could not be saved as %1:\n")
            .arg(QDir::toNativeSeparators(saveAnswer));
    QVERIFY2(messages[0].startsWith(prefix), qPrintable(messages[0]));
    QVERIFY2(messages[0].size() > prefix.size(), "the system's reason follows");
    QVERIFY2(messages[0].endsWith(reason), qPrintable(messages[0]));
    QCOMPARE(ReadFile(saveAnswer), before);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void AmortizationScheduleWindowTest::cancelledExportWritesNothing() {
    saveAnswer.clear();
    open(Loan{100000, 0, 30, 8.75});
    window->exportAction()->trigger();
    QCOMPARE(saveRequests.size(), 1);
    QVERIFY(messages.isEmpty());
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
}

void AmortizationScheduleWindowTest::previewShowsEveryPageAndPrintsThem() {
    open(Loan{100000, 0, 30, 8.75, 2500});
    QString indicator;
    // The progress window's bar, as seen at the turns the print gives the event loop.
    int barMaximum = -1;
    int barValue = -1;
    QStringList progressLines;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w);
                progress && progress->isVisible())
                if (auto* bar = progress->findChild<QProgressBar*>()) {
                    barMaximum = bar->maximum();
                    barValue = bar->value();
                    if (!progressLines.contains(progress->labelText()))
                        progressLines << progress->labelText();
                }
    });
    whenPreviewShown([&](print::TfrmPreview* preview) {
        QTest::keyClick(preview, Qt::Key_End);
        indicator = preview->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
    });
    watch.start(0);
    QTest::keyClick(window->table(), Qt::Key_P, Qt::ControlModifier);
    watch.stop();
    QVERIFY(!window->previewWindow()->isVisible());
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    const QString pdf = dir->filePath("schedule.pdf");
    const QString info = ProgramOutput("pdfinfo", {pdf});
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    QVERIFY2(pages > 1, qPrintable(info));
    QCOMPARE(indicator, QStringLiteral("Page %1 of %1").arg(pages));
    QCOMPARE(barMaximum, pages);
    QCOMPARE(barValue, pages);
    QCOMPARE(progressLines, (QStringList{"Preparing report Amortization Schedule",
                                         "Printing report Amortization Schedule"}));
    QVERIFY(info.contains(QRegularExpression("Title:\\s+Amortization Schedule\\n")));
    QVERIFY(info.contains(QRegularExpression("Author:\\s+Corvander Software, LLC\\n")));
    QVERIFY(info.contains(QRegularExpression("Creator:\\s+Tallowind 1\\.0\\.01\\n")));

    const QString first = ProgramOutput("pdftotext", {"-layout", "-l", "1", pdf, "-"});
    for (const char* expected :
         {"Amortization Schedule", "Purchase Price:", "$100,000.00", "30 Years", "8.75%",
          "Amount Financed:", "$97,500.00", "Finance Charge:", "$185,712.97", "183.213%", "9.031%",
          "Month", "Balance", "$99,942.47", "Tallowind, 1.0.01", "Printed at "})
        QVERIFY2(first.contains(QLatin1String(expected)), expected);
    QVERIFY(first.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    const QString last =
        ProgramOutput("pdftotext", {"-layout", "-f", QString::number(pages), pdf, "-"});
    QVERIFY(last.contains(
        QRegularExpression("360\\s+\\$787\\.67\\s+\\$5\\.70\\s+\\$781\\.97\\s+\\$0\\.00")));
    QVERIFY(last.contains(
        QRegularExpression("Total\\s+\\$283,212\\.97\\s+\\$183,212\\.97\\s+\\$100,000\\.00")));
    QVERIFY(last.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    QVERIFY(last.contains("Month")); // the captions head every page
}

void AmortizationScheduleWindowTest::longestPrintoutPagesToItsEnd() {
    open(Loan{100000, 0, 32767, 8.75});
    QString indicator;
    bool fits = false;
    whenPreviewShown([&](print::TfrmPreview* preview) {
        QTest::keyClick(preview, Qt::Key_End);
        const QLabel* label = preview->findChild<QLabel*>("Label1");
        indicator = label->text();
        fits = QFontMetrics(label->font()).horizontalAdvance(indicator) <= label->width();
        preview->reject();
    });
    window->previewAction()->trigger();
    const QRegularExpressionMatch last =
        QRegularExpression("^Page (\\d{4}) of (\\d{4})$").match(indicator);
    QVERIFY2(last.hasMatch() && last.captured(1) == last.captured(2), qPrintable(indicator));
    QVERIFY2(fits, "the page indicator shows the whole text");
}

void AmortizationScheduleWindowTest::mathErrorEmptiesTheTableAndPropagates() {
    open(Loan{100000, 0, 30, 8.75});
    calc::LoanFigures overflowing;
    overflowing.loan = 1e307;
    overflowing.payment = 1e305;
    overflowing.months = 12;
    overflowing.monthlyRate = 0.01;
    QVERIFY_THROWS_EXCEPTION(calc::EMathError, window->setLoan(calc::LoanInputs{}, overflowing));
    QCOMPARE(shown()->rowCount(), 0);
    QVERIFY(!window->previewAction()->isEnabled());
    QVERIFY(!window->exportAction()->isEnabled());
    QCOMPARE(window->findChild<QLabel*>("summary")->text(),
             QStringLiteral("No loan has been calculated yet."));
}

void AmortizationScheduleWindowTest::hiddenWindowHoldsNoScheduleUntilOpened() {
    open(Loan{100000, 0, 30, 8.75});
    std::weak_ptr<const calc::AmortizationSchedule> held = window->model()->schedule();
    window->close();
    const calc::LoanInputs in = Loan{100000, 0, 15, 7};
    window->setLoan(in, calc::ComputeLoanFigures(in));
    QVERIFY(held.expired()); // a hidden window lets go of its rows
    QCOMPARE(shown()->rowCount(), 0);
    window->open();
    QCOMPARE(shown()->rowCount(), 181);
}

void AmortizationScheduleWindowTest::everyControlHasAnAccessibleName() {
    open(Loan{100000, 0, 30, 8.75});
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != window.get())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(),
                 qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName()));
    }
    QStringList buttons;
    for (const char* name : {"btnPreview", "btnExport", "btnClose"})
        buttons << QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(name))
                       ->text(QAccessible::Name);
    QCOMPARE(buttons, (QStringList{"Print Preview...", "Export CSV...", "Close"}));

    // The summary is read as the text it shows.
    QVERIFY(QAccessible::queryAccessibleInterface(window->findChild<QLabel*>("summary"))
                ->text(QAccessible::Name)
                .startsWith("Loan amount $100,000.00 at 8.75% over 30 years: 360 payments"));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window->table());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Amortization schedule"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 361);
    QCOMPARE(cells->columnCount(), 5);
    QCOMPARE(cells->columnDescription(4), QStringLiteral("Balance"));
    QCOMPARE(cells->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("$99,942.47"));
    QCOMPARE(cells->cellAt(360, 0)->text(QAccessible::Name), QStringLiteral("Total"));
}

void AmortizationScheduleWindowTest::keyboardRunsEveryCommand() {
    open(Loan{100000, 0, 30, 8.75});
    QTest::keyClick(window->table(), Qt::Key_E, Qt::AltModifier);
    QCOMPARE(saveRequests.size(), 1);
    QTest::keyClick(window->table(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saveRequests.size(), 2);
    QCOMPARE(questions.size(), 1); // the second export would replace the first

    int previews = 0;
    auto closePreview = [&] {
        whenPreviewShown([&](print::TfrmPreview* preview) {
            ++previews;
            QTest::keyClick(preview, Qt::Key_C, Qt::AltModifier);
        });
    };
    // The keys come back to the schedule once the window system has given it the focus again.
    const auto keysComeBack = [&] {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    };
    closePreview();
    QTest::keyClick(window->table(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(previews, 1);
    keysComeBack();
    closePreview();
    QTest::keyClick(window->table(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews, 2);
    keysComeBack();

    QTest::keyClick(window->table(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(messages.isEmpty());
}

void AmortizationScheduleWindowTest::followsTheCurrentLanguage() {
    open(Loan{100000, 0, 30, 8.75});
    OneTranslation spanish("app::ScheduleModel", "Month", QStringLiteral("Mes"));
    QCoreApplication::installTranslator(&spanish);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&spanish); });
    QCoreApplication::processEvents(); // the change reaches windows as a posted event
    QCOMPARE(shown()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mes"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    AmortizationScheduleWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AmortizationScheduleWindowTest.moc"
