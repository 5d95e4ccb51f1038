// The main window for a person who uses the keyboard or a screen reader: every control named
// and read as what it is, the results reached and told, the table read as a table, every
// command in a menu or on a key, one Alt letter per entry.

#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"
#include "print/ui/TfrmPreview.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// A screen reader starts or stops listening, as its bridge tells Qt.
void SetAssistiveTechnology(bool listening) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

// What Qt tells assistive technology while it listens.
std::function<void(QAccessibleEvent*)> OnAccessibilityUpdate;
void AccessibilityUpdate(QAccessibleEvent* event) {
    if (OnAccessibilityUpdate)
        OnAccessibilityUpdate(event);
}

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// A Tab stop as a reader would name it: a field by its name, an increment item by its group.
QString StopName(const QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    if (qobject_cast<const QRadioButton*>(w))
        return w->parentWidget()->objectName() + QLatin1Char(':') +
               static_cast<const QRadioButton*>(w)->text().trimmed();
    return w->objectName();
}

// The names of `iface` and every descendant, each with its role, that begin with a blank or,
// for a control, tell the user what to do instead of naming the thing. A label's name and the
// status bar's are the texts they show, which may well say what to do.
void FindBadNames(QAccessibleInterface* iface, QStringList& bad, int depth = 0) {
    static const QRegularExpression instruction(
        QStringLiteral("^(click|press|type|select|choose|enter|use)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString name = iface->text(QAccessible::Name);
    const bool showsText =
        iface->role() == QAccessible::StaticText || iface->role() == QAccessible::StatusBar;
    if (!name.isEmpty() &&
        (name.front().isSpace() || (!showsText && instruction.match(name).hasMatch())))
        bad << QStringLiteral("'%1' (%2)").arg(name, QString::number(iface->role(), 16));
    if (depth > 20)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            FindBadNames(child, bad, depth + 1);
}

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
    void controlsAreReadAsWhatTheyAre_data();
    void controlsAreReadAsWhatTheyAre();
    void secondaryWindowsAreReadAsWindows_data();
    void secondaryWindowsAreReadAsWindows();
    void incrementItemsAreToldApart();
    void autoCalcIsReadAsCheckedOrNot_data();
    void autoCalcIsReadAsCheckedOrNot();
    void statusBarIsReadAsItsMessage_data();
    void statusBarIsReadAsItsMessage();
    void resultsAreTabStopsWhileAScreenReaderListens_data();
    void resultsAreTabStopsWhileAScreenReaderListens();
    void completedRunTellsItsResults_data();
    void completedRunTellsItsResults();
    void noNameBeginsWithABlankOrIsAnInstruction();
    void previewPageButtonsAreNamed();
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
    OnAccessibilityUpdate = nullptr;
    QAccessible::installUpdateHandler(nullptr);
    SetAssistiveTechnology(false);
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
    // Named by what it does; its hint, an instruction, is its description.
    QTest::newRow("itemize fees") << "btnCalcFixed"
                                  << "Itemize Fixed Fees";
    // Captions.
    QTest::newRow("calculate") << "btnCalculate"
                               << "Calculate";
    // ON and OFF are its checked state.
    QTest::newRow("autocalc") << "btnAutoCalcStatus"
                              << "AutoCalc Grid";
    // Fields: their labels, one ampersand shown as one.
    QTest::newRow("price") << "edtPurchasePrice"
                           << "Purchase Price";
    QTest::newRow("percent down") << "edtDownPaymentPercent"
                                  << "Percent Down";
    QTest::newRow("term") << "edtTerm"
                          << "Term in Years";
    QTest::newRow("rate") << "edtInterest"
                          << "Interest Rate";
    QTest::newRow("down payment") << "edtDownPayment"
                                  << "Down Payment";
    QTest::newRow("loan amount") << "edtLoan"
                                 << "Loan Amount";
    QTest::newRow("total fixed fees") << "edtFixedFees"
                                      << "Total Fixed Fees";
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
    QTest::newRow("status bar, by its message")
        << "StatusBar1"
        << "Welcome to Tallowind by Corvander Software, LLC!";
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

void KeyboardAccessTest::controlsAreReadAsWhatTheyAre_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("main window") << "frmMain" << QAccessible::Window;
    QTest::newRow("purchase price increment") << "rgLoan" << QAccessible::Grouping;
    QTest::newRow("fixed fees increment") << "rgFixed" << QAccessible::Grouping;
    QTest::newRow("status bar") << "StatusBar1" << QAccessible::StatusBar;
    QTest::newRow("a result") << "edtAPR" << QAccessible::EditableText;
}

void KeyboardAccessTest::controlsAreReadAsWhatTheyAre() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QWidget* w = control == QLatin1String("frmMain") ? ui->window.get()
                                                     : ui->child<QWidget>(qPrintable(control));
    QCOMPARE(Accessible(w)->role(), role);
}

