#include "app/Main.h"

#include "app/Config.h"
#include "app/FixedFeesPanel.h"
#include "app/Settings.h"
#include "app/Version.h"
#include "calc/AprTable.h"
#include "calc/MathError.h"
#include "dialogs/About.h"
#include "dialogs/Disclaim.h"
#include "dialogs/Update.h"
#include "platform/Application.h"
#include "platform/EventLoop.h"
#include "platform/GraphicButton.h"
#include "platform/HelpViewer.h"
#include "platform/Links.h"
#include "platform/LocaleConventions.h"
#include "platform/Looks.h"
#include "platform/MessageBox.h"
#include "platform/PictureField.h"
#include "platform/PrinterSetup.h"
#include "platform/ProfileFile.h"
#include "platform/RadioGroup.h"
#include "platform/TableGrid.h"
#include "platform/WebFileInfo.h"
#include "report/Preview.h"
#include "report/Qrchart.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 612;
constexpr int kToolBarHeight = 30;
constexpr int kInputHeight = 132;
constexpr int kGridTop = kToolBarHeight + kInputHeight;
constexpr int kGridHeight = 231;
constexpr int kStatusHeight = 19;
constexpr int kMinGridHeight = 100;
constexpr qint64 kTurnIntervalMs = 8;

const char* const kWelcome = " Welcome to Tallowind by Corvander Software, LLC!";
const char* const kMathErrorText = "Results of this calculation cannot be determined\n\r"
                                   "using the values you have entered.\n\r\n\r"
                                   "Please try again with different values.";
const char* const kUnidentifiedError = "An unidentified error has occurred.";

const QStringList kIncrementCaptions = {" 100",  " 250",  " 500",  " 1000", " 2000",
                                        " 2500", " 3000", " 4000", " 5000", " 7500"};
constexpr int kDefaultIncrement = 3;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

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
};

// Shows the engine's results in the window as each becomes known.
class TfrmMain::GridSink : public calc::AprTableSink {
public:
    explicit GridSink(TfrmMain& w) : w_(w) {}
    void downPaymentKnown(double d) override { w_.edtDownPayment->setAsDouble(d); }
    void figuresKnown(const calc::LoanFigures& f) override {
        w_.edtAPR->setAsDouble(f.apr);
        w_.edtFixedFees->setAsDouble(f.fees);
        w_.edtLoan->setAsDouble(f.loan);
        w_.edtPayment->setAsDouble(f.payment);
    }
    void tableStarts() override { w_.CleanGrid(); }
    void cellKnown(int col, int row, const std::string& text) override {
        w_.grdAPR->setCell(col, row, Q(text));
    }

private:
    TfrmMain& w_;
};

TfrmMain::TfrmMain(const QString& programDir, QWidget* parent)
    : QMainWindow(parent), ProgramDir(programDir),
      FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), act(new Actions) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tallowind, 1.0"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tallowind.svg")));
    setFont(platform::ArialPixels(11));
    FConventions = platform::UserConventions();

    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kToolBarHeight + kInputHeight + kGridHeight);
    setCentralWidget(client);
    createActions();
    createMenus();
    createToolBar(client);
    createInputPanel(client);
    createGrid(client);
    createStatusBar();
    connectHandlers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();

    const QString title = QStringLiteral("Tallowind, %1").arg(QLatin1String(kVersionText));
    const ChartSource& source = *this;
    QRAPRChart = std::make_unique<TQRAPRChart>(source, FConventions, title,
                                               QLatin1String(config::kHomePage));
    frmPreview = new TfrmPreview(QRPrinter, *FPrinter, title, this);

    WebFileInfo = new platform::TWebFileInfo(this);
    WebFileInfo->CurrentVersion = QLatin1String(kVersionText);
    const QString updatePage = qEnvironmentVariable(config::kUpdatePageVariable);
    WebFileInfo->HomeURL =
        QUrl(updatePage.isEmpty() ? QLatin1String(config::kUpdatePage) : updatePage);
    WebFileInfo->PublicKey = config::kUpdatePublicKey;
    WebFileInfo->DialogParent = this;
    connect(WebFileInfo, &platform::TWebFileInfo::exitRequested, this, &QWidget::close,
            Qt::QueuedConnection);
    QRPrinter.previewHook = [this] { MyPreview(); };
}

