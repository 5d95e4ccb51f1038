// Building the main window: its commands, menus, tool bar, input panel, table and status bar,
// laid out as the window has always been, and the connections of every control to its handler.

#include "app/Main.h"

#include "app/EntryPictures.h"
#include "app/FixedFeesPanel.h"
#include "app/MainActions.h"
#include "calc/AprTable.h"
#include "platform/gui/Links.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TableGrid.h"
#include "product/Product.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <functional>

namespace {

constexpr int kClientWidth = 612;
constexpr int kToolBarHeight = 30;
constexpr int kInputHeight = 132;
constexpr int kGridTop = kToolBarHeight + kInputHeight;
constexpr int kGridHeight = 231;
constexpr int kStatusHeight = 19;

const QStringList kIncrementCaptions = {" 100",  " 250",  " 500",  " 1000", " 2000",
                                        " 2500", " 3000", " 4000", " 5000", " 7500"};
constexpr int kDefaultIncrement = 3;

// The text of a command's caption as read aloud, without its Alt letter's mark.
QString Spoken(const QAction* command) {
    return QString(command->text()).remove(QLatin1Char('&'));
}

// Tells whether assistive technology (a screen reader) listens: at once, and at every change,
// for one may start or stop while the program runs.
class AssistiveTechnologyWatch : public QObject, public QAccessible::ActivationObserver {
public:
    AssistiveTechnologyWatch(std::function<void(bool)> changed, QObject* parent)
        : QObject(parent), changed_(std::move(changed)) {
        QAccessible::installActivationObserver(this);
        changed_(QAccessible::isActive());
    }
    ~AssistiveTechnologyWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override { changed_(active); }

private:
    std::function<void(bool)> changed_;
};

} // namespace

QSize TfrmMain::clientSize() {
    return {kClientWidth, kToolBarHeight + kInputHeight + kGridHeight};
}

void TfrmMain::createActions() {
    auto make = [this](const char* name, const QString& text, const QString& hint,
                       const char* picture = nullptr) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setStatusTip(hint);
        if (picture)
            a->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(picture))));
        return a;
    };
    FActions->print = make("actPrint", tr("&Print"), tr(" Print Preview ..."), "print-preview");
    FActions->printerSetup =
        make("actPrinterSetup", tr("Prin&t Setup..."), tr(" Printer Setup ..."), "printer");
    FActions->reset = make("actReset", tr("&Reset"), tr(" Reset"), "reset");
    FActions->disclaim = make("actDisclaim", tr("Disclaimer"), tr(" Disclaimer ..."), "disclaimer");
    FActions->update =
        make("actUpdate", tr("Check for &Update ..."), tr(" Check for Updates ..."), "update");
    FActions->helpContents = make("actHelpContents", tr("&Contents"), tr(" Help ..."), "help");
    FActions->helpContents->setShortcut(Qt::Key_F1);
    FActions->helpSearch = make("actHelpSearch", tr("&Search for Help On..."), QString());
    FActions->helpHow = make("actHelpHow", tr("&How to Use Help"), QString());
    FActions->calculate = make("actCalculate", tr("Calculate"), tr(" Calculate Results Table ..."));
    FActions->autoCalc = make("actAutoCalc", tr("&AutoCalc Grid"), tr("Click to turn on AutoCalc"));
    FActions->autoCalc->setCheckable(true);
    FActions->exit = make("actExit", tr("E&xit"), tr(" Exit"), "exit");
    FActions->about = make("actAbout", tr("&About..."), QString());
    FActions->calcFixed = make("actCalcFixed", tr("Itemize Fixed Fees"),
                               tr(" Click to itemize fixed fees ..."), "fees");
    FActions->webHome = make("actWebHome", tr("&Home Page"), QString());
    FActions->webApplication = make("actWebApplication", tr("&Tallowind Page"), QString());
    FActions->webFreeware = make("actWebFreeware", tr("&Freeware Page"), QString());
    FActions->webSuggest = make("actWebSuggest", tr("&Suggestion Box"), QString());
    FActions->mailSuggest = make("actMailSuggest", tr("&Send Suggestions"), QString());
    FActions->mailSupport = make("actMailSupport", tr("Contact &Tech Support"), QString());
    // The maker's other products go by their names in every language.
    FActions->productA = make("actProductA", QStringLiteral("&Loan Payment Planner"), QString());
    FActions->productB = make("actProductB", QStringLiteral("&Refinance Break-Even"), QString());
    FActions->stopFill = make("actStopFill", tr("Stop"), QString());
    FActions->stopFill->setShortcut(Qt::Key_Escape);
    addAction(FActions->stopFill); // a key of the window, in no menu
    FActions->copyTable =
        make("actCopyTable", tr("&Copy Table"), tr(" Copy the selected cells, or the whole table"));
    // A window-wide key that leaves Ctrl+C to a focused field: a line edit claims the key
    // before any shortcut sees it.
    FActions->copyTable->setShortcut(QKeySequence::Copy);
    FActions->exportTable = make("actExportTable", tr("&Export Table..."),
                                 tr(" Save the table with its inputs as a CSV file ..."));
    FActions->loanCalculations =
        make("actLoanCalculations", tr("Loan &Calculations..."),
             tr(" Amount financed, finance charge and the other disclosure figures ..."));
    FActions->loanCalculations->setShortcut(Qt::CTRL | Qt::Key_L);
    FActions->amortizationSchedule =
        make("actAmortizationSchedule", tr("Amortization &Schedule..."),
             tr(" The loan's payments month by month ..."));
    FActions->amortizationSchedule->setShortcut(Qt::CTRL | Qt::Key_M);

    FActions->print->setEnabled(false);
    FActions->reset->setEnabled(false);
    FActions->stopFill->setEnabled(false);
    FActions->exportTable->setEnabled(false); // until the grid holds a whole table
}

