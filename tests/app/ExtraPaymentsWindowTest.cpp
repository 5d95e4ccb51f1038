// The Extra Payments window typed into as a person does, on the default loan: months and
// interest saved, the payoff date and the schedule with extras against a schedule worked out
// here from the definitions; the same extras shown in the Amortization Schedule window.

#include "app/ExtraPaymentsWindow.h"
#include "app/AmortizationScheduleWindow.h"
#include "app/ScheduleModel.h"
#include "calc/AprTable.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <map>

namespace {

struct Extras {
    double monthly = 0;
    int from = 1;
    std::map<int, double> once; // amount by month
    bool keepTerm = false;
    bool biweekly = false; // from the first payment date
};

struct Outcome {
    int months = 0;
    long long interest = 0; // cents
};

// The default loan's schedule with extra principal e_k: i = round2(bal * r); prin =
// min(bal, round2(pay - i) + e_k), the whole balance in month N; bal = round2(bal - prin). A
// recast after a one-time amount: pay = round2(CalcPayment(N - k, bal, r)). Biweekly: half the
// payment every 14 days from `first`; a month's extra is what its payments add beyond pay.
Outcome Run(const Extras& e, const QDate& first) {
    const double loan = 100000, r = 8.75 / 1200;
    const int n = 360;
    const auto level = [r](int months, double balance) {
        return std::llround(100 * balance * r / (1 - std::pow(1 + r, -months)));
    };
    long long pay = level(n, loan);
    long long balance = std::llround(loan * 100);
    QDate next = first;
    Outcome out;
    for (int k = 1; k <= n && balance > 0; ++k) {
        long long extra = k >= e.from ? std::llround(e.monthly * 100) : 0;
        const auto lump = e.once.find(k);
        if (lump != e.once.end())
            extra += std::llround(lump->second * 100);
        if (e.biweekly) {
            const QDate due = first.addMonths(k - 1);
            int count = 0;
            for (; next.year() == due.year() && next.month() == due.month();
                 next = next.addDays(14))
                ++count;
            extra += std::max(0LL, count * std::llround(pay / 2.0) - pay);
        }
        // round2(bal * r) with the balance in dollars, as the formula reads.
        const long long interest = std::llround(std::round(balance / 100.0 * r * 100) * 1.0);
        const long long principal = k == n ? balance : std::min(balance, pay - interest + extra);
        balance -= principal;
        out.interest += interest;
        out.months = k;
        if (e.keepTerm && lump != e.once.end() && balance > 0 && k < n)
            pay = level(n - k, balance / 100.0);
    }
    return out;
}

QString Money(long long cents) {
    return QStringLiteral("$") + QLocale(QLocale::English, QLocale::UnitedStates)
                                     .toString(static_cast<double>(cents) / 100, 'f', 2);
}

QDate FirstOfMonthAfterNext() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(2);
}

} // namespace

Q_DECLARE_METATYPE(Extras)

class ExtraPaymentsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedExtrasShowTheSavings_data();
    void typedExtrasShowTheSavings();
    void showInScheduleShowsTheExtras();
    void amountOutsideTheTermIsNamed();
    void withoutALoanSaysSo();
    void everyControlHasAnAccessibleName();

private:
    template <typename T> T* child(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QString shown(const char* name) const { return child<QLineEdit>(name)->text(); }
    void typeAfterAlt(Qt::Key key, const QString& text) {
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        QCoreApplication::processEvents(); // the field selects its text as the focus arrives
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    void typeCell(QTableWidget* table, int row, int column, const QString& text);

    std::unique_ptr<app::ExtraPaymentsWindow> window;
};

void ExtraPaymentsWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::SetMessageShower([](const platform::MessageRequest& r) {
        QFAIL(qPrintable(r.title + QLatin1Char('|') + r.text));
    });
}

void ExtraPaymentsWindowTest::init() {
    window = std::make_unique<app::ExtraPaymentsWindow>(calc::NumberConventions{});
    const calc::LoanInputs loan; // $100,000 at 8.75 % for 30 years
    window->setLoan(loan, calc::ComputeLoanFigures(loan));
    window->open();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void ExtraPaymentsWindowTest::cleanup() {
    window.reset();
}

void ExtraPaymentsWindowTest::typeCell(QTableWidget* t, int row, int column, const QString& text) {
    t->setFocus();
    t->setCurrentCell(row, column);
    QTest::keyClick(t, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != t);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        spin->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), t);
}

void ExtraPaymentsWindowTest::typedExtrasShowTheSavings_data() {
    QTest::addColumn<Extras>("extras");
    QTest::newRow("$100 a month on the default loan") << Extras{100, 1, {}, false, false};
    QTest::newRow("$200 a month from the second year") << Extras{200, 13, {}, false, false};
    QTest::newRow("a lump sum of $10,000 in month 60") << Extras{0, 1, {{60, 10000}}, false, false};
    QTest::newRow("the same lump sum, the term kept") << Extras{0, 1, {{60, 10000}}, true, false};
    QTest::newRow("biweekly from the first due date") << Extras{0, 1, {}, false, true};
}

