#pragma once

#include <QCoreApplication>

class QAction;
class QMenu;
class QWidget;

namespace platform {
class GraphicButton;
}

namespace app {

class TfrmMain;

// Every command of the main window is one action: menus and tool buttons show it, and its
// enabled, checked and visible states change everywhere at once. Where a menu shows a command
// under another caption, that entry is an alias that follows the command and runs it.
struct MainCommands {
    Q_DECLARE_TR_FUNCTIONS(app::MainCommands)

public:
    // Makes every command of `window` from one table (object name, text, hint, picture, key,
    // handler, where it shows): the actions, the menu bar's menus, the pop-up menu and the
    // buttons of `toolBar`. Each action runs its handler on `window`.
    static MainCommands create(TfrmMain& window, QWidget* toolBar);

    QAction* print = nullptr;
    QAction* printerSetup = nullptr;
    QAction* reset = nullptr;
    QAction* disclaim = nullptr;
    QAction* update = nullptr;
    QAction* helpContents = nullptr;
    QAction* helpSearch = nullptr;
    QAction* helpHow = nullptr;
    QAction* calculate = nullptr;
    QAction* autoCalc = nullptr;
    QAction* exit = nullptr;
    QAction* about = nullptr;
    QAction* calcFixed = nullptr;
    QAction* webHome = nullptr;
    QAction* webApplication = nullptr;
    QAction* webFreeware = nullptr;
    QAction* webSuggest = nullptr;
    QAction* mailSuggest = nullptr;
    QAction* mailSupport = nullptr;
    QAction* productA = nullptr;
    QAction* productB = nullptr;
    QAction* stopFill = nullptr; // Esc, while a table fills
    QAction* copyTable = nullptr;
    QAction* exportTable = nullptr;
    QAction* loanCalculations = nullptr;
    QAction* amortizationSchedule = nullptr;
    QAction* aprVerification = nullptr;
    QAction* disclosureInputs = nullptr;
    QAction* compareOffers = nullptr;
    QAction* extraPayments = nullptr;

    // The tool button whose caption shows the AutoCalc state.
    platform::GraphicButton* btnAutoCalcStatus = nullptr;
    QMenu* mnuPop = nullptr; // the pop-up menu of the window
};

} // namespace app
