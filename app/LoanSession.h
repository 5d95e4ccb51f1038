#pragma once

#include "app/Settings.h"
#include "calc/AprTable.h"
#include "calc/Disclosure.h"
#include "calc/FeeItems.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace app {

class RunScheduler;

// A completed run: the inputs it ran with, the figures it derived and, when it filled the
// table, the table.
struct LoanRun {
    calc::LoanInputs inputs;
    calc::LoanFigures figures;
    std::optional<calc::FilledTable> table;
    calc::FeeItems fees; // the fee panel's items when the run started
};

// The fee items a disclosure of `inputs` counts: `items` when they add up to the loan's fees,
// else the loan's fees as Other Fees (the user typed over the items' sum), as the table tool
// counts --fees without items.
calc::FeeItems DisclosedFeeItems(const calc::LoanInputs& inputs, const calc::FeeItems& items);

// The loan the user is working on, without any window: its inputs and itemised fees, the
// runs of the engine over them (one at a time), the last run, and the settings file that keeps
// the inputs between sessions.
class LoanSession : public QObject {
    Q_OBJECT
public:
    // `programDir` is the settings file's folder as Settings finds it; the file is found once.
    LoanSession(const QString& programDir, const calc::NumberConventions& conventions,
                QObject* parent = nullptr);
    ~LoanSession() override;

    const calc::LoanInputs& inputs() const { return inputs_; }
    void setInputs(const calc::LoanInputs& inputs) { inputs_ = inputs; }
    // The items and the fee panel's total, which the user may have typed over their sum.
    const calc::FeeItems& fees() const { return fees_; }
    double feesTotal() const { return feesTotal_; }
    void setFees(const calc::FeeItems& fees, double total);

    // What the disclosure figures need beyond the loan and its fees (the Disclosure Inputs
    // window edits them); disclosureChanged is emitted when they change.
    const calc::DisclosureInputs& disclosureInputs() const { return disclosure_; }
    void setDisclosureInputs(const calc::DisclosureInputs& inputs);

    // What a request does once it runs. By default it computes the current inputs with the
    // table filled; a window that shows the run as it goes brings its own, which calls
    // compute().
    void setRunner(std::function<void(QObject* sender)> runner);
    // Runs the request now, or once the run in progress has ended (see RunScheduler).
    void request(QObject* sender, bool takesPrecedence = false);
    RunScheduler& runs() const { return *runs_; }
    bool running() const;

    // Inside a run: computes the current inputs, handing each result to `view` as it becomes
    // known and keeping the table when it fills; lets the event loop turn between steps. The
    // run then becomes the last run, and runCompleted is emitted. A math error or an abandoned
    // run propagates, and the last run stays as it was.
    const LoanRun& compute(bool fillTable, calc::AprTableSink& view);
    // The last run that ended, filled or not; none after a reset.
    const std::optional<LoanRun>& lastRun() const { return lastRun_; }

    // Stops the run in progress at its next turn, forgets the last run, puts the fees to 0 and
    // emits runReset; puts the disclosure inputs back to their defaults.
    void reset();

    // The stored inputs and AutoCalc state (see Settings::read), made the current inputs; the
    // stored disclosure inputs too (Settings::readDisclosure).
    LastValues loadSettings(QStringList* rejected = nullptr);
    // Writes the current inputs with `autoCalc`, and the disclosure inputs when they differ
    // from the file's. A write that fails emits settingsWriteFailed, and the program goes on
    // with what it holds.
    void saveSettings(const QString& autoCalc);
    void writeAutoCalc(const QString& autoCalc);
    // The folder the APR Verification window last used (see Settings); a write that fails emits
    // settingsWriteFailed.
    QString aprVerificationFolder() const;
    void setAprVerificationFolder(const QString& folder);
    // The Compare Offers window's alike.
    QString compareOffersFolder() const;
    void setCompareOffersFolder(const QString& folder);

signals:
    void runCompleted(const LoanRun& run);
    void runReset();
    void feesChanged();
    void disclosureChanged();
    // Neither the program's folder nor the user's configuration folder takes the file; `why`
    // names it.
    void settingsWriteFailed(const QString& why);

private:
    void runRequest(QObject* sender);
    void writeSettings(const std::function<void()>& write);

    calc::NumberConventions conventions_;
    calc::LoanInputs inputs_;
    calc::FeeItems fees_;
    double feesTotal_ = 0;
    calc::DisclosureInputs disclosure_;
    calc::DisclosureInputs storedDisclosure_; // as the settings file holds them
    std::function<void(QObject*)> runner_;
    RunScheduler* runs_;
    std::optional<LoanRun> lastRun_;
    Settings settings_;
};

} // namespace app
