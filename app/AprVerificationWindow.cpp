#include "app/AprVerificationWindow.h"

#include "app/AprVerificationPrint.h"
#include "app/DateField.h"
#include "app/DocumentFiles.h"
#include "app/EntryPictures.h"
#include "app/FlowEntryTable.h"
#include "app/FlowsModel.h"
#include "app/LoanSession.h"
#include "app/TableExport.h"
#include "calc/FlowsDocument.h"
#include "calc/FlowsText.h"
#include "platform/core/EngineText.h"
#include "platform/core/SaveFile.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

namespace {

// A flows document larger than any the engine's limits allow is not read.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

constexpr calc::VerdictContext kContexts[] = {
    calc::VerdictContext::Disclosure, calc::VerdictContext::Rescission,
    calc::VerdictContext::RefinanceRescission, calc::VerdictContext::Foreclosure};

AprVerificationWindow::OpenAsker& OpenAskerSlot() {
    static AprVerificationWindow::OpenAsker asker;
    return asker;
}

QString NameOf(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return name.endsWith(QLatin1Char(':')) ? name.chopped(1) : name;
}

} // namespace

struct AprVerificationWindow::Outcome {
    quint64 generation = 0;
    std::optional<calc::FlowsResult> result;
    std::string error;
};

AprVerificationWindow::AprVerificationWindow(const calc::NumberConventions& conventions,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), nc_(conventions) {
    setObjectName(QStringLiteral("frmAprVerification"));
    // The looks of the other loan windows: their font, and read as a window of its own.
    setFont(platform::ArialPixels(11));
    platform::ReadWindowsAsWindows();
    pool_.setMaxThreadCount(1);
    createActions();
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    fileMenu_ = bar->addMenu(QString());
    fileMenu_->addActions({open_, save_});
    fileMenu_->addSeparator();
    fileMenu_->addActions({preview_, print_, pdf_, export_});
    fileMenu_->addSeparator();
    fileMenu_->addAction(fromMain_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(close_);
    top->setMenuBar(bar);
    auto* columns = new QHBoxLayout;
    columns->addWidget(createInputs(), 3);
    columns->addWidget(createResults(), 2);
    top->addLayout(columns);
    retranslate();
    resize(1100, 700);
    platform::CentreOnScreen(this); // as it first shows, at its final size
    inputsChanged();
}

AprVerificationWindow::~AprVerificationWindow() {
    printing_.reset();
    // The fields signal changes as they go (a field losing the focus shows its value again):
    // they go while this window is whole, and start nothing.
    closing_ = true;
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // The job in progress posts its outcome to this window: let it end first.
    pool_.waitForDone();
}

void AprVerificationWindow::showInFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AprVerificationWindow::createActions() {
    auto make = [this](const char* name, QKeySequence key, void (AprVerificationWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    open_ = make("actOpen", QKeySequence::Open, &AprVerificationWindow::open);
    save_ = make("actSave", QKeySequence::Save, &AprVerificationWindow::save);
    export_ = make("actExportFlows", QKeySequence(), &AprVerificationWindow::exportFlows);
    fromMain_ = make("actFromMainWindow", QKeySequence(), &AprVerificationWindow::fromMainWindow);
    fromMain_->setEnabled(false);
    preview_ = make("actPrintPreview", QKeySequence::Print, &AprVerificationWindow::printPreview);
    print_ = make("actPrint", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                  &AprVerificationWindow::printReport);
    pdf_ = make("actExportPdf", QKeySequence(), &AprVerificationWindow::exportPdf);
    close_ = new QAction(this);
    close_->setObjectName(QStringLiteral("actClose"));
    close_->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    addAction(close_);
    connect(close_, &QAction::triggered, this, &QWidget::close);
}

QWidget* AprVerificationWindow::createInputs() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto table = [this, panel, layout](FlowEntryTable::Kind kind, QLabel*& caption,
                                       FlowEntryTable*& view, QPushButton*& add,
                                       QPushButton*& remove, const char* name) {
        caption = new QLabel(panel);
        view = new FlowEntryTable(kind, nc_, panel);
        view->setObjectName(QLatin1String(name));
        caption->setBuddy(view);
        add = new QPushButton(panel);
        remove = new QPushButton(panel);
        add->setObjectName(QLatin1String(name) + QStringLiteral("Add"));
        remove->setObjectName(QLatin1String(name) + QStringLiteral("Remove"));
        FlowEntryTable* v = view;
        connect(add, &QPushButton::clicked, v, [v] {
            v->addRow();
            v->setFocus();
        });
        connect(remove, &QPushButton::clicked, v, &FlowEntryTable::removeCurrentRow);
        connect(v, &FlowEntryTable::entriesChanged, this, &AprVerificationWindow::inputsChanged);
        auto* head = new QHBoxLayout;
        head->addWidget(caption);
        head->addStretch();
        head->addWidget(add);
        head->addWidget(remove);
        layout->addLayout(head);
        layout->addWidget(view, 1);
    };
    table(FlowEntryTable::Kind::Advances, advancesCaption_, advances_, addAdvance_, removeAdvance_,
          "advances");
    advances_->setMaximumHeight(advances_->fontMetrics().height() * 9);
    table(FlowEntryTable::Kind::Payments, paymentsCaption_, payments_, addPayment_, removePayment_,
          "payments");

    fromMainButton_ = new QPushButton(panel);
    fromMainButton_->setObjectName(QStringLiteral("fromMainWindow"));
    connect(fromMainButton_, &QPushButton::clicked, fromMain_, &QAction::trigger);
    connect(fromMain_, &QAction::changed, fromMainButton_,
            [this] { fromMainButton_->setEnabled(fromMain_->isEnabled()); });
    fromMainButton_->setEnabled(false);
    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(fromMainButton_);
    fromRow->addStretch();
    layout->addLayout(fromRow);

    auto* form = new QFormLayout;
    unitCaption_ = new QLabel(panel);
    unit_ = new QComboBox(panel);
    unit_->setObjectName(QStringLiteral("unitPeriod"));
    unitCaption_->setBuddy(unit_);
    form->addRow(unitCaption_, unit_);
    contextCaption_ = new QLabel(panel);
    context_ = new QComboBox(panel);
    context_->setObjectName(QStringLiteral("context"));
    contextCaption_->setBuddy(context_);
    form->addRow(contextCaption_, context_);
    dwelling_ = new QCheckBox(panel);
    dwelling_->setObjectName(QStringLiteral("dwelling"));
    dwelling_->setChecked(true);
    form->addRow(dwelling_);

    // An optional figure: typing it ticks its box, and unticking the box leaves it out.
    auto optional = [this](QWidget* parent, QFormLayout* into, QLabel*& caption, QCheckBox*& given,
                           platform::PictureField*& field, const platform::Picture& picture,
                           const char* name) {
        // Made in the order they stand, which Tab follows: the field, then its box.
        caption = new QLabel(parent);
        field = new platform::PictureField(picture, parent);
        given = new QCheckBox(parent);
        field->setConventions(nc_);
        field->setObjectName(QLatin1String(name));
        given->setObjectName(QLatin1String(name) + QStringLiteral("Given"));
        caption->setBuddy(field);
        QCheckBox* box = given;
        connect(field, &QLineEdit::textEdited, box, [box] { box->setChecked(true); });
        connect(given, &QCheckBox::toggled, this, &AprVerificationWindow::inputsChanged);
        connect(field, &QLineEdit::textChanged, this, [this, box] {
            if (box->isChecked())
                inputsChanged();
        });
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(given);
        into->addRow(caption, row);
    };
    optional(panel, form, noteCaption_, hasNote_, note_, entry::kMoney, "noteAmount");
    layout->addLayout(form);

    disclosedBox_ = new QGroupBox(panel);
    auto* disclosed = new QFormLayout(disclosedBox_);
    optional(disclosedBox_, disclosed, aprCaption_, hasApr_, disclosedApr_, entry::kPercent,
             "disclosedApr");
    optional(disclosedBox_, disclosed, financeChargeCaption_, hasFinanceCharge_,
             disclosedFinanceCharge_, entry::kMoney, "disclosedFinanceCharge");
    optional(disclosedBox_, disclosed, totalCaption_, hasTotal_, disclosedTotal_, entry::kMoney,
             "disclosedTotalOfPayments");
    layout->addWidget(disclosedBox_);

    connect(unit_, &QComboBox::currentIndexChanged, this, &AprVerificationWindow::inputsChanged);
    connect(context_, &QComboBox::currentIndexChanged, this, &AprVerificationWindow::inputsChanged);
    connect(dwelling_, &QCheckBox::toggled, this, &AprVerificationWindow::inputsChanged);
    return panel;
}

QWidget* AprVerificationWindow::createResults() {
    resultsBox_ = new QGroupBox(this);
    auto* layout = new QVBoxLayout(resultsBox_);
    status_ = new QLabel(resultsBox_);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The status and the verdicts have no name of their own: a screen reader reads their text.
    layout->addWidget(status_);

    static constexpr const char* kNames[ResultCount] = {
        "apr",           "unitPeriodResult", "amountFinanced",
        "financeCharge", "totalOfPayments",  "transaction"};
    auto* form = new QFormLayout;
    for (int r = 0; r < ResultCount; ++r) {
        Figure& f = figures_[r];
        f.caption = new QLabel(resultsBox_);
        f.value = new QLineEdit(resultsBox_);
        f.value->setObjectName(QLatin1String(kNames[r]));
        f.value->setReadOnly(true);
        f.value->setFrame(false);
        platform::SetBackground(f.value, QPalette::Base, Qt::transparent);
        f.caption->setBuddy(f.value);
        form->addRow(f.caption, f.value);
    }
    layout->addLayout(form);

    static constexpr const char* kVerdictNames[3] = {"aprVerdict", "financeChargeVerdict",
                                                     "totalOfPaymentsVerdict"};
    for (int v = 0; v < 3; ++v) {
        VerdictLine& line = verdicts_[v];
        line.icon = new QLabel(resultsBox_);
        line.text = new QLabel(resultsBox_);
        line.text->setObjectName(QLatin1String(kVerdictNames[v]));
        line.text->setWordWrap(true);
        line.text->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
        line.text->setFocusPolicy(Qt::TabFocus);
        auto* row = new QHBoxLayout;
        row->addWidget(line.icon, 0, Qt::AlignTop);
        row->addWidget(line.text, 1);
        layout->addLayout(row);
    }

    flowsCaption_ = new QLabel(resultsBox_);
    flows_ = new FlowsModel(nc_, this);
    flowsView_ = new QTableView(resultsBox_);
    flowsView_->setObjectName(QStringLiteral("flows"));
    flowsView_->setModel(flows_);
    flowsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flowsView_->setTabKeyNavigation(false);
    flowsView_->verticalHeader()->setDefaultSectionSize(flowsView_->fontMetrics().height() + 6);
    flowsView_->horizontalHeader()->setStretchLastSection(true);
    flowsView_->horizontalHeader()->setHighlightSections(false);
    flowsCaption_->setBuddy(flowsView_);
    layout->addWidget(flowsCaption_);
    layout->addWidget(flowsView_, 1);
    return resultsBox_;
}

void AprVerificationWindow::retranslate() {
    setWindowTitle(tr("APR Verification"));
    fileMenu_->setTitle(tr("&File"));
    open_->setText(tr("&Open..."));
    open_->setStatusTip(tr("Open a flows document"));
    save_->setText(tr("&Save..."));
    save_->setStatusTip(tr("Save the advances, payments and disclosed figures as a document"));
    export_->setText(tr("&Export Flows..."));
    export_->setStatusTip(tr("Save the table of flows as comma-separated values"));
    preview_->setText(tr("Print Pre&view..."));
    preview_->setStatusTip(tr("Preview the printed APR Verification and print it"));
    print_->setText(tr("&Print..."));
    print_->setStatusTip(tr("Print the APR Verification"));
    pdf_->setText(tr("Export P&DF..."));
    pdf_->setStatusTip(tr("Save the printed APR Verification as a PDF file"));
    fromMain_->setText(tr("From the Main &Window..."));
    fromMain_->setStatusTip(tr("Fill the advances and payments from the main window's loan"));
    close_->setText(tr("&Close"));

    advancesCaption_->setText(tr("&Advances:"));
    addAdvance_->setText(tr("A&dd Advance"));
    removeAdvance_->setText(tr("Remo&ve Advance"));
    paymentsCaption_->setText(tr("&Payments:"));
    addPayment_->setText(tr("Add Pa&yment"));
    removePayment_->setText(tr("Remove Pay&ment"));
    for (QPushButton* b : {addAdvance_, removeAdvance_, addPayment_, removePayment_})
        b->setAccessibleName(NameOf(b->text()));
    advances_->retranslate();
    payments_->retranslate();
    fromMainButton_->setText(tr("From the Main W&indow..."));
    fromMainButton_->setAccessibleName(tr("From the Main Window"));

    unitCaption_->setText(tr("&Unit-period:"));
    unit_->setAccessibleName(tr("Unit-period"));
    {
        const QSignalBlocker block(unit_);
        const int current = std::max(0, unit_->currentIndex());
        unit_->clear();
        unit_->addItem(tr("Automatic"), -1);
        for (int u = 0; u <= static_cast<int>(calc::PeriodUnit::Year); ++u)
            unit_->addItem(FlowEntryTable::unitText(static_cast<calc::PeriodUnit>(u)), u);
        unit_->setCurrentIndex(current);
    }
    contextCaption_->setText(tr("&Context:"));
    context_->setAccessibleName(tr("Context"));
    {
        const QSignalBlocker block(context_);
        const int current = std::max(0, context_->currentIndex());
        context_->clear();
        context_->addItem(tr("Disclosure"), static_cast<int>(calc::VerdictContext::Disclosure));
        context_->addItem(tr("Rescission"), static_cast<int>(calc::VerdictContext::Rescission));
        context_->addItem(tr("Refinance rescission"),
                          static_cast<int>(calc::VerdictContext::RefinanceRescission));
        context_->addItem(tr("Foreclosure"), static_cast<int>(calc::VerdictContext::Foreclosure));
        context_->setCurrentIndex(current);
    }
    dwelling_->setText(tr("Secured by a d&welling"));
    noteCaption_->setText(tr("&Note amount:"));
    note_->setAccessibleName(tr("Note amount"));
    hasNote_->setAccessibleName(tr("Note amount given"));
    disclosedBox_->setTitle(tr("Disclosed Figures"));
    aprCaption_->setText(tr("AP&R (%):"));
    disclosedApr_->setAccessibleName(tr("Disclosed APR in percent"));
    hasApr_->setAccessibleName(tr("APR disclosed"));
    financeChargeCaption_->setText(tr("Finance c&harge:"));
    disclosedFinanceCharge_->setAccessibleName(tr("Disclosed finance charge"));
    hasFinanceCharge_->setAccessibleName(tr("Finance charge disclosed"));
    totalCaption_->setText(tr("&Total of payments:"));
    disclosedTotal_->setAccessibleName(tr("Disclosed total of payments"));
    hasTotal_->setAccessibleName(tr("Total of payments disclosed"));
    for (QCheckBox* box : {hasNote_, hasApr_, hasFinanceCharge_, hasTotal_})
        box->setText(tr("Given"));

    resultsBox_->setTitle(tr("Results"));
    const QString captions[ResultCount] = {tr("Annual percentage rate:"), tr("Unit-period:"),
                                           tr("Amount financed:"),        tr("Finance charge:"),
                                           tr("Total of payments:"),      tr("Transaction:")};
    for (int r = 0; r < ResultCount; ++r) {
        figures_[r].caption->setText(captions[r]);
        figures_[r].value->setAccessibleName(NameOf(captions[r]));
    }
    flowsCaption_->setText(tr("F&lows:"));
    flowsView_->setAccessibleName(tr("Flows"));
    flows_->retranslate();
    fitFlowsColumns();
    showResult();
}

void AprVerificationWindow::fitFlowsColumns() {
    // Each column as wide as the widest text it can show, its caption included, and the view as
    // wide as its columns: every flow reads whole at any size the window is given, without
    // columns that move as the results come and go.
    QHeaderView* header = flowsView_->horizontalHeader();
    const QFontMetrics metrics = flowsView_->fontMetrics();
    const int margin =
        2 * (flowsView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, flowsView_) +
             1) +
        metrics.averageCharWidth();
    int total = 0;
    for (int c = 0; c < FlowsModel::ColumnCount; ++c) {
        int width = header->sectionSizeHint(c);
        for (const QString& text : flows_->widestTexts(c))
            width = std::max(width, metrics.horizontalAdvance(text) + margin);
        header->resizeSection(c, width);
        total += width;
    }
    // The row numbers of the longest stream, and the scroll bar beside the rows.
    const int rowNumbers = metrics.horizontalAdvance(QStringLiteral("888888")) + margin;
    const int frame = 2 * flowsView_->frameWidth();
    const int scrollBar =
        flowsView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flowsView_);
    flowsView_->setMinimumWidth(total + rowNumbers + frame + scrollBar);
}

void AprVerificationWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

calc::FlowsRequest AprVerificationWindow::request() const {
    calc::FlowsRequest r;
    const int unit = unit_->currentData().toInt();
    if (unit >= 0)
        r.unitPeriod = static_cast<calc::PeriodUnit>(unit);
    r.advances = advances_->entries();
    r.payments = payments_->entries();
    if (hasApr_->isChecked())
        r.disclosed.apr = disclosedApr_->asDouble();
    if (hasFinanceCharge_->isChecked())
        r.disclosed.financeCharge = disclosedFinanceCharge_->asDouble();
    if (hasTotal_->isChecked())
        r.disclosed.totalOfPayments = disclosedTotal_->asDouble();
    r.context = static_cast<calc::VerdictContext>(context_->currentData().toInt());
    r.dwelling = dwelling_->isChecked();
    if (hasNote_->isChecked())
        r.noteAmount = note_->asDouble();
    r.id = id_;
    return r;
}

QString AprVerificationWindow::setRequest(const calc::FlowsRequest& r) {
    std::string refusal = advances_->refusal(r.advances);
    if (refusal.empty())
        refusal = payments_->refusal(r.payments);
    auto fits = [&refusal](const std::optional<double>& value, const platform::Picture& picture,
                           const char* where) {
        if (refusal.empty() && value && !picture.accepts(*value))
            refusal = std::string(where) + ": " +
                      tr("more than this window's amounts hold").toStdString();
    };
    fits(r.disclosed.apr, entry::kPercent, "disclosed.apr");
    fits(r.disclosed.financeCharge, entry::kMoney, "disclosed.finance_charge");
    fits(r.disclosed.totalOfPayments, entry::kMoney, "disclosed.total_of_payments");
    fits(r.noteAmount, entry::kMoney, "note_amount");
    if (!refusal.empty())
        return platform::EngineText(refusal);

    // One recomputation for the whole request, not one per field.
    const QSignalBlocker blocks[] = {QSignalBlocker(advances_),
                                     QSignalBlocker(payments_),
                                     QSignalBlocker(unit_),
                                     QSignalBlocker(context_),
                                     QSignalBlocker(dwelling_),
                                     QSignalBlocker(hasNote_),
                                     QSignalBlocker(note_),
                                     QSignalBlocker(hasApr_),
                                     QSignalBlocker(disclosedApr_),
                                     QSignalBlocker(hasFinanceCharge_),
                                     QSignalBlocker(disclosedFinanceCharge_),
                                     QSignalBlocker(hasTotal_),
                                     QSignalBlocker(disclosedTotal_)};
    advances_->setEntries(r.advances);
    payments_->setEntries(r.payments);
    unit_->setCurrentIndex(r.unitPeriod ? unit_->findData(static_cast<int>(*r.unitPeriod)) : 0);
    context_->setCurrentIndex(context_->findData(static_cast<int>(r.context)));
    dwelling_->setChecked(r.dwelling);
    auto show = [](QCheckBox* given, platform::PictureField* field,
                   const std::optional<double>& value) {
        given->setChecked(value.has_value());
        field->setAsDouble(value.value_or(0));
    };
    show(hasNote_, note_, r.noteAmount);
    show(hasApr_, disclosedApr_, r.disclosed.apr);
    show(hasFinanceCharge_, disclosedFinanceCharge_, r.disclosed.financeCharge);
    show(hasTotal_, disclosedTotal_, r.disclosed.totalOfPayments);
    id_ = r.id;
    inputsChanged();
    return {};
}