namespace {

// A menu entry that shows `command` under another caption: it follows the command's
// enabled and visible states and runs it.
QAction* Alias(QAction* command, const QString& caption, QObject* parent) {
    auto* alias = new QAction(caption, parent);
    alias->setObjectName(command->objectName() + QStringLiteral("Alias"));
    alias->setStatusTip(command->statusTip());
    auto follow = [alias, command] {
        alias->setEnabled(command->isEnabled());
        alias->setVisible(command->isVisible());
    };
    follow();
    QObject::connect(command, &QAction::changed, alias, follow);
    QObject::connect(alias, &QAction::triggered, command, &QAction::trigger);
    return alias;
}

} // namespace

void TfrmMain::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(FActions->reset);
    file->addSeparator();
    file->addAction(FActions->printerSetup);
    file->addAction(FActions->print);
    file->addSeparator();
    file->addAction(FActions->exportTable);
    file->addSeparator();
    file->addAction(FActions->exit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(FActions->copyTable);

    QMenu* prefs = menuBar()->addMenu(tr("&Preferences"));
    prefs->addAction(FActions->autoCalc);

    // The commands that only a tool button offered get a menu entry, so that the keyboard
    // reaches them too.
    QMenu* loan = menuBar()->addMenu(tr("&Loan"));
    QAction* calculate = Alias(FActions->calculate, tr("Calculate &Table"), this);
    calculate->setShortcut(Qt::Key_F9);
    loan->addAction(calculate);
    loan->addAction(Alias(FActions->calcFixed, tr("Itemize &Fixed Fees..."), this));
    loan->addSeparator();
    loan->addAction(FActions->loanCalculations);
    loan->addAction(FActions->amortizationSchedule);

    QMenu* internet = menuBar()->addMenu(tr("&Internet"));
    QMenu* web = internet->addMenu(tr("&Corvander on the Web"));
    web->addAction(FActions->webHome);
    web->addAction(FActions->webApplication);
    web->addAction(FActions->webFreeware);
    web->addSeparator();
    web->addAction(FActions->webSuggest);
    QMenu* mail = internet->addMenu(tr("Contact Corvander by &Email"));
    mail->addAction(FActions->mailSuggest);
    mail->addAction(FActions->mailSupport);
    QMenu* download = internet->addMenu(tr("&Download Evaluation Software"));
    download->addAction(FActions->productA);
    download->addAction(FActions->productB);
    internet->addSeparator();
    internet->addAction(Alias(FActions->update, tr("Check for &New Version ..."), this));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(FActions->helpContents);
    help->addSeparator();
    help->addAction(FActions->helpSearch);
    help->addAction(FActions->helpHow);
    help->addSeparator();
    help->addAction(FActions->update);
    help->addSeparator();
    help->addAction(Alias(FActions->disclaim, tr("&Disclaimer..."), this));
    help->addAction(FActions->about);

    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuPop->addAction(Alias(FActions->print, tr("&Print Preview"), this));
    mnuPop->addAction(FActions->copyTable);
    mnuPop->addAction(FActions->about);
    mnuPop->addSeparator();
    mnuPop->addAction(FActions->exit);
}

