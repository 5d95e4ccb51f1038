// The main window for a person who uses the keyboard or a screen reader: every control named,
// the table read as a table, every command in a menu or on a key, one Alt letter per entry.

#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

QString AccessibleName(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The letter after a single "&", lower case; empty when there is none.
QString Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QStringList Entries(const QWidget* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAreNamed_data();
    void controlsAreNamed();
    void everyShownControlHasAName();
    void tableIsReadAsTwelveRowsOfEightColumns();
    void menusKeepTheirEntriesWithTheNewOnesAdded();
    void eachEntryOfAMenuHasItsOwnAltLetter();
    void everyCommandIsInAMenuOrOnAKey();
    void keysRunTheCommandsWithoutAButton_data();
    void keysRunTheCommandsWithoutAButton();

private:
    QMenu* menu(const QString& title) const;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
};

void KeyboardAccessTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
}

void KeyboardAccessTest::cleanup() {
    ui.reset();
}

QMenu* KeyboardAccessTest::menu(const QString& title) const {
    for (QAction* a : ui->window->menuBar()->actions())
        if (a->text() == title)
            return a->menu();
    qFatal("no menu %s", qPrintable(title));
}

void KeyboardAccessTest::controlsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Pictures alone: their hints.
    QTest::newRow("print") << "btnPrint"
                           << "Print Preview ...";
    QTest::newRow("printer setup") << "btnPrinterSetup"
                                   << "Printer Setup ...";
    QTest::newRow("reset") << "btnReset"
                           << "Reset";
    QTest::newRow("disclaimer") << "btnDisclaim"
                                << "Disclaimer ...";
    QTest::newRow("update") << "btnUpdate"
                            << "Check for Updates ...";
    QTest::newRow("help") << "btnHelp"
                          << "Help ...";
    QTest::newRow("exit") << "btnExit"
                          << "Exit";
    QTest::newRow("itemize fees") << "btnCalcFixed"
                                  << "Click to itemize fixed fees ...";
    // Captions.
    QTest::newRow("calculate") << "btnCalculate"
                               << "Calculate";
    QTest::newRow("autocalc") << "btnAutoCalcStatus"
                              << "AutoCalc Grid:  OFF";
    // Fields: their labels, one ampersand shown as one.
    QTest::newRow("price") << "edtPurchasePrice"
                           << "Purchase Price";
    QTest::newRow("percent down") << "edtDownPaymentPercent"
                                  << "Percent Down";
    QTest::newRow("term") << "edtTerm"
                          << "Term in Years";
    QTest::newRow("rate") << "edtInterest"
                          << "Interest Rate";
    QTest::newRow("payment, with an ampersand") << "edtPayment"
                                                << "Payment (P&I)";
    QTest::newRow("apr") << "edtAPR"
                         << "APR";
    // Groups by their captions, the table, the status bar.
    QTest::newRow("loan increment") << "rgLoan"
                                    << "Purchase Price Increment";
    QTest::newRow("fee increment") << "rgFixed"
                                   << "Fixed Fees Increment";
    QTest::newRow("table") << "grdAPR"
                           << "APR table";
    QTest::newRow("status bar") << "StatusBar1"
                                << "Status";
    QTest::newRow("tool bar") << "Panel2"
                              << "Tool bar";
    QTest::newRow("input panel") << "Panel1"
                                 << "Loan inputs";
}

void KeyboardAccessTest::controlsAreNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(AccessibleName(ui->child<QWidget>(qPrintable(control))), name);
}

void KeyboardAccessTest::everyShownControlHasAName() {
    QStringList unnamed;
    for (QWidget* w : ui->window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // Plain containers (the client area, the table's viewport) and the menu bar are no
        // controls: their children are read.
        if (!iface || iface->state().invisible || iface->role() == QAccessible::Client ||
            iface->role() == QAccessible::MenuBar)
            continue;
        if (iface->text(QAccessible::Name).isEmpty())
            unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                           w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void KeyboardAccessTest::tableIsReadAsTwelveRowsOfEightColumns() {
    ui->click("btnCalculate");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(ui->grid());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 12);
    QCOMPARE(cells->columnCount(), 8);
    QAccessibleInterface* cell = cells->cellAt(1, 7); // row, column
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("9.953%"));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowHeaderCells().size(), 1);
    QCOMPARE(place->columnHeaderCells().size(), 1);
    QCOMPARE(place->rowHeaderCells().first()->text(QAccessible::Name), QStringLiteral("$95,000"));
    QCOMPARE(place->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("$5,000"));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("IR %"));
}