void ExtraPaymentsWindowTest::typedExtrasShowTheSavings() {
    QFETCH(Extras, extras);
    if (extras.monthly > 0) {
        typeAfterAlt(Qt::Key_M, QString::number(extras.monthly));
        typeAfterAlt(Qt::Key_F, QString::number(extras.from));
    }
    for (const auto& [month, amount] : extras.once) {
        QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier); // Add Amount
        auto* table = child<QTableWidget>("oneTime");
        QTRY_COMPARE(QApplication::focusWidget(), table); // a button's Alt letter clicks later
        const int row = table->rowCount() - 1;
        typeCell(table, row, 0, QString::number(month));
        typeCell(table, row, 1, QString::number(amount));
    }
    if (extras.keepTerm)
        QTest::keyClick(window.get(), Qt::Key_K, Qt::AltModifier);
    if (extras.biweekly)
        QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(child<QCheckBox>("keepTerm")->isChecked(), extras.keepTerm);
    QTRY_COMPARE(child<QCheckBox>("biweekly")->isChecked(), extras.biweekly);

    const QDate first = FirstOfMonthAfterNext();
    QCOMPARE(child<QDateEdit>("firstPaymentDate")->date(), first);
    const Outcome base = Run({}, first);
    const Outcome with = Run(extras, first);
    QCOMPARE(base.months, 360);
    QVERIFY2(window->result().has_value(), qPrintable(child<QLabel>("status")->text()));
    QCOMPARE(shown("months"), QString::number(with.months));
    QCOMPARE(shown("monthsSaved"), QString::number(base.months - with.months));
    QCOMPARE(shown("interestSaved"), Money(base.interest - with.interest));
    QCOMPARE(shown("totalInterest"), Money(with.interest));
    QCOMPARE(shown("payoffDate"),
             QLocale().toString(first.addMonths(with.months - 1), QLocale::ShortFormat));
    if (extras.keepTerm)
        QCOMPARE(with.months, 360);
    else
        QVERIFY(with.months < 360);
    // The schedule with the extras: a row a month and the totals.
    auto* schedule = child<QTableView>("scheduleWithExtras");
    QCOMPARE(schedule->model()->rowCount(), with.months + 1);
    QCOMPARE(schedule->model()->index(with.months, app::ScheduleModel::Interest).data().toString(),
             Money(with.interest));
}

void ExtraPaymentsWindowTest::showInScheduleShowsTheExtras() {
    QPrinter printer;
    app::AmortizationScheduleWindow schedule(calc::NumberConventions{},
                                             [&]() -> QPrinter& { return printer; });
    const calc::LoanInputs loan;
    schedule.setLoan(loan, calc::ComputeLoanFigures(loan));
    // As the main window joins them: the typed extras cross as a value.
    connect(window.get(), &app::ExtraPaymentsWindow::scheduleWanted, &schedule,
            [&](const calc::ExtraPayments& extras) { schedule.openWithExtras(extras); });
    typeAfterAlt(Qt::Key_M, QStringLiteral("100"));
    QTest::keyClick(window.get(), Qt::Key_H, Qt::AltModifier); // Show in Amortization Schedule
    QTRY_VERIFY(schedule.isVisible());

    // $100,000 at 8.75 % for 30 years with $100 more principal every month, in cents.
    const double r = 8.75 / 1200;
    const long long pay = std::llround(100 * 100000 * r / (1 - std::pow(1 + r, -360)));
    long long balance = 10000000, firstPrincipal = 0;
    int months = 0;
    while (balance > 0) {
        const long long interest = std::llround(balance * r);
        const long long principal = std::min(balance, pay - interest + 10000);
        if (months++ == 0)
            firstPrincipal = principal;
        balance -= principal;
    }
    QVERIFY(months < 360);
    QCOMPARE(schedule.model()->rowCount(), months + 1);
    QCOMPARE(schedule.model()->index(0, app::ScheduleModel::Principal).data().toString(),
             Money(firstPrincipal));
    QCOMPARE(schedule.windowTitle(), QStringLiteral("Amortization Schedule with Extra Payments"));
    QVERIFY(schedule.findChild<QLabel*>(QStringLiteral("summary"))
                ->text()
                .contains(QStringLiteral("includes extra payments")));

    // The next run of the loan shows the plain schedule again.
    schedule.setLoan(loan, calc::ComputeLoanFigures(loan));
    QCOMPARE(schedule.model()->rowCount(), 360 + 1);
    QCOMPARE(schedule.windowTitle(), QStringLiteral("Amortization Schedule"));
    QVERIFY(!schedule.showsExtras());
}

void ExtraPaymentsWindowTest::amountOutsideTheTermIsNamed() {
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(child<QTableWidget>("oneTime")->rowCount(), 1);
    typeCell(child<QTableWidget>("oneTime"), 0, 0, QStringLiteral("400"));
    QVERIFY(!window->result());
    const QString status = child<QLabel>("status")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Cannot compute: one-time amount 1")) &&
                 status.contains(QStringLiteral("400")),
             qPrintable(status));
    QCOMPARE(shown("monthsSaved"), QString());
    QCOMPARE(child<QLabel>("status")->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    // Delete it again, and the figures are back.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(window->result().has_value());
    QCOMPARE(shown("monthsSaved"), QStringLiteral("0"));
}

void ExtraPaymentsWindowTest::withoutALoanSaysSo() {
    window->clear();
    QCOMPARE(child<QLabel>("status")->text(), QStringLiteral("No loan has been calculated yet."));
    QCOMPARE(shown("months"), QString());
    QCOMPARE(child<QTableView>("scheduleWithExtras")->model()->rowCount(), 0);
}

void ExtraPaymentsWindowTest::everyControlHasAnAccessibleName() {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
            w->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).isEmpty())
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ExtraPaymentsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExtraPaymentsWindowTest.moc"
