#include "app/CompareOffersWindow.h"

#include "app/DocumentFiles.h"
#include "app/EntryPictures.h"
#include "app/LoanSession.h"
#include "calc/MathError.h"
#include "platform/core/EngineText.h"
#include "platform/core/SaveFile.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "print/engine/PdfFile.h"
#include "print/ui/TfrmPreview.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr qint64 kMaxDocumentBytes = calc::kLongestCompareDocument;

const platform::Picture kYears(QStringLiteral("iii"), 0, calc::kLongestOfferYears);

CompareOffersWindow::OpenAsker& OpenAskerSlot() {
    static CompareOffersWindow::OpenAsker asker;
    return asker;
}

QString NameOf(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return name.endsWith(QLatin1Char(':')) ? name.chopped(1) : name;
}

} // namespace

// The chart of cost against time in the window's own colours, light or dark.
class CostChartView : public QWidget {
public:
    explicit CostChartView(QWidget* parent) : QWidget(parent) {
        setMinimumSize(360, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setData(report::CostChartData data) {
        data_ = std::move(data);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor background = palette().color(QPalette::Base);
        p.fillRect(rect(), background);
        report::CostChart::paint(p, QRectF(rect()).adjusted(8, 8, -8, -8), data_, font(),
                                 palette().color(QPalette::Text), background);
    }

private:
    report::CostChartData data_;
};

CompareOffersWindow::CompareOffersWindow(const calc::NumberConventions& conventions,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), nc_(conventions) {
    setObjectName(QStringLiteral("frmCompareOffers"));
    setFont(platform::ArialPixels(11));
    platform::ReadWindowsAsWindows();
    createActions();
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    fileMenu_ = bar->addMenu(QString());
    fileMenu_->addActions({open_, save_});
    fileMenu_->addSeparator();
    fileMenu_->addActions({previewAction_, print_, pdf_});
    fileMenu_->addSeparator();
    fileMenu_->addAction(fromMain_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(close_);
    top->setMenuBar(bar);
    auto* upper = new QHBoxLayout;
    upper->addWidget(createInputs(), 1);
    upper->addWidget(createResults(), 1);
    top->addLayout(upper);
    chart_ = new CostChartView(this);
    chart_->setObjectName(QStringLiteral("costChart"));
    top->addWidget(chart_, 1);

    // Two example offers until the main window's loan or the user's own come: points against
    // rate.
    calc::Offer first;
    first.name = tr("Offer %1").arg(1).toStdString();
    showOffer(0, first);
    fillFromLoan(calc::LoanInputs{}, true);
    horizon_->setAsInteger(7);
    retranslate();
    showOfferCount();
    resize(1100, 780);
    platform::CentreOnScreen(this);
    inputsChanged();
}

CompareOffersWindow::~CompareOffersWindow() = default;

void CompareOffersWindow::showInFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CompareOffersWindow::createActions() {
    auto make = [this](const char* name, QKeySequence key, void (CompareOffersWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    open_ = make("actOpen", QKeySequence::Open, &CompareOffersWindow::open);
    save_ = make("actSave", QKeySequence::Save, &CompareOffersWindow::save);
    previewAction_ =
        make("actPrintPreview", QKeySequence::Print, &CompareOffersWindow::printPreview);
    print_ = make("actPrint", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                  &CompareOffersWindow::printReport);
    pdf_ = make("actExportPdf", QKeySequence(), &CompareOffersWindow::exportPdf);
    fromMain_ = make("actFromMainWindow", QKeySequence(), &CompareOffersWindow::fromMainWindow);
    fromMain_->setEnabled(false);
    close_ = new QAction(this);
    close_->setObjectName(QStringLiteral("actClose"));
    close_->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    addAction(close_);
    connect(close_, &QAction::triggered, this, &QWidget::close);
}

QWidget* CompareOffersWindow::createInputs() {
    inputsBox_ = new QGroupBox(this);
    auto* layout = new QVBoxLayout(inputsBox_);
    auto* grid = new QGridLayout;
    static constexpr const char* kRowNames[InputRows] = {"name", "amount", "term",
                                                         "rate", "costs",  "insurance"};
    for (int r = 0; r < InputRows; ++r) {
        rowCaptions_[r] = new QLabel(inputsBox_);
        grid->addWidget(rowCaptions_[r], r + 1, 0);
    }
    auto field = [this](const platform::Picture& picture) {
        auto* f = new platform::PictureField(picture, inputsBox_);
        f->setConventions(nc_);
        f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("$9,999,999.99")) +
                           12);
        connect(f, &QLineEdit::textEdited, this, [this] {
            typed_ = true;
            inputsChanged();
        });
        return f;
    };
    QWidget* previous = nullptr;
    for (int o = 0; o < calc::kMostOffers; ++o) {
        offerCaptions_[o] = new QLabel(inputsBox_);
        offerCaptions_[o]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(offerCaptions_[o], 0, o + 1);
        OfferFields& f = fields_[o];
        f.name = new QLineEdit(inputsBox_);
        f.name->setMaxLength(static_cast<int>(calc::kLongestOfferName));
        connect(f.name, &QLineEdit::textEdited, this, [this] {
            typed_ = true;
            inputsChanged();
        });
        f.amount = field(entry::kMoney);
        f.term = field(kYears);
        f.rate = field(entry::kPercent);
        f.costs = field(entry::kMoney);
        f.insurance = field(entry::kFees);
        QWidget* column[InputRows] = {f.name, f.amount, f.term, f.rate, f.costs, f.insurance};
        for (int r = 0; r < InputRows; ++r) {
            column[r]->setObjectName(
                QStringLiteral("%1%2").arg(QLatin1String(kRowNames[r])).arg(o + 1));
            grid->addWidget(column[r], r + 1, o + 1);
            // Down one offer, then on to the next.
            if (previous)
                setTabOrder(previous, column[r]);
            previous = column[r];
        }
    }
    for (int r = 0; r < InputRows; ++r) {
        QWidget* first[InputRows] = {fields_[0].name, fields_[0].amount, fields_[0].term,
                                     fields_[0].rate, fields_[0].costs,  fields_[0].insurance};
        rowCaptions_[r]->setBuddy(first[r]);
    }
    layout->addLayout(grid);

    add_ = new QPushButton(inputsBox_);
    add_->setObjectName(QStringLiteral("addOffer"));
    remove_ = new QPushButton(inputsBox_);
    remove_->setObjectName(QStringLiteral("removeOffer"));
    fromMainButton_ = new QPushButton(inputsBox_);
    fromMainButton_->setObjectName(QStringLiteral("fromMainWindow"));
    fromMainButton_->setEnabled(false);
    connect(add_, &QPushButton::clicked, this, &CompareOffersWindow::addOffer);
    connect(remove_, &QPushButton::clicked, this, &CompareOffersWindow::removeOffer);
    connect(fromMainButton_, &QPushButton::clicked, fromMain_, &QAction::trigger);
    connect(fromMain_, &QAction::changed, fromMainButton_,
            [this] { fromMainButton_->setEnabled(fromMain_->isEnabled()); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    buttons->addWidget(fromMainButton_);
    layout->addLayout(buttons);

    auto* horizonRow = new QHBoxLayout;
    horizonCaption_ = new QLabel(inputsBox_);
    horizon_ = field(kYears);
    horizon_->setObjectName(QStringLiteral("horizon"));
    horizonCaption_->setBuddy(horizon_);
    horizonRow->addWidget(horizonCaption_);
    horizonRow->addWidget(horizon_);
    horizonRow->addStretch();
    layout->addLayout(horizonRow);
    layout->addStretch();
    setTabOrder(previous, add_);
    setTabOrder(add_, remove_);
    setTabOrder(remove_, fromMainButton_);
    setTabOrder(fromMainButton_, horizon_);
    return inputsBox_;
}

QWidget* CompareOffersWindow::createResults() {
    resultsBox_ = new QGroupBox(this);
    auto* layout = new QVBoxLayout(resultsBox_);
    status_ = new QLabel(resultsBox_);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(status_);
    resultsCaption_ = new QLabel(resultsBox_);
    results_ = new QTableWidget(resultsBox_);
    results_->setObjectName(QStringLiteral("results"));
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setTabKeyNavigation(false);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    results_->horizontalHeader()->setHighlightSections(false);
    results_->verticalHeader()->setHighlightSections(false);
    results_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 6);
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsCaption_->setBuddy(results_);
    layout->addWidget(resultsCaption_);
    layout->addWidget(results_, 1);
    setTabOrder(horizon_, status_);
    setTabOrder(status_, results_);
    return resultsBox_;
}

void CompareOffersWindow::retranslate() {
    setWindowTitle(tr("Compare Offers"));
    fileMenu_->setTitle(tr("&File"));
    open_->setText(tr("&Open..."));
    open_->setStatusTip(tr("Open an offers document"));
    save_->setText(tr("&Save..."));
    save_->setStatusTip(tr("Save the offers and the horizon as a document"));
    previewAction_->setText(tr("Print Pre&view..."));
    previewAction_->setStatusTip(tr("Preview the printed comparison and print it"));
    print_->setText(tr("&Print..."));
    print_->setStatusTip(tr("Print the comparison"));
    pdf_->setText(tr("Export P&DF..."));
    pdf_->setStatusTip(tr("Save the printed comparison as a PDF file"));
    fromMain_->setText(tr("From the Main &Window"));
    fromMain_->setStatusTip(tr("Fill the first offer from the main window's loan"));
    close_->setText(tr("&Close"));

    inputsBox_->setTitle(tr("Offers"));
    const QString captions[InputRows] = {tr("&Name:"),          tr("Loan &amount:"),
                                         tr("&Term in years:"), tr("Interest &rate (%):"),
                                         tr("Upfront &costs:"), tr("Mortgage &insurance a month:")};
    for (int r = 0; r < InputRows; ++r)
        rowCaptions_[r]->setText(captions[r]);
    for (int o = 0; o < calc::kMostOffers; ++o) {
        const QString offer = tr("Offer %1").arg(o + 1);
        offerCaptions_[o]->setText(offer);
        const OfferFields& f = fields_[o];
        QWidget* column[InputRows] = {f.name, f.amount, f.term, f.rate, f.costs, f.insurance};
        for (int r = 0; r < InputRows; ++r)
            column[r]->setAccessibleName(
                tr("%1, %2", "an offer, then one of its fields").arg(offer, NameOf(captions[r])));
    }
    add_->setText(tr("A&dd Offer"));
    remove_->setText(tr("Remo&ve Offer"));
    fromMainButton_->setText(tr("From the Main &Window"));
    for (QPushButton* b : {add_, remove_, fromMainButton_})
        b->setAccessibleName(NameOf(b->text()));
    horizonCaption_->setText(tr("&Horizon in years:"));
    horizon_->setAccessibleName(tr("Horizon in years"));
    resultsBox_->setTitle(tr("Results"));
    status_->setAccessibleName(tr("Status"));
    resultsCaption_->setText(tr("R&esults by offer:"));
    results_->setAccessibleName(tr("Results by offer"));
    chart_->setAccessibleName(tr("Chart of cost against time"));
    showComparison();
}

void CompareOffersWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CompareOffersWindow::showOffer(int index, const calc::Offer& offer) {
    OfferFields& f = fields_[static_cast<std::size_t>(index)];
    f.name->setText(QString::fromStdString(offer.name));
    f.amount->setAsDouble(offer.amount);
    f.term->setAsInteger(offer.termYears);
    f.rate->setAsDouble(offer.ratePercent);
    f.costs->setAsDouble(offer.costs);
    f.insurance->setAsDouble(offer.mortgageInsurance.kind == calc::MortgageInsurance::Kind::Monthly
                                 ? offer.mortgageInsurance.value
                                 : 0);
}

void CompareOffersWindow::fillFromLoan(const calc::LoanInputs& loan, bool secondToo) {
    const calc::LoanFigures figures = calc::ComputeLoanFigures(loan);
    calc::Offer first = offers().offers.front();
    first.amount = figures.loan;
    first.termYears = loan.termYears;
    first.ratePercent = loan.ratePercent;
    first.costs = loan.fees;
    first.mortgageInsurance = {};
    showOffer(0, first);
    if (!secondToo)
        return;
    // One point (1 % of the amount) more for a quarter point less.
    calc::Offer second = first;
    second.name = tr("Offer %1").arg(2).toStdString();
    second.ratePercent = std::max(0.0, first.ratePercent - 0.25);
    second.costs = std::round((first.costs + first.amount / 100) * 100) / 100;
    showOffer(1, second);
}

calc::CompareDocument CompareOffersWindow::offers() const {
    calc::CompareDocument d;
    d.horizonYears = horizon_->asInteger();
    for (int o = 0; o < count_; ++o) {
        const OfferFields& f = fields_[static_cast<std::size_t>(o)];
        calc::Offer offer;
        offer.name = f.name->text().toStdString();
        offer.amount = f.amount->asDouble();
        offer.termYears = f.term->asInteger();
        offer.ratePercent = f.rate->asDouble();
        offer.costs = f.costs->asDouble();
        if (f.insurance->asDouble() > 0)
            offer.mortgageInsurance = {calc::MortgageInsurance::Kind::Monthly,
                                       f.insurance->asDouble()};
        d.offers.push_back(std::move(offer));
    }
    return d;
}

QString CompareOffersWindow::setOffers(const calc::CompareDocument& d) {
    const auto refuse = [](std::size_t index, const char* field) {
        return tr("offers[%1].%2: more than this window's fields hold")
            .arg(index)
            .arg(QLatin1String(field));
    };
    if (d.offers.size() < std::size_t(calc::kFewestOffers) ||
        d.offers.size() > std::size_t(calc::kMostOffers))
        return tr("offers: not %1 to %2 offers").arg(calc::kFewestOffers).arg(calc::kMostOffers);
    if (!kYears.accepts(d.horizonYears))
        return tr("horizon: more than this window's fields hold");
    for (std::size_t i = 0; i < d.offers.size(); ++i) {
        const calc::Offer& o = d.offers[i];
        if (!entry::kMoney.accepts(o.amount))
            return refuse(i, "amount");
        if (!kYears.accepts(o.termYears))
            return refuse(i, "term");
        if (!entry::kPercent.accepts(o.ratePercent))
            return refuse(i, "rate");
        if (!entry::kMoney.accepts(o.costs))
            return refuse(i, "costs");
        if (!entry::kFees.accepts(o.mortgageInsurance.value))
            return refuse(i, "mi_monthly");
        if (o.name.size() > calc::kLongestOfferName)
            return refuse(i, "name");
        const auto unheld = [i](const char* field) {
            return tr("offers[%1].%2: not held by this window").arg(i).arg(QLatin1String(field));
        };
        if (o.ratePlan.kind != calc::RatePlan::Kind::Fixed)
            return unheld("rate_plan");
        if (o.mortgageInsurance.kind == calc::MortgageInsurance::Kind::AnnualRate)
            return unheld("mi_rate");
        if (o.homeValue != 0)
            return unheld("home_value");
    }
    count_ = static_cast<int>(d.offers.size());
    for (std::size_t i = 0; i < d.offers.size(); ++i)
        showOffer(static_cast<int>(i), d.offers[i]);
    horizon_->setAsInteger(d.horizonYears);
    typed_ = true;
    showOfferCount();
    inputsChanged();
    return {};
}

void CompareOffersWindow::showOfferCount() {
    for (int o = 0; o < calc::kMostOffers; ++o) {
        const bool shown = o < count_;
        const OfferFields& f = fields_[static_cast<std::size_t>(o)];
        offerCaptions_[o]->setVisible(shown);
        for (QWidget* w : {static_cast<QWidget*>(f.name), static_cast<QWidget*>(f.amount),
                           static_cast<QWidget*>(f.term), static_cast<QWidget*>(f.rate),
                           static_cast<QWidget*>(f.costs), static_cast<QWidget*>(f.insurance)})
            w->setVisible(shown);
    }
    add_->setEnabled(count_ < calc::kMostOffers);
    remove_->setEnabled(count_ > calc::kFewestOffers);
}

void CompareOffersWindow::addOffer() {
    if (count_ >= calc::kMostOffers)
        return;
    calc::Offer offer = offers().offers.back();
    offer.name = tr("Offer %1").arg(count_ + 1).toStdString();
    showOffer(count_, offer);
    ++count_;
    showOfferCount();
    fields_[static_cast<std::size_t>(count_ - 1)].name->setFocus(Qt::TabFocusReason);
    typed_ = true;
    inputsChanged();
}

void CompareOffersWindow::removeOffer() {
    if (count_ <= calc::kFewestOffers)
        return;
    // The offer whose field has the focus, else the last one.
    int removed = count_ - 1;
    for (int o = 0; o < count_; ++o) {
        const OfferFields& f = fields_[static_cast<std::size_t>(o)];
        for (QWidget* w : {static_cast<QWidget*>(f.name), static_cast<QWidget*>(f.amount),
                           static_cast<QWidget*>(f.term), static_cast<QWidget*>(f.rate),
                           static_cast<QWidget*>(f.costs), static_cast<QWidget*>(f.insurance)})
            if (w->hasFocus())
                removed = o;
    }
    const calc::CompareDocument before = offers();
    for (int o = removed; o + 1 < count_; ++o)
        showOffer(o, before.offers[static_cast<std::size_t>(o + 1)]);
    --count_;
    showOfferCount();
    remove_->setEnabled(count_ > calc::kFewestOffers);
    if (!remove_->isEnabled())
        add_->setFocus(Qt::TabFocusReason);
    typed_ = true;
    inputsChanged();
}

void CompareOffersWindow::inputsChanged() {
    const calc::CompareDocument d = offers();
    comparison_.reset();
    error_.clear();
    try {
        comparison_ = calc::CompareOffers(d.offers, d.horizonYears);
    } catch (const calc::CompareError& e) {
        error_ = platform::EngineText(e.what());
    } catch (const calc::EMathError& e) {
        error_ = platform::EngineText(e.what());
    }
    showComparison();
}

report::CompareOffersData CompareOffersWindow::data() const {
    report::CompareOffersData d;
    d.offers = offers().offers;
    if (comparison_)
        d.comparison = std::make_shared<const calc::Comparison>(*comparison_);
    d.conventions = nc_;
    return d;
}

void CompareOffersWindow::showComparison() {
    const report::CompareOffersData d = data();
    const report::ComparisonTable table = report::CompareOffersReport::table(d);
    results_->clear();
    results_->setColumnCount(comparison_ ? static_cast<int>(table.offers.size()) : 0);
    results_->setRowCount(static_cast<int>(table.rows.size()));
    results_->setHorizontalHeaderLabels(table.offers);
    QStringList captions;
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const report::ComparisonRow& row = table.rows[static_cast<std::size_t>(r)];
        captions << row.caption;
        for (int c = 0; c < row.cells.size(); ++c) {
            auto* item = new QTableWidgetItem(row.cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row.cells[c] == report::CompareOffersReport::cheapestWord()) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            results_->setItem(r, c, item);
        }
    }
    results_->setVerticalHeaderLabels(captions);
    // Every row in view: the figures that decide are the last ones.
    results_->setMinimumHeight(results_->verticalHeader()->defaultSectionSize() *
                                   std::max(12, static_cast<int>(table.rows.size())) +
                               results_->horizontalHeader()->sizeHint().height() +
                               2 * results_->frameWidth());
    chart_->setData(report::CompareOffersReport::chart(d));

    if (comparison_) {
        const calc::Comparison& c = *comparison_;
        const QString cheapest = table.offers.value(c.cheapestAtHorizon);
        status_->setText(
            c.horizonYears == 1
                ? tr("%1 costs the least at 1 year.").arg(cheapest)
                : tr("%1 costs the least at %2 years.").arg(cheapest).arg(c.horizonYears));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
        QStringList description;
        for (std::size_t i = 0; i < c.offers.size(); ++i)
            description << tr("%1: %2 at the horizon")
                               .arg(table.offers.value(static_cast<int>(i)),
                                    platform::EngineText(
                                        calc::CurrencyText(c.offers[i].costAtHorizon, 2, nc_)));
        chart_->setAccessibleDescription(description.join(QStringLiteral("; ")));
    } else {
        status_->setText(tr("Cannot compare: %1").arg(error_));
        platform::SetTextColour(status_, QColor(Qt::darkRed));
        chart_->setAccessibleDescription(QString());
    }
    for (QAction* a : {previewAction_, print_, pdf_})
        a->setEnabled(comparison_.has_value());
}

CompareOffersWindow::OpenAsker CompareOffersWindow::setOpenAsker(OpenAsker asker) {
    OpenAsker before = std::move(OpenAskerSlot());
    OpenAskerSlot() = std::move(asker);
    return before;
}

void CompareOffersWindow::open() {
    const QString caption = tr("Open Offers");
    const QString filter = tr("Offers documents (*.json);;All files (*)");
    const QString path = AskOpenPath(OpenAskerSlot(), this, caption, folder_, filter);
    if (!path.isEmpty())
        openDocument(path);
}

bool CompareOffersWindow::openDocument(const QString& path) {
    const QString title = tr("Open Offers");
    const QString name = QFileInfo(path).fileName();
    const std::optional<QByteArray> read =
        ReadDocumentBytes(this, path, kMaxDocumentBytes,
                          {title, tr("%1 could not be read: %2"),
                           tr("%1 was not opened: it is larger than 64 KiB.")});
    if (!read)
        return false;
    const QByteArray& bytes = *read;
    QString refusal;
    try {
        refusal =
            setOffers(calc::ReadCompareDocument(std::string_view(bytes.data(), bytes.size())));
    } catch (const calc::CompareError& e) {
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

bool CompareOffersWindow::saveDocument(const QString& path) {
    const QString failure =
        platform::SaveFile(path, QByteArray::fromStdString(calc::CompareDocumentJson(offers())));
    if (!failure.isEmpty()) {
        platform::ShowInformation(this, tr("Save Offers"), failure);
        return false;
    }
    setLastFolder(QFileInfo(path).absolutePath());
    setWindowFilePath(path);
    return true;
}

void CompareOffersWindow::save() {
    const QString path = AskSaveJsonPath(this, tr("Save Offers"), tr("Offers documents (*.json)"),
                                         windowFilePath(), tr("offers.json"), folder_);
    if (!path.isEmpty())
        saveDocument(path);
}

void CompareOffersWindow::setLastFolder(const QString& folder) {
    if (folder == folder_)
        return;
    folder_ = folder;
    emit lastFolderChanged(folder_);
}

void CompareOffersWindow::keepFolderIn(LoanSession& session) {
    setLastFolder(session.compareOffersFolder());
    connect(this, &CompareOffersWindow::lastFolderChanged, &session,
            &LoanSession::setCompareOffersFolder);
}

void CompareOffersWindow::setLoanSource(std::function<calc::LoanInputs()> source) {
    loanSource_ = std::move(source);
    fromMain_->setEnabled(static_cast<bool>(loanSource_));
    if (loanSource_ && !typed_) {
        fillFromLoan(loanSource_(), true);
        inputsChanged();
    }
}

void CompareOffersWindow::fromMainWindow() {
    if (!loanSource_)
        return;
    fillFromLoan(loanSource_(), false);
    inputsChanged();
}

QPrinter& CompareOffersWindow::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CompareOffersWindow::prepare() {
    report_.setData(data());
    pages_.progressCaption = tr("Preparing Compare Offers");
    report_.report().fitToPaper(printer().pageLayout().pageSize());
}

void CompareOffersWindow::printPreview() {
    if (!comparison_)
        return;
    prepare();
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), this);
    if (!preview_)
        preview_ = new print::TfrmPreview(pages_, printer(), this);
    preview_->showModal();
    activateWindow();
}

void CompareOffersWindow::printReport() {
    if (!comparison_)
        return;
    QPrintDialog dialog(&printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    prepare();
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), this);
    try {
        pages_.print(printer(), pages_.documentName(), this);
    } catch (const print::PrintError& e) {
        platform::ShowInformation(this, tr("Print"), QString::fromStdString(e.what()));
    }
}

bool CompareOffersWindow::writePdf(const QString& path) {
    if (!comparison_)
        return false;
    prepare();
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), this);
    try {
        // A PDF printer's pages go to print::WritePdf: the file is replaced whole or not at all.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setPageLayout(printer().pageLayout());
        pages_.print(pdf, pages_.documentName(), this);
    } catch (const print::PdfWriteError& e) {
        platform::ShowInformation(
            this, tr("Export PDF"),
            tr("%1 could not be written: %2").arg(QFileInfo(path).fileName(), e.reason));
        return false;
    } catch (const print::PrintError& e) {
        platform::ShowInformation(
            this, tr("Export PDF"),
            tr("%1 could not be written: %2")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(e.what())));
        return false;
    }
    setLastFolder(QFileInfo(path).absolutePath());
    return true;
}

void CompareOffersWindow::exportPdf() {
    if (!comparison_)
        return;
    QString path =
        platform::AskSaveFileName({this,
                                   tr("Export PDF"),
                                   QDir(StartFolder(folder_)).filePath(tr("compare-offers.pdf")),
                                   {tr("PDF files (*.pdf)")}})
            .path;
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    writePdf(path);
}

} // namespace app
