// The main window's command table: every command's action, its menu entries and its tool
// button, made from one table and connected to the window's handlers in one place.

#include "app/MainCommands.h"

#include "app/TfrmMain.h"
#include "platform/gui/Links.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "product/Product.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <vector>

namespace app {

namespace {

// The text of a command's caption as read aloud, without its Alt letter's mark.
QString Spoken(const QAction* command) {
    return QString(command->text()).remove(QLatin1Char('&'));
}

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

MainCommands MainCommands::create(TfrmMain& window, QWidget* toolBar) {
    struct Command {
        QAction* MainCommands::*action;
        const char* name;
        const char* text;
        const char* hint;
        const char* picture;
        QKeySequence key;
        void (*run)(TfrmMain&, QAction* self);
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
        {&MainCommands::reset,
         "actReset",
         QT_TR_NOOP("&Reset"),
         QT_TR_NOOP(" Reset"),
         "reset",
         {},
         [](TfrmMain& w, QAction*) { w.Reset(); },
         {{Menu::File}},
         {"btnReset", 59, 26},
         StartsDisabled},
        {&MainCommands::printerSetup,
         "actPrinterSetup",
         QT_TR_NOOP("Prin&t Setup..."),
         QT_TR_NOOP(" Printer Setup ..."),
         "printer",
         {},
         [](TfrmMain& w, QAction*) { w.mnuFilePrintSetupClick(); },
         {{Menu::File, true}},
         {"btnPrinterSetup", 32, 26}},
        {&MainCommands::print,
         "actPrint",
         QT_TR_NOOP("&Print"),
         QT_TR_NOOP(" Print Preview ..."),
         "print-preview",
         {},
         [](TfrmMain& w, QAction*) { w.btnPrintClick(); },
         {{Menu::File}, {Menu::PopUp, false, QT_TR_NOOP("&Print Preview")}},
         {"btnPrint", 5, 26},
         StartsDisabled},
        {&MainCommands::exportTable,
         "actExportTable",
         QT_TR_NOOP("&Export Table..."),
         QT_TR_NOOP(" Save the table with its inputs as a CSV file ..."),
         nullptr,
         {},
         [](TfrmMain& w, QAction*) { w.exportTable(); },
         {{Menu::File, true}},
         {},
         StartsDisabled}, // until the grid holds a whole table
        // A window-wide key that leaves Ctrl+C to a focused field: a line edit claims the key
        // before any shortcut sees it.
        {&MainCommands::copyTable,
         "actCopyTable",
         QT_TR_NOOP("&Copy Table"),
         QT_TR_NOOP(" Copy the selected cells, or the whole table"),
         nullptr,
         QKeySequence::Copy,
         [](TfrmMain& w, QAction*) { w.copyTable(); },
         {{Menu::Edit}, {Menu::PopUp}}},
        {&MainCommands::autoCalc,
         "actAutoCalc",
         QT_TR_NOOP("&AutoCalc Grid"),
         QT_TR_NOOP("Click to turn on AutoCalc"),
         nullptr,
         {},
         [](TfrmMain& w, QAction*) { w.SetAutoCalcStatus(); },
         {{Menu::Preferences}},
         {"btnAutoCalcStatus", 462, 114},
         Checkable},
        // The commands that only a tool button offered get a menu entry, so that the keyboard
        // reaches them too.
        {&MainCommands::calculate,
         "actCalculate",
         QT_TR_NOOP("Calculate"),
         QT_TR_NOOP(" Calculate Results Table ..."),
         nullptr,
         {},
         [](TfrmMain& w, QAction* self) { w.CalcAPRTable(self); },
         {{Menu::Loan, false, QT_TR_NOOP("Calculate &Table"), Qt::Key_F9}},
         {"btnCalculate", 385, 75}},
        // Its button stands on the input panel, beside the total it itemises.
        {&MainCommands::calcFixed,
         "actCalcFixed",
         QT_TR_NOOP("Itemize Fixed Fees"),
         QT_TR_NOOP(" Click to itemize fixed fees ..."),
         "fees",
         {},
         [](TfrmMain& w, QAction*) { w.CalculateFixedFees(); },
         {{Menu::Loan, false, QT_TR_NOOP("Itemize &Fixed Fees...")}}},
        {&MainCommands::loanCalculations,
         "actLoanCalculations",
         QT_TR_NOOP("Loan &Calculations..."),
         QT_TR_NOOP(" Amount financed, finance charge and the other disclosure figures ..."),
         nullptr,
         Qt::CTRL | Qt::Key_L,
         [](TfrmMain& w, QAction*) { w.openLoanCalculations(); },
         {{Menu::Loan, true}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::disclosureInputs,
         "actDisclosureInputs",
         QT_TR_NOOP("&Disclosure Inputs..."),
         QT_TR_NOOP(" Fee treatment, mortgage insurance, escrow, rate plan and dates of the "
                    "disclosure figures ..."),
         nullptr,
         Qt::CTRL | Qt::SHIFT | Qt::Key_D,
         [](TfrmMain& w, QAction*) { w.openDisclosureInputs(); },
         {{Menu::Loan}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::amortizationSchedule,
         "actAmortizationSchedule",
         QT_TR_NOOP("Amortization &Schedule..."),
         QT_TR_NOOP(" The loan's payments month by month ..."),
         nullptr,
         Qt::CTRL | Qt::Key_M,
         [](TfrmMain& w, QAction*) { w.openAmortizationSchedule(); },
         {{Menu::Loan}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::aprVerification,
         "actAprVerification",
         QT_TR_NOOP("APR &Verification..."),
         QT_TR_NOOP(" Check a loan's disclosed APR, finance charge and total of payments ..."),
         nullptr,
         Qt::CTRL | Qt::SHIFT | Qt::Key_A,
         [](TfrmMain& w, QAction*) { w.openAprVerification(); },
         {{Menu::Loan}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::compareOffers,
         "actCompareOffers",
         QT_TR_NOOP("Compare &Offers..."),
         QT_TR_NOOP(" Offers side by side: cost over time, the cheapest, the break-even ..."),
         nullptr,
         Qt::CTRL | Qt::SHIFT | Qt::Key_O,
         [](TfrmMain& w, QAction*) { w.openCompareOffers(); },
         {{Menu::Loan, true}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::extraPayments,
         "actExtraPayments",
         QT_TR_NOOP("&Extra Payments..."),
         QT_TR_NOOP(" What extra principal or biweekly payments save on the loan ..."),
         nullptr,
         Qt::CTRL | Qt::SHIFT | Qt::Key_E,
         [](TfrmMain& w, QAction*) { w.openExtraPayments(); },
         {{Menu::Loan}},
         {},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::webHome,
         "actWebHome",
         QT_TR_NOOP("&Home Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kHomePage); },
         {{Menu::Web}}},
        {&MainCommands::webApplication,
         "actWebApplication",
         QT_TR_NOOP("&Tallowind Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kProductPage); },
         {{Menu::Web}}},
        {&MainCommands::webFreeware,
         "actWebFreeware",
         QT_TR_NOOP("&Freeware Page"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kFreewarePage); },
         {{Menu::Web}}},
        {&MainCommands::webSuggest,
         "actWebSuggest",
         QT_TR_NOOP("&Suggestion Box"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kSuggestionPage); },
         {{Menu::Web, true}}},
        {&MainCommands::mailSuggest,
         "actMailSuggest",
         QT_TR_NOOP("&Send Suggestions"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(mail, product::kSuggestionMail); },
         {{Menu::Mail}}},
        {&MainCommands::mailSupport,
         "actMailSupport",
         QT_TR_NOOP("Contact &Tech Support"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(mail, product::kSupportMail); },
         {{Menu::Mail}}},
        // The maker's other products go by their names in every language.
        {&MainCommands::productA,
         "actProductA",
         "&Loan Payment Planner",
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kProductAPage); },
         {{Menu::Download}},
         {},
         Verbatim},
        {&MainCommands::productB,
         "actProductB",
         "&Refinance Break-Even",
         nullptr,
         nullptr,
         {},
         [](TfrmMain&, QAction*) { OpenLink(web, product::kProductBPage); },
         {{Menu::Download}},
         {},
         Verbatim},
        {&MainCommands::helpContents,
         "actHelpContents",
         QT_TR_NOOP("&Contents"),
         QT_TR_NOOP(" Help ..."),
         "help",
         Qt::Key_F1,
         [](TfrmMain& w, QAction*) { w.mnuHelpContentsClick(); },
         {{Menu::Help}},
         {"btnHelp", 140, 26},
         0,
         Qt::ApplicationShortcut},
        {&MainCommands::helpSearch,
         "actHelpSearch",
         QT_TR_NOOP("&Search for Help On..."),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w, QAction*) { w.mnuHelpSearchClick(); },
         {{Menu::Help, true}}},
        {&MainCommands::helpHow,
         "actHelpHow",
         QT_TR_NOOP("&How to Use Help"),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w, QAction*) { w.mnuHelpHowClick(); },
         {{Menu::Help}}},
        {&MainCommands::update,
         "actUpdate",
         QT_TR_NOOP("Check for &Update ..."),
         QT_TR_NOOP(" Check for Updates ..."),
         "update",
         {},
         [](TfrmMain& w, QAction*) { w.ShowUpdate(); },
         {{Menu::Internet, true, QT_TR_NOOP("Check for &New Version ...")}, {Menu::Help, true}},
         {"btnUpdate", 113, 26}},
        {&MainCommands::disclaim,
         "actDisclaim",
         QT_TR_NOOP("Disclaimer"),
         QT_TR_NOOP(" Disclaimer ..."),
         "disclaimer",
         {},
         [](TfrmMain& w, QAction*) { w.btnDisclaimClick(); },
         {{Menu::Help, true, QT_TR_NOOP("&Disclaimer...")}},
         {"btnDisclaim", 86, 26}},
        {&MainCommands::about,
         "actAbout",
         QT_TR_NOOP("&About..."),
         nullptr,
         nullptr,
         {},
         [](TfrmMain& w, QAction*) { w.btnAboutClick(); },
         {{Menu::Help}, {Menu::PopUp}}},
        {&MainCommands::exit,
         "actExit",
         QT_TR_NOOP("E&xit"),
         QT_TR_NOOP(" Exit"),
         "exit",
         {},
         [](TfrmMain& w, QAction*) { w.btnExitClick(); },
         {{Menu::File, true}, {Menu::PopUp, true}},
         {"btnExit", 580, 27}},
        {&MainCommands::stopFill,
         "actStopFill",
         QT_TR_NOOP("Stop"),
         nullptr,
         nullptr,
         Qt::Key_Escape,
         [](TfrmMain& w, QAction*) { w.stopFill(); },
         {},
         {},
         StartsDisabled | WindowKey},
    };

    MainCommands made;
    QMenu* internet = nullptr;
    std::map<Menu, QMenu*> menus;
    menus[Menu::File] = window.menuBar()->addMenu(tr("&File"));
    menus[Menu::Edit] = window.menuBar()->addMenu(tr("&Edit"));
    menus[Menu::Preferences] = window.menuBar()->addMenu(tr("&Preferences"));
    menus[Menu::Loan] = window.menuBar()->addMenu(tr("&Loan"));
    menus[Menu::Internet] = internet = window.menuBar()->addMenu(tr("&Internet"));
    menus[Menu::Web] = internet->addMenu(tr("&Corvander on the Web"));
    menus[Menu::Mail] = internet->addMenu(tr("Contact Corvander by &Email"));
    menus[Menu::Download] = internet->addMenu(tr("&Download Evaluation Software"));
    menus[Menu::Help] = window.menuBar()->addMenu(tr("&Help"));
    made.mnuPop = new QMenu(&window);
    made.mnuPop->setObjectName(QStringLiteral("mnuPop"));
    menus[Menu::PopUp] = made.mnuPop;

    // The buttons are made from left to right, the order Tab takes them in.
    std::vector<std::pair<const Command*, QAction*>> buttons;

    for (const Command& c : commands) {
        auto* a = new QAction(c.flags & Verbatim ? QLatin1String(c.text) : tr(c.text), &window);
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
            window.addAction(a);
        made.*c.action = a;
        QObject::connect(a, &QAction::triggered, &window,
                         platform::Guarded([&window, a, run = c.run] { run(window, a); }));
        for (const MenuEntry& entry : c.entries) {
            QMenu* menu = menus.at(entry.menu);
            if (entry.separatorBefore)
                menu->addSeparator();
            if (!entry.caption) {
                menu->addAction(a);
                continue;
            }
            QAction* alias = Alias(a, tr(entry.caption), &window);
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
        auto* b = new platform::GraphicButton(action, toolBar);
        b->setObjectName(QLatin1String(c->button.name));
        b->setGeometry(c->button.left, 2, c->button.width, 26);
        b->setIconSize(QSize(20, 20));
        // A picture alone is read by its hint (GraphicButton).
        if (action == made.calculate)
            b->setCaption(tr("Calculate"));
        else if (action == made.autoCalc)
            made.btnAutoCalcStatus = b;
    }
    made.btnAutoCalcStatus->setCaption(tr("AutoCalc Grid:  OFF"), true);
    made.btnAutoCalcStatus->setStatusTip(QStringLiteral("btnAutoCalcStatus"));
    // The caption's ON and OFF are read as the button's checked state.
    made.btnAutoCalcStatus->setAccessibleName(Spoken(made.autoCalc));
    return made;
}

} // namespace app