void TfrmMain::createToolBar(QWidget* parent) {
    Panel2 = new QWidget(parent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    Panel2->setAccessibleName(tr("Tool bar"));
    auto place = [this](const char* name, QAction* action, int left, int width) {
        auto* b = new platform::GraphicButton(action, Panel2);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 2, width, 26);
        b->setIconSize(QSize(20, 20));
        return b;
    };
    // A picture alone is read by its hint (GraphicButton).
    place("btnPrint", FActions->print, 5, 26);
    place("btnPrinterSetup", FActions->printerSetup, 32, 26);
    place("btnReset", FActions->reset, 59, 26);
    place("btnDisclaim", FActions->disclaim, 86, 26);
    place("btnUpdate", FActions->update, 113, 26);
    place("btnHelp", FActions->helpContents, 140, 26);
    btnCalculate = place("btnCalculate", FActions->calculate, 385, 75);
    btnCalculate->setCaption(tr("Calculate"));
    btnAutoCalcStatus = place("btnAutoCalcStatus", FActions->autoCalc, 462, 114);
    btnAutoCalcStatus->setCaption(tr("AutoCalc Grid:  OFF"), true);
    btnAutoCalcStatus->setStatusTip(QStringLiteral("btnAutoCalcStatus"));
    // The caption's ON and OFF are read as the button's checked state.
    btnAutoCalcStatus->setAccessibleName(Spoken(FActions->autoCalc));
    place("btnExit", FActions->exit, 580, 27);
}

