#include "tests/app/WindowDriver.h"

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

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    FixedFeesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FixedFeesTest.moc"
