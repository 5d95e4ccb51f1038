#include "app/LoanCalculationsWindow.h"
#include "calc/MathError.h"
#include "platform/widgets/Application.h"
#include "print/ui/TfrmPreview.h"
#include "tests/support/OneTranslation.h"
#include "tests/support/ProgramOutput.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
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
    void loansWithoutADisclosureSayWhy_data();
    void loansWithoutADisclosureSayWhy();
    void everyControlHasAnAccessibleName();
    void keyboardReachesTheFieldAndClosesTheWindow();
    void openingAgainRestoresAMinimisedWindow();
    void followsTheCurrentLanguage();
    void previewPrintsTheLoanEstimateFigures();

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
    // The fees typed over the items count as Other Fees: section C, a finance charge. The
    // Total of Payments adds the loan costs to the payments (§1026.38(o)(1)); In 5 Years and
    // the closing costs are whole dollars (§1026.37(o)(4)); the APR is Appendix J's of the
    // schedule's own payments, its final one included (9.03125 by bisection).
    QTest::newRow("default loan with fees")
        << Loan{100000, 0, 30, 8.75, 2500}
        << QStringList{"$285,712.97", "$185,712.97", "$97,500.00", "9.031%",  "183.213%", "$49,702",
                       "$4,311",      "$2,500",      "$2,500",     "$786.70", "$787.67",  "360"};
    // 336 payments of $0.08 and a last of $0.04 for $10: 8.77238 % by bisection.
    QTest::newRow("tiny loan finishes early")
        << Loan{10, 0, 30, 8.75, 0}
        << QStringList{"$26.92", "$16.92", "$10.00", "8.772%", "169.2%", "$5",
                       "$1",     "$0",     "$0",     "$0.08",  "$0.04",  "337"};
    // Nothing is financed: no APR, and no disclosure to show.
    QTest::newRow("fees above the loan")
        << Loan{50000, 0, 15, 7, 60000}
        << QStringList{"", "", "", "None", "", "", "", "", "", "", "", ""};
}

void LoanCalculationsWindowTest::showsTheDisclosureFigures() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QStringList, texts);
    open(loan);
    const char* names[] = {
        "totalOfPayments", "financeCharge",     "amountFinanced",    "apr",         "tip",
        "in5YearsPaid",    "in5YearsPrincipal", "totalClosingCosts", "cashToClose", "payment",
        "finalPayment",    "payments"};
    QStringList seen;
    for (const char* name : names)
        seen << shown(name);
    QCOMPARE(seen, texts);
    QCOMPARE(window->windowTitle(), QStringLiteral("Loan Calculations"));
}

void LoanCalculationsWindowTest::typedAprIsCheckedAgainstTheTolerance_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The default loan without fees: its Appendix J APR, of 359 payments of $786.70 and a last
    // of $787.67, is 8.750002 % (bisection), so an eighth below it is past the eighth.
    const auto accurate = [](const char* apr) {
        return QStringLiteral("Accurate — APR %1 % is accurate: within 1/8 point of the actual "
                              "8.750 % (1026.22(a)(2))")
            .arg(QLatin1String(apr));
    };
    const auto inaccurate = [](const char* apr, const char* points) {
        return QStringLiteral("Not accurate — APR %1 % is not accurate: %2 point from the actual "
                              "8.750 %, more than 1/8 point (1026.22(a)(2))")
            .arg(QLatin1String(apr), QLatin1String(points));
    };
    QTest::newRow("nothing typed") << ""
                                   << "Type the APR you were given to check it against this APR.";
    QTest::newRow("the APR itself") << "8.75" << accurate("8.750");
    QTest::newRow("an eighth above is within") << "8.875" << accurate("8.875");
    QTest::newRow("an eighth below the 8.750002 is not") << "8.625" << inaccurate("8.625", "0.125");
    QTest::newRow("a thousandth past an eighth") << "8.876" << inaccurate("8.876", "0.126");
    QTest::newRow("a ten-thousandth past an eighth") << "8.8751" << inaccurate("8.875", "0.125");
    QTest::newRow("a quarter below") << "8.5" << inaccurate("8.500", "0.250");
    QTest::newRow("letters are not taken") << "9x" << inaccurate("9.000", "0.250");
}

void LoanCalculationsWindowTest::typedAprIsCheckedAgainstTheTolerance() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    open(Loan{100000, 0, 30, 8.75, 0});
    QCOMPARE(shown("apr"), QStringLiteral("8.75%"));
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
    QCOMPARE(result(), QStringLiteral("Accurate — APR 8,875 % is accurate: within 1/8 point of "
                                      "the actual 8,750 % (1026.22(a)(2))"));
    // The keypad's decimal key types the user's separator.
    disclosed()->clear();
    QTest::keyClicks(disclosed(), "8");
    QTest::keyClick(disclosed(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(disclosed(), "6");
    QCOMPARE(disclosed()->text(), QStringLiteral("8,6"));
    QCOMPARE(result(), QStringLiteral("Not accurate — APR 8,600 % is not accurate: 0,150 point "
                                      "from the actual 8,750 %, more than 1/8 point "
                                      "(1026.22(a)(2))"));
}

void LoanCalculationsWindowTest::feesNotBelowTheLoanLeaveNoAprToCheck_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("apr");  // shown
    QTest::addColumn<QString>("said"); // the result's beginning
    const QString none = QStringLiteral(
        "No APR exists, because the prepaid finance charges are not less than the loan amount.");
    QTest::newRow("fees equal to the loan, nothing typed") << Loan{50000, 0, 15, 7, 50000} << ""
                                                           << "None" << none;
    QTest::newRow("fees equal to the loan, zero typed") << Loan{50000, 0, 15, 7, 50000} << "0"
                                                        << "None" << none;
    QTest::newRow("fees above the loan, the note rate typed") << Loan{50000, 0, 15, 7, 60000} << "7"
                                                              << "None" << none;
    // No loan is no disclosure at all.
    QTest::newRow("no loan and no fees")
        << Loan{0, 0, 15, 7, 0} << "0"
        << ""
        << "No APR to check: the disclosure figures cannot be computed.";
    QTest::newRow("fees a dollar below the loan are checked") << Loan{50000, 0, 15, 7, 49999} << "0"
                                                              << "%"
                                                              << "Not accurate — APR 0.000 %";
}

