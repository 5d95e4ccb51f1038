#include "print/engine/Report.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/MessageBox.h"
#include "print/ui/ReportPreview.h"
#include "print/ui/ReportPrinter.h"
#include "print/ui/TfrmPreview.h"
#include "report/TQRAPRChart.h"
#include "tests/support/OneTranslation.h"
#include "tests/support/ProgramOutput.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// A table of `rows` rows whose cells name themselves, "r0c0" to "r11c7"; row 3 is empty.
QList<QStringList> Table(int rows) {
    QList<QStringList> table;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row << (r == 3 ? QString() : QStringLiteral("r%1c%2").arg(r).arg(c));
        table << row;
    }
    return table;
}

using Fill = std::function<void(report::ChartData&)>;

QString Caption(const report::TQRAPRChart& chart, const char* label) {
    return chart.label(QLatin1String(label))->caption;
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void headerValuesTakeTheirForms_data();
    void headerValuesTakeTheirForms();
    void detailRowsFollowTheGridFromRowZero();
    void twelveRowsMakeOnePageAndMoreRowsMore();
    void footerCarriesTitleAndAddress();

    void onePagePreviewHasNothingToPage();
    void pagingButtonsAndKeysFollowTheirRules();
    void zoomButtonsDisableTheZoomInForce();
    void showingAgainStartsOverAndPlacesTheButtons();
    void arrowKeysScrollBy50Pixels();
    void everyActivationCoversTheWorkArea();
    void deskAroundThePageIsOneColour();
    void altLetterPutsItsZoomInForce_data();
    void altLetterPutsItsZoomInForce();
    void altLetterPrintsOrCloses_data();
    void altLetterPrintsOrCloses();
    void failedPrintSaysWhyAndKeepsThePreviewOpen_data();
    void failedPrintSaysWhyAndKeepsThePreviewOpen();
    void chartPrintedToAFileCarriesItsWholeTitleAndItsMaker_data();
    void chartPrintedToAFileCarriesItsWholeTitleAndItsMaker();

private:
    // Prepares the chart and runs `inside` while the modal preview is up.
    void withPreview(int rows, const std::function<void()>& inside);
    platform::GraphicButton* button(const char* name) const {
        return preview->findChild<platform::GraphicButton*>(QLatin1String(name));
    }
    QString indicator() const { return preview->findChild<QLabel*>("Label1")->text(); }

    report::ChartData data;
    std::unique_ptr<report::TQRAPRChart> chart;
    print::ReportPrinter printer;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QPagedPaintDevice> target;
    print::TfrmPreview* preview = nullptr;
    QStringList messages;
};

void ReportTest::init() {
    data = report::ChartData();
    data.rows = Table(12);
    chart = std::make_unique<report::TQRAPRChart>(calc::NumberConventions{});
    dir = std::make_unique<QTemporaryDir>();
    target = std::make_unique<QPdfWriter>(dir->path() + "/out.pdf");
    preview = new print::TfrmPreview(printer, *target);
    messages.clear();
    platform::SetMessageShower([this](const platform::MessageRequest& r) { messages << r.text; });
    // The handler hears a failed print's reason; any other error as "handled".
    platform::SetExceptionHook([this](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const print::PrintError& failed) {
            messages << QString::fromUtf8(failed.what());
        } catch (...) {
            messages << "handled";
        }
    });
}

void ReportTest::cleanup() {
    delete preview;
    platform::SetMessageShower({});
    platform::SetExceptionHook({});
}

void ReportTest::headerValuesTakeTheirForms_data() {
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("term") << Fill([](report::ChartData& d) { d.termYears = 30; }) << "lblLoanTerm"
                          << "30 Years";
    QTest::newRow("term of one year")
        << Fill([](report::ChartData& d) { d.termYears = 1; }) << "lblLoanTerm"
        << "1 Years";
    QTest::newRow("rate") << Fill([](report::ChartData& d) { d.interestRate = 8.75; })
                          << "lblInterestRate"
                          << "8.75%";
    QTest::newRow("no down payment")
        << Fill([](report::ChartData& d) { d.downPaymentPercent = 0; }) << "lblDownPaymentPercent"
        << "0%";
    QTest::newRow("five digits of APR")
        << Fill([](report::ChartData& d) { d.apr = 8.54321; }) << "lblAPR"
        << "8.5432%";
    QTest::newRow("price") << Fill([](report::ChartData& d) { d.purchasePrice = 150000; })
                           << "lblPurchasePrice"
                           << "$150,000.00";
    QTest::newRow("panel total") << Fill([](report::ChartData& d) { d.feesTotal = 2645; })
                                 << "lblTotalFixed"
                                 << "$2,645.00";
    QTest::newRow("points") << Fill([](report::ChartData& d) { d.points = 1600; }) << "lblPoints"
                            << "$1,600.00";
    QTest::newRow("fees field") << Fill([](report::ChartData& d) { d.totalFixedFees = 0; })
                                << "lblTotalFixedFees"
                                << "$0.00";
}

