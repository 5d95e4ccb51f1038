// Runs on a small screen: 640 x 480 pixels at scale 1 (small-screen.json), and 1600 x 1000
// pixels at QT_SCALE_FACTOR=2 (scaled-screen.json), 800 x 500 of the program's own pixels. Both
// are smaller than the own sizes of the help window and the amortization schedule.

#include "tests/app/WindowDriver.h"
#include "tests/support/HttpTestServer.h"

#include "app/AmortizationScheduleWindow.h"
#include "app/LoanCalculationsWindow.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TfrmDisclaim.h"
#include "dialogs/TfrmUpdate.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HelpViewer.h"
#include "print/ui/PrinterSetup.h"
#include "print/ui/TfrmPreview.h"

#include <QAction>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace {

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Opens one window as a person does and answers where it first shows, frame included.
using Opener = std::function<QRect(WindowDriver&)>;

class SmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsOpenInsideTheWorkArea_data();
    void windowsOpenInsideTheWorkArea();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<WindowDriver> ui_;
    HttpTestServer updateServer_; // for the update wizard
};

void SmallScreenTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(HELP_FILE), dir_->filePath(QStringLiteral("tlwd.hlp"))));
    ui_ = std::make_unique<WindowDriver>();
    updateServer_.page("/update.html", UpdatePage({{"version", "1.0.01"}}));
    qputenv("TALLOWIND_UPDATE_URL", updateServer_.url("/update.html").toLatin1());
}

void SmallScreenTest::cleanup() {
    ui_.reset();
    qunsetenv("TALLOWIND_UPDATE_URL");
}

void SmallScreenTest::windowsOpenInsideTheWorkArea_data() {
    QTest::addColumn<Opener>("open");

    // A modal window: where it stands once it shows; it is closed then.
    auto modal = [](auto* type, std::function<void(WindowDriver&)> command) {
        using Window = std::remove_pointer_t<decltype(type)>;
        return Opener([command](WindowDriver& ui) {
            QRect shown;
            ui.whenModal<Window>([&shown](Window* window) {
                shown = window->frameGeometry();
                window->close();
                return true;
            });
            command(ui);
            return shown;
        });
    };
    auto trigger = [](const char* action) {
        return [action](WindowDriver& ui) { ui.child<QAction>(action)->trigger(); };
    };
    // A modeless window the main window owns: where it stands once it is visible.
    auto modeless = [](auto* type, const char* action) {
        using Window = std::remove_pointer_t<decltype(type)>;
        return Opener([action](WindowDriver& ui) {
            ui.child<QAction>(action)->trigger();
            auto* window = ui.window->findChild<Window*>();
            return window && window->isVisible() ? window->frameGeometry() : QRect();
        });
    };

    QTest::newRow("main window") << Opener(
        [](WindowDriver& ui) { return ui.window->frameGeometry(); });
    QTest::newRow("help") << modeless(static_cast<platform::HelpViewer*>(nullptr),
                                      "actHelpContents");
    QTest::newRow("loan calculations")
        << modeless(static_cast<app::LoanCalculationsWindow*>(nullptr), "actLoanCalculations");
    QTest::newRow("amortization schedule") << modeless(
        static_cast<app::AmortizationScheduleWindow*>(nullptr), "actAmortizationSchedule");
    QTest::newRow("fixed fees panel") << Opener([](WindowDriver& ui) {
        ui.click("btnCalcFixed");
        const QWidget* panel = ui.child<QWidget>("pnlFixedFees");
        return panel->isVisible() ? QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size())
                                  : QRect();
    });
    QTest::newRow("about") << modal(static_cast<dialogs::TAboutBox*>(nullptr), trigger("actAbout"));
    QTest::newRow("disclaimer") << modal(static_cast<dialogs::TfrmDisclaim*>(nullptr),
                                         trigger("actDisclaim"));
    QTest::newRow("update wizard")
        << modal(static_cast<dialogs::TfrmUpdate*>(nullptr), trigger("actUpdate"));
    QTest::newRow("printer setup")
        << modal(static_cast<print::PrinterSetupDialog*>(nullptr), trigger("actPrinterSetup"));
    QTest::newRow("chart preview")
        << modal(static_cast<print::TfrmPreview*>(nullptr), trigger("actPrint"));
    QTest::newRow("schedule preview") << Opener([modal](WindowDriver& ui) {
        ui.child<QAction>("actAmortizationSchedule")->trigger();
        auto* schedule = ui.window->findChild<app::AmortizationScheduleWindow*>();
        return modal(static_cast<print::TfrmPreview*>(nullptr),
                     [schedule](WindowDriver&) { schedule->previewAction()->trigger(); })(ui);
    });
}

void SmallScreenTest::windowsOpenInsideTheWorkArea() {
    QFETCH(Opener, open);
    ui_->open(dir_->path() + QLatin1Char('/'));
    const QRect area = ui_->window->screen()->availableGeometry();
    QVERIFY2(area.height() <= 500, qPrintable("not a small screen: " + Describe(area)));
    ui_->click("btnCalculate"); // a loan for the loan windows, a table for the chart

    const QRect shown = open(*ui_);
    QVERIFY2(!shown.isEmpty(), "the window did not open");
    QVERIFY2(area.contains(shown),
             qPrintable(Describe(shown) + QStringLiteral(" on ") + Describe(area)));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreenTest.moc"