void AprVerificationWindow::inputsChanged() {
    if (closing_)
        return;
    // The result on screen no longer belongs to the inputs: it goes at once.
    ++generation_;
    result_.reset();
    error_.clear();
    showResult();
    if (!running_)
        startComputing();
}

void AprVerificationWindow::startComputing() {
    running_ = true;
    const quint64 generation = generation_;
    calc::FlowsRequest request = this->request();
    pool_.start([this, generation, request = std::move(request)] {
        auto outcome = std::make_shared<Outcome>();
        outcome->generation = generation;
        try {
            outcome->result = calc::ComputeFlowsApr(request);
        } catch (const std::exception& e) {
            outcome->error = e.what();
        }
        QMetaObject::invokeMethod(
            this, [this, outcome] { computed(*outcome); }, Qt::QueuedConnection);
    });
}

void AprVerificationWindow::computed(const Outcome& outcome) {
    running_ = false;
    if (outcome.generation != generation_) {
        startComputing(); // the inputs changed meanwhile: only their latest state counts
        return;
    }
    result_ = outcome.result;
    error_ = platform::EngineText(outcome.error);
    showResult();
    emit resultShown();
}

QString AprVerificationWindow::money(double value) const {
    return platform::EngineText(calc::CurrencyText(value, 2, nc_));
}

