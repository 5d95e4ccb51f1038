#include "app/TfrmMain.h"

#include "app/AmortizationScheduleWindow.h"
#include "app/ChartPrint.h"
#include "app/FillProgress.h"
#include "app/InfoWindows.h"
#include "app/InputPanel.h"
#include "app/LoanCalculationsWindow.h"
#include "app/RunScheduler.h"
#include "app/TFixedFeesPanel.h"
#include "app/TableExport.h"
#include "app/TableView.h"
#include "calc/AprTable.h"
#include "calc/MathError.h"
#include "platform/core/LocaleConventions.h"
#include "platform/core/ProfileFile.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "product/Product.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace app {

// Shows the engine's results in the window as each becomes known.
class TfrmMain::GridSink : public calc::AprTableSink {
public:
    explicit GridSink(TfrmMain& w) : w_(w) {}
    void downPaymentKnown(double d) override { w_.Panel1->showDownPayment(d); }
    void figuresKnown(const calc::LoanFigures& f) override { w_.Panel1->showFigures(f); }
    void tableStarts() override { w_.CleanGrid(); }
    void cellKnown(int col, int row, const std::string& text,
                   std::optional<double> value) override {
        w_.grdAPR->setEngineCell(col, row, text, value);
        if (col > 0 && row > 0)
            w_.prgFill->showCellsDone(++rateCells_);
    }

private:
    TfrmMain& w_;
    int rateCells_ = 0;
};

TfrmMain::TfrmMain(const QString& programDir, QWidget* parent)
    : QMainWindow(parent),
      ProgramDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                      : programDir) {
    setObjectName(QStringLiteral("frmMain"));
    // A fixed size: a minimise box, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/images/tallowind.svg")));
    setFont(platform::ArialPixels(11));
    platform::ReadWindowsAsWindows(); // the help window among them
    FConventions = platform::UserConventions();
    FExport = std::make_unique<TableExport>(FConventions);
    FPrint = std::make_unique<ChartPrint>(FConventions);
    // Found once: every read and write of this run reaches the same file.
    FSession = new LoanSession(ProgramDir, FConventions, this);
    FSession->setRunner([this](QObject* sender) { runOnce(sender); });
    // Before any loan window's: the table and the figures show before the windows follow.
    connect(FSession, &LoanSession::runCompleted, this, &TfrmMain::runCompleted);
    FInfo = new InfoWindows(ProgramDir + QStringLiteral("tlwd.hlp"), this);
    connect(FInfo, &InfoWindows::exitRequested, this, &QWidget::close);

    auto* client = new QWidget(this);
    client->setFixedSize(clientSize());
    setCentralWidget(client);
    createCommands(client);
    createInputPanel(client);
    createGrid(client);
    createStatusBar();
    connectHandlers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A chart prepared in the middle of a run would read a table and figures half rewritten.
    connect(&FSession->runs(), &RunScheduler::runningChanged, this, &TfrmMain::updateTableCommands);
    FormCreate();
    platform::CentreOnScreen(this);
}

TfrmMain::~TfrmMain() {
    platform::SetExceptionHook({});
}

void TfrmMain::FormCreate() {
    setWindowTitle(QLatin1String(product::kTitleWithVersion));
    // Errors of the start-up calculation and write are handled like any later one.
    platform::SetExceptionHook([this](std::exception_ptr e) { AppOnException(e); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TfrmMain::commitData,
            Qt::DirectConnection);

    // A stored number the strict conversion rejects, or its field could not hold, keeps its
    // default; the file keeps its text until the next save.
    const LastValues stored = FSession->loadSettings();
    FAutoCalc = stored.autoCalc;

    Panel1->showStored(stored);
    grdAPR->showPlaceholder();

    // The window opens in its stored AutoCalc state; the start-up calculation and the write of
    // that state wait until the window is on the screen (FormShow), so that the window is seen
    // at once and any message about them comes up over it.
    ShowAutoCalcState(FAutoCalc == QLatin1String("ON"));
    if (FAutoCalc == QLatin1String("ON"))
        AllowPrinting();
    else
        DisallowPrinting();
    platform::SetHintPause(300);
    Panel1->edtPurchasePrice->setFocus();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FShown) {
        FShown = true;
        // Queued: the window reaches the screen first.
        QMetaObject::invokeMethod(this, &TfrmMain::FormShow, Qt::QueuedConnection);
    }
}

void TfrmMain::FormShow() {
    if (isVisible()) { // not closed meanwhile
        try {
            InitialAutoCalcStatus(this);
        } catch (...) {
            platform::HandleException(std::current_exception());
        }
    }
    FStartedUp = true;
}

void TfrmMain::InitialAutoCalcStatus(QObject* sender) {
    if (FAutoCalc == QLatin1String("OFF")) {
        ShowAutoCalcState(false);
    } else if (FAutoCalc == QLatin1String("ON")) {
        ShowAutoCalcState(true);
        CalcAPRTable(sender);
    } else {
        // A hand-edited value: the designed OFF look, the value itself kept.
        ShowAutoCalcState(false);
    }
    WriteAutoCalc();
}