void LoanCalculationsWindowTest::feesNotBelowTheLoanLeaveNoAprToCheck() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QString, typed);
    QFETCH(QString, apr);
    QFETCH(QString, said);
    open(loan);
    QTest::keyClicks(disclosed(), typed);
    if (apr == QLatin1String("%"))
        QVERIFY(shown("apr").endsWith(apr));
    else
        QCOMPARE(shown("apr"), apr);
    QVERIFY2(result().startsWith(said), qPrintable(result()));
    QCOMPARE(AccessibleText(disclosed(), QAccessible::Description), result());
}

void LoanCalculationsWindowTest::noAprFollowsTheCurrentLanguage() {
    open(Loan{50000, 0, 15, 7, 60000});
    OneTranslation spanish(
        "app::LoanCalculationsWindow",
        "No APR exists, because the prepaid finance charges are not less than the loan amount.",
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
    QCOMPARE(result(), QStringLiteral("Not accurate — APR 9.000 % is not accurate: 0.250 point "
                                      "from the actual 8.750 %, more than 1/8 point "
                                      "(1026.22(a)(2))"));
    const calc::LoanInputs cheaper = Loan{100000, 0, 30, 9, 0};
    window->setLoan(cheaper, calc::ComputeLoanFigures(cheaper));
    QCOMPARE(shown("payment"), QStringLiteral("$804.62"));
    QCOMPARE(shown("apr"), QStringLiteral("9%"));
    QCOMPARE(disclosed()->text(), QStringLiteral("9")); // what the user typed stays
    QVERIFY2(result().startsWith(QStringLiteral("Accurate — APR 9.000 % is accurate")),
             qPrintable(result()));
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

// Loans the main window takes but no disclosure can show: the engine refuses them with a reason
// instead of failing in its arithmetic, and the window says it beside the empty figures.
void LoanCalculationsWindowTest::loansWithoutADisclosureSayWhy_data() {
    QTest::addColumn<calc::LoanInputs>("loan");
    QTest::addColumn<QString>("status"); // its beginning
    QTest::newRow("a payment that rounds to nothing")
        << Loan{0.01, 50, 100, 99.9999, 0} << "No APR exists for these payments: loan amount:";
    QTest::newRow("a rate above 100 %")
        << Loan{100000, 0, 30, 999.9999, 0} << "No disclosure for these inputs: interest rate:";
}

void LoanCalculationsWindowTest::loansWithoutADisclosureSayWhy() {
    QFETCH(calc::LoanInputs, loan);
    QFETCH(QString, status);
    open(loan);
    const QString said = window->findChild<QLabel*>("disclosureStatus")->text();
    QVERIFY2(said.startsWith(status), qPrintable(said));
    QVERIFY(window->findChild<QLabel*>("disclosureStatus")->isVisible());
    for (const char* figure : {"totalOfPayments", "apr", "payment"})
        QCOMPARE(shown(figure), QString());
    QCOMPARE(result(),
             QStringLiteral("No APR to check: the disclosure figures cannot be computed."));
    QVERIFY(window->hasLoan());
    // The next loan shows again, and the reason goes.
    const calc::LoanInputs good = Loan{100000, 0, 30, 8.75, 0};
    window->setLoan(good, calc::ComputeLoanFigures(good));
    QCOMPARE(shown("payment"), QStringLiteral("$786.70"));
    QVERIFY(window->findChild<QLabel*>("disclosureStatus")->isHidden());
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
        {"in5YearsPrincipal", "In 5 years, principal you will have paid off", "$4,311"},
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
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("totalOfPayments"));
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

void LoanCalculationsWindowTest::previewPrintsTheLoanEstimateFigures() {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    open(Loan{100000, 0, 30, 8.75, 2500});
    QVERIFY(!window->previewAction()->isEnabled()); // nothing to print on yet
    window->setPrinter([&]() -> QPrinter& { return printer; });
    QVERIFY(window->previewAction()->isEnabled());
    // The preview holds the caller until it closes: its Print button prints and closes it.
    QString indicator;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        print::TfrmPreview* preview = window->previewWindow();
        if (!preview || !preview->isVisible())
            return;
        poll.stop();
        indicator = preview->findChild<QLabel*>("Label1")->text();
        QTest::mouseClick(preview->findChild<QWidget*>("bbPrint"), Qt::LeftButton);
        if (preview->isVisible())
            preview->reject();
    });
    poll.start(10);
    QTest::keyClick(disclosed(), Qt::Key_P, Qt::ControlModifier);
    poll.stop();
    QCOMPARE(indicator, QStringLiteral("Page 1 of 1"));
    // The figures of the window, as it rounds them.
    const QString text = ProgramOutput("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected : {"Loan Estimate Figures", "$285,712.97", "$185,712.97",
                                 "$97,500.00", "9.031 %", "183.213 %", "$49,702", "$4,311"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    window->clear();
    QVERIFY(!window->previewAction()->isEnabled());
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    LoanCalculationsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LoanCalculationsWindowTest.moc"
