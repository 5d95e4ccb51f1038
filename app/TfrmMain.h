#pragma once

#include "app/AutoCalcSwitch.h"
#include "app/ChartPrint.h"
#include "app/InfoWindows.h"
#include "app/LoanSession.h"
#include "app/MainCommands.h"
#include "app/TableRunController.h"
#include "calc/AprTable.h"
#include "platform/widgets/HelpViewer.h"
#include "report/ChartData.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <exception>
#include <memory>

class QPrinter;

namespace print {
class TfrmPreview;
}

namespace app {

class AmortizationScheduleWindow;
class AprVerificationWindow;
class CompareOffersWindow;
class DisclosureInputsWindow;
class ExtraPaymentsWindow;
class FillProgress;
class InputPanel;
class LoanCalculationsWindow;
class TableExport;
class TableView;

// The main window: inputs, derived figures, the APR spread table and every command.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `programDir` is the folder the settings and help files live in, with its trailing
    // separator; empty means the executable's folder.
    explicit TfrmMain(const QString& programDir = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Runs the calculation as the named command would: `sender` is the control or action
    // whose event started it. Only the Calculate command makes a run fill the table whatever
    // the AutoCalc state.
    void CalcAPRTable(QObject* sender);
    void CleanGrid() { FTable->clean(); }
    void AllowPrinting() { FTable->setPrintable(true); }
    void DisallowPrinting() { FTable->setPrintable(false); }
    void Reset();
    void SetAutoCalcStatus() { FAutoCalc->toggle(); }
    void AppOnException(std::exception_ptr error);
    void SaveIniValues() { FSession->saveSettings(FAutoCalc->state()); }

    // The fixed-fees panel.
    void CalculateFixedFees() { setFixedFeesOpen(true); }
    void AddFixedFees();
    void btnCloseFixedFeesClick();

    bool calculating() const { return FSession->running(); }
    // The start-up calculation and write, which run once the window is first shown, are done.
    bool startedUp() const { return FStartedUp; }

    // The printer the report prints on, as the printer setup left it.
    QPrinter& printer() { return FPrint->printer(); }

    // The print command: prepares the chart and shows it in the preview, after filling the
    // table first when the grid does not hold the table of the figures beside it.
    void btnPrintClick();
    print::TfrmPreview* preview() const { return FPrint->previewWindow(); } // none before the first

    // Open a fresh About or disclaimer window, disposed of once closed.
    void btnAboutClick() { FInfo->showAbout(); }
    void btnDisclaimClick() { FInfo->showDisclaimer(); }

    // Opens a fresh update wizard; the component keeps what it fetched.
    void ShowUpdate() { FInfo->showUpdate(); }

    // Shows the window in front of all others, restored if it was minimised.
    void bringToFront();

    // The system asks the program to end (a logout or shutdown): every window closes, this one
    // as at any close, with its save, and the program ends. No message box waits for an
    // answer from then on; what would have shown one goes to the standard error instead.
    void endSession();

    // The table as tab-separated text and HTML on the clipboard: the selected cells, or all.
    void copyTable();
    // Saves the table the grid holds, with the inputs and figures of the run that filled it,
    // as a CSV file the user names.
    void exportTable();
    // The windows of the last calculation's loan, made at their first opening.
    void openLoanCalculations();
    void openAmortizationSchedule();
    // The check of any loan's disclosure, filled from this window's loan on request.
    void openAprVerification();
    // The session's disclosure inputs, made at the first opening.
    void openDisclosureInputs();
    // Offers side by side, the first from this window's loan; the loan with extra payments.
    void openCompareOffers();
    void openExtraPayments();

    // Commands of the menus and tool bar.
    void mnuFilePrintSetupClick() { FPrint->showPrinterSetup(this); }
    void mnuHelpContentsClick() { FInfo->help().showContents(); }
    void mnuHelpSearchClick() { FInfo->help().showSearch(); }
    void mnuHelpHowClick() { FInfo->help().showHowToUse(); }
    void btnExitClick() { close(); }
    // Esc while a table fills: the fill stops and leaves nothing of itself.
    void stopFill() { FTable->stop(); }

signals:
    // A run finished filling the whole table.
    void tableFilled();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QSize clientSize(); // above the status bar

    // The tool bar and every command's action, menu entries and tool button (MainCommands).
    void createCommands(QWidget* parent);
    void createInputPanel(QWidget* parent);
    void createGrid(QWidget* parent);
    void createStatusBar();
    void connectHandlers();

    void FormCreate();
    void FormShow();
    void FormClose();
    void InitialAutoCalcStatus(QObject* sender) { FAutoCalc->start(sender); }
    void WriteAutoCalc() { FAutoCalc->write(); }
    void setFixedFeesOpen(bool open);
    void settingsWriteFailed(const QString& why);
    void commitData();
    void FormResize();
    void ShowAutoCalcState(bool on) { FAutoCalc->show(on); }
    void AppOnHint(const QString& hint);
    void ApplicationActivate();
    report::ChartData chartData(); // the table the grid holds and the fees as the panel holds them

    void runOnce(QObject* sender);

    QString ProgramDir;

    MainCommands FActions;
    // The inputs, their runs (one at a time) and the settings file of this run.
    LoanSession* FSession = nullptr;
    AutoCalcSwitch* FAutoCalc = nullptr;
    // The runs as the window shows them, and the run whose table the grid holds.
    TableRunController* FTable = nullptr;
    bool FWriteFailureReported = false;
    bool FUnattended = false; // the session ends: no one is there to answer a box

    bool FShown = false;
    bool FStartedUp = false;

    calc::NumberConventions FConventions;
    InfoWindows* FInfo = nullptr; // help, About, disclaimer, update
    std::unique_ptr<ChartPrint> FPrint;
    LoanCalculationsWindow* FLoanCalculations = nullptr;         // made at its first opening
    AmortizationScheduleWindow* FAmortizationSchedule = nullptr; // made at its first opening
    AprVerificationWindow* FAprVerification = nullptr;           // made at its first opening
    DisclosureInputsWindow* FDisclosureInputs = nullptr;         // made at its first opening
    CompareOffersWindow* FCompareOffers = nullptr;               // made at its first opening
    ExtraPaymentsWindow* FExtraPayments = nullptr;               // made at its first opening
    std::unique_ptr<TableExport> FExport;                        // keeps the last export's folder

    InputPanel* Panel1 = nullptr;
    TableView* grdAPR = nullptr;
    FillProgress* prgFill = nullptr;
};

} // namespace app
