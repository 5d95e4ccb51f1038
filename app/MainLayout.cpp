// Building the main window: its commands, menus, tool bar, input panel, table and status bar,
// laid out as the window has always been, and the connections of every control to its handler.

#include "app/Main.h"

#include "app/EntryPictures.h"
#include "app/FixedFeesPanel.h"
#include "app/MainActions.h"
#include "app/TableView.h"
#include "calc/AprTable.h"
#include "platform/gui/Links.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/RadioGroup.h"
#include "product/Product.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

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

void OpenLink(platform::Link::Kind kind, const char* address) {
    platform::Link{kind, QLatin1String(address)}.open();
}

enum class Menu { File, Edit, Preferences, Loan, Web, Mail, Download, Internet, Help, PopUp };

// Where a command shows in a menu: under its own caption, or under another one (an alias),
// which may have a key of its own.
struct MenuEntry {
    Menu menu;
    bool separatorBefore = false;
    const char* caption = nullptr;
    QKeySequence aliasKey = {};
};

// A picture button on the tool bar.
struct ToolButton {
    const char* name = nullptr;
    int left = 0;
    int width = 0;
};

enum CommandFlag {
    Checkable = 1,
    StartsDisabled = 2,
    WindowKey = 4, // a key of the window, in no menu
    Verbatim = 8,  // the same text in every language
};

} // namespace

QSize TfrmMain::clientSize() {
    return {kClientWidth, kToolBarHeight + kInputHeight + kGridHeight};
}