void KeyboardAccessTest::secondaryWindowsAreReadAsWindows_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("Loan Calculations") << (Qt::CTRL | Qt::Key_L) << "frmLoanCalculations";
    QTest::newRow("Amortization Schedule") << (Qt::CTRL | Qt::Key_M) << "frmAmortizationSchedule";
    QTest::newRow("help") << QKeyCombination(Qt::Key_F1) << "HelpViewer";
}

void KeyboardAccessTest::secondaryWindowsAreReadAsWindows() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, window);
    ui->click("btnCalculate");
    QTest::keyClick(ui->window.get(), key.key(), key.keyboardModifiers());
    auto* opened = ui->child<QWidget>(qPrintable(window));
    QVERIFY(opened->isWindow());
    const QAccessible::Role role = Accessible(opened)->role();
    QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog,
             qPrintable(QString::number(role, 16)));
    QVERIFY(!Accessible(opened)->text(QAccessible::Name).isEmpty()); // its title
}

void KeyboardAccessTest::incrementItemsAreToldApart() {
    QStringList all;
    for (const auto& [group, caption] : {std::pair{"rgLoan", "Purchase Price Increment"},
                                         std::pair{"rgFixed", "Fixed Fees Increment"}}) {
        QAccessibleInterface* iface = Accessible(ui->child<QWidget>(group));
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QLatin1String(caption));
        const auto items = ui->child<QWidget>(group)->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 10);
        for (QRadioButton* item : items) {
            QAccessibleInterface* button = Accessible(item);
            QCOMPARE(button->role(), QAccessible::RadioButton);
            QCOMPARE(button->text(QAccessible::Name),
                     QLatin1String(caption) + QLatin1Char(' ') + item->text().trimmed());
            all << button->text(QAccessible::Name);
        }
    }
    QVERIFY(all.contains(QStringLiteral("Purchase Price Increment 1000")));
    QVERIFY(all.contains(QStringLiteral("Fixed Fees Increment 1000")));
    all.removeDuplicates();
    QCOMPARE(all.size(), 20);
}

void KeyboardAccessTest::autoCalcIsReadAsCheckedOrNot_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("the button") << false;
    QTest::newRow("Preferences > AutoCalc Grid") << true;
}

void KeyboardAccessTest::autoCalcIsReadAsCheckedOrNot() {
    QFETCH(bool, byMenu);
    auto* button = ui->child<QAbstractButton>("btnAutoCalcStatus");
    auto toggle = [&] {
        if (byMenu)
            ui->menu(Qt::Key_P, Qt::Key_A);
        else
            ui->click("btnAutoCalcStatus");
    };
    QAccessibleInterface* iface = Accessible(button);
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);
    toggle();
    QCOMPARE(button->text(), QStringLiteral("AutoCalc Grid:  ON"));
    QVERIFY(iface->state().checked);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("AutoCalc Grid"));
    toggle();
    QCOMPARE(button->text(), QStringLiteral("AutoCalc Grid:  OFF"));
    QVERIFY(!iface->state().checked);
}

void KeyboardAccessTest::statusBarIsReadAsItsMessage_data() {
    QTest::addColumn<QStringList>("steps"); // "hover <button>" or "click <button>"
    QTest::addColumn<QString>("message");
    QTest::newRow("the welcome") << QStringList{}
                                 << "Welcome to Tallowind by Corvander Software, LLC!";
    QTest::newRow("a button's hint")
        << QStringList{"hover btnCalculate"} << "Calculate Results Table ...";
    QTest::newRow("AutoCalc's explanation")
        << QStringList{"hover btnAutoCalcStatus"} << "Click to turn on AutoCalc";
    QTest::newRow("AutoCalc's explanation once it is on")
        << QStringList{"hover btnAutoCalcStatus", "click btnAutoCalcStatus"}
        << "Click to turn off AutoCalc";
}