TfrmMain::~TfrmMain() {
    platform::SetExceptionHook({});
    delete act;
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
    act->print = make("actPrint", "&Print", " Print Preview ...", "print-preview");
    act->printerSetup = make("actPrinterSetup", "Prin&t Setup...", " Printer Setup ...", "printer");
    act->reset = make("actReset", "&Reset", " Reset", "reset");
    act->disclaim = make("actDisclaim", "Disclaimer", " Disclaimer ...", "disclaimer");
    act->update = make("actUpdate", "Check for &Update ...", " Check for Updates ...", "update");
    act->helpContents = make("actHelpContents", "&Contents", " Help ...", "help");
    act->helpContents->setShortcut(Qt::Key_F1);
    act->helpSearch = make("actHelpSearch", "&Search for Help On...", QString());
    act->helpHow = make("actHelpHow", "&How to Use Help", QString());
    act->calculate = make("actCalculate", "Calculate", " Calculate Results Table ...");
    act->autoCalc = make("actAutoCalc", "&AutoCalc Grid", "Click to turn on AutoCalc");
    act->autoCalc->setCheckable(true);
    act->exit = make("actExit", "E&xit", " Exit", "exit");
    act->about = make("actAbout", "&About...", QString());
    act->calcFixed =
        make("actCalcFixed", "Itemize Fixed Fees", " Click to itemize fixed fees ...", "fees");
    act->webHome = make("actWebHome", "&Home Page", QString());
    act->webApplication = make("actWebApplication", "&Tallowind Page", QString());
    act->webFreeware = make("actWebFreeware", "&Freeware Page", QString());
    act->webSuggest = make("actWebSuggest", "&Suggestion Box", QString());
    act->mailSuggest = make("actMailSuggest", "&Send Suggestions", QString());
    act->mailSupport = make("actMailSupport", "Contact &Tech Support", QString());
    act->productA = make("actProductA", "&Loan Payment Planner", QString());
    act->productB = make("actProductB", "&Refinance Break-Even", QString());

    act->print->setEnabled(false);
    act->reset->setEnabled(false);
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
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(act->reset);
    file->addSeparator();
    file->addAction(act->printerSetup);
    file->addAction(act->print);
    file->addSeparator();
    file->addAction(act->exit);

    QMenu* prefs = menuBar()->addMenu(QStringLiteral("&Preferences"));
    prefs->addAction(act->autoCalc);

    QMenu* internet = menuBar()->addMenu(QStringLiteral("&Internet"));
    QMenu* web = internet->addMenu(QStringLiteral("&Corvander on the Web"));
    web->addAction(act->webHome);
    web->addAction(act->webApplication);
    web->addAction(act->webFreeware);
    web->addSeparator();
    web->addAction(act->webSuggest);
    QMenu* mail = internet->addMenu(QStringLiteral("Contact Corvander by &Email"));
    mail->addAction(act->mailSuggest);
    mail->addAction(act->mailSupport);
    QMenu* download = internet->addMenu(QStringLiteral("&Download Evaluation Software"));
    download->addAction(act->productA);
    download->addAction(act->productB);
    internet->addSeparator();
    internet->addAction(Alias(act->update, QStringLiteral("Check for &New Version ..."), this));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(act->helpContents);
    help->addSeparator();
    help->addAction(act->helpSearch);
    help->addAction(act->helpHow);
    help->addSeparator();
    help->addAction(act->update);
    help->addSeparator();
    help->addAction(act->about);

    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuPop->addAction(Alias(act->print, QStringLiteral("&Print Preview"), this));
    mnuPop->addAction(act->about);
    mnuPop->addSeparator();
    mnuPop->addAction(act->exit);
}