void TfrmMain::WriteAutoCalc() {
    writeSettings([this] { FSession->writeAutoCalc(FAutoCalc); });
}

void TfrmMain::SaveIniValues() {
    writeSettings([this] { FSession->saveSettings(FAutoCalc); });
}

void TfrmMain::writeSettings(const std::function<void()>& write) {
    // Neither the program's folder nor the user's configuration folder takes the file: say so
    // once, and let the program go on with what it holds.
    try {
        write();
    } catch (const platform::ProfileWriteError& e) {
        if (FUnattended)
            qWarning("Tallowind: %s", e.what());
        else if (!FWriteFailureReported)
            platform::ShowInformation(this, tr("Information"), QString::fromUtf8(e.what()));
        FWriteFailureReported = true;
    }
}

void TfrmMain::commitData() {
    // The session manager asks for the inputs before the session may end; it may yet go on.
    const QScopedValueRollback unattended(FUnattended, true);
    SaveIniValues();
}

void TfrmMain::endSession() {
    FUnattended = true;
    // Closes the open dialogs, then this window (which saves) and the rest. A table fill in
    // progress defers this window's close until it has unwound, and comes back here then.
    QApplication::closeAllWindows();
    if (!isVisible())
        QCoreApplication::quit();
}

void TfrmMain::CleanGrid() {
    grdAPR->clear();
    setFilled(std::nullopt);
}

void TfrmMain::setFilled(std::optional<LoanRun> run) {
    FFilled = std::move(run);
    updateTableCommands();
}

void TfrmMain::CalcAPRTable(QObject* sender) {
    // A Calculate among the requests that wait for a run in progress wins.
    FSession->request(sender, sender == FActions.calculate);
}

void TfrmMain::runOnce(QObject* sender) {
    FSession->setInputs(Panel1->inputs());
    const bool fill = FAutoCalc == QLatin1String("ON") || sender == FActions.calculate;

    prgFill->start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FActions.stopFill->setEnabled(fill);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        FActions.stopFill->setEnabled(false);
        prgFill->finish();
    });
    FActions.reset->setEnabled(true);

    GridSink sink(*this);
    // The loan windows follow the run inside it: their math errors are handled as the table's.
    FSession->compute(fill, sink);
}

void TfrmMain::runCompleted(const LoanRun& run) {
    if (run.table) {
        grdAPR->highlight();
        setFilled(run);
        emit tableFilled();
    }
    Panel1->announceResults();
    AllowPrinting();
}

void TfrmMain::stopFill() {
    if (!FActions.stopFill->isEnabled()) // only a fill in progress stops
        return;
    // The fill ends at its next turn, as Reset makes it, and what it wrote goes with it: a
    // table comes whole from one run or not at all.
    FSession->runs().abandon();
    CleanGrid();
}

void TfrmMain::AllowPrinting() {
    FPrintable = true;
    updateTableCommands();
}

void TfrmMain::DisallowPrinting() {
    FPrintable = false;
    updateTableCommands();
}

void TfrmMain::updateTableCommands() {
    FActions.print->setEnabled(FPrintable && !FSession->running());
    // Only a whole table is exported; one being rewritten is not.
    FActions.exportTable->setEnabled(FFilled.has_value() && !FSession->running());
}

bool TfrmMain::calculating() const {
    return FSession->running();
}

void TfrmMain::ShowAutoCalcState(bool on) {
    FActions.btnAutoCalcStatus->setCaption(
        on ? tr("AutoCalc Grid:  ON") : tr("AutoCalc Grid:  OFF"), true);
    const QString hint = on ? tr("Click to turn off AutoCalc") : tr("Click to turn on AutoCalc");
    FActions.autoCalc->setStatusTip(hint);
    FActions.btnAutoCalcStatus->setStatusTip(hint);
    FActions.autoCalc->setChecked(on);
    FActions.calculate->setVisible(!on);
    // The button's hint shows only as the mouse enters it; under the mouse, it changes now.
    if (FActions.btnAutoCalcStatus->underMouse())
        AppOnHint(hint);
}

void TfrmMain::SetAutoCalcStatus() {
    // Only "ON" is on: a hand-edited value such as "on", kept until now, switches on as "OFF"
    // does.
    if (FAutoCalc == QLatin1String("ON")) {
        ShowAutoCalcState(false);
        FAutoCalc = QStringLiteral("OFF");
    } else {
        ShowAutoCalcState(true);
        FAutoCalc = QStringLiteral("ON");
        CalcAPRTable(FActions.autoCalc);
    }
    WriteAutoCalc();
}

