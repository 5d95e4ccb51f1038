#include "app/LoanCalculationsWindow.h"
#include "calc/MathError.h"
#include "platform/widgets/Application.h"
#include "tests/support/OneTranslation.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Price, down payment percent, years, rate, fees.
using Loan = calc::LoanInputs;

// Figures beyond cents: the schedule overflows.
calc::LoanFigures Overflowing() {
    calc::LoanFigures f;
    f.loan = 1e307;
    f.payment = 1e305;
    f.months = 12;
    f.monthlyRate = 0.01;
    return f;
}

QString AccessibleText(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(t) : QStringLiteral("<none>");
}

} // namespace

class LoanCalculationsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void showsTheDisclosureFigures_data();
    void showsTheDisclosureFigures();
    void typedAprIsCheckedAgainstTheTolerance_data();
    void typedAprIsCheckedAgainstTheTolerance();
    void aprTakesTheDecimalSeparatorOfTheConventions();
    void feesNotBelowTheLoanLeaveNoAprToCheck_data();
    void feesNotBelowTheLoanLeaveNoAprToCheck();
    void noAprFollowsTheCurrentLanguage();
    void newFiguresUpdateTheShownWindow();
    void hiddenWindowComputesWhenOpened();
    void mathErrorEmptiesTheWindowAndPropagates();
    void everyControlHasAnAccessibleName();
    void keyboardReachesTheFieldAndClosesTheWindow();
    void openingAgainRestoresAMinimisedWindow();
    void followsTheCurrentLanguage();

private:
    void open(const calc::LoanInputs& in, const calc::NumberConventions& nc = {});
    QString shown(const char* name) const {
        return window->findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    QLineEdit* disclosed() const { return window->findChild<QLineEdit*>("disclosedApr"); }
    QString result() const { return window->findChild<QLabel*>("toleranceResult")->text(); }

    std::unique_ptr<app::LoanCalculationsWindow> window;
};

void LoanCalculationsWindowTest::cleanup() {
    window.reset();
}

void LoanCalculationsWindowTest::open(const calc::LoanInputs& in,
                                      const calc::NumberConventions& nc) {
    window = std::make_unique<app::LoanCalculationsWindow>(nc);
    window->setLoan(in, calc::ComputeLoanFigures(in));
    window->open();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void LoanCalculationsWindowTest::showsTheDisclosureFigures_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<QStringList>("texts"); // in the order the window shows them
    QTest::newRow("default loan with fees")
        << Loan{100000, 0, 30, 8.75, 2500}
        << QStringList{"$97,500.00", "$185,712.97", "$283,212.97", "9.031%",  "183.213%",
                       "$49,702.00", "$4,311.01",   "$786.70",     "$787.67", "360"};
    QTest::newRow("tiny loan finishes early")
        << Loan{10, 0, 30, 8.75, 0}
        << QStringList{"$10.00", "$16.92", "$26.92", "8.750%", "169.200%",
                       "$4.80",  "$0.60",  "$0.08",  "$0.04",  "337"};
    QTest::newRow("fees above the loan")
        << Loan{50000, 0, 15, 7, 60000}
        << QStringList{"($10,000.00)", "$90,895.04", "$80,895.04", "None",    "61.790%",
                       "$86,964.60",   "$11,293.32", "$449.41",    "$450.65", "180"};
}

void LoanCalculationsWindowTest::showsTheDisclosureFigures() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QStringList, texts);
    open(loan);
    const char* names[] = {
        "amountFinanced", "financeCharge",     "totalOfPayments", "apr",          "tip",
        "in5YearsPaid",   "in5YearsPrincipal", "payment",         "finalPayment", "payments"};
    QStringList seen;
    for (const char* name : names)
        seen << shown(name);
    QCOMPARE(seen, texts);
    QCOMPARE(window->windowTitle(), QStringLiteral("Loan Calculations"));
}

void LoanCalculationsWindowTest::typedAprIsCheckedAgainstTheTolerance_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The default loan without fees has an APR of 8.75 (8.749999999999982 as computed).
    QTest::newRow("nothing typed") << ""
                                   << "Type the APR you were given to check it against this APR.";
    QTest::newRow("the APR itself") << "8.75"
                                    << "Within tolerance (difference 0.000)";
    QTest::newRow("an eighth above is within") << "8.875"
                                               << "Within tolerance (difference +0.125)";
    QTest::newRow("an eighth below is within") << "8.625"
                                               << "Within tolerance (difference -0.125)";
    QTest::newRow("a thousandth past an eighth") << "8.876"
                                                 << "Outside tolerance (difference +0.126)";
    QTest::newRow("a ten-thousandth past reads past") << "8.8751"
                                                      << "Outside tolerance (difference +0.1251)";
    QTest::newRow("a quarter below") << "8.5"
                                     << "Outside tolerance (difference -0.250)";
    QTest::newRow("letters are not taken") << "9x"
                                           << "Outside tolerance (difference +0.250)";
}