void ReportTest::headerValuesTakeTheirForms() {
    QFETCH(Fill, fill);
    QFETCH(QString, label);
    QFETCH(QString, text);
    fill(data);
    chart->setData(data);
    chart->Rep.prepare();
    QCOMPARE(chart->label(label)->caption, text);
}

void ReportTest::detailRowsFollowTheGridFromRowZero() {
    // What each detail row prints in its first box, and what the call after the last leaves.
    QStringList printed;
    const auto needData = chart->Rep.needData;
    chart->Rep.needData = [&] {
        const bool more = needData();
        printed << Caption(*chart, "lblColumn1");
        return more;
    };
    chart->setData(data);
    chart->Rep.prepare();
    QStringList expected;
    for (int r = 0; r < 12; ++r)
        expected << data.rows[r][0];
    expected << QString(); // the call after the last row empties the labels and ends the rows
    QCOMPARE(printed, expected);
    QCOMPARE(chart->ReportRow, 13);

    printed.clear();
    data.rows = Table(5);
    chart->setData(data);
    chart->Rep.prepare();
    QCOMPARE(printed, (QStringList{"r0c0", "r1c0", "r2c0", "", "r4c0", ""}));
}

void ReportTest::twelveRowsMakeOnePageAndMoreRowsMore() {
    chart->setData(data);
    QCOMPARE(chart->Rep.prepare().size(), std::size_t(1));
    data.rows = Table(60);
    chart->setData(data);
    QCOMPARE(chart->Rep.prepare().size(), std::size_t(3));
}

void ReportTest::footerCarriesTitleAndAddress() {
    chart->Rep.prepare();
    QCOMPARE(Caption(*chart, "lblApplicationTitle"), QStringLiteral("Tallowind, 1.0.01"));
    QCOMPARE(Caption(*chart, "lblURL"), QStringLiteral("www.corvander.example/"));
    QCOMPARE(print::ReportPrinter::progressLine(print::ReportPrinter::Preparing, chart->Rep.title),
             QStringLiteral("Preparing report of Annual Percentage Rates"));
}

void ReportTest::withPreview(int rows, const std::function<void()>& inside) {
    data.rows = Table(rows);
    chart->setData(data);
    bool ran = false;
    {
        const print::ReportPrinter::PreparedPages prepared = printer.prepare(chart->Rep, nullptr);
        QTimer::singleShot(0, this, [&] {
            ran = true;
            QVERIFY(QTest::qWaitForWindowActive(preview)); // as the user meets it
            inside();
            if (preview->isVisible())
                preview->reject();
        });
        preview->showModal();
        QCOMPARE(printer.pageCount(), int(chart->Rep.prepare().size())); // held until the end
    }
    QVERIFY(ran);
    QCOMPARE(printer.pageCount(), 0); // the pages are let go once the caller is done
}

void ReportTest::onePagePreviewHasNothingToPage() {
    withPreview(12, [&] {
        QCOMPARE(preview->windowTitle(), QStringLiteral("Print Preview - Tallowind, 1.0.01"));
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 1"));
        QVERIFY(!button("bbPrev")->isEnabled());
        QVERIFY(!button("bbNext")->isEnabled());
        for (int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp})
            QTest::keyClick(preview, Qt::Key(key));
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 1"));
        QCOMPARE(preview->preview()->pageNumber(), 1);
    });
}