void TfrmMain::createCommands(QWidget* toolBarParent) {
    struct Command {
        QAction* Actions::*action;
        const char* name;
        const char* text;
        const char* hint;
        const char* picture;
        QKeySequence key;
        void (*run)(TfrmMain&);
        std::vector<MenuEntry> entries = {}; // in each menu in the order of this table
        ToolButton button = {};
        int flags = 0;
        // Keys that work from every window of the program, the loan windows among them.
        Qt::ShortcutContext keyContext = Qt::WindowShortcut;
    };
    constexpr auto web = platform::Link::WebPage;
    constexpr auto mail = platform::Link::MailAddress;
    // Every command of the window: its action, where it shows and what it runs.
    const Command commands[] = {
        {&Actions::reset,
         "actReset",
         QT_TR_NOOP("&Reset"),
         QT_TR_NOOP(" Reset"),
         "reset",
         {},
         [](TfrmMain& w) { w.Reset(); },
         {{Menu::File}},
         {"btnReset", 59, 26},
         StartsDisabled},
        {&Actions::printerSetup,
         "actPrinterSetup",
         QT_TR_NOOP("Prin&t Setup..."),
         QT_TR_NOOP(" Printer Setup ..."),
         "printer",
         {},
         [](TfrmMain& w) { w.mnuFilePrintSetupClick(); },
         {{Menu::File, true}},
         {"btnPrinterSetup", 32, 26}},
        {&Actions::print,
         "actPrint",
         QT_TR_NOOP("&Print"),
         QT_TR_NOOP(" Print Preview ..."),
         "print-preview",
         {},
         [](TfrmMain& w) { w.btnPrintClick(); },
         {{Menu::File}, {Menu::PopUp, false, QT_TR_NOOP("&Print Preview")}},
         {"btnPrint", 5, 26},
         StartsDisabled},
        {&Actions::exportTable,
         "actExportTable",
         QT_TR_NOOP("&Export Table..."),
         QT_TR_NOOP(" Save the table with its inputs as a CSV file ..."),
         nullptr,
         {},
         [](TfrmMain& w) { w.exportTable(); },
         {{Menu::File, true}},
         {},
         StartsDisabled}, // until the grid holds a whole table
        // A window-wide key that leaves Ctrl+C to a focused field: a line edit claims the key
        // before any shortcut sees it.
        {&Actions::copyTable,
         "actCopyTable",
         QT_TR_NOOP("&Copy Table"),
         QT_TR_NOOP(" Copy the selected cells, or the whole table"),
         nullptr,
         QKeySequence::Copy,
         [](TfrmMain& w) { w.copyTable(); },
         {{Menu::Edit}, {Menu::PopUp}}},
        {&Actions::autoCalc,
         "actAutoCalc",
         QT_TR_NOOP("&AutoCalc Grid"),
         QT_TR_NOOP("Click to turn on AutoCalc"),
         nullptr,
         {},
         [](TfrmMain& w) { w.SetAutoCalcStatus(); },
         {{Menu::Preferences}},
         {"btnAutoCalcStatus", 462, 114},
         Checkable},
        // The commands that only a tool button offered get a menu entry, so that the keyboard
        // reaches them too.
        {&Actions::calculate,
         "actCalculate",
         QT_TR_NOOP("Calculate"),
         QT_TR_NOOP(" Calculate Results Table ..."),
         nullptr,
         {},
         [](TfrmMain& w) { w.CalcAPRTable(w.FActions->calculate); },
         {{Menu::Loan, false, QT_TR_NOOP("Calculate &Table"), Qt::Key_F9}},
         {"btnCalculate", 385, 75}},
        // Its button stands on the input panel, beside the total it itemises.
        {&Actions::calcFixed,
         "actCalcFixed",
         QT_TR_NOOP("Itemize Fixed Fees"),
         QT_TR_NOOP(" Click to itemize fixed fees ..."),
         "fees",
         {},
         [](TfrmMain& w) { w.CalculateFixedFees(); },
         {{Menu::Loan, false, QT_TR_NOOP("Itemize &Fixed Fees...")}}},
        {&Actions::loanCalculations,
         "actLoanCalculations",
         QT_TR_NOOP("Loan &Calculations..."),
         QT_TR_NOOP(" Amount financed, finance charge and the other disclosure figures ..."),
         nullptr,
         Qt::CTRL | Qt::Key_L,
         [](TfrmMain& w) { w.openLoanCalculations(); },
         {{Menu::Loan, true}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&Actions::amortizationSchedule,
         "actAmortizationSchedule",
         QT_TR_NOOP("Amortization &Schedule..."),
         QT_TR_NOOP(" The loan's payments month by month ..."),
         nullptr,
         Qt::CTRL | Qt::Key_M,
         [](TfrmMain& w) { w.openAmortizationSchedule(); },
         {{Menu::Loan}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&Actions::webHome,
         "actWebHome",
         QT_TR_NOOP("&Home Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kHomePage); },
         {{Menu::Web}}},
        {&Actions::webApplication,
         "actWebApplication",
         QT_TR_NOOP("&Tallowind Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kProductPage); },
         {{Menu::Web}}},
        {&Actions::webFreeware,
         "actWebFreeware",
         QT_TR_NOOP("&Freeware Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kFreewarePage); },
         {{Menu::Web}}},
        {&Actions::webSuggest,
         "actWebSuggest",
         QT_TR_NOOP("&Suggestion Box"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kSuggestionPage); },
         {{Menu::Web, true}}},
        {&Actions::mailSuggest,
         "actMailSuggest",
         QT_TR_NOOP("&Send Suggestions"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(mail, product::kSuggestionMail); },
         {{Menu::Mail}}},
        {&Actions::mailSupport,
         "actMailSupport",
         QT_TR_NOOP("Contact &Tech Support"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(mail, product::kSupportMail); },
         {{Menu::Mail}}},
        // The maker's other products go by their names in every language.
        {&Actions::productA,
         "actProductA",
         "&Loan Payment Planner",
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kProductAPage); },
         {{Menu::Download}},
         {},
         Verbatim},
        {&Actions::productB,
         "actProductB",
         "&Refinance Break-Even",
         nullptr,
         nullptr,
         {},
         [](TfrmMain&) { OpenLink(web, product::kProductBPage); },
         {{Menu::Download}},
         {},
         Verbatim},
        {&Actions::helpContents,
         "actHelpContents",
         QT_TR_NOOP("&Contents"),
         QT_TR_NOOP(" Help ..."),
         "help",
         Qt::Key_F1,
         [](TfrmMain& w) { w.mnuHelpContentsClick(); },
         {{Menu::Help}},
         {"btnHelp", 140, 26},
         0,
         Qt::ApplicationShortcut},
        {&Actions::helpSearch,
         "actHelpSearch",
         QT_TR_NOOP("&Search for Help On..."),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w) { w.mnuHelpSearchClick(); },
         {{Menu::Help, true}}},
        {&Actions::helpHow,
         "actHelpHow",
         QT_TR_NOOP("&How to Use Help"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w) { w.mnuHelpHowClick(); },
         {{Menu::Help}}},
        {&Actions::update,
         "actUpdate",
         QT_TR_NOOP("Check for &Update ..."),
         QT_TR_NOOP(" Check for Updates ..."),
         "update",
         {},
         [](TfrmMain& w) { w.ShowUpdate(); },
         {{Menu::Internet, true, QT_TR_NOOP("Check for &New Version ...")}, {Menu::Help, true}},
         {"btnUpdate", 113, 26}},
        {&Actions::disclaim,
         "actDisclaim",
         QT_TR_NOOP("Disclaimer"),
         QT_TR_NOOP(" Disclaimer ..."),
         "disclaimer",
         {},
         [](TfrmMain& w) { w.btnDisclaimClick(); },
         {{Menu::Help, true, QT_TR_NOOP("&Disclaimer...")}},
         {"btnDisclaim", 86, 26}},
        {&Actions::about,
         "actAbout",
         QT_TR_NOOP("&About..."),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w) { w.btnAboutClick(); },
         {{Menu::Help}, {Menu::PopUp}}},
        {&Actions::exit,
         "actExit",
         QT_TR_NOOP("E&xit"),
         QT_TR_NOOP(" Exit"),
         "exit",
         {},
         [](TfrmMain& w) { w.btnExitClick(); },
         {{Menu::File, true}, {Menu::PopUp, true}},
         {"btnExit", 580, 27}},
        {&Actions::stopFill,
         "actStopFill",
         QT_TR_NOOP("Stop"),
         nullptr,
         nullptr,
         Qt::Key_Escape,
         [](TfrmMain& w) { w.stopFill(); },
         {},
         {},
         StartsDisabled | WindowKey},
    };

    QMenu* internet = nullptr;
    std::map<Menu, QMenu*> menus;
    menus[Menu::File] = menuBar()->addMenu(tr("&File"));
    menus[Menu::Edit] = menuBar()->addMenu(tr("&Edit"));
    menus[Menu::Preferences] = menuBar()->addMenu(tr("&Preferences"));
    menus[Menu::Loan] = menuBar()->addMenu(tr("&Loan"));
    menus[Menu::Internet] = internet = menuBar()->addMenu(tr("&Internet"));
    menus[Menu::Web] = internet->addMenu(tr("&Corvander on the Web"));
    menus[Menu::Mail] = internet->addMenu(tr("Contact Corvander by &Email"));
    menus[Menu::Download] = internet->addMenu(tr("&Download Evaluation Software"));
    menus[Menu::Help] = menuBar()->addMenu(tr("&Help"));
    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    menus[Menu::PopUp] = mnuPop;

    Panel2 = new QWidget(toolBarParent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    Panel2->setAccessibleName(tr("Tool bar"));
    // The buttons are made from left to right, the order Tab takes them in.
    std::vector<std::pair<const Command*, QAction*>> buttons;

    for (const Command& c : commands) {
        auto* a = new QAction(c.flags & Verbatim ? QLatin1String(c.text) : tr(c.text), this);
        a->setObjectName(QLatin1String(c.name));
        if (c.hint)
            a->setStatusTip(tr(c.hint));
        if (c.picture)
            a->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(c.picture))));
        a->setShortcut(c.key);
        a->setShortcutContext(c.keyContext);
        a->setCheckable(c.flags & Checkable);
        a->setEnabled(!(c.flags & StartsDisabled));
        if (c.flags & WindowKey)
            addAction(a);
        FActions.get()->*c.action = a;
        connect(a, &QAction::triggered, this,
                platform::Guarded([this, run = c.run] { run(*this); }));
        for (const MenuEntry& entry : c.entries) {
            QMenu* menu = menus.at(entry.menu);
            if (entry.separatorBefore)
                menu->addSeparator();
            if (!entry.caption) {
                menu->addAction(a);
                continue;
            }
            QAction* alias = Alias(a, tr(entry.caption), this);
            alias->setShortcut(entry.aliasKey);
            menu->addAction(alias);
        }
        if (c.button.name)
            buttons.emplace_back(&c, a);
    }

    std::sort(buttons.begin(), buttons.end(), [](const auto& x, const auto& y) {
        return x.first->button.left < y.first->button.left;
    });
    for (const auto& [c, action] : buttons) {
        auto* b = new platform::GraphicButton(action, Panel2);
        b->setObjectName(QLatin1String(c->button.name));
        b->setGeometry(c->button.left, 2, c->button.width, 26);
        b->setIconSize(QSize(20, 20));
        // A picture alone is read by its hint (GraphicButton).
        if (action == FActions->calculate)
            btnCalculate = b;
        else if (action == FActions->autoCalc)
            btnAutoCalcStatus = b;
    }
    btnCalculate->setCaption(tr("Calculate"));
    btnAutoCalcStatus->setCaption(tr("AutoCalc Grid:  OFF"), true);
    btnAutoCalcStatus->setStatusTip(QStringLiteral("btnAutoCalcStatus"));
    // The caption's ON and OFF are read as the button's checked state.
    btnAutoCalcStatus->setAccessibleName(Spoken(FActions->autoCalc));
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
    grdAPR = new TableView(parent);
    grdAPR->setGeometry(0, kGridTop, kClientWidth, kGridHeight);
    grdAPR->setAccessibleName(tr("APR table"));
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
    connect(pnlFixedFees, &TFixedFeesPanel::fieldExited, this, Guarded([this] { AddFixedFees(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::okClicked, this,
            Guarded([this] { btnCloseFixedFeesClick(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::titleClicked, this,
            Guarded([this] { btnAboutClick(); }));

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivate();
            });
}