void TfrmMain::createInputPanel(QWidget* parent) {
    Panel1 = new QWidget(parent);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, kToolBarHeight, kClientWidth, kInputHeight);
    Panel1->setAccessibleName(tr("Loan inputs"));

    struct FieldSpec {
        platform::PictureField** field;
        const char* name;
        const char* caption;
        const platform::Picture& picture;
        bool readOnly;
        int left;
        int top;
        int width;
    };
    constexpr int rowTops[] = {20, 62, 104};
    const FieldSpec specs[] = {
        {&edtPurchasePrice, "edtPurchasePrice", QT_TR_NOOP("Purchase Price"), entry::kPurchasePrice,
         false, 158, rowTops[0], 100},
        {&edtDownPaymentPercent, "edtDownPaymentPercent", QT_TR_NOOP("Percent Down"),
         entry::kDownPaymentPercent, false, 158, rowTops[1], 100},
        {&edtDownPayment, "edtDownPayment", QT_TR_NOOP("Down Payment"), entry::kMoney, true, 158,
         rowTops[2], 100},
        {&edtLoan, "edtLoan", QT_TR_NOOP("Loan Amount"), entry::kMoney, true, 263, rowTops[0], 100},
        {&edtTerm, "edtTerm", QT_TR_NOOP("Term in Years"), entry::kTerm, false, 263, rowTops[1],
         100},
        {&edtInterest, "edtInterest", QT_TR_NOOP("Interest Rate"), entry::kInterest, false, 263,
         rowTops[2], 100},
        {&edtPayment, "edtPayment", QT_TR_NOOP("Payment (P&&I)"), entry::kMoney, true, 367,
         rowTops[0], 67},
        {&edtFixedFees, "edtFixedFees", QT_TR_NOOP("Total Fixed Fees"), entry::kFees, true, 367,
         rowTops[1], 67},
        {&edtAPR, "edtAPR", QT_TR_NOOP("APR"), entry::kPercent, true, 367, rowTops[2], 67},
    };
    for (const FieldSpec& s : specs) {
        auto* field = new platform::PictureField(s.picture, Panel1);
        field->setObjectName(QLatin1String(s.name));
        field->setConventions(FConventions);
        field->setReadOnlyField(s.readOnly);
        field->setGeometry(s.left, s.top, s.width, 22);
        // "&&" shows one ampersand, as in "Payment (P&&I)".
        auto* label = new QLabel(tr(s.caption), Panel1);
        label->setGeometry(s.left, s.top - 15, 100, 14);
        label->setBuddy(field);
        field->setAccessibleName(
            QString(label->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
        *s.field = field;
    }

    auto* btnCalcFixed = new platform::GraphicButton(FActions->calcFixed, Panel1);
    btnCalcFixed->setObjectName(QStringLiteral("btnCalcFixed"));
    btnCalcFixed->setGeometry(436, 61, 24, 24);
    btnCalcFixed->setIconSize(QSize(18, 18));
    // Named by what it does; its hint tells how.
    btnCalcFixed->setAccessibleName(Spoken(FActions->calcFixed));
    btnCalcFixed->setAccessibleDescription(btnCalcFixed->statusTip().trimmed());

    auto group = [this](platform::RadioGroup** group, const char* name, const char* caption,
                        int left) {
        auto* label = new QLabel(tr(caption), Panel1);
        label->setGeometry(left + 4, 3, 148, 14);
        *group = new platform::RadioGroup(kIncrementCaptions, 2, Panel1);
        (*group)->setObjectName(QLatin1String(name));
        (*group)->setGeometry(left, 18, 150, 108);
        (*group)->setItemIndex(kDefaultIncrement);
        QString groupName = label->text();
        if (groupName.endsWith(QLatin1Char(':')))
            groupName.chop(1); // the group's name, not a caption that leads to it
        (*group)->setGroupName(groupName);
    };
    group(&rgLoan, "rgLoan", QT_TR_NOOP("Purchase Price Increment:"), 4);
    group(&rgFixed, "rgFixed", QT_TR_NOOP("Fixed Fees Increment:"), 462);

    pnlFixedFees = new TFixedFeesPanel(FConventions, Panel1);
    pnlFixedFees->setGeometry(7, 1, 598, 130);
    pnlFixedFees->hide();

    // The entry fields in reading order, then the results, which take a Tab stop only while
    // assistive technology listens. Then come the increment groups and the table (made after
    // this panel) by the order of their making: setTabOrder ignores a group, which takes no
    // focus itself, only its checked item does.
    setTabOrder(edtPurchasePrice, edtDownPaymentPercent);
    setTabOrder(edtDownPaymentPercent, edtTerm);
    setTabOrder(edtTerm, edtInterest);
    setTabOrder(edtInterest, edtDownPayment);
    setTabOrder(edtDownPayment, edtLoan);
    setTabOrder(edtLoan, edtPayment);
    setTabOrder(edtPayment, edtFixedFees);
    setTabOrder(edtFixedFees, edtAPR);
    new AssistiveTechnologyWatch([this](bool listening) { followAssistiveTechnology(listening); },
                                 this);
}

std::array<platform::PictureField*, 5> TfrmMain::resultFields() const {
    return {edtDownPayment, edtLoan, edtPayment, edtFixedFees, edtAPR};
}

void TfrmMain::followAssistiveTechnology(bool listening) {
    // A screen reader reads what has the focus: its user reaches the results by Tab after the
    // inputs. Without one they stay out of the way of typing, as read-only fields do.
    for (platform::PictureField* field : resultFields())
        field->setFocusPolicy(listening ? Qt::StrongFocus : Qt::ClickFocus);
}

void TfrmMain::createGrid(QWidget* parent) {
    grdAPR = new platform::TableGrid(calc::kTableCols, calc::kTableRows, parent);
    grdAPR->setObjectName(QStringLiteral("grdAPR"));
    grdAPR->setFont(platform::ArialPixels(11));
    grdAPR->setDefaultColWidth(75);
    grdAPR->setDefaultRowHeight(18);
    // The marked cell's red is deep enough to read on the yellow (6:1).
    grdAPR->setSelectedColors(Qt::yellow, QColor(0xC0, 0, 0));
    grdAPR->setGeometry(0, kGridTop, kClientWidth, kGridHeight);
    grdAPR->setAccessibleName(tr("APR table"));
    // Tab reaches the table after the increment groups, where it stands in the window.
    grdAPR->setFocusPolicy(Qt::StrongFocus);
}

void TfrmMain::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusHeight);
    // A screen reader reads the bar by its message (the hints, the AutoCalc state's), not by the
    // blank that leads it.
    connect(bar, &QStatusBar::messageChanged, bar,
            [bar](const QString& message) { bar->setAccessibleName(message.trimmed()); });
    bar->showMessage(tr(" Welcome to Tallowind by Corvander Software, LLC!"));

    // Beside the hints, not in their place: a hint does not hide the progress of a fill.
    prgFill = new QProgressBar(bar);
    prgFill->setObjectName(QStringLiteral("prgFill"));
    prgFill->setRange(0, (calc::kTableCols - 1) * (calc::kTableRows - 1));
    // %p is the bar's own placeholder, the share done.
    prgFill->setFormat(tr("Filling the table: %p%  (Esc stops)"));
    prgFill->setFixedSize(230, kStatusHeight - 4);
    prgFill->setAccessibleName(tr("Table fill progress"));
    bar->addPermanentWidget(prgFill);
    prgFill->hide();
}