void AprVerificationWindow::showResult() {
    std::array<QString, ResultCount> texts;
    if (result_) {
        const calc::FlowsResult& r = *result_;
        QString unit;
        switch (r.unitPeriod.kind) {
        case calc::UnitPeriod::Kind::Standard:
            unit = FlowEntryTable::unitText(r.unitPeriod.unit);
            break;
        case calc::UnitPeriod::Kind::Months:
            unit = tr("%n month(s)", "a term as the unit-period", r.unitPeriod.length);
            break;
        case calc::UnitPeriod::Kind::Days:
            unit = tr("%n day(s)", "a term as the unit-period", r.unitPeriod.length);
            break;
        }
        texts = {platform::EngineText(calc::PercentText(r.apr, nc_)),
                 tr("%1, %2 a year").arg(unit, QLocale().toString(r.periodsPerYear, 'g', 6)),
                 money(r.amountFinanced),
                 money(r.financeCharge),
                 money(r.totalOfPayments),
                 r.regular ? tr("Regular") : tr("Irregular")};
        status_->setText(
            tr("Computed from %n flow(s).", nullptr, static_cast<int>(r.flows.size())));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
    } else if (!error_.isEmpty() && (advances_->rowCount() == 0 || payments_->rowCount() == 0)) {
        // Nothing typed yet is no fault.
        status_->setText(tr("Type the advances and the payments (Insert adds a row), or take "
                            "them from the main window."));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
    } else if (!error_.isEmpty()) {
        status_->setText(tr("Cannot compute: %1").arg(error_));
        platform::SetTextColour(status_, QColor(Qt::darkRed));
    } else {
        status_->setText(tr("Computing..."));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
    }
    for (int f = 0; f < ResultCount; ++f) {
        figures_[f].value->setText(texts[f]);
        figures_[f].value->setCursorPosition(0);
    }
    const std::optional<calc::Verdict> none;
    showVerdict(verdicts_[0], result_ ? result_->aprVerdict : none,
                result_ && result_->aprVerdict ? verdictText(*result_->aprVerdict, 0) : QString());
    showVerdict(verdicts_[1], result_ ? result_->financeChargeVerdict : none,
                result_ && result_->financeChargeVerdict
                    ? verdictText(*result_->financeChargeVerdict, 1)
                    : QString());
    showVerdict(verdicts_[2], result_ ? result_->totalOfPaymentsVerdict : none,
                result_ && result_->totalOfPaymentsVerdict
                    ? verdictText(*result_->totalOfPaymentsVerdict, 2)
                    : QString());
    flows_->setFlows(result_ ? std::make_shared<const std::vector<calc::Flow>>(result_->flows)
                             : nullptr);
    for (QAction* action : {export_, preview_, print_, pdf_})
        action->setEnabled(result_.has_value());
}