void TfrmMain::createToolBar(QWidget* parent) {
    Panel2 = new QWidget(parent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, kClientWidth, kToolBarHeight);
    auto place = [this](const char* name, QAction* action, int left, int width) {
        auto* b = new platform::GraphicButton(action, Panel2);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 2, width, 26);
        b->setIconSize(QSize(20, 20));
        return b;
    };
    place("btnPrint", act->print, 5, 26);
    place("btnPrinterSetup", act->printerSetup, 32, 26);
    place("btnReset", act->reset, 59, 26);
    place("btnDisclaim", act->disclaim, 86, 26);
    place("btnUpdate", act->update, 113, 26);
    place("btnHelp", act->helpContents, 140, 26);
    btnCalculate = place("btnCalculate", act->calculate, 385, 75);
    btnCalculate->setCaption(QStringLiteral("Calculate"));
    btnAutoCalcStatus = place("btnAutoCalcStatus", act->autoCalc, 462, 114);
    btnAutoCalcStatus->setCaption(QStringLiteral("AutoCalc Grid:  OFF"), true);
    btnAutoCalcStatus->setStatusTip(QStringLiteral("btnAutoCalcStatus"));
    place("btnExit", act->exit, 580, 27);
}

void TfrmMain::createInputPanel(QWidget* parent) {
    Panel1 = new QWidget(parent);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, kToolBarHeight, kClientWidth, kInputHeight);

    struct FieldSpec {
        platform::PictureField** field;
        const char* name;
        const char* caption;
        const char* picture;
        bool readOnly;
        int left;
        int top;
        int width;
    };
    constexpr int rowTops[] = {20, 62, 104};
    const FieldSpec specs[] = {
        {&edtPurchasePrice, "edtPurchasePrice", "Purchase Price", "$#,###,###.##", false, 158,
         rowTops[0], 100},
        {&edtDownPaymentPercent, "edtDownPaymentPercent", "Percent Down", "###.####", false, 158,
         rowTops[1], 100},
        {&edtDownPayment, "edtDownPayment", "Down Payment", "$#,###,###.##", true, 158, rowTops[2],
         100},
        {&edtLoan, "edtLoan", "Loan Amount", "$#,###,###.##", true, 263, rowTops[0], 100},
        {&edtTerm, "edtTerm", "Term in Years", "iiiiii", false, 263, rowTops[1], 100},
        {&edtInterest, "edtInterest", "Interest Rate", "###.####", false, 263, rowTops[2], 100},
        {&edtPayment, "edtPayment", "Payment (P&&I)", "$#,###,###.##", true, 367, rowTops[0], 67},
        {&edtFixedFees, "edtFixedFees", "Total Fixed Fees", "$##,###.##", true, 367, rowTops[1],
         67},
        {&edtAPR, "edtAPR", "APR", "###.####", true, 367, rowTops[2], 67},
    };
    for (const FieldSpec& s : specs) {
        auto* field = new platform::PictureField(QLatin1String(s.picture), Panel1);
        field->setObjectName(QLatin1String(s.name));
        field->setConventions(FConventions);
        field->setReadOnlyField(s.readOnly);
        field->setGeometry(s.left, s.top, s.width, 22);
        // "&&" shows one ampersand, as in "Payment (P&&I)".
        auto* label = new QLabel(QLatin1String(s.caption), Panel1);
        label->setGeometry(s.left, s.top - 15, 100, 14);
        label->setBuddy(field);
        *s.field = field;
    }
    edtTerm->setRange(-32768, 32767);

    auto* btnCalcFixed = new platform::GraphicButton(act->calcFixed, Panel1);
    btnCalcFixed->setObjectName(QStringLiteral("btnCalcFixed"));
    btnCalcFixed->setGeometry(436, 61, 24, 24);
    btnCalcFixed->setIconSize(QSize(18, 18));

    auto group = [this](platform::RadioGroup** group, const char* name, const char* caption,
                        int left) {
        auto* label = new QLabel(QLatin1String(caption), Panel1);
        label->setGeometry(left + 4, 3, 148, 14);
        *group = new platform::RadioGroup(kIncrementCaptions, 2, Panel1);
        (*group)->setObjectName(QLatin1String(name));
        (*group)->setGeometry(left, 18, 150, 108);
        (*group)->setItemIndex(kDefaultIncrement);
    };
    group(&rgLoan, "rgLoan", "Purchase Price Increment:", 4);
    group(&rgFixed, "rgFixed", "Fixed Fees Increment:", 462);

    pnlFixedFees = new TFixedFeesPanel(FConventions, Panel1);
    pnlFixedFees->setGeometry(7, 1, 598, 130);
    pnlFixedFees->hide();

    setTabOrder(edtPurchasePrice, edtDownPaymentPercent);
    setTabOrder(edtDownPaymentPercent, edtTerm);
    setTabOrder(edtTerm, edtInterest);
    setTabOrder(edtInterest, rgLoan);
    setTabOrder(rgLoan, rgFixed);
}