void TfrmMain::connectHandlers() {
    using platform::Guarded;
    for (platform::PictureField* field :
         {edtPurchasePrice, edtDownPaymentPercent, edtDownPayment, edtLoan, edtTerm, edtInterest,
          edtPayment, edtFixedFees, edtAPR})
        connect(field, &platform::PictureField::exited, this,
                Guarded([this, field] { CalcAPRTable(field); }));
    for (platform::RadioGroup* group : {rgLoan, rgFixed})
        connect(group, &platform::RadioGroup::clicked, this,
                Guarded([this, group] { CalcAPRTable(group); }));
    connect(FActions->calcFixed, &QAction::triggered, this,
            Guarded([this] { CalculateFixedFees(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::fieldExited, this, Guarded([this] { AddFixedFees(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::okClicked, this,
            Guarded([this] { btnCloseFixedFeesClick(); }));
    connect(FActions->calculate, &QAction::triggered, this,
            Guarded([this] { CalcAPRTable(FActions->calculate); }));
    connect(FActions->autoCalc, &QAction::triggered, this,
            Guarded([this] { SetAutoCalcStatus(); }));
    connect(FActions->reset, &QAction::triggered, this, Guarded([this] { Reset(); }));
    connect(FActions->stopFill, &QAction::triggered, this, Guarded([this] { stopFill(); }));
    connect(FActions->exit, &QAction::triggered, this, Guarded([this] { btnExitClick(); }));
    connect(FActions->print, &QAction::triggered, this, Guarded([this] { btnPrintClick(); }));
    connect(FActions->update, &QAction::triggered, this, Guarded([this] { ShowUpdate(); }));
    connect(FActions->about, &QAction::triggered, this, Guarded([this] { btnAboutClick(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::titleClicked, this,
            Guarded([this] { btnAboutClick(); }));
    connect(FActions->disclaim, &QAction::triggered, this, Guarded([this] { btnDisclaimClick(); }));
    connect(FActions->printerSetup, &QAction::triggered, this,
            Guarded([this] { mnuFilePrintSetupClick(); }));
    connect(FActions->helpContents, &QAction::triggered, this,
            Guarded([this] { mnuHelpContentsClick(); }));
    connect(FActions->helpSearch, &QAction::triggered, this,
            Guarded([this] { mnuHelpSearchClick(); }));
    connect(FActions->helpHow, &QAction::triggered, this, Guarded([this] { mnuHelpHowClick(); }));
    connect(FActions->copyTable, &QAction::triggered, this, Guarded([this] { copyTable(); }));
    connect(FActions->exportTable, &QAction::triggered, this, Guarded([this] { exportTable(); }));
    connect(FActions->loanCalculations, &QAction::triggered, this,
            Guarded([this] { openLoanCalculations(); }));
    connect(FActions->amortizationSchedule, &QAction::triggered, this,
            Guarded([this] { openAmortizationSchedule(); }));

    using platform::Link;
    const std::pair<QAction*, Link> links[] = {
        {FActions->webHome, {Link::WebPage, QLatin1String(product::kHomePage)}},
        {FActions->webApplication, {Link::WebPage, QLatin1String(product::kProductPage)}},
        {FActions->webFreeware, {Link::WebPage, QLatin1String(product::kFreewarePage)}},
        {FActions->webSuggest, {Link::WebPage, QLatin1String(product::kSuggestionPage)}},
        {FActions->mailSuggest, {Link::MailAddress, QLatin1String(product::kSuggestionMail)}},
        {FActions->mailSupport, {Link::MailAddress, QLatin1String(product::kSupportMail)}},
        {FActions->productA, {Link::WebPage, QLatin1String(product::kProductAPage)}},
        {FActions->productB, {Link::WebPage, QLatin1String(product::kProductBPage)}},
    };
    for (const auto& [action, link] : links)
        connect(action, &QAction::triggered, this, Guarded([link] { link.open(); }));

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivate();
            });
}