void ReportTest::pagingButtonsAndKeysFollowTheirRules() {
    withPreview(60, [&] {
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 3"));
        QVERIFY(button("bbNext")->isEnabled());
        QTest::keyClick(preview, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(indicator(), QStringLiteral("Page 2 of 3")); // Ctrl must be alone for "last"
        QVERIFY(button("bbPrev")->isEnabled());
        QTest::keyClick(preview, Qt::Key_End);
        QCOMPARE(indicator(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!button("bbNext")->isEnabled());
        QTest::keyClick(preview, Qt::Key_PageDown); // nothing past the end
        QCOMPARE(preview->preview()->pageNumber(), 3);
        QTest::mouseClick(button("bbPrev"), Qt::LeftButton);
        QCOMPARE(indicator(), QStringLiteral("Page 2 of 3"));
        QTest::keyClick(preview, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 3"));
        QVERIFY(!button("bbPrev")->isEnabled());
        QVERIFY(button("bbNext")->isEnabled());
        QTest::mouseClick(button("bbNext"), Qt::LeftButton);
        QCOMPARE(indicator(), QStringLiteral("Page 2 of 3"));
        QTest::keyClick(preview, Qt::Key_Home);
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 3"));
    });
}

void ReportTest::zoomButtonsDisableTheZoomInForce() {
    withPreview(12, [&] {
        auto states = [&] {
            return QList<bool>{button("bbZoomOut")->isEnabled(), button("bbZoom100")->isEnabled(),
                               button("bbZoomIn")->isEnabled()};
        };
        QCOMPARE(states(), (QList<bool>{true, false, true}));
        QCOMPARE(preview->preview()->zoom(), 100);
        QTest::mouseClick(button("bbZoomIn"), Qt::LeftButton);
        QCOMPARE(states(), (QList<bool>{true, true, false}));
        QVERIFY(preview->preview()->zoom() != 100);
        QTest::mouseClick(button("bbZoomIn"), Qt::LeftButton); // stays disabled
        QCOMPARE(states(), (QList<bool>{true, true, false}));
        QTest::mouseClick(button("bbZoomOut"), Qt::LeftButton);
        QCOMPARE(states(), (QList<bool>{false, true, true}));
        QTest::mouseClick(button("bbZoom100"), Qt::LeftButton);
        QCOMPARE(states(), (QList<bool>{true, false, true}));
        QCOMPARE(preview->preview()->zoom(), 100);
        QCOMPARE(button("bbZoomIn")->toolTip(), QStringLiteral("Fits width of page into window"));
    });
}

void ReportTest::showingAgainStartsOverAndPlacesTheButtons() {
    withPreview(60, [&] {
        QTest::keyClick(preview, Qt::Key_End);
        QTest::mouseClick(button("bbZoomIn"), Qt::LeftButton);
        QTest::keyClick(preview, Qt::Key_Down);
        preview->reject();
    });
    withPreview(60, [&] {
        QCOMPARE(preview->preview()->pageNumber(), 1);
        QCOMPARE(indicator(), QStringLiteral("Page 1 of 3"));
        QVERIFY(!button("bbPrev")->isEnabled());
        QCOMPARE(preview->preview()->zoom(), 100);
        QCOMPARE(preview->preview()->verticalPosition(), 0);
        QCOMPARE(preview->preview()->horizontalPosition(), 0);
        QCOMPARE(button("bbClose")->x(), preview->width() - 76);
        QCOMPARE(button("bbPrint")->x(), preview->width() - 144);
        preview->resize(800, 600);
        QCOMPARE(button("bbClose")->x(), 724);
        QCOMPARE(button("bbPrint")->x(), 656);
    });
}

void ReportTest::arrowKeysScrollBy50Pixels() {
    withPreview(12, [&] {
        print::ReportPreview* view = preview->preview();
        view->setZoom(300);
        QTest::keyClick(preview, Qt::Key_Down);
        QTest::keyClick(preview, Qt::Key_Down);
        QTest::keyClick(preview, Qt::Key_Right);
        QCOMPARE(view->verticalPosition(), 100);
        QCOMPARE(view->horizontalPosition(), 50);
        QTest::keyClick(preview, Qt::Key_Up);
        QTest::keyClick(preview, Qt::Key_Left);
        QTest::keyClick(preview, Qt::Key_Left);
        QCOMPARE(view->verticalPosition(), 50);
        QCOMPARE(view->horizontalPosition(), 0); // clamped at the edge
    });
}

void ReportTest::everyActivationCoversTheWorkArea() {
    withPreview(12, [&] {
        const QRect work = preview->screen()->availableGeometry();
        QCOMPARE(preview->frameGeometry(), work);
        preview->setGeometry(40, 40, 300, 200); // moved and shrunk by the user
        QApplication::setActiveWindow(nullptr); // another program takes the focus ...
        QApplication::setActiveWindow(preview); // ... and the preview gets it back
        QCOMPARE(preview->frameGeometry(), work);
        QCOMPARE(button("bbClose")->x(), preview->width() - 76);
    });
}

void ReportTest::deskAroundThePageIsOneColour() {
    withPreview(12, [&] {
        for (const char* zoom : {"bbZoomOut", "bbZoomIn"}) {
            QTest::mouseClick(button(zoom), Qt::LeftButton);
            const QImage shown = preview->preview()->viewport()->grab().toImage();
            // The page is the white rectangle; everything around it is the desk.
            QRect page;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixel(x, y) == qRgb(255, 255, 255))
                        page |= QRect(x, y, 1, 1);
            QVERIFY2(page.top() > 0 && page.left() > 0 && page.right() < shown.width() - 1, zoom);
            QSet<QRgb> desk;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (!page.contains(x, y))
                        desk << shown.pixel(x, y);
            QCOMPARE(desk.size(), 1);
        }
    });
}

void ReportTest::altLetterPutsItsZoomInForce_data() {
    QTest::addColumn<QString>("from"); // the zoom in force, clicked first
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("to");
    QTest::newRow("Alt+O from page width") << "bbZoomIn" << int(Qt::Key_O) << "bbZoomOut";
    QTest::newRow("Alt+1 from page width") << "bbZoomIn" << int(Qt::Key_1) << "bbZoom100";
    QTest::newRow("Alt+I from whole page") << "bbZoomOut" << int(Qt::Key_I) << "bbZoomIn";
}

void ReportTest::altLetterPutsItsZoomInForce() {
    QFETCH(QString, from);
    QFETCH(int, letter);
    QFETCH(QString, to);
    withPreview(12, [&] {
        QTest::mouseClick(button(from.toLatin1()), Qt::LeftButton);
        QVERIFY(!button(from.toLatin1())->isEnabled());
        QTest::keyClick(preview, Qt::Key(letter), Qt::AltModifier);
        QVERIFY(!button(to.toLatin1())->isEnabled());
        QVERIFY(button(from.toLatin1())->isEnabled());
    });
}

void ReportTest::altLetterPrintsOrCloses_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<bool>("prints");
    QTest::newRow("Alt+P prints and closes") << int(Qt::Key_P) << true;
    QTest::newRow("Alt+C closes") << int(Qt::Key_C) << false;
}

void ReportTest::altLetterPrintsOrCloses() {
    QFETCH(int, letter);
    QFETCH(bool, prints);
    withPreview(12, [&] {
        QTest::keyClick(preview, Qt::Key(letter), Qt::AltModifier);
        QVERIFY(!preview->isVisible());
    });
    target.reset(); // finishes the file
    QCOMPARE(QFileInfo(dir->path() + "/out.pdf").size() > 0, prints);
    QVERIFY(messages.isEmpty());
}

void ReportTest::failedPrintSaysWhyAndKeepsThePreviewOpen_data() {
    QTest::addColumn<QString>("file"); // the printer's output file; "<dir>" is the test's folder
    QTest::addColumn<QString>("reason");
    // Qt's printer without a print device: a PDF writer without a file.
    QTest::newRow("no printer") << QString() << "No printer is available.";
    QTest::newRow("missing folder") << "<dir>/no/such/folder/out.pdf"
                                    << "%1 cannot be written: No such file or directory.";
    // Qt's own PDF printer writes on and says nothing when the disk is full.
    QTest::newRow("full disk") << "/dev/full"
                               << "%1 cannot be written: No space left on device.";
}

void ReportTest::failedPrintSaysWhyAndKeepsThePreviewOpen() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    auto pdf = std::make_unique<QPrinter>();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    const QString path = QString(file).replace(QLatin1String("<dir>"), dir->path());
    if (!path.isEmpty())
        pdf->setOutputFileName(path);
    target = std::move(pdf);
    delete preview;
    preview = new print::TfrmPreview(printer, *target);
    withPreview(12, [&] {
        QTest::mouseClick(button("bbPrint"), Qt::LeftButton);
        QCOMPARE(messages, QStringList{reason.arg(path)});
        QVERIFY(preview->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    });
}

void ReportTest::chartPrintedToAFileCarriesItsWholeTitleAndItsMaker_data() {
    QTest::addColumn<QString>("title"); // the chart's title in the interface's language
    QTest::newRow("English") << "Chart of Annual Percentage Rates";
    QTest::newRow("Spanish") << QString::fromUtf8("Tabla de tasas de porcentaje anual");
}

void ReportTest::chartPrintedToAFileCarriesItsWholeTitleAndItsMaker() {
    QFETCH(QString, title);
    OneTranslation spanish("product", "Chart of Annual Percentage Rates", title);
    QCoreApplication::installTranslator(&spanish);
    const QString path = dir->path() + "/chart.pdf";
    auto pdf = std::make_unique<QPrinter>();
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(path);
    target = std::move(pdf);
    delete preview;
    preview = new print::TfrmPreview(printer, *target);
    withPreview(12, [&] { QTest::mouseClick(button("bbPrint"), Qt::LeftButton); });
    QVERIFY(messages.isEmpty());

    const QString info = ProgramOutput("pdfinfo", {path});
    auto entry = [&info](const char* name) {
        return QRegularExpression(QStringLiteral("(?m)^%1:\\s*(.*)$").arg(QLatin1String(name)))
            .match(info)
            .captured(1);
    };
    QCOMPARE(entry("Title"), title);
    QCOMPARE(entry("Author"), QStringLiteral("Corvander Software, LLC"));
    QCOMPARE(entry("Creator"), QStringLiteral("Tallowind 1.0.01"));
    QCOMPARE(entry("Pages"), QStringLiteral("1"));
    // The print job keeps the report's own title.
    QCOMPARE(chart->Rep.title, QStringLiteral("of Annual Percentage Rates"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReportTest.moc"
