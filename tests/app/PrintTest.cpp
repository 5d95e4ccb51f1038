#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"
#include "print/ui/PrinterSetup.h"
#include "print/ui/TfrmPreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count and the page size in points that pdfinfo reads in `pdf`.
struct PdfPages {
    int count = 0;
    QSizeF size;
};
PdfPages ReadPdfPages(const QString& pdf) {
    const QString info = Run("pdfinfo", {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    return {QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(),
            QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

// Within the point that pdfinfo rounds to.
bool IsPaper(QSizeF points, QPageSize::PageSizeId paper) {
    const QSizeF expected = QPageSize(paper).size(QPageSize::Point);
    return std::abs(points.width() - expected.width()) < 1 &&
           std::abs(points.height() - expected.height()) < 1;
}

// Opens the preview with the print command and prints from it with its Print button.
void PrintFromPreview(WindowDriver& ui) {
    ui.whenModal<print::TfrmPreview>([](print::TfrmPreview* preview) {
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void chartOfAFilledWindowPrintsToOnePdfPage();
    void chartIsOnePortraitPageOnAnyPaper_data();
    void chartIsOnePortraitPageOnAnyPaper();
    void printWithoutAPrinterSaysSo();
    void printerSetupPrintsNothingAndItsChoiceIsUsed_data();
    void printerSetupPrintsNothingAndItsChoiceIsUsed();
    void printFillsATableThatIsNotTheFiguresOwn_data();
    void printFillsATableThatIsNotTheFiguresOwn();
    void windowAndToolPrintTheSameChart_data();
    void windowAndToolPrintTheSameChart();
};

void PrintTest::chartOfAFilledWindowPrintsToOnePdfPage() {
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    ui.click("btnCalcFixed");
    ui.type("edtOriginationFees", "1000");
    ui.type("edtPoints", "1600");
    ui.type("edtFloodCheckFee", "45");
    ui.click("btnCloseFixedFees");
    ui.click("btnCalculate");

    const QString pdf = dir.path() + "/chart.pdf";
    QPrinter& printer = ui.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    QString indicator;
    ui.whenModal<print::TfrmPreview>([&](print::TfrmPreview* preview) {
        indicator = preview->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
    QCOMPARE(indicator, QStringLiteral("Page 1 of 1"));
    QVERIFY(!ui.window->preview()->isVisible());
    QVERIFY(ui.messages.isEmpty());

    QVERIFY(Run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    QVERIFY(Run("pdfinfo", {pdf}).contains("of Annual Percentage Rates"));
    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected :
         {"Chart of Annual Percentage Rates", "Purchase Price:", "$100,000.00", "30 Years", "8.75%",
          "0%", "$786.70", "$2,645.00", "9.0479%", "$1,000.00", "$1,600.00", "$45.00",
          "Tallowind, 1.0.01", "Printed at ", "NO WARRANTY"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);

    // Every cell of the table, in row order.
    qsizetype at = text.indexOf("Loan Amounts");
    QVERIFY(at > 0);
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c < calc::kTableCols; ++c) {
            const QString cell = ui.grid()->cell(c, r).trimmed();
            QVERIFY(!cell.isEmpty());
            const qsizetype found = text.indexOf(cell, at);
            QVERIFY2(found > at,
                     qPrintable(QStringLiteral("cell %1,%2 '%3'").arg(c).arg(r).arg(cell)));
            at = found + cell.size();
        }
}

void PrintTest::chartIsOnePortraitPageOnAnyPaper_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("landscape Letter") << QPageSize::Letter << QPageLayout::Landscape;
    QTest::newRow("landscape A4") << QPageSize::A4 << QPageLayout::Landscape;
    QTest::newRow("A5") << QPageSize::A5 << QPageLayout::Portrait;
    QTest::newRow("landscape A5") << QPageSize::A5 << QPageLayout::Landscape;
    QTest::newRow("Legal") << QPageSize::Legal << QPageLayout::Portrait;
}

void PrintTest::chartIsOnePortraitPageOnAnyPaper() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    ui.click("btnCalculate");
    const QString pdf = dir.path() + "/chart.pdf";
    QPrinter& printer = ui.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(orientation);

    PrintFromPreview(ui);
    QVERIFY(ui.messages.isEmpty());

    const PdfPages pages = ReadPdfPages(pdf);
    QCOMPARE(pages.count, 1);
    QVERIFY2(IsPaper(pages.size, paper), "portrait, on the printer's paper");

    // The whole chart on the page: its first and last words, and nothing past the paper's edges.
    const QString words = Run("pdftotext", {"-bbox", pdf, "-"});
    for (const char* expected : {">Chart<", ">$105,000<", ">8.750%<", ">decisions.<"})
        QVERIFY2(words.contains(QLatin1String(expected)), expected);
    const QRegularExpression box("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" "
                                 "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
    for (const QRegularExpressionMatch& word : box.globalMatch(words)) {
        QVERIFY2(word.captured(1).toDouble() <= pages.size.width() &&
                     word.captured(2).toDouble() <= pages.size.height(),
                 qPrintable(word.captured(3)));
    }
}

void PrintTest::printWithoutAPrinterSaysSo() {
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    ui.click("btnCalculate");
    // What Qt makes of the printer on a system without one.
    ui.window->printer().setOutputFormat(QPrinter::PdfFormat);
    ui.window->printer().setOutputFileName(QString());

    bool stayedOpen = false;
    ui.whenModal<print::TfrmPreview>([&](print::TfrmPreview* preview) {
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        stayedOpen = preview->isVisible();
        QTest::mouseClick(preview->findChild<QWidget*>("bbClose"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
    QCOMPARE(ui.messages, QStringList{"Information|No printer is available."});
    QVERIFY(stayedOpen);
}

void PrintTest::printerSetupPrintsNothingAndItsChoiceIsUsed_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void PrintTest::printerSetupPrintsNothingAndItsChoiceIsUsed() {
    QFETCH(bool, confirm);
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    ui.click("btnCalculate");
    QPrinter& printer = ui.window->printer();
    const QString fileBefore = printer.outputFileName();
    const QPageSize paperBefore = printer.pageLayout().pageSize();
    const QString pdf = dir.path() + "/setup.pdf";

    QStringList buttons;
    ui.whenModal<print::PrinterSetupDialog>([&](print::PrinterSetupDialog* setup) {
        for (QAbstractButton* b : setup->findChildren<QAbstractButton*>())
            buttons << b->text().remove(QLatin1Char('&'));
        auto* printers = setup->findChild<QComboBox*>("cbPrinter");
        QTest::keyClick(printers, Qt::Key_End); // "PDF file", after the installed printers
        auto* file = setup->findChild<QLineEdit*>("edtFile");
        file->selectAll();
        QTest::keyClicks(file, pdf);
        QTest::keyClicks(setup->findChild<QComboBox*>("cbPaper"), "A5");
        if (confirm)
            QTest::mouseClick(setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        else
            QTest::keyClick(setup, Qt::Key_Escape);
        return true;
    });
    ui.click("btnPrinterSetup");
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Browse...", "Cancel", "OK"}));
    QVERIFY(!QFile::exists(pdf)); // the setup prints nothing
    QVERIFY(ui.messages.isEmpty());
    if (!confirm) {
        QCOMPARE(printer.outputFileName(), fileBefore);
        QVERIFY(printer.pageLayout().pageSize().isEquivalentTo(paperBefore));
        return;
    }

    // The chart goes where the setup said, on its paper.
    PrintFromPreview(ui);
    QVERIFY(ui.messages.isEmpty());
    const PdfPages pages = ReadPdfPages(pdf);
    QCOMPARE(pages.count, 1);
    QVERIFY(IsPaper(pages.size, QPageSize::A5));
}

void PrintTest::printFillsATableThatIsNotTheFiguresOwn_data() {
    QTest::addColumn<bool>("calculateFirst");
    QTest::addColumn<QString>("rate"); // typed into the rate field and left, when not empty
    QTest::addColumn<int>("feeStep");  // the fee increment picked afterwards
    QTest::addColumn<int>("fillsToPrint");
    QTest::newRow("placeholder, a field left") << false << "7" << 3 << 1;
    QTest::newRow("older table, a field left") << true << "7" << 3 << 1;
    QTest::newRow("older table, another fee step") << true << "" << 5 << 1;
    QTest::newRow("the figures' own table") << true << "" << 3 << 0;
}

void PrintTest::printFillsATableThatIsNotTheFiguresOwn() {
    QFETCH(bool, calculateFirst);
    QFETCH(QString, rate);
    QFETCH(int, feeStep);
    QFETCH(int, fillsToPrint);
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    if (calculateFirst)
        ui.click("btnCalculate");
    if (!rate.isEmpty())
        ui.type("edtInterest", rate);
    if (feeStep != 3)
        ui.pick("rgFixed", feeStep);
    QVERIFY(ui.enabled("btnPrint"));

    int fills = 0;
    connect(ui.window.get(), &app::TfrmMain::tableFilled, this, [&] { ++fills; });
    Grid previewed;
    ui.whenModal<print::TfrmPreview>([&](print::TfrmPreview* preview) {
        previewed = ui.gridTexts();
        QTest::mouseClick(preview->findChild<QWidget*>("bbClose"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
    QCOMPARE(fills, fillsToPrint);

    calc::LoanInputs in;
    in.ratePercent = rate.isEmpty() ? 8.75 : rate.toDouble();
    in.feeStep = calc::IncrementStep(feeStep);
    const calc::FilledTable expected = calc::ComputeFilledTable(in);
    QCOMPARE(previewed.size(), calc::kTableRows);
    for (int r = 0; r < calc::kTableRows; ++r)
        for (int c = 0; c < calc::kTableCols; ++c)
            QCOMPARE(previewed[r][c], QString::fromStdString(expected.cells[r][c]));
}

void PrintTest::windowAndToolPrintTheSameChart_data() {
    // The fields as typed, the increment choices picked, and the table tool's arguments for the
    // same loan; the tool itemises no fees, so the window's go in Other Fees.
    QTest::addColumn<QStringList>("fields"); // price, percent down, term, rate, other fees
    QTest::addColumn<int>("loanStep");
    QTest::addColumn<int>("feeStep");
    QTest::addColumn<QStringList>("toolArgs");
    QTest::newRow("defaults") << QStringList{"100000", "0", "30", "8.75", "0"} << 3 << 3
                              << QStringList{};
    QTest::newRow("down payment, fees, other steps")
        << QStringList{"250000", "20", "15", "6.5", "2645"} << 5 << 1
        << QStringList{"--price",    "250000", "--down-percent", "20",   "--term",      "15",
                       "--rate",     "6.5",    "--fees",         "2645", "--loan-step", "2500",
                       "--fee-step", "250"};
}

void PrintTest::windowAndToolPrintTheSameChart() {
    QFETCH(QStringList, fields);
    QFETCH(int, loanStep);
    QFETCH(int, feeStep);
    QFETCH(QStringList, toolArgs);
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    ui.type("edtPurchasePrice", fields[0]);
    ui.type("edtDownPaymentPercent", fields[1]);
    ui.type("edtTerm", fields[2]);
    ui.type("edtInterest", fields[3]);
    ui.click("btnCalcFixed");
    ui.type("edtOtherFees", fields[4]);
    ui.click("btnCloseFixedFees");
    ui.pick("rgLoan", loanStep);
    ui.pick("rgFixed", feeStep);

    const QString windowPdf = dir.path() + "/window.pdf";
    QPrinter& printer = ui.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(windowPdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    PrintFromPreview(ui);
    QVERIFY(ui.messages.isEmpty());

    const QString toolPdf = dir.path() + "/tool.pdf";
    QProcess tool;
    tool.start(QStringLiteral(TALLOWIND_TABLE_TOOL), toolArgs << "--pdf" << toolPdf);
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    // Word for word, but for the time each was printed at.
    const auto words = [](const QString& pdf) {
        QStringList lines = Run("pdftotext", {"-raw", pdf, "-"}).split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) { return line.contains("Printed at"); });
        return lines;
    };
    const QStringList fromWindow = words(windowPdf);
    QVERIFY(fromWindow.size() > calc::kTableRows);
    QVERIFY(fromWindow.join(' ').contains("of Annual Percentage Rates"));
    QCOMPARE(fromWindow, words(toolPdf));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrintTest.moc"
