#pragma once

#include "app/Main.h"

class QAction;

// Every command is one action: menus and tool buttons show it, and its enabled, checked and
// visible states change everywhere at once. Where a menu shows a command under another
// caption, that entry is an alias that follows the command and runs it.
struct TfrmMain::Actions {
    QAction* print;
    QAction* printerSetup;
    QAction* reset;
    QAction* disclaim;
    QAction* update;
    QAction* helpContents;
    QAction* helpSearch;
    QAction* helpHow;
    QAction* calculate;
    QAction* autoCalc;
    QAction* exit;
    QAction* about;
    QAction* calcFixed;
    QAction* webHome;
    QAction* webApplication;
    QAction* webFreeware;
    QAction* webSuggest;
    QAction* mailSuggest;
    QAction* mailSupport;
    QAction* productA;
    QAction* productB;
    QAction* stopFill; // Esc, while a table fills
    QAction* copyTable;
    QAction* exportTable;
    QAction* loanCalculations;
    QAction* amortizationSchedule;
};