void KeyboardAccessTest::menusKeepTheirEntriesWithTheNewOnesAdded() {
    QCOMPARE(Entries(ui->window->menuBar()),
             (QStringList{"&File", "&Edit", "&Preferences", "&Loan", "&Internet", "&Help"}));
    QCOMPARE(Entries(menu("&File")), (QStringList{"&Reset", "-", "Prin&t Setup...", "&Print", "-",
                                                  "&Export Table...", "-", "E&xit"}));
    QCOMPARE(Entries(menu("&Edit")), QStringList{"&Copy Table"});
    QCOMPARE(Entries(menu("&Preferences")), QStringList{"&AutoCalc Grid"});
    QCOMPARE(Entries(menu("&Loan")),
             (QStringList{"Calculate &Table", "Itemize &Fixed Fees...", "-",
                          "Loan &Calculations...", "Amortization &Schedule..."}));
    QCOMPARE(Entries(menu("&Internet")),
             (QStringList{"&Corvander on the Web", "Contact Corvander by &Email",
                          "&Download Evaluation Software", "-", "Check for &New Version ..."}));
    QCOMPARE(Entries(menu("&Help")),
             (QStringList{"&Contents", "-", "&Search for Help On...", "&How to Use Help", "-",
                          "Check for &Update ...", "-", "&Disclaimer...", "&About..."}));
    QCOMPARE(Entries(ui->child<QMenu>("mnuPop")),
             (QStringList{"&Print Preview", "&Copy Table", "&About...", "-", "E&xit"}));
}

void KeyboardAccessTest::eachEntryOfAMenuHasItsOwnAltLetter() {
    QList<QWidget*> menus{ui->window->menuBar(), ui->child<QMenu>("mnuPop")};
    for (qsizetype m = 0; m < menus.size(); ++m) {
        QStringList letters;
        for (QAction* a : menus[m]->actions()) {
            if (a->isSeparator())
                continue;
            const QString letter = Mnemonic(a->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(a->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(a->text() + " shares its letter"));
            letters << letter;
            if (a->menu())
                menus << a->menu();
        }
    }
    QVERIFY(menus.size() > 8); // the submenus were visited
}

void KeyboardAccessTest::everyCommandIsInAMenuOrOnAKey() {
    QList<QAction*> inMenus;
    QList<QWidget*> menus{ui->window->menuBar(), ui->child<QMenu>("mnuPop")};
    for (qsizetype m = 0; m < menus.size(); ++m)
        for (QAction* a : menus[m]->actions()) {
            inMenus << a;
            if (a->menu())
                menus << a->menu();
        }
    QStringList unreachable;
    for (QAction* command : ui->window->findChildren<QAction*>()) {
        const QString name = command->objectName();
        if (!name.startsWith(QStringLiteral("act")) || name.endsWith(QStringLiteral("Alias")))
            continue;
        const bool inAMenu = inMenus.contains(command) ||
                             inMenus.contains(ui->window->findChild<QAction*>(name + "Alias"));
        if (!inAMenu && command->shortcut().isEmpty())
            unreachable << name;
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));
}

void KeyboardAccessTest::keysRunTheCommandsWithoutAButton_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("shows"); // what the command makes visible
    QTest::newRow("Loan > Calculate Table")
        << QList<QKeyCombination>{Qt::ALT | Qt::Key_L, QKeyCombination(Qt::Key_T)} << "table";
    QTest::newRow("F9") << QList<QKeyCombination>{QKeyCombination(Qt::Key_F9)} << "table";
    QTest::newRow("Loan > Itemize Fixed Fees")
        << QList<QKeyCombination>{Qt::ALT | Qt::Key_L, QKeyCombination(Qt::Key_F)} << "fees";
}

void KeyboardAccessTest::keysRunTheCommandsWithoutAButton() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, shows);
    QCOMPARE(ui->grid()->cell(7, 1), QString());
    for (QKeyCombination key : keys) {
        QWidget* to = QApplication::activePopupWidget();
        QTest::keyClick(to ? to : ui->window.get(), key.key(), key.keyboardModifiers());
    }
    if (shows == QLatin1String("table")) {
        QCOMPARE(ui->grid()->cell(7, 1), QStringLiteral(" 9.953%"));
    } else {
        QTRY_VERIFY(ui->child<QWidget>("pnlFixedFees")->isVisible());
        QVERIFY(ui->field("edtOriginationFees")->hasFocus());
        QVERIFY(!ui->child<QAction>("actCalcFixedAlias")->isEnabled()); // open already
    }
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    KeyboardAccessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KeyboardAccessTest.moc"