void KeyboardAccessTest::statusBarIsReadAsItsMessage() {
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    for (const QString& step : steps) {
        const QString button = step.section(QLatin1Char(' '), 1);
        auto* w = ui->child<QWidget>(qPrintable(button));
        if (step.startsWith(QLatin1String("hover")))
            QTest::mouseMove(w, w->rect().center());
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    QTRY_COMPARE(ui->window->statusBar()->currentMessage().trimmed(), message);
    QCOMPARE(Accessible(ui->window->statusBar())->text(QAccessible::Name), message);
}

void KeyboardAccessTest::resultsAreTabStopsWhileAScreenReaderListens_data() {
    QTest::addColumn<QString>("listening"); // never, from the start, since opened, stopped
    QTest::addColumn<QStringList>("stops");
    const QStringList inputs{"edtPurchasePrice", "edtDownPaymentPercent", "edtTerm", "edtInterest"};
    const QStringList results{"edtDownPayment", "edtLoan", "edtPayment", "edtFixedFees", "edtAPR"};
    const QStringList rest{"rgLoan:1000", "rgFixed:1000", "grdAPR", "edtPurchasePrice"};
    QTest::newRow("no screen reader") << "never" << inputs + rest;
    QTest::newRow("a screen reader from the start") << "from the start" << inputs + results + rest;
    QTest::newRow("a screen reader started later") << "since opened" << inputs + results + rest;
    QTest::newRow("the screen reader stopped") << "stopped" << inputs + rest;
}

void KeyboardAccessTest::resultsAreTabStopsWhileAScreenReaderListens() {
    QFETCH(QString, listening);
    QFETCH(QStringList, stops);
    if (listening == QLatin1String("from the start")) {
        ui->close();
        SetAssistiveTechnology(true);
        ui->open(dir->path() + QLatin1Char('/'));
    } else if (listening != QLatin1String("never")) {
        SetAssistiveTechnology(true);
        if (listening == QLatin1String("stopped"))
            SetAssistiveTechnology(false);
    }
    ui->click("btnCalculate");
    QCOMPARE(QApplication::focusWidget(), ui->field("edtPurchasePrice"));
    QStringList visited{StopName(QApplication::focusWidget())};
    QStringList unread;
    while (visited.size() < stops.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        visited << StopName(at);
        // A result with the focus is read: its name, its value, and that it cannot be changed.
        if (auto* field = qobject_cast<platform::PictureField*>(at); field && field->isReadOnly()) {
            QAccessibleInterface* iface = Accessible(field);
            QAccessibleTextInterface* text = iface->textInterface();
            if (!iface->state().focused || !iface->state().readOnly || !text ||
                text->text(0, text->characterCount()) != field->text() || field->text().isEmpty())
                unread << field->objectName();
        }
    }
    QCOMPARE(visited, stops);
    QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
}

void KeyboardAccessTest::completedRunTellsItsResults_data() {
    QTest::addColumn<bool>("fill");
    QTest::newRow("leaving a field") << false;
    QTest::newRow("Calculate") << true;
}

void KeyboardAccessTest::completedRunTellsItsResults() {
    QFETCH(bool, fill);
    struct Told {
        QObject* field;
        QString value;
        bool tableWhole; // the run had filled the table when it told the value
    };
    QList<Told> told;
    OnAccessibilityUpdate = [&](QAccessibleEvent* event) {
        if (event->type() == QAccessible::ValueChanged)
            told.push_back({event->object(),
                            static_cast<QAccessibleValueChangeEvent*>(event)->value().toString(),
                            !ui->grid()->cell(7, 11).trimmed().isEmpty()});
    };
    QAccessible::installUpdateHandler(AccessibilityUpdate);
    SetAssistiveTechnology(true);

    ui->typeOnly("edtPurchasePrice", "250000");
    if (fill)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(ui->text("edtLoan"), QStringLiteral("$250,000.00"));
    QCOMPARE(!ui->grid()->cell(7, 11).trimmed().isEmpty(), fill);

    QStringList expected, heard;
    for (const char* name : {"edtDownPayment", "edtLoan", "edtPayment", "edtFixedFees", "edtAPR"})
        expected << QStringLiteral("%1=%2").arg(QLatin1String(name), ui->text(name));
    for (const Told& t : told) {
        heard << QStringLiteral("%1=%2").arg(t.field->objectName(), t.value);
        QCOMPARE(t.tableWhole, fill); // told once the run is done, not midway
    }
    QCOMPARE(heard, expected);
}

void KeyboardAccessTest::noNameBeginsWithABlankOrIsAnInstruction() {
    ui->click("btnCalculate");
    QTest::keyClick(ui->window.get(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(ui->window.get(), Qt::Key_M, Qt::ControlModifier);
    QStringList bad;
    for (const char* window : {"frmLoanCalculations", "frmAmortizationSchedule"})
        FindBadNames(Accessible(ui->child<QWidget>(window)), bad);
    FindBadNames(Accessible(ui->window.get()), bad);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral(", "))));
}

void KeyboardAccessTest::previewPageButtonsAreNamed() {
    ui->click("btnCalculate");
    QStringList names, bad;
    ui->whenModal<print::TfrmPreview>([&](print::TfrmPreview* preview) {
        for (const char* button : {"bbPrev", "bbNext", "bbZoomOut", "bbPrint", "QRPreview1"})
            names << Accessible(preview->findChild<QWidget*>(button))->text(QAccessible::Name);
        FindBadNames(Accessible(preview), bad);
        preview->reject();
        return true;
    });
    ui->click("btnPrint");
    QCOMPARE(names, (QStringList{"Display previous page", "Display next page", "Zoom Out", "Print",
                                 "Page preview"}));
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral(", "))));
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
    QCOMPARE(
        Entries(menu("&Loan")),
        (QStringList{"Calculate &Table", "Itemize &Fixed Fees...", "-", "Loan &Calculations...",
                     "&Disclosure Inputs...", "Amortization &Schedule...", "APR &Verification...",
                     "-", "Compare &Offers...", "&Extra Payments..."}));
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