void LoanCalculationsWindowTest::typedAprIsCheckedAgainstTheTolerance() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    open(Loan{100000, 0, 30, 8.75, 0});
    QCOMPARE(shown("apr"), QStringLiteral("8.750%"));
    QTest::keyClicks(disclosed(), typed);
    QCOMPARE(result(), expected);
    QCOMPARE(AccessibleText(disclosed(), QAccessible::Description), expected);
}

void LoanCalculationsWindowTest::aprTakesTheDecimalSeparatorOfTheConventions() {
    const calc::NumberConventions german{"€", "n ¤", "-n ¤", ".", ","};
    open(Loan{100000, 0, 30, 8.75, 0}, german);
    QCOMPARE(shown("amountFinanced"), QStringLiteral("100.000,00 €"));
    QTest::keyClicks(disclosed(), "8.875"); // the point is not this user's separator
    QCOMPARE(disclosed()->text(), QStringLiteral("887"));
    disclosed()->clear();
    QTest::keyClicks(disclosed(), "8,875");
    QCOMPARE(result(), QStringLiteral("Within tolerance (difference +0,125)"));
    // The keypad's decimal key types the user's separator.
    disclosed()->clear();
    QTest::keyClicks(disclosed(), "8");
    QTest::keyClick(disclosed(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(disclosed(), "6");
    QCOMPARE(disclosed()->text(), QStringLiteral("8,6"));
    QCOMPARE(result(), QStringLiteral("Outside tolerance (difference -0,150)"));
}

void LoanCalculationsWindowTest::feesNotBelowTheLoanLeaveNoAprToCheck_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("aprExists");
    QTest::newRow("fees equal to the loan, nothing typed")
        << Loan{50000, 0, 15, 7, 50000} << "" << false;
    QTest::newRow("fees equal to the loan, zero typed")
        << Loan{50000, 0, 15, 7, 50000} << "0" << false;
    QTest::newRow("fees above the loan, the note rate typed")
        << Loan{50000, 0, 15, 7, 60000} << "7" << false;
    QTest::newRow("no loan and no fees") << Loan{0, 0, 15, 7, 0} << "0" << false;
    QTest::newRow("fees a dollar below the loan are checked")
        << Loan{50000, 0, 15, 7, 49999} << "0" << true;
}

void LoanCalculationsWindowTest::feesNotBelowTheLoanLeaveNoAprToCheck() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QString, typed);
    QFETCH(bool, aprExists);
    open(loan);
    QTest::keyClicks(disclosed(), typed);
    if (aprExists) {
        QVERIFY(shown("apr").endsWith(QLatin1Char('%')));
        QVERIFY(result().startsWith(QStringLiteral("Outside tolerance")));
    } else {
        QCOMPARE(shown("apr"), QStringLiteral("None"));
        QCOMPARE(result(), QStringLiteral("No APR exists, because the fees are not less than "
                                          "the loan amount."));
    }
    QCOMPARE(AccessibleText(disclosed(), QAccessible::Description), result());
}

void LoanCalculationsWindowTest::noAprFollowsTheCurrentLanguage() {
    open(Loan{50000, 0, 15, 7, 60000});
    OneTranslation spanish(
        "app::LoanCalculationsWindow",
        "No APR exists, because the fees are not less than the loan amount.",
        QStringLiteral("No existe una tasa de porcentaje anual (APR), porque los cargos no "
                       "son menores que el monto del préstamo."));
    QCoreApplication::installTranslator(&spanish);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&spanish); });
    QCoreApplication::processEvents(); // the change reaches windows as a posted event
    QCOMPARE(result(), QStringLiteral("No existe una tasa de porcentaje anual (APR), porque los "
                                      "cargos no son menores que el monto del préstamo."));
}

void LoanCalculationsWindowTest::newFiguresUpdateTheShownWindow() {
    open(Loan{100000, 0, 30, 8.75, 0});
    QTest::keyClicks(disclosed(), "9");
    QCOMPARE(result(), QStringLiteral("Outside tolerance (difference +0.250)"));
    const calc::LoanInputs cheaper = Loan{100000, 0, 30, 9, 0};
    window->setLoan(cheaper, calc::ComputeLoanFigures(cheaper));
    QCOMPARE(shown("payment"), QStringLiteral("$804.62"));
    QCOMPARE(shown("apr"), QStringLiteral("9.000%"));
    QCOMPARE(disclosed()->text(), QStringLiteral("9")); // what the user typed stays
    QCOMPARE(result(), QStringLiteral("Within tolerance (difference 0.000)"));
    window->clear();
    QCOMPARE(shown("payment"), QString());
    QCOMPARE(result(), QStringLiteral("No loan has been calculated yet."));
}