void AprVerificationWindow::showVerdict(VerdictLine& line,
                                        const std::optional<calc::Verdict>& verdict,
                                        const QString& text) {
    line.text->setText(text);
    line.icon->setVisible(verdict.has_value());
    line.text->setVisible(verdict.has_value());
    if (!verdict)
        return;
    // Not by colour alone: the line starts with its word and carries an icon.
    const QStyle::StandardPixmap pixmap =
        verdict->accurate ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical;
    const int size = line.text->fontMetrics().height();
    line.icon->setPixmap(style()->standardIcon(pixmap).pixmap(size, size));
    line.icon->setAccessibleName(QCoreApplication::translate(
        calc::kFlowsTextContext, verdict->accurate ? calc::kAccurateWord : calc::kNotAccurateWord));
    platform::SetTextColour(line.text,
                            verdict->accurate ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
}

QString AprVerificationWindow::verdictText(const calc::Verdict& v, int figure) const {
    // The words of the printed report and the table tool, in the user's language.
    const calc::TextTranslator translate = [](const char* text) {
        return QCoreApplication::translate(calc::kFlowsTextContext, text).toStdString();
    };
    const std::string sentence = figure == 0 ? calc::AprVerdictText(v, nc_, translate)
                                 : figure == 1
                                     ? calc::FinanceChargeVerdictText(v, nc_, translate)
                                     : calc::TotalOfPaymentsVerdictText(v, nc_, translate);
    const QString word = QCoreApplication::translate(
        calc::kFlowsTextContext, v.accurate ? calc::kAccurateWord : calc::kNotAccurateWord);
    return tr("%1 — %2", "a verdict's word, then its sentence")
        .arg(word, platform::EngineText(sentence));
}

AprVerificationWindow::OpenAsker AprVerificationWindow::setOpenAsker(OpenAsker asker) {
    OpenAsker before = std::move(OpenAskerSlot());
    OpenAskerSlot() = std::move(asker);
    return before;
}

void AprVerificationWindow::open() {
    const QString caption = tr("Open Flows Document");
    const QString filter = tr("Flows documents (*.json);;All files (*)");
    const QString path = AskOpenPath(OpenAskerSlot(), this, caption, folder_, filter);
    if (!path.isEmpty())
        openDocument(path);
}

bool AprVerificationWindow::openDocument(const QString& path) {
    const QString title = tr("Open Flows Document");
    const QString name = QFileInfo(path).fileName();
    const std::optional<QByteArray> read =
        ReadDocumentBytes(this, path, kMaxDocumentBytes,
                          {title, tr("%1 could not be read: %2"),
                           tr("%1 was not opened: it is larger than 64 MiB.")});
    if (!read)
        return false;
    const QByteArray& bytes = *read;
    QString refusal;
    try {
        refusal = setRequest(calc::ReadFlowsDocument(std::string_view(bytes.data(), bytes.size())));
    } catch (const calc::FlowsError& e) {
        refusal = platform::EngineText(e.what());
    }
    setLastFolder(QFileInfo(path).absolutePath());
    if (!refusal.isEmpty()) {
        platform::ShowInformation(this, title, tr("%1 was not opened: %2").arg(name, refusal));
        return false;
    }
    setWindowFilePath(path);
    return true;
}

bool AprVerificationWindow::saveDocument(const QString& path) {
    const QString failure =
        platform::SaveFile(path, QByteArray::fromStdString(calc::FlowsDocumentJson(request())));
    if (!failure.isEmpty()) {
        platform::ShowInformation(this, tr("Save Flows Document"), failure);
        return false;
    }
    setLastFolder(QFileInfo(path).absolutePath());
    setWindowFilePath(path);
    return true;
}

void AprVerificationWindow::save() {
    const QString path =
        AskSaveJsonPath(this, tr("Save Flows Document"), tr("Flows documents (*.json)"),
                        windowFilePath(), tr("flows.json"), folder_);
    if (!path.isEmpty())
        saveDocument(path);
}

void AprVerificationWindow::exportFlows() {
    if (!result_)
        return;
    QString folder = folder_;
    if (SaveCsvExport(this, tr("Export Flows"), tr("flows.csv"), flows_->csv(), folder))
        setLastFolder(folder);
}

report::AprVerificationData AprVerificationWindow::printData() const {
    report::AprVerificationData data;
    data.request = request();
    data.result = std::make_shared<const calc::FlowsResult>(*result_);
    data.conventions = nc_;
    return data;
}

AprVerificationPrint& AprVerificationWindow::printing() {
    if (!printing_)
        printing_ = std::make_unique<AprVerificationPrint>();
    return *printing_;
}

void AprVerificationWindow::printPreview() {
    if (result_)
        printing().preview(printData(), this);
}

void AprVerificationWindow::printReport() {
    if (result_)
        printing().print(printData(), this);
}

bool AprVerificationWindow::writePdf(const QString& path) {
    if (!result_)
        return false;
    const QString failure = printing().writePdf(printData(), path, this);
    if (!failure.isEmpty()) {
        platform::ShowInformation(this, tr("Export PDF"), failure);
        return false;
    }
    setLastFolder(QFileInfo(path).absolutePath());
    return true;
}

void AprVerificationWindow::exportPdf() {
    if (!result_)
        return;
    QString path =
        platform::AskSaveFileName({this,
                                   tr("Export PDF"),
                                   QDir(StartFolder(folder_)).filePath(tr("apr-verification.pdf")),
                                   {tr("PDF files (*.pdf)")}})
            .path;
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    writePdf(path);
}

void AprVerificationWindow::setLastFolder(const QString& folder) {
    if (folder == folder_)
        return;
    folder_ = folder;
    emit lastFolderChanged(folder_);
}

void AprVerificationWindow::keepFolderIn(LoanSession& session) {
    setLastFolder(session.aprVerificationFolder());
    connect(this, &AprVerificationWindow::lastFolderChanged, &session,
            &LoanSession::setAprVerificationFolder);
}

void AprVerificationWindow::setLoanSource(std::function<calc::LoanInputs()> source) {
    loanSource_ = std::move(source);
    fromMain_->setEnabled(static_cast<bool>(loanSource_));
}

void AprVerificationWindow::fromMainWindow() {
    if (!loanSource_)
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgFromMainWindow"));
    dialog.setWindowTitle(tr("From the Main Window"));
    auto* form = new QFormLayout(&dialog);
    auto date = [&dialog](const QDate& value, const char* name) {
        auto* edit = new DateField(&dialog);
        edit->setDate(value);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const QDate today = QDate::currentDate();
    QDateEdit* closing = date(today, "closingDate");
    QDateEdit* first = date(QDate(today.year(), today.month(), 1).addMonths(2), "firstPaymentDate");
    closing->setAccessibleName(tr("Closing date"));
    first->setAccessibleName(tr("First payment date"));
    auto* closingCaption = new QLabel(tr("&Closing date:"), &dialog);
    auto* firstCaption = new QLabel(tr("&First payment date:"), &dialog);
    closingCaption->setBuddy(closing);
    firstCaption->setBuddy(first);
    form->addRow(closingCaption, closing);
    form->addRow(firstCaption, first);
    auto* regular =
        new QCheckBox(tr("Treat the first period as &regular (§1026.17(c)(4))"), &dialog);
    regular->setObjectName(QStringLiteral("ignoreOddPeriod"));
    regular->setAccessibleName(tr("Treat the first period as regular"));
    form->addRow(regular);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        calc::FlowsRequest flows =
            calc::LoanFlows(loanSource_(), ToCivilDate(closing->date()), ToCivilDate(first->date()),
                            regular->isChecked());
        // The disclosed figures and the context typed here stay; the note is the loan's.
        const calc::FlowsRequest typed = request();
        flows.disclosed = typed.disclosed;
        flows.context = typed.context;
        flows.dwelling = typed.dwelling;
        flows.unitPeriod = typed.unitPeriod;
        const QString refusal = setRequest(flows);
        if (!refusal.isEmpty())
            platform::ShowInformation(this, tr("From the Main Window"), refusal);
    } catch (const calc::FlowsError& e) {
        platform::ShowInformation(this, tr("From the Main Window"), platform::EngineText(e.what()));
    }
}

} // namespace app
