#include "tests/app/WindowDriver.h"

#include "SystemLocale.h"
#include "platform/widgets/Application.h"

#include <QPushButton>
#include <QTemporaryDir>

class FixedFeesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { ui.reset(); }

    void openingRunsTheExitOfTheFocusedFieldAndFocusesTheFirstItem();
    void leavingAnItemUpdatesBothTotalsOnly();
    void okClosesRecalculatesAndFocusesThePrice();
    void reopeningShowsTheItemsAndResetClearsThem();
    void totalsBeyondThePictureShowWhole();
    void tabStaysOnThePanel();
    void enteringAndLeavingAnItemKeepsItsValue_data();
    void enteringAndLeavingAnItemKeepsItsValue();
    void editingANegativeItemKeepsItsSign_data();
    void editingANegativeItemKeepsItsSign();

private:
    void open() { ui->click("btnCalcFixed"); }
    void item(const char* name, const QString& text) { ui->type(name, text); }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
};

void FixedFeesTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(dir->path() + QLatin1Char('/'));
}

void FixedFeesTest::openingRunsTheExitOfTheFocusedFieldAndFocusesTheFirstItem() {
    ui->typeOnly("edtInterest", "7");
    open();
    QVERIFY(ui->child<QWidget>("pnlFixedFees")->isVisible());
    QVERIFY(ui->field("edtOriginationFees")->hasFocus());
    QCOMPARE(ui->text("edtPayment"), QStringLiteral("$665.30"));
}

void FixedFeesTest::leavingAnItemUpdatesBothTotalsOnly() {
    open();
    item("edtOriginationFees", "1000");
    item("edtPoints", "1600");
    item("edtFloodCheckFee", "45");
    QCOMPARE(ui->text("edtTotal"), QStringLiteral("$2,645.00"));
    QCOMPARE(ui->text("edtFixedFees"), QStringLiteral("$2,645.00"));
    QCOMPARE(ui->text("edtAPR"), QStringLiteral("8.7500")); // no recalculation yet
}

void FixedFeesTest::okClosesRecalculatesAndFocusesThePrice() {
    open();
    item("edtOriginationFees", "1000");
    item("edtPoints", "1600");
    ui->typeOnly("edtFloodCheckFee", "45"); // counts once OK is pressed
    QTest::keyClick(ui->field("edtFloodCheckFee"), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(!ui->child<QWidget>("pnlFixedFees")->isVisible()); // a button's mnemonic
                                                                   // clicks after a flash
    QVERIFY(ui->field("edtPurchasePrice")->hasFocus());
    QCOMPARE(ui->text("edtFixedFees"), QStringLiteral("$2,645.00"));
    QCOMPARE(ui->text("edtAPR"), QStringLiteral("9.0479"));
    QVERIFY(ui->enabled("btnPrint"));
}

void FixedFeesTest::reopeningShowsTheItemsAndResetClearsThem() {
    open();
    item("edtTaxServicingFee", "80");
    ui->click("btnCloseFixedFees");
    open();
    QCOMPARE(ui->text("edtTaxServicingFee"), QStringLiteral("$80.00"));
    ui->click("btnReset");
    QVERIFY(!ui->child<QWidget>("pnlFixedFees")->isVisible());
    QCOMPARE(ui->text("edtFixedFees"), QStringLiteral("$0.00"));
    open();
    QCOMPARE(ui->text("edtTaxServicingFee"), QStringLiteral("$0.00"));
    QCOMPARE(ui->text("edtTotal"), QStringLiteral("$0.00"));
}

void FixedFeesTest::totalsBeyondThePictureShowWhole() {
    open();
    item("edtOriginationFees", "60000");
    item("edtOtherFees", "55000.55");
    ui->click("btnCloseFixedFees");
    platform::PictureField* fees = ui->field("edtFixedFees");
    QCOMPARE(fees->text(), QStringLiteral("$115,000.55"));
    QCOMPARE(fees->asDouble(), 115000.55);
    QVERIFY(QFontMetrics(fees->font()).horizontalAdvance(fees->text()) <= fees->width() - 6);
    // Fees above the loan leave nothing financed: the APR search gives 0.
    QCOMPARE(ui->text("edtAPR"), QStringLiteral("0.0000"));
}

void FixedFeesTest::tabStaysOnThePanel() {
    open();
    QWidget* w = QApplication::focusWidget();
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        visited << w->objectName();
    }
    QCOMPARE(visited.mid(0, 9),
             (QStringList{"edtPrepaidMortgageInterest", "edtBuydownFunds", "edtTaxServicingFee",
                          "edtPoints", "edtMortgageInsurancePremiums", "edtFloodCheckFee",
                          "edtOtherFees", "btnCloseFixedFees", "edtOriginationFees"}));
}

void FixedFeesTest::enteringAndLeavingAnItemKeepsItsValue_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed"); // into Points, with $1,000 of origination fees
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("total");
    QTest::newRow("en_US, a negative fee") << "en_US"
                                           << "-500"
                                           << "($500.00)"
                                           << "$500.00";
    QTest::newRow("en_US, a negative total") << "en_US"
                                             << "-1500.25"
                                             << "($1,500.25)"
                                             << "($500.25)";
    QTest::newRow("en_US, cents") << "en_US"
                                  << "1234.56"
                                  << "$1,234.56"
                                  << "$2,234.56";
    QTest::newRow("es_US, a negative fee") << "es_US"
                                           << "-500"
                                           << "$-500.00"
                                           << "$500.00";
    QTest::newRow("es_US, a negative total") << "es_US"
                                             << "-1500.25"
                                             << "$-1,500.25"
                                             << "$-500.25";
    QTest::newRow("es_US, cents") << "es_US"
                                  << "1234.56"
                                  << "$1,234.56"
                                  << "$2,234.56";
}

void FixedFeesTest::enteringAndLeavingAnItemKeepsItsValue() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, total);
    ui->close();
    const SystemLocale user(locale); // the window takes its money form as it opens
    ui->open(dir->path() + QLatin1Char('/'));
    open();
    item("edtOriginationFees", "1000");
    item("edtPoints", typed);
    QCOMPARE(ui->text("edtPoints"), shown);
    QCOMPARE(ui->text("edtTotal"), total);
    // Back in with Shift+Tab, out again with Tab, twice.
    for (int pass = 0; pass < 2; ++pass) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), ui->field("edtPoints"));
        QTest::keyClick(ui->field("edtPoints"), Qt::Key_Tab);
        QCOMPARE(ui->text("edtPoints"), shown);
        QCOMPARE(ui->text("edtTotal"), total);
        QCOMPARE(ui->text("edtFixedFees"), total);
    }
}

void FixedFeesTest::editingANegativeItemKeepsItsSign_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown"); // of -500, before and after its last zero is deleted
    QTest::newRow("en_US") << "en_US"
                           << "($500.00)";
    QTest::newRow("es_US") << "es_US"
                           << "$-500.00";
}

void FixedFeesTest::editingANegativeItemKeepsItsSign() {
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    ui->close();
    const SystemLocale user(locale);
    ui->open(dir->path() + QLatin1Char('/'));
    open();
    item("edtPoints", "-500");
    QCOMPARE(ui->text("edtPoints"), shown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    platform::PictureField* points = ui->field("edtPoints");
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Backspace})
        QTest::keyClick(points, key);
    QTest::keyClick(points, Qt::Key_Tab);
    QCOMPARE(ui->text("edtPoints"), shown);
    QCOMPARE(points->asDouble(), -500.0);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    FixedFeesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FixedFeesTest.moc"
