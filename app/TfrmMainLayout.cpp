// Laying the main window out: the tool bar of its commands, the input panel, the table and the
// status bar, placed as the window has always been; and the panels' connections to its handlers.

#include "app/TfrmMain.h"

#include "app/FillProgress.h"
#include "app/InputPanel.h"
#include "app/TableView.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>

namespace app {

namespace {

constexpr int kClientWidth = 612;
constexpr int kToolBarHeight = 30;
constexpr int kInputHeight = 132;
constexpr int kGridTop = kToolBarHeight + kInputHeight;
constexpr int kGridHeight = 231;
constexpr int kStatusHeight = 19;
constexpr int kMinGridHeight = 100;

} // namespace

QSize TfrmMain::clientSize() {
    return {kClientWidth, kToolBarHeight + kInputHeight + kGridHeight};
}

void TfrmMain::createCommands(QWidget* parent) {
    auto* Panel2 = new QWidget(parent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    Panel2->setAccessibleName(tr("Tool bar"));
    FActions = MainCommands::create(*this, Panel2);
}

void TfrmMain::createInputPanel(QWidget* parent) {
    Panel1 = new InputPanel(FConventions, FActions.calcFixed, parent);
    Panel1->setGeometry(0, kToolBarHeight, kClientWidth, kInputHeight);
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
    prgFill = new FillProgress(bar);
    prgFill->setFixedSize(230, kStatusHeight - 4);
    bar->addPermanentWidget(prgFill);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize() {
    if (!grdAPR)
        return;
    // The client area is what lies between the menu bar and the status bar.
    const int client = height() - menuBar()->height() - statusBar()->height();
    grdAPR->resize(grdAPR->width(), std::max(client - grdAPR->y(), kMinGridHeight));
}

void TfrmMain::connectHandlers() {
    using platform::Guarded;
    connect(Panel1, &InputPanel::inputLeft, this,
            [this](QObject* control) { Guarded([this, control] { CalcAPRTable(control); })(); });
    connect(Panel1, &InputPanel::feeItemLeft, this, Guarded([this] { AddFixedFees(); }));
    connect(Panel1, &InputPanel::feesOkClicked, this,
            Guarded([this] { btnCloseFixedFeesClick(); }));
    connect(Panel1, &InputPanel::feesTitleClicked, this, Guarded([this] { btnAboutClick(); }));
    connect(FAutoCalc, &AutoCalcSwitch::hintShown, this, &TfrmMain::AppOnHint);
    connect(FTable, &TableRunController::tableFilled, this, &TfrmMain::tableFilled);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivate();
            });
}

} // namespace app