void LoanCalculationsWindowTest::hiddenWindowComputesWhenOpened() {
    window = std::make_unique<app::LoanCalculationsWindow>(calc::NumberConventions{});
    QCOMPARE(window->findChild<QLineEdit*>("payment")->text(), QString());
    // A hidden window takes even figures that fail: they are computed when wanted.
    window->setLoan(calc::LoanInputs{}, Overflowing());
    const calc::LoanInputs in = Loan{100000, 0, 30, 8.75, 0};
    window->setLoan(in, calc::ComputeLoanFigures(in));
    QCOMPARE(shown("payment"), QString());
    window->open();
    QVERIFY(window->isVisible());
    QCOMPARE(shown("payment"), QStringLiteral("$786.70"));
}

void LoanCalculationsWindowTest::mathErrorEmptiesTheWindowAndPropagates() {
    open(Loan{100000, 0, 30, 8.75, 0});
    QVERIFY_THROWS_EXCEPTION(calc::EMathError, window->setLoan(calc::LoanInputs{}, Overflowing()));
    QCOMPARE(shown("payment"), QString());
    QCOMPARE(result(), QStringLiteral("No loan has been calculated yet."));
    QVERIFY(!window->hasLoan());

    window->close();
    window->setLoan(calc::LoanInputs{}, Overflowing());
    QVERIFY_THROWS_EXCEPTION(calc::EMathError, window->open());
    QVERIFY(!window->isVisible());
    window->open(); // the failed figures are forgotten
    QVERIFY(window->isVisible());
}

void LoanCalculationsWindowTest::everyControlHasAnAccessibleName() {
    open(Loan{100000, 0, 30, 8.75, 2500});
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QVERIFY2(!AccessibleText(w, QAccessible::Name).isEmpty(),
                 qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName()));
    }
    struct Named {
        const char* name;
        const char* accessible;
        const char* value;
    };
    const Named named[] = {
        {"amountFinanced", "Amount Financed", "$97,500.00"},
        {"tip", "Total Interest Percentage (TIP)", "183.213%"},
        {"in5YearsPrincipal", "In 5 years, principal you will have paid off", "$4,311.01"},
        {"payment", "Monthly Principal & Interest", "$786.70"},
    };
    for (const Named& n : named) {
        QWidget* w = window->findChild<QWidget*>(n.name);
        QCOMPARE(AccessibleText(w, QAccessible::Name), QString::fromUtf8(n.accessible));
        QCOMPARE(AccessibleText(w, QAccessible::Value), QString::fromUtf8(n.value));
    }
    QCOMPARE(AccessibleText(disclosed(), QAccessible::Name),
             QStringLiteral("Disclosed APR in percent"));
    QCOMPARE(AccessibleText(window->findChild<QWidget*>("btnClose"), QAccessible::Name),
             QStringLiteral("Close"));
}

void LoanCalculationsWindowTest::keyboardReachesTheFieldAndClosesTheWindow() {
    open(Loan{100000, 0, 30, 8.75, 0});
    QCOMPARE(QApplication::focusWidget(), disclosed()); // ready to type at once
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("amountFinanced"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), disclosed());
    QTest::keyClick(disclosed(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    window->open();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(!window->isVisible());
}

void LoanCalculationsWindowTest::openingAgainRestoresAMinimisedWindow() {
    open(Loan{100000, 0, 30, 8.75, 0});
    window->showMinimized();
    QVERIFY(window->isMinimized());
    window->open();
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
}

void LoanCalculationsWindowTest::followsTheCurrentLanguage() {
    open(Loan{100000, 0, 30, 8.75, 2500});
    OneTranslation spanish("app::LoanCalculationsWindow",
                           "Amount Financed:", QStringLiteral("Importe financiado:"));
    QCoreApplication::installTranslator(&spanish);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&spanish); });
    QCoreApplication::processEvents(); // the change reaches windows as a posted event
    QWidget* value = window->findChild<QWidget*>("amountFinanced");
    QCOMPARE(AccessibleText(value, QAccessible::Name), QStringLiteral("Importe financiado"));
    bool captionShown = false;
    for (QLabel* label : window->findChildren<QLabel*>())
        captionShown |= label->text() == QStringLiteral("Importe financiado:");
    QVERIFY(captionShown);
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    LoanCalculationsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LoanCalculationsWindowTest.moc"