void TfrmMain::Reset() {
    // The run in progress, if any, stops at its next turn and writes nothing more.
    FSession->runs().abandon();
    ShowAutoCalcState(false);
    FAutoCalc = QStringLiteral("OFF");
    setFixedFeesOpen(false);
    CleanGrid();
    Panel1->reset();
    FSession->reset();
    DisallowPrinting();
    FActions.reset->setEnabled(false);
    Panel1->edtPurchasePrice->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::AppOnException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::EMathError&) {
        platform::ShowInformation(
            this, tr("Information"),
            QCoreApplication::translate(product::kTextContext, product::kMathErrorText));
        Reset();
        FSession->setInputs(Panel1->inputs());
        SaveIniValues();
    } catch (const print::PrintError& e) {
        // A failed print says why, so that the user can mend it and print again.
        platform::ShowInformation(this, tr("Information"), QString::fromUtf8(e.what()));
    } catch (...) {
        platform::ShowInformation(
            this, tr("Information"),
            QCoreApplication::translate(product::kTextContext, product::kUnidentifiedError));
    }
}

void TfrmMain::AppOnHint(const QString& hint) {
    // Only the long part of a two-part hint goes to the status bar.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    statusBar()->showMessage(bar < 0 ? hint : hint.mid(bar + 1));
}

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        AppOnHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) {
    FActions.mnuPop->popup(event->globalPos());
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FSession->running()) {
        // Unwind the run first; the close comes back once it has.
        FSession->runs().abandonThen([this] {
            if (FUnattended)
                endSession();
            else
                close();
        });
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::FormClose() {
    FInfo->quitHelp();
    SaveIniValues(); // closing is never refused
}

void TfrmMain::CalculateFixedFees() {
    setFixedFeesOpen(true);
}

void TfrmMain::AddFixedFees() {
    const calc::FeeItems fees = Panel1->addFees();
    FSession->setFees(fees, fees.total());
}

void TfrmMain::btnCloseFixedFeesClick() {
    AddFixedFees();
    setFixedFeesOpen(false);
    CalcAPRTable(Panel1->pnlFixedFees);
}

void TfrmMain::setFixedFeesOpen(bool open) {
    Panel1->setFeesOpen(open);
    // The table stays readable and selectable by mouse, but out of the Tab chain.
    grdAPR->setFocusPolicy(open ? Qt::ClickFocus : Qt::StrongFocus);
    FActions.calcFixed->setEnabled(!open);
}

void TfrmMain::btnExitClick() {
    close();
}

void TfrmMain::btnPrintClick() {
    if (FSession->running())
        return;
    // The chart prints the grid beside the figures of the fields. When the grid holds another
    // table (the placeholder, an older fill, or inputs changed since), it is filled first, as
    // Calculate fills it; if that fill does not end whole, nothing is printed.
    const auto holdsFieldsTable = [this] { return FFilled && FFilled->inputs == Panel1->inputs(); };
    if (!holdsFieldsTable()) {
        CalcAPRTable(FActions.calculate);
        if (!holdsFieldsTable())
            return;
    }
    FPrint->preview(chartData(), this);
}

QPrinter& TfrmMain::printer() {
    return FPrint->printer();
}

print::TfrmPreview* TfrmMain::preview() const {
    return FPrint->previewWindow();
}

report::ChartData TfrmMain::chartData() {
    FSession->setFees(Panel1->feeItems(), Panel1->feesTotal());
    return report::BuildChartData(FFilled->inputs, *FFilled->table, FSession->fees(),
                                  FSession->feesTotal());
}

void TfrmMain::copyTable() {
    grdAPR->copy();
}

void TfrmMain::exportTable() {
    if (!FFilled || FSession->running())
        return;
    FExport->save(*FFilled, this);
}

// Each loan window is made at its first opening, not at start-up: most sessions never open it.
void TfrmMain::openLoanCalculations() {
    if (!FLoanCalculations) {
        FLoanCalculations = new LoanCalculationsWindow(FConventions, this);
        FLoanCalculations->follow(*FSession);
    }
    FLoanCalculations->open();
}

void TfrmMain::openAmortizationSchedule() {
    if (!FAmortizationSchedule) {
        FAmortizationSchedule = new AmortizationScheduleWindow(
            FConventions, [this]() -> QPrinter& { return printer(); }, this);
        FAmortizationSchedule->follow(*FSession);
    }
    FAmortizationSchedule->open();
}

void TfrmMain::btnAboutClick() {
    FInfo->showAbout();
}

void TfrmMain::btnDisclaimClick() {
    FInfo->showDisclaimer();
}

void TfrmMain::ShowUpdate() {
    FInfo->showUpdate();
}

void TfrmMain::mnuFilePrintSetupClick() {
    FPrint->showPrinterSetup(this);
}

void TfrmMain::mnuHelpContentsClick() {
    FInfo->help().showContents();
}

void TfrmMain::mnuHelpSearchClick() {
    FInfo->help().showSearch();
}

void TfrmMain::mnuHelpHowClick() {
    FInfo->help().showHowToUse();
}

void TfrmMain::ApplicationActivate() {
    // Whichever of the program's windows is in charge comes to the front.
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (active)
        active->raise();
}

void TfrmMain::bringToFront() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

} // namespace app
