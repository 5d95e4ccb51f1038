#include "app/TfrmMain.h"

#include "app/AmortizationScheduleWindow.h"
#include "app/AprVerificationWindow.h"
#include "app/CompareOffersWindow.h"
#include "app/DisclosureInputsWindow.h"
#include "app/ExtraPaymentsWindow.h"
#include "app/FillProgress.h"
#include "app/InputPanel.h"
#include "app/LoanCalculationsWindow.h"
#include "app/RunScheduler.h"
#include "app/TFixedFeesPanel.h"
#include "app/TableExport.h"
#include "app/TableView.h"
#include "calc/MathError.h"
#include "platform/core/LocaleConventions.h"
#include "platform/widgets/Application.h"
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
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace app {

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
    connect(FSession, &LoanSession::settingsWriteFailed, this, &TfrmMain::settingsWriteFailed);
    FInfo = new InfoWindows(ProgramDir + QStringLiteral("tlwd.hlp"), this);
    connect(FInfo, &InfoWindows::exitRequested, this, &QWidget::close);

    auto* client = new QWidget(this);
    client->setFixedSize(clientSize());
    setCentralWidget(client);
    createCommands(client);
    createInputPanel(client);
    createGrid(client);
    createStatusBar();
    FAutoCalc = new AutoCalcSwitch(
        FActions.autoCalc, FActions.btnAutoCalcStatus, FActions.calculate, *FSession,
        [this](QObject* sender) { CalcAPRTable(sender); }, this);
    FTable = new TableRunController(*FSession, *Panel1, *grdAPR, *prgFill, FActions, this);
    connectHandlers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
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

    Panel1->showStored(stored);
    grdAPR->showPlaceholder();

    // The window opens in its stored AutoCalc state; the start-up calculation and the write of
    // that state wait until the window is on the screen (FormShow), so that the window is seen
    // at once and any message about them comes up over it.
    FAutoCalc->load(stored.autoCalc);
    if (FAutoCalc->isOn())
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

void TfrmMain::settingsWriteFailed(const QString& why) {
    // Said once; the program goes on with what it holds.
    if (FUnattended)
        qWarning("Tallowind: %s", qUtf8Printable(why));
    else if (!FWriteFailureReported)
        platform::ShowInformation(this, tr("Information"), why);
    FWriteFailureReported = true;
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

void TfrmMain::CalcAPRTable(QObject* sender) {
    // A Calculate among the requests that wait for a run in progress wins.
    FSession->request(sender, sender == FActions.calculate);
}

void TfrmMain::runOnce(QObject* sender) {
    FSession->setInputs(Panel1->inputs());
    // The run's fee items, for the disclosure figures.
    FSession->setFees(Panel1->feeItems(), Panel1->feesTotal());
    FTable->run(FAutoCalc->isOn() || sender == FActions.calculate);
}

void TfrmMain::Reset() {
    // The run in progress, if any, stops at its next turn and writes nothing more.
    FSession->runs().abandon();
    FAutoCalc->setOff();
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

void TfrmMain::btnPrintClick() {
    if (FSession->running())
        return;
    // The chart prints the grid beside the figures of the fields. When the grid holds another
    // table (the placeholder, an older fill, or inputs changed since), it is filled first, as
    // Calculate fills it; if that fill does not end whole, nothing is printed.
    const auto holdsFieldsTable = [this] {
        return FTable->filled() && FTable->filled()->inputs == Panel1->inputs();
    };
    if (!holdsFieldsTable()) {
        CalcAPRTable(FActions.calculate);
        if (!holdsFieldsTable())
            return;
    }
    FPrint->preview(chartData(), this);
}

report::ChartData TfrmMain::chartData() {
    FSession->setFees(Panel1->feeItems(), Panel1->feesTotal());
    const LoanRun& filled = *FTable->filled();
    return report::BuildChartData(filled.inputs, *filled.table, FSession->fees(),
                                  FSession->feesTotal());
}

void TfrmMain::copyTable() {
    grdAPR->copy();
}

void TfrmMain::exportTable() {
    if (!FTable->filled() || FSession->running())
        return;
    FExport->save(*FTable->filled(), this);
}

// Each loan window is made at its first opening, not at start-up: most sessions never open it.
void TfrmMain::openLoanCalculations() {
    if (!FLoanCalculations) {
        FLoanCalculations = new LoanCalculationsWindow(FConventions, this);
        FLoanCalculations->followSession(*FSession);
        FLoanCalculations->setPrinter([this]() -> QPrinter& { return printer(); });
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

void TfrmMain::openAprVerification() {
    if (!FAprVerification) {
        FAprVerification = new AprVerificationWindow(FConventions, this);
        // The loan in the fields now, as a run would take it.
        FAprVerification->setLoanSource([this] { return Panel1->inputs(); });
        FAprVerification->keepFolderIn(*FSession);
    }
    FAprVerification->showInFront();
}

void TfrmMain::openDisclosureInputs() {
    if (!FDisclosureInputs)
        FDisclosureInputs = new DisclosureInputsWindow(FConventions, *FSession, this);
    FDisclosureInputs->showInFront();
}

void TfrmMain::openCompareOffers() {
    if (!FCompareOffers) {
        FCompareOffers = new CompareOffersWindow(FConventions, this);
        // The loan in the fields now, as a run would take it.
        FCompareOffers->setLoanSource([this] { return Panel1->inputs(); });
        FCompareOffers->keepFolderIn(*FSession);
    }
    FCompareOffers->showInFront();
}

void TfrmMain::openExtraPayments() {
    if (!FExtraPayments) {
        FExtraPayments = new ExtraPaymentsWindow(FConventions, this);
        FExtraPayments->follow(*FSession);
        connect(FExtraPayments, &ExtraPaymentsWindow::scheduleWanted, this,
                [this](const calc::ExtraPayments& extras) {
                    openAmortizationSchedule();
                    FAmortizationSchedule->openWithExtras(extras);
                });
    }
    FExtraPayments->open();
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
