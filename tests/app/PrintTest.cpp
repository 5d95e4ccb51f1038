#include "tests/app/WindowDriver.h"

#include "platform/Application.h"
#include "report/Preview.h"

#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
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

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void chartOfAFilledWindowPrintsToOnePdfPage();
    void chartIsOnePortraitPageOnAnyPaper_data();
    void chartIsOnePortraitPageOnAnyPaper();
    void printWithoutAPrinterSaysSo();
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
    ui.whenModal<TfrmPreview>([&](TfrmPreview* preview) {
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

    ui.whenModal<TfrmPreview>([&](TfrmPreview* preview) {
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
    QVERIFY(ui.messages.isEmpty());

    const QString info = Run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    QVERIFY(size.hasMatch());
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Point);
    QVERIFY2(std::abs(size.captured(1).toDouble() - portrait.width()) < 1 &&
                 std::abs(size.captured(2).toDouble() - portrait.height()) < 1,
             qPrintable(info));

    // The whole chart on the page: its first and last words, and nothing past the paper's edges.
    const QString words = Run("pdftotext", {"-bbox", pdf, "-"});
    for (const char* expected : {">Chart<", ">$105,000<", ">8.750%<", ">decisions.<"})
        QVERIFY2(words.contains(QLatin1String(expected)), expected);
    const QRegularExpression box("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                 "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<");
    for (const QRegularExpressionMatch& word : box.globalMatch(words)) {
        QVERIFY2(word.captured(3).toDouble() <= portrait.width() &&
                     word.captured(4).toDouble() <= portrait.height(),
                 qPrintable(word.captured(5)));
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
    ui.whenModal<TfrmPreview>([&](TfrmPreview* preview) {
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        stayedOpen = preview->isVisible();
        QTest::mouseClick(preview->findChild<QWidget*>("bbClose"), Qt::LeftButton);
        return true;
    });
    ui.click("btnPrint");
    QCOMPARE(ui.messages, QStringList{"Information|No printer is available."});
    QVERIFY(stayedOpen);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrintTest.moc"
