#include "app/AmortizationScheduleWindow.h"

#include "app/ScheduleModel.h"
#include "calc/TableCsv.h"
#include "platform/core/EngineText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/MessageBox.h"
#include "print/ui/TfrmPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <string>

namespace app {

namespace {

// Rows are written in blocks of about this size, each write checked.
constexpr std::size_t kCsvBlock = 64 * 1024;

} // namespace

AmortizationScheduleWindow::AmortizationScheduleWindow(const calc::NumberConventions& conventions,
                                                       std::function<QPrinter&()> printer,
                                                       QWidget* parent)
    : LoanWindow(parent), nc_(conventions), printer_(std::move(printer)),
      model_(new ScheduleModel(conventions, this)), table_(new QTableView(this)),
      summary_(new QLabel(this)), preview_(new QAction(this)), export_(new QAction(this)),
      report_(conventions) {
    setObjectName(QStringLiteral("frmAmortizationSchedule"));
    preview_->setObjectName(QStringLiteral("actPreview"));
    preview_->setIcon(QIcon(QStringLiteral(":/images/print-preview.svg")));
    export_->setObjectName(QStringLiteral("actExport"));
    for (QAction* command : {preview_, export_})
        addAction(command);
    connect(preview_, &QAction::triggered, this, platform::Guarded([this] { previewSchedule(); }));
    connect(export_, &QAction::triggered, this, platform::Guarded([this] { exportCsv(); }));

    auto* commands = new QHBoxLayout;
    commands->addWidget(addCommandButton(preview_, this));
    commands->addWidget(addCommandButton(export_, this));
    commands->addStretch();
    commands->addWidget(addCommandButton(closeAction(), this));

    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Every row is one line of text at the window's font: fixed, uniform heights let the view
    // place any of 393,204 rows without measuring one.
    table_->setObjectName(QStringLiteral("schedule"));
    table_->setModel(model_);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->setCornerButtonEnabled(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* rows = table_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);

    retranslate();
    showNoLoan();
    resize(sizeHint().width(), 560);
}

AmortizationScheduleWindow::~AmortizationScheduleWindow() = default;

void AmortizationScheduleWindow::retranslate() {
    preview_->setText(tr("&Print Preview..."));
    preview_->setStatusTip(tr("Preview the printed schedule and print it"));
    preview_->setShortcuts({QKeySequence::mnemonic(preview_->text()), QKeySequence::Print});
    export_->setText(tr("&Export CSV..."));
    export_->setStatusTip(tr("Save the schedule as comma-separated values"));
    export_->setShortcuts({QKeySequence::mnemonic(export_->text()), QKeySequence::Save});
    table_->setAccessibleName(tr("Amortization schedule"));
    model_->retranslate();
    showSummary();
    LoanWindow::retranslate();
}

void AmortizationScheduleWindow::openWithExtras(const calc::ExtraPayments& extras) {
    // A run that came while the window was hidden is taken first, so that the extras apply
    // to the loan the Extra Payments window shows.
    open();
    extras_ = extras;
    applyingExtras_ = true;
    const auto done = qScopeGuard([this] { applyingExtras_ = false; });
    recompute();
}

void AmortizationScheduleWindow::showLoan(const calc::LoanInputs& inputs,
                                          const calc::LoanFigures& figures) {
    if (!applyingExtras_)
        extras_.reset();
    extraResult_.reset();
    auto schedule = std::make_shared<calc::AmortizationSchedule>();
    calc::LoanCalculations calculations;
    if (extras_) {
        // The disclosure figures stay the loan's; the totals and payments are the schedule's.
        calculations = calc::ComputeLoanCalculations(figures);
        extraResult_ = calc::ScheduleWithExtras(figures, *extras_, schedule.get());
        calculations.totalOfPayments = extraResult_->totalPayments;
        calculations.totalInterest = extraResult_->totalInterest;
        calculations.totalPrincipal =
            calc::Round2(extraResult_->totalPayments - extraResult_->totalInterest);
        calculations.payments = schedule->rowCount();
        calculations.finalPayment =
            schedule->rowCount() > 0 ? schedule->row(schedule->rowCount() - 1).payment : 0;
    } else {
        calculations = calc::ComputeLoanCalculations(figures, schedule.get());
    }
    shown_ = {inputs, figures, calculations, schedule};
    model_->setSchedule(std::move(schedule), calculations);
    table_->scrollToTop();
    fitColumns();
    showSummary();
    preview_->setEnabled(true);
    export_->setEnabled(true);
}

void AmortizationScheduleWindow::showNoLoan() {
    extras_.reset();
    extraResult_.reset();
    shown_ = {};
    model_->clear();
    fitColumns();
    showSummary();
    preview_->setEnabled(false);
    export_->setEnabled(false);
}

void AmortizationScheduleWindow::showSummary() {
    setWindowTitle(extras_ ? tr("Amortization Schedule with Extra Payments")
                           : tr("Amortization Schedule"));
    if (!shown_.schedule) {
        summary_->setText(tr("No loan has been calculated yet."));
        return;
    }
    const calc::LoanInputs& in = shown_.inputs;
    const calc::LoanCalculations& c = shown_.calculations;
    const auto count = [this](int n) {
        return platform::EngineText(
            calc::GroupThousands(std::to_string(n), nc_.thousandsSeparator));
    };
    const QString years = platform::EngineText(calc::GeneralText(in.termYears, 15));
    QString text =
        tr("Loan amount %1 at %2% over %3: %4 payments of %5, the last one %6.")
            .arg(platform::EngineText(calc::CurrencyText(shown_.figures.loan, 2, nc_)),
                 platform::EngineText(calc::GeneralText(in.ratePercent, 5, nc_)),
                 in.termYears == 1 ? tr("%1 year").arg(years) : tr("%1 years").arg(years),
                 count(c.payments), platform::EngineText(calc::CurrencyText(c.payment, 2, nc_)),
                 platform::EngineText(calc::CurrencyText(c.finalPayment, 2, nc_)));
    if (extraResult_)
        text +=
            QLatin1Char('\n') +
            tr("This schedule includes extra payments: %1 months and %2 of interest saved.")
                .arg(count(extraResult_->monthsSaved),
                     platform::EngineText(calc::CurrencyText(extraResult_->interestSaved, 2, nc_)));
    summary_->setText(text);
}

void AmortizationScheduleWindow::fitColumns() {
    // From the widest text each column can hold, not from its rows: sizing to contents would
    // visit hundreds of thousands of them.
    const QFontMetrics metrics(table_->font());
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16;
    for (int c = 0; c < ScheduleModel::ColumnCount; ++c)
        table_->horizontalHeader()->resizeSection(
            c, metrics.horizontalAdvance(model_->widestText(c)) + padding);
    // Every column in view: the window grows to the table's width if it must.
    table_->setMinimumWidth(table_->horizontalHeader()->length() +
                            table_->verticalScrollBar()->sizeHint().width() +
                            2 * table_->frameWidth());
}

void AmortizationScheduleWindow::previewSchedule() {
    if (!shown_.schedule)
        return;
    report_.setData(shown_);
    // The schedule's pages are portrait pages of the paper the printer setup chose.
    report_.report().fitToPaper(printer_().pageLayout().pageSize());
    reportPrinter_.progressCaption = tr("Preparing Amortization Schedule");
    if (!previewWindow_)
        previewWindow_ = new print::TfrmPreview(reportPrinter_, printer_(), this);
    const print::ReportPrinter::PreparedPages prepared =
        reportPrinter_.prepare(report_.report(), this);
    previewWindow_->showModal();
    // The keys go back to the schedule, also where the window manager does not hand them back.
    activateWindow();
}

void AmortizationScheduleWindow::exportCsv() {
    if (!shown_.schedule)
        return;
    const QString path = platform::AskCsvExportPath(this, tr("Export Amortization Schedule"),
                                                    tr("amortization-schedule.csv"), exportFolder_);
    if (path.isEmpty())
        return;
    if (writeCsv(path))
        exportFolder_ = QFileInfo(path).absolutePath();
}

bool AmortizationScheduleWindow::writeCsv(const QString& path) {
    // The file is replaced only once every row is written: a failed export leaves any file of
    // that name as it was.
    QSaveFile file(path);
    bool ok = true;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        ok = file.open(QIODevice::WriteOnly);
        // The same kind of file as the table's export, for the user's spreadsheet.
        const calc::CsvForm form = calc::CsvFormFor(nc_);
        std::string block = calc::ScheduleCsvHead(form);
        const calc::AmortizationSchedule& schedule = *shown_.schedule;
        auto write = [&] {
            ok = ok && file.write(block.data(), static_cast<qint64>(block.size())) ==
                           static_cast<qint64>(block.size());
            block.clear();
        };
        for (int i = 0; ok && i < schedule.rowCount(); ++i) {
            block += calc::ScheduleCsvRow(i + 1, schedule.row(i), form);
            if (block.size() >= kCsvBlock)
                write();
        }
        write();
        ok = ok && file.commit();
    }
    if (!ok)
        platform::ShowInformation(this, tr("Amortization Schedule"),
                                  tr("The schedule could not be saved as %1:\n%2")
                                      .arg(QDir::toNativeSeparators(path), file.errorString()));
    return ok;
}

} // namespace app