void TfrmMain::createGrid(QWidget* parent) {
    grdAPR = new platform::TableGrid(calc::kTableCols, calc::kTableRows, parent);
    grdAPR->setObjectName(QStringLiteral("grdAPR"));
    grdAPR->setFont(platform::ArialPixels(11));
    grdAPR->setDefaultColWidth(75);
    grdAPR->setDefaultRowHeight(18);
    grdAPR->setSelectedColors(Qt::yellow, Qt::red);
    grdAPR->setGeometry(0, kGridTop, kClientWidth, kGridHeight);
}

void TfrmMain::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusHeight);
    bar->showMessage(QLatin1String(kWelcome));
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
    connect(act->calcFixed, &QAction::triggered, this, Guarded([this] { CalculateFixedFees(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::fieldExited, this, Guarded([this] { AddFixedFees(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::okClicked, this,
            Guarded([this] { btnCloseFixedFeesClick(); }));
    connect(act->calculate, &QAction::triggered, this,
            Guarded([this] { CalcAPRTable(act->calculate); }));
    connect(act->autoCalc, &QAction::triggered, this, Guarded([this] { SetAutoCalcStatus(); }));
    connect(act->reset, &QAction::triggered, this, Guarded([this] { Reset(); }));
    connect(act->exit, &QAction::triggered, this, Guarded([this] { btnExitClick(); }));
    connect(act->print, &QAction::triggered, this, Guarded([this] { btnPrintClick(); }));
    connect(act->update, &QAction::triggered, this, Guarded([this] { ShowUpdate(); }));
    connect(act->about, &QAction::triggered, this, Guarded([this] { btnAboutClick(); }));
    connect(pnlFixedFees, &TFixedFeesPanel::titleClicked, this,
            Guarded([this] { btnAboutClick(); }));
    connect(act->disclaim, &QAction::triggered, this, Guarded([this] { btnDisclaimClick(); }));
    connect(act->printerSetup, &QAction::triggered, this,
            Guarded([this] { mnuFilePrintSetupClick(); }));
    connect(act->helpContents, &QAction::triggered, this,
            Guarded([this] { mnuHelpContentsClick(); }));
    connect(act->helpSearch, &QAction::triggered, this, Guarded([this] { mnuHelpSearchClick(); }));
    connect(act->helpHow, &QAction::triggered, this, Guarded([this] { mnuHelpHowClick(); }));

    using platform::Link;
    const std::pair<QAction*, Link> links[] = {
        {act->webHome, {Link::WebPage, QLatin1String(config::kHomePage)}},
        {act->webApplication, {Link::WebPage, QLatin1String(config::kProductPage)}},
        {act->webFreeware, {Link::WebPage, QLatin1String(config::kFreewarePage)}},
        {act->webSuggest, {Link::WebPage, QLatin1String(config::kSuggestionPage)}},
        {act->mailSuggest, {Link::MailAddress, QLatin1String(config::kSuggestionMail)}},
        {act->mailSupport, {Link::MailAddress, QLatin1String(config::kSupportMail)}},
        {act->productA, {Link::WebPage, QLatin1String(config::kProductAPage)}},
        {act->productB, {Link::WebPage, QLatin1String(config::kProductBPage)}},
    };
    for (const auto& [action, link] : links)
        connect(action, &QAction::triggered, this, Guarded([link] { link.open(); }));

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivate();
            });
}

void TfrmMain::FormCreate() {
    if (ProgramDir.isEmpty())
        ProgramDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    setWindowTitle(QStringLiteral("Tallowind, %1").arg(QLatin1String(kVersionText)));
    FPrice = FInterest = FDownPercent = 0;
    FTerm = 0;
    FAutoCalc = QStringLiteral("OFF");
    // Errors of the start-up calculation and write are handled like any later one.
    platform::SetExceptionHook([this](std::exception_ptr e) { AppOnException(e); });

    // A stored number the strict conversion rejects keeps its default; the file keeps its
    // text until the next save.
    const LastValues stored = Settings(ProgramDir).read();
    FPrice = stored.price;
    FInterest = stored.interest;
    FTerm = stored.term;
    FDownPercent = stored.downPercent;
    FAutoCalc = stored.autoCalc;

    edtPurchasePrice->setAsDouble(FPrice);
    edtDownPaymentPercent->setAsDouble(FDownPercent);
    edtTerm->setAsInteger(FTerm);
    edtInterest->setAsDouble(FInterest);
    PlaceholderGrid();

    try {
        InitialAutoCalcStatus(this);
    } catch (...) {
        platform::HandleException(std::current_exception());
    }
    if (FAutoCalc == QLatin1String("ON"))
        AllowPrinting();
    else
        DisallowPrinting();
    platform::SetHintPause(300);
    edtPurchasePrice->setFocus();
}

void TfrmMain::InitialAutoCalcStatus(QObject* sender) {
    if (FAutoCalc == QLatin1String("OFF")) {
        ShowAutoCalcState(false);
    } else if (FAutoCalc == QLatin1String("ON")) {
        ShowAutoCalcState(true);
        CalcAPRTable(sender);
    } else {
        // A hand-edited value: the designed OFF look, the value itself kept.
        ShowAutoCalcState(false);
    }
    WriteAutoCalc();
}

void TfrmMain::WriteAutoCalc() {
    writeSettings([this] { Settings(ProgramDir).writeAutoCalc(FAutoCalc); });
}

void TfrmMain::SaveIniValues() {
    LastValues v;
    v.price = FPrice;
    v.interest = FInterest;
    v.term = FTerm;
    v.downPercent = FDownPercent;
    v.autoCalc = FAutoCalc;
    writeSettings([this, v] { Settings(ProgramDir).save(v); });
}

void TfrmMain::writeSettings(const std::function<void()>& write) {
    // Neither the program's folder nor the user's configuration folder takes the file: say so
    // once, and let the program go on with what it holds.
    try {
        write();
    } catch (const platform::ProfileWriteError& e) {
        if (!FWriteFailureReported)
            platform::ShowInformation(this, QStringLiteral("Information"),
                                      QString::fromUtf8(e.what()));
        FWriteFailureReported = true;
    }
}

void TfrmMain::storeLastInputs() {
    FPrice = edtPurchasePrice->asDouble();
    FInterest = edtInterest->asDouble();
    FTerm = edtTerm->asInteger();
    FDownPercent = edtDownPaymentPercent->asDouble();
}

void TfrmMain::PlaceholderGrid() {
    grdAPR->setDefaultColWidth(75);
    grdAPR->setCell(0, 0, QLatin1String(calc::kCornerText));
    // Fixed captions, the same in every locale: "$95,000" to "$105,000", "$0" to "$6,000".
    for (int r = 1; r < calc::kTableRows; ++r)
        grdAPR->setCell(0, r, Q(calc::AmountText(94000 + 1000 * r)));
    for (int c = 1; c < calc::kTableCols; ++c)
        grdAPR->setCell(c, 0, Q(calc::AmountText(1000 * (c - 1))));
    HighlightGrid();
}

void TfrmMain::HighlightGrid() {
    grdAPR->setCurrentCell(calc::kRateCol, calc::kEnteredLoanRow);
    grdAPR->setColumnColor(calc::kRateCol, Qt::yellow);
    grdAPR->setRowColor(calc::kEnteredLoanRow, Qt::yellow);
}

void TfrmMain::CleanGrid() {
    grdAPR->setRowCount(calc::kTableRows);
    grdAPR->clearCells();
}

void TfrmMain::CalcAPRTable(QObject* sender) {
    if (FRunning) {
        // Wait for the run in progress; a Calculate among the waiting requests wins.
        if (!FPending || sender == act->calculate)
            FPendingSender = sender;
        FPending = true;
        return;
    }
    runOnce(sender);
    while (FPending) {
        FPending = false;
        runOnce(std::exchange(FPendingSender, nullptr));
    }
}

void TfrmMain::runOnce(QObject* sender) {
    storeLastInputs();

    FRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        FRunning = false;
    });
    act->reset->setEnabled(true);

    calc::LoanInputs in;
    in.fees = edtFixedFees->asDouble();
    in.price = edtPurchasePrice->asDouble();
    in.downPercent = edtDownPaymentPercent->asDouble();
    in.termYears = edtTerm->asInteger();
    in.ratePercent = edtInterest->asDouble();
    in.loanStep = calc::IncrementStep(rgLoan->itemIndex());
    in.feeStep = calc::IncrementStep(rgFixed->itemIndex());
    const bool fill = FAutoCalc == QLatin1String("ON") || sender == act->calculate;

    // The search yields after every step, some 2,000 times a table; turning the event loop
    // each time would cost more than the arithmetic. It turns at the first step and then
    // whenever a frame's worth of time has passed, which keeps painting and input as prompt
    // as the eye can tell.
    const unsigned generation = FRunGeneration;
    QElapsedTimer sinceTurn;
    auto yield = [this, generation, &sinceTurn] {
        if (!sinceTurn.isValid() || sinceTurn.elapsed() >= kTurnIntervalMs) {
            platform::ProcessPendingEvents();
            sinceTurn.start();
        }
        if (generation != FRunGeneration)
            throw RunAbandoned{};
    };
    GridSink sink(*this);
    platform::ClearVectorState();
    try {
        calc::ComputeAprTable(in, fill, sink, FConventions, yield);
    } catch (const RunAbandoned&) {
        // Requests made since the abandonment (Reset's own focus move) still run.
        if (FCloseAfterRun) {
            FPending = false;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
        return;
    } catch (...) {
        FPending = false;
        throw;
    }
    if (fill) {
        HighlightGrid();
        emit tableFilled();
    }
    AllowPrinting();
}

void TfrmMain::abandonRun() {
    if (FRunning)
        ++FRunGeneration;
    FPending = false;
}

void TfrmMain::AllowPrinting() {
    act->print->setEnabled(true);
}

void TfrmMain::DisallowPrinting() {
    act->print->setEnabled(false);
}

void TfrmMain::ShowAutoCalcState(bool on) {
    btnAutoCalcStatus->setCaption(
        on ? QStringLiteral("AutoCalc Grid:  ON") : QStringLiteral("AutoCalc Grid:  OFF"), true);
    const QString hint = on ? QStringLiteral("Click to turn off AutoCalc")
                            : QStringLiteral("Click to turn on AutoCalc");
    act->autoCalc->setStatusTip(hint);
    btnAutoCalcStatus->setStatusTip(hint);
    act->autoCalc->setChecked(on);
    act->calculate->setVisible(!on);
}

void TfrmMain::SetAutoCalcStatus() {
    if (FAutoCalc == QLatin1String("ON")) {
        ShowAutoCalcState(false);
        FAutoCalc = QStringLiteral("OFF");
    } else if (FAutoCalc == QLatin1String("OFF")) {
        ShowAutoCalcState(true);
        FAutoCalc = QStringLiteral("ON");
        CalcAPRTable(act->autoCalc);
    } else {
        // A hand-edited value other than ON or OFF is kept as it is; the menu's own toggle
        // of the check mark is undone.
        act->autoCalc->setChecked(false);
    }
    WriteAutoCalc();
}

void TfrmMain::Reset() {
    // The run in progress, if any, stops at its next turn and writes nothing more.
    abandonRun();
    ShowAutoCalcState(false);
    FAutoCalc = QStringLiteral("OFF");
    setFixedFeesOpen(false);
    CleanGrid();
    edtPurchasePrice->setAsDouble(100000);
    edtDownPaymentPercent->setAsDouble(0);
    edtDownPayment->setAsDouble(0);
    edtLoan->setAsDouble(0);
    edtTerm->setAsInteger(30);
    edtInterest->setAsDouble(8.75);
    edtPayment->setAsDouble(0);
    edtFixedFees->setAsDouble(0);
    edtAPR->setAsDouble(0);
    pnlFixedFees->clearItems();
    DisallowPrinting();
    act->reset->setEnabled(false);
    edtPurchasePrice->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::AppOnException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::EMathError&) {
        platform::ShowInformation(this, QStringLiteral("Information"),
                                  QLatin1String(kMathErrorText));
        Reset();
        storeLastInputs();
        SaveIniValues();
    } catch (...) {
        platform::ShowInformation(this, QStringLiteral("Information"),
                                  QLatin1String(kUnidentifiedError));
    }
}

void TfrmMain::AppOnHint(const QString& hint) {
    // Only the long part of a two-part hint goes to the status bar.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    statusBar()->showMessage(bar < 0 ? hint : hint.mid(bar + 1));
}

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        AppOnHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) {
    mnuPop->popup(event->globalPos());
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FRunning) {
        // Unwind the run first; the close comes back once it has.
        FCloseAfterRun = true;
        abandonRun();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::FormClose() {
    if (FHelp)
        FHelp->quit();
    SaveIniValues(); // closing is never refused
}

void TfrmMain::CalculateFixedFees() {
    setFixedFeesOpen(true);
}

void TfrmMain::AddFixedFees() {
    const double total = pnlFixedFees->sumOfItems();
    pnlFixedFees->setTotal(total);
    edtFixedFees->setAsDouble(total);
}

void TfrmMain::btnCloseFixedFeesClick() {
    AddFixedFees();
    setFixedFeesOpen(false);
    CalcAPRTable(pnlFixedFees);
}

void TfrmMain::setFixedFeesOpen(bool open) {
    // While the panel is open, the controls under it are disabled so that Tab stays on the
    // panel. The focus moves before anything is hidden or disabled, so that the field losing
    // it runs its exit handling as it would for a click elsewhere.
    const QList<QWidget*> covered = Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (open) {
        pnlFixedFees->show();
        pnlFixedFees->raise();
        pnlFixedFees->firstItem()->setFocus(Qt::OtherFocusReason);
    } else {
        for (QWidget* w : covered)
            w->setEnabled(true);
        if (pnlFixedFees->isVisible())
            edtPurchasePrice->setFocus(Qt::OtherFocusReason);
        pnlFixedFees->hide();
        return;
    }
    for (QWidget* w : covered)
        if (w != pnlFixedFees)
            w->setEnabled(false);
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

void TfrmMain::btnExitClick() {
    close();
}

void TfrmMain::btnPrintClick() {
    QRPrinter.progressCaption = QStringLiteral("Preparing APR Chart");
    // The chart's pages take the paper of the printer it will go to.
    QRAPRChart->Rep.pageSize = FPrinter->pageLayout().fullRectPixels(platform::report::kDpi).size();
    QRPrinter.preview(QRAPRChart->Rep, this);
}

void TfrmMain::MyPreview() {
    frmPreview->showModal();
}

namespace {

// A fresh information window for each opening, shown modally in the middle of the screen and
// disposed of when it closes.
template <typename Window> void ShowFresh(QWidget* behind) {
    behind->repaint(); // whole behind the new window
    Window window(behind);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.exec();
}

} // namespace

void TfrmMain::btnAboutClick() {
    ShowFresh<TAboutBox>(this);
}

void TfrmMain::btnDisclaimClick() {
    ShowFresh<TfrmDisclaim>(this);
}

void TfrmMain::ShowUpdate() {
    repaint(); // whole behind the wizard
    auto* wizard = new TfrmUpdate(*WebFileInfo, this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wizard->move(screen->availableGeometry().center() - wizard->rect().center());
    wizard->exec(); // it deletes itself on closing
}

double TfrmMain::fieldValue(const QString& name) const {
    const auto* field = findChild<platform::PictureField*>(name);
    return field ? field->asDouble() : 0.0;
}

QString TfrmMain::gridCell(int col, int row) const {
    return grdAPR->cell(col, row);
}

int TfrmMain::gridRowCount() const {
    return grdAPR->rowCount();
}

void TfrmMain::mnuFilePrintSetupClick() {
    platform::ShowPrinterSetup(this, *FPrinter);
}

platform::HelpViewer& TfrmMain::help() {
    if (!FHelp)
        FHelp = new platform::HelpViewer(ProgramDir + QStringLiteral("tlwd.hlp"), this);
    return *FHelp;
}

void TfrmMain::mnuHelpContentsClick() {
    help().showContents();
}

void TfrmMain::mnuHelpSearchClick() {
    help().showSearch();
}

void TfrmMain::mnuHelpHowClick() {
    help().showHowToUse();
}

void TfrmMain::ApplicationActivate() {
    // Whichever of the program's windows is in charge comes to the front.
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (active)
        active->raise();
}

void TfrmMain::bringToFront() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
