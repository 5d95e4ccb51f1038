#include "app/LoanSession.h"

#include "app/RunScheduler.h"
#include "calc/AmortizationSchedule.h"
#include "platform/core/ProfileFile.h"

#include <utility>

namespace app {

namespace {

// Hands each result on to the view and keeps the table's cells as they come.
class Collector : public calc::AprTableSink {
public:
    Collector(calc::AprTableSink& view, calc::FilledTable& table) : view_(view), table_(table) {}
    void downPaymentKnown(double downPayment) override { view_.downPaymentKnown(downPayment); }
    void figuresKnown(const calc::LoanFigures& figures) override { view_.figuresKnown(figures); }
    void tableStarts() override { view_.tableStarts(); }
    void cellKnown(int col, int row, const std::string& text,
                   std::optional<double> value) override {
        const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
        table_.cells[r][c] = text;
        table_.values[r][c] = value;
        view_.cellKnown(col, row, text, value);
    }

private:
    calc::AprTableSink& view_;
    calc::FilledTable& table_;
};

// A view that shows nothing: the session's own runs.
class NoView : public calc::AprTableSink {
public:
    void cellKnown(int, int, const std::string&, std::optional<double>) override {}
};

} // namespace

calc::FeeItems DisclosedFeeItems(const calc::LoanInputs& inputs, const calc::FeeItems& items) {
    if (calc::Round2(items.total()) == calc::Round2(inputs.fees))
        return items;
    calc::FeeItems other;
    other.otherFees = inputs.fees;
    return other;
}

LoanSession::LoanSession(const QString& programDir, const calc::NumberConventions& conventions,
                         QObject* parent)
    : QObject(parent), conventions_(conventions),
      runs_(new RunScheduler([this](QObject* sender) { runRequest(sender); }, this)),
      settings_(programDir) {}

LoanSession::~LoanSession() = default;

void LoanSession::setFees(const calc::FeeItems& fees, double total) {
    const bool changed = !(fees == fees_) || total != feesTotal_;
    fees_ = fees;
    feesTotal_ = total;
    if (changed)
        emit feesChanged();
}

void LoanSession::setDisclosureInputs(const calc::DisclosureInputs& inputs) {
    if (inputs == disclosure_)
        return;
    disclosure_ = inputs;
    emit disclosureChanged();
}

void LoanSession::setRunner(std::function<void(QObject*)> runner) {
    runner_ = std::move(runner);
}

void LoanSession::runRequest(QObject* sender) {
    if (runner_) {
        runner_(sender);
        return;
    }
    NoView none;
    compute(true, none);
}

void LoanSession::request(QObject* sender, bool takesPrecedence) {
    runs_->request(sender, takesPrecedence);
}

bool LoanSession::running() const {
    return runs_->running();
}

const LoanRun& LoanSession::compute(bool fillTable, calc::AprTableSink& view) {
    LoanRun run{inputs_, {}, std::nullopt, fees_};
    calc::FilledTable table;
    Collector collector(view, table);
    run.figures = calc::ComputeAprTable(inputs_, fillTable, collector, conventions_,
                                        [this] { runs_->turn(); });
    if (fillTable) {
        table.figures = run.figures;
        run.table = std::move(table);
    }
    lastRun_ = std::move(run);
    emit runCompleted(*lastRun_);
    return *lastRun_;
}

void LoanSession::reset() {
    runs_->abandon();
    lastRun_.reset();
    fees_ = {};
    feesTotal_ = 0;
    emit runReset();
    emit feesChanged();
    setDisclosureInputs({});
}

LastValues LoanSession::loadSettings(QStringList* rejected) {
    const LastValues stored = settings_.read(rejected);
    inputs_.price = stored.price;
    inputs_.ratePercent = stored.interest;
    inputs_.termYears = stored.term;
    inputs_.downPercent = stored.downPercent;
    storedDisclosure_ = settings_.readDisclosure(rejected);
    setDisclosureInputs(storedDisclosure_);
    return stored;
}

void LoanSession::saveSettings(const QString& autoCalc) {
    LastValues v;
    v.price = inputs_.price;
    v.interest = inputs_.ratePercent;
    v.term = inputs_.termYears;
    v.downPercent = inputs_.downPercent;
    v.autoCalc = autoCalc;
    writeSettings([&] { settings_.save(v); });
    // A file that never held them gets no section of defaults.
    if (disclosure_ != storedDisclosure_)
        writeSettings([&] {
            settings_.saveDisclosure(disclosure_);
            storedDisclosure_ = disclosure_;
        });
}

void LoanSession::writeAutoCalc(const QString& autoCalc) {
    writeSettings([&] { settings_.writeAutoCalc(autoCalc); });
}

QString LoanSession::aprVerificationFolder() const {
    return settings_.readAprVerificationFolder();
}

void LoanSession::setAprVerificationFolder(const QString& folder) {
    writeSettings([&] { settings_.writeAprVerificationFolder(folder); });
}

QString LoanSession::compareOffersFolder() const {
    return settings_.readCompareOffersFolder();
}

void LoanSession::setCompareOffersFolder(const QString& folder) {
    writeSettings([&] { settings_.writeCompareOffersFolder(folder); });
}

void LoanSession::writeSettings(const std::function<void()>& write) {
    try {
        write();
    } catch (const platform::ProfileWriteError& e) {
        emit settingsWriteFailed(QString::fromUtf8(e.what()));
    }
}

} // namespace app
