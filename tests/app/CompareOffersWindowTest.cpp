// The Compare Offers window typed into as a person does: payments, APRs, costs and break-even
// months against a schedule worked out here from the definitions, its offers documents saved,
// reopened and refused, and the comparison printed with its chart.

#include "app/CompareOffersWindow.h"
#include "app/LoanSession.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureField.h"
#include "report/CostChart.h"
#include "tests/support/ProgramOutput.h"

#include <QAccessible>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct Typed {
    QString name;
    double amount;
    int years;
    double rate;
    double costs;
};

// An offer's schedule from the definitions, in cents: the level payment round2(M); each month
// i = round2(bal * r), principal round2(pay - i) or the whole balance in the last month or when
// it fits; cost_h = costs + payments of months 1 … h + the balance after month h.
struct Worked {
    long long payment = 0;
    std::vector<long long> cost; // h = 0 … N
    double apr = 0;

    long long costAt(int month) const {
        return cost[static_cast<std::size_t>(std::min<int>(month, int(cost.size()) - 1))];
    }
};

long long Cents(double dollars) {
    return std::llround(dollars * 100);
}

Worked Work(const Typed& o) {
    const int n = 12 * o.years;
    const double r = o.rate / 1200;
    const double m = r == 0 ? o.amount / n : o.amount * r / (1 - std::pow(1 + r, -n));
    Worked w;
    w.payment = std::llround(m * 100);
    long long balance = Cents(o.amount);
    long long paid = Cents(o.costs);
    w.cost.push_back(paid + balance);
    for (int k = 1; k <= n && balance > 0; ++k) {
        // round2(bal * r) with the balance in dollars, as the formula reads: a half cent of
        // the exact product may fall either side in binary, and the schedule's is this one.
        const long long interest = std::llround(std::round(balance / 100.0 * r * 100) * 1.0);
        const long long principal =
            k == n || balance + interest <= w.payment ? balance : w.payment - interest;
        paid += principal + interest;
        balance -= principal;
        w.cost.push_back(paid + balance);
    }
    // The table's APR: the monthly rate at which the unrounded payment repays the amount less
    // the costs, by bisection.
    double low = 0, high = 1;
    for (int step = 0; step < 200; ++step) {
        const double i = (low + high) / 2;
        const double value = i == 0 ? m * n : m * (1 - std::pow(1 + i, -n)) / i;
        (value > o.amount - o.costs ? low : high) = i;
    }
    w.apr = 1200 * (low + high) / 2;
    return w;
}

std::optional<int> BreakEven(const Worked& a, const Worked& b) {
    const int longer = int(std::max(a.cost.size(), b.cost.size())) - 1;
    for (int h = 1; h <= longer; ++h)
        if (b.costAt(h) <= a.costAt(h))
            return h;
    return std::nullopt;
}

QString Money(long long cents) {
    return QStringLiteral("$") + QLocale(QLocale::English, QLocale::UnitedStates)
                                     .toString(static_cast<double>(cents) / 100, 'f', 2);
}

QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `work` with the process's files limited to `bytes` (no limit when negative): a write past
// it fails as on a full disk, for root too.
template <typename Work> void WithFileSizeLimit(int bytes, Work work) {
    rlimit old{};
    if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &old) != 0)
        return work();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limited);
    work();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Typed)

class CompareOffersWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedOffersShowPaymentAprCostAndBreakEven_data();
    void typedOffersShowPaymentAprCostAndBreakEven();
    void savedDocumentReopensAsTheSameOffers();
    void malformedDocumentOpensNothingAndNamesOfferAndField_data();
    void malformedDocumentOpensNothingAndNamesOfferAndField();
    void offersAreAddedAndRemovedByKeys();
    void folderUsedIsWhereTheNextStartsDialogsOpen();
    void firstOfferComesFromTheMainWindow();
    void exportedPdfHoldsTheTableAndTheChart();
    void failedPdfExportKeepsTheFileAndSaysWhy_data();
    void failedPdfExportKeepsTheFileAndSaysWhy();
    void documentLongerThanTheLimitIsRefused_data();
    void documentLongerThanTheLimitIsRefused();
    void chartLinesDifferInPatternAsWellAsColour();
    void chartTakesTheColoursOfADarkScheme();
    void everyControlHasAnAccessibleName();

private:
    template <typename T> T* child(const QString& name) const {
        T* w = window->findChild<T*>(name);
        if (!w)
            qFatal("no child %s", qPrintable(name));
        return w;
    }
    // Focus by Tab, as a person moves down an offer, and type over the whole text.
    void typeInto(QWidget* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!qobject_cast<platform::PictureField*>(field)) // a name: select it all first
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // A button's Alt letter clicks it as a mouse would, a moment later.
    void clickByAlt(Qt::Key key, int offersAfter) {
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        QTRY_COMPARE(window->offerCount(), offersAfter);
    }
    void typeOffers(const QList<Typed>& offers, int horizon);
    // The results table's cell of `offer` in the row whose caption starts with `caption`.
    QString result(const QString& caption, int offer) const;

    std::unique_ptr<app::CompareOffersWindow> window;
    QStringList messages;
};

void CompareOffersWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::SetMessageShower([this](const platform::MessageRequest& r) {
        messages << r.title + QLatin1Char('|') + r.text;
    });
}

void CompareOffersWindowTest::init() {
    messages.clear();
    window = std::make_unique<app::CompareOffersWindow>(calc::NumberConventions{});
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void CompareOffersWindowTest::cleanup() {
    window.reset();
    app::CompareOffersWindow::setOpenAsker({});
    platform::SetSaveAsker({});
}

void CompareOffersWindowTest::typeOffers(const QList<Typed>& offers, int horizon) {
    // Alt+N to the first offer's name; then down each offer with Tab, as the Tab order goes.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("name1"));
    for (int o = 0; o < offers.size(); ++o) {
        const Typed& t = offers[o];
        const QString n = QString::number(o + 1);
        typeInto(child<QWidget>("name" + n), t.name);
        typeInto(child<QWidget>("amount" + n), QString::number(t.amount, 'f', 2));
        typeInto(child<QWidget>("term" + n), QString::number(t.years));
        typeInto(child<QWidget>("rate" + n), QString::number(t.rate));
        typeInto(child<QWidget>("costs" + n), QString::number(t.costs, 'f', 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("insurance" + n));
    }
    QTest::keyClick(window.get(), Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("horizon"));
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QString::number(horizon));
}

QString CompareOffersWindowTest::result(const QString& caption, int offer) const {
    auto* table = child<QTableWidget>("results");
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->verticalHeaderItem(r)->text().startsWith(caption))
            return table->item(r, offer) ? table->item(r, offer)->text() : QString();
    return QStringLiteral("<no row %1>").arg(caption);
}

void CompareOffersWindowTest::typedOffersShowPaymentAprCostAndBreakEven_data() {
    QTest::addColumn<QList<Typed>>("offers");
    QTest::addColumn<int>("horizon");
    QTest::newRow("a point for a quarter point, kept seven years")
        << QList<Typed>{{"No points", 300000, 30, 7, 3000}, {"One point", 300000, 30, 6.75, 6000}}
        << 7;
    QTest::newRow("points that never pay for themselves")
        << QList<Typed>{{"Par", 200000, 30, 6.5, 0}, {"Ten points", 200000, 30, 6.49, 20000}} << 30;
    QTest::newRow("a zero-rate offer against a shorter loan")
        << QList<Typed>{{"Five percent", 100000, 15, 5, 1500}, {"Zero rate", 100000, 10, 0, 9000}}
        << 3;
    QTest::newRow("three offers, the third longer") << QList<Typed>{{"A", 250000, 30, 6.25, 2500},
                                                                    {"B", 250000, 30, 6, 5000},
                                                                    {"C", 250000, 40, 6.5, 0}}
                                                    << 10;
}

void CompareOffersWindowTest::typedOffersShowPaymentAprCostAndBreakEven() {
    QFETCH(QList<Typed>, offers);
    QFETCH(int, horizon);
    for (int count = 3; count <= offers.size(); ++count)
        clickByAlt(Qt::Key_D, count); // Add Offer
    typeOffers(offers, horizon);
    QVERIFY2(window->comparison().has_value(), qPrintable(child<QLabel>("status")->text()));

    std::vector<Worked> worked;
    for (const Typed& t : offers)
        worked.push_back(Work(t));
    int cheapest = 0;
    for (int o = 0; o < offers.size(); ++o) {
        const Worked& w = worked[std::size_t(o)];
        QCOMPARE(child<QTableWidget>("results")->horizontalHeaderItem(o)->text(), offers[o].name);
        QCOMPARE(result("Monthly payment", o), Money(w.payment));
        QString apr = result("APR", o);
        apr.remove(QLatin1Char('%')).remove(QLatin1Char(','));
        QVERIFY2(std::abs(apr.toDouble() - w.apr) < 0.0005 + 1e-9,
                 qPrintable(QStringLiteral("%1 against %2").arg(apr).arg(w.apr, 0, 'f', 6)));
        QCOMPARE(result("Cost at", o), Money(w.costAt(12 * horizon)));
        if (w.costAt(12 * horizon) < worked[std::size_t(cheapest)].costAt(12 * horizon))
            cheapest = o;
        const std::optional<int> breakEven = BreakEven(worked[0], w);
        QCOMPARE(result("Break-even", o), o == 0      ? QStringLiteral("—")
                                          : breakEven ? QStringLiteral("month %1").arg(*breakEven)
                                                      : QStringLiteral("none"));
    }
    // The cheapest is named by a word, not by colour alone.
    for (int o = 0; o < offers.size(); ++o)
        QCOMPARE(result("Cheapest at", o), o == cheapest ? QStringLiteral("Cheapest") : QString());
    QVERIFY(child<QLabel>("status")->text().startsWith(offers[cheapest].name));
    QVERIFY(messages.isEmpty());
}

void CompareOffersWindowTest::savedDocumentReopensAsTheSameOffers() {
    typeOffers({{"No points", 300000, 30, 7, 3000}, {"Cafe \"2\" & co", 300000, 30, 6.75, 6000}},
               7);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier); // the first offer's insurance
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("125"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("offers.json"));
    {
        QFile old(path); // saving replaces a longer file whole
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, ' '));
    }
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    QTest::keySequence(window.get(), QKeySequence::Save);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(saved.readAll()).object();
    QCOMPARE(json.value("horizon").toInt(), 7);
    const QJsonArray offers = json.value("offers").toArray();
    QCOMPARE(offers.size(), 2);
    QCOMPARE(offers[0].toObject().value("mi_monthly").toDouble(), 125.0);
    QCOMPARE(offers[1].toObject().value("name").toString(), QStringLiteral("Cafe \"2\" & co"));
    QCOMPARE(offers[1].toObject().value("rate").toDouble(), 6.75);
    QCOMPARE(offers[1].toObject().value("costs").toDouble(), 6000.0);
    QCOMPARE(offers[1].toObject().value("term").toInt(), 30);
    QCOMPARE(window->lastFolder(), folder.path());
    QStringList before;
    auto* table = child<QTableWidget>("results");
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            before << table->item(r, c)->text();

    window = std::make_unique<app::CompareOffersWindow>(calc::NumberConventions{});
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    app::CompareOffersWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QCOMPARE(child<QLineEdit>("name2")->text(), QStringLiteral("Cafe \"2\" & co"));
    QCOMPARE(child<QLineEdit>("insurance1")->text(), QStringLiteral("$125.00"));
    QStringList after;
    table = child<QTableWidget>("results");
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            after << table->item(r, c)->text();
    QCOMPARE(after, before);
}

void CompareOffersWindowTest::malformedDocumentOpensNothingAndNamesOfferAndField_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("named");
    const QByteArray good = R"({"name": "A", "amount": 100000, "term": 30, "rate": 6, "costs": 0})";
    QTest::newRow("a term of no years")
        << (R"({"horizon": 7, "offers": [)" + good +
            R"(, {"name": "B", "amount": 100000, "term": 0, "rate": 6}]})")
        << "offers[1].term";
    QTest::newRow("a rate above 100 percent")
        << (R"({"horizon": 7, "offers": [{"amount": 1, "term": 1, "rate": 101}, )" + good + "]}")
        << "offers[0].rate";
    QTest::newRow("an amount beyond the window's fields")
        << (R"({"horizon": 7, "offers": [)" + good +
            R"(, {"amount": 20000000, "term": 30, "rate": 6}]})")
        << "offers[1].amount";
    QTest::newRow("one offer alone") << (R"({"horizon": 7, "offers": [)" + good + "]}") << "offers";
    QTest::newRow("an unknown member")
        << (R"({"horizon": 7, "offers": [)" + good +
            R"(, {"amount": 1000, "term": 30, "rate": 6, "points": 2}]})")
        << "offers[1]: unknown member \"points\"";
    // The tool's document may hold what the window's fields do not.
    QTest::newRow("a rate plan")
        << (R"({"horizon": 7, "offers": [)" + good +
            R"(, {"amount": 1000, "term": 30, "rate": 6, "rate_plan": "steps:12@5,12@6,7"}]})")
        << "offers[1].rate_plan: not held by this window";
    QTest::newRow("no horizon") << (R"({"offers": [)" + good + "," + good + "]}") << "horizon";
    QTest::newRow("not JSON") << QByteArray(R"({"horizon": 7, "offers": [)") << "not JSON";
}

void CompareOffersWindowTest::malformedDocumentOpensNothingAndNamesOfferAndField() {
    QFETCH(QByteArray, document);
    QFETCH(QString, named);
    typeOffers({{"Mine", 150000, 15, 5.5, 1000}, {"Theirs", 150000, 15, 5.25, 2500}}, 5);
    const calc::CompareDocument typed = window->offers();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();
    app::CompareOffersWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("bad.json was not opened: ") + named),
             qPrintable(messages[0]));
    // Nothing of the document reached the window.
    QCOMPARE(window->offers().offers, typed.offers);
    QCOMPARE(window->offers().horizonYears, 5);
    QCOMPARE(child<QLineEdit>("name1")->text(), QStringLiteral("Mine"));
}

void CompareOffersWindowTest::folderUsedIsWhereTheNextStartsDialogsOpen() {
    QTemporaryDir programDir;
    QTemporaryDir cases;
    const QString folder = programDir.path() + QLatin1Char('/');
    {
        app::LoanSession session(folder, calc::NumberConventions{});
        window->keepFolderIn(session);
        const QString path = cases.filePath(QStringLiteral("offers.json"));
        platform::SetSaveAsker([&path](const platform::SaveRequest&) {
            return platform::SaveAnswer{path, 0};
        });
        QTest::keySequence(window.get(), QKeySequence::Save);
        QVERIFY(QFileInfo::exists(path));
        window.reset(); // before the session it keeps the folder in
        QFile ini(programDir.filePath(QStringLiteral("TLWDIni.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // Kept at once, not only at a clean close.
        QVERIFY2(text.contains("[CompareOffers]\nLastFolder=" + cases.path().toUtf8()) ||
                     text.contains("[CompareOffers]\r\nLastFolder=" + cases.path().toUtf8()),
                 text.constData());
    }
    app::LoanSession next(folder, calc::NumberConventions{});
    window = std::make_unique<app::CompareOffersWindow>(calc::NumberConventions{});
    window->keepFolderIn(next);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QString asked;
    app::CompareOffersWindow::setOpenAsker(
        [&asked](QWidget*, const QString&, const QString& in, const QString&) {
            asked = in;
            return QString();
        });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QCOMPARE(asked, cases.path());
    window.reset();
    QVERIFY(messages.isEmpty());
}

void CompareOffersWindowTest::offersAreAddedAndRemovedByKeys() {
    QCOMPARE(window->offerCount(), 2);
    QVERIFY(!child<QPushButton>("removeOffer")->isEnabled());
    clickByAlt(Qt::Key_D, 3);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>("name3"));
    clickByAlt(Qt::Key_D, 4);
    QVERIFY(!child<QPushButton>("addOffer")->isEnabled());
    QCOMPARE(child<QTableWidget>("results")->columnCount(), 4);
    // Remove takes the offer holding the focus: the second here.
    typeInto(child<QWidget>("name2"), QStringLiteral("Going"));
    typeInto(child<QWidget>("name3"), QStringLiteral("Staying"));
    child<QWidget>("rate2")->setFocus(Qt::TabFocusReason);
    clickByAlt(Qt::Key_V, 3);
    QCOMPARE(child<QLineEdit>("name2")->text(), QStringLiteral("Staying"));
    QCOMPARE(child<QTableWidget>("results")->columnCount(), 3);
    QVERIFY(!child<QWidget>("name4")->isVisible());
}

void CompareOffersWindowTest::firstOfferComesFromTheMainWindow() {
    // Price 200,000 with 10 % down at 7 % for 30 years, 3,000 of fees.
    window->setLoanSource([] { return calc::LoanInputs{200000, 10, 30, 7, 3000}; });
    QCOMPARE(child<QLineEdit>("amount1")->text(), QStringLiteral("$180,000.00"));
    QCOMPARE(child<QLineEdit>("term1")->text(), QStringLiteral("30"));
    QCOMPARE(child<QLineEdit>("costs1")->text(), QStringLiteral("$3,000.00"));
    QCOMPARE(result("Monthly payment", 0), Money(Work({"", 180000, 30, 7, 3000}).payment));
    // Typed offers stay; the button takes the loan again into the first one alone.
    typeInto(child<QWidget>("rate2"), QStringLiteral("6.5"));
    window->setLoanSource([] { return calc::LoanInputs{300000, 20, 15, 6, 0}; });
    QCOMPARE(child<QLineEdit>("amount1")->text(), QStringLiteral("$180,000.00"));
    QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(child<QLineEdit>("amount1")->text(), QStringLiteral("$240,000.00"));
    QCOMPARE(child<QLineEdit>("term1")->text(), QStringLiteral("15"));
    QCOMPARE(window->offers().offers[1].ratePercent, 6.5);
}

void CompareOffersWindowTest::exportedPdfHoldsTheTableAndTheChart() {
    typeOffers({{"No points", 300000, 30, 7, 3000}, {"One point", 300000, 30, 6.75, 6000}}, 7);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("comparison")); // ".pdf" is added
    QFile old(path + QStringLiteral(".pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file, replaced whole");
    old.close();
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    child<QAction>("actExportPdf")->trigger();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    const QString text = ProgramOutput(QStringLiteral("pdftotext"),
                                       {path + QStringLiteral(".pdf"), QStringLiteral("-")})
                             .simplified();
    const Worked a = Work({"", 300000, 30, 7, 3000});
    const Worked b = Work({"", 300000, 30, 6.75, 6000});
    for (const QString& expected :
         {QStringLiteral("Compare Offers"), QStringLiteral("No points"),
          QStringLiteral("One point"), Money(a.payment), Money(b.payment), Money(b.costAt(84)),
          QStringLiteral("month %1").arg(*BreakEven(a, b)), QStringLiteral("Cheapest"),
          // The chart's legend, axes and horizon.
          QStringLiteral("Years"), QStringLiteral("Cost"), QStringLiteral("Horizon"),
          QStringLiteral("Page 1 of 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    QCOMPARE(window->lastFolder(), folder.path());
}

void CompareOffersWindowTest::failedPdfExportKeepsTheFileAndSaysWhy_data() {
    QTest::addColumn<QString>("existing"); // a file there before, in the temporary folder
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("sizeLimit"); // the process's largest file, -1 for none
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder that is a plain file")
        << QStringLiteral("afile") << QStringLiteral("afile/out.pdf") << -1
        << QString::fromLocal8Bit(std::strerror(ENOTDIR));
    // A disk that takes no more bytes: the older file is not cut short.
    QTest::newRow("a write that fails") << QStringLiteral("out.pdf") << QStringLiteral("out.pdf")
                                        << 0 << QString::fromLocal8Bit(std::strerror(EFBIG));
}

void CompareOffersWindowTest::failedPdfExportKeepsTheFileAndSaysWhy() {
    QFETCH(QString, existing);
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(QString, reason);
    typeOffers({{"No points", 300000, 30, 7, 3000}, {"One point", 300000, 30, 6.75, 6000}}, 7);
    QTemporaryDir folder;
    const QByteArray kept = "the older file, to be kept";
    QFile old(folder.filePath(existing));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(kept);
    old.close();
    const QString path = folder.filePath(target);
    platform::SetSaveAsker([&path](const platform::SaveRequest&) {
        return platform::SaveAnswer{path, 0};
    });
    WithFileSizeLimit(sizeLimit, [this] { child<QAction>("actExportPdf")->trigger(); });
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("out.pdf could not be written: ") + reason),
             qPrintable(messages[0]));
    QCOMPARE(FileText(folder.filePath(existing)), kept);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{existing});
    QVERIFY(window->lastFolder() != folder.path());
}

void CompareOffersWindowTest::documentLongerThanTheLimitIsRefused_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("a file one byte too long") << false << qint64(64 * 1024 + 1);
    // A pipe has no size; its writer would go on were it not stopped.
    QTest::newRow("a pipe fed far past the limit") << true << qint64(64 * 1024 * 64);
}

void CompareOffersWindowTest::documentLongerThanTheLimitIsRefused() {
    QFETCH(bool, pipe);
    QFETCH(qint64, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.json"));
    QProcess writer;
    if (pipe) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // The shell opens the pipe when the window does; the writer ends when the window closes it.
        writer.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("head -c %1 /dev/zero > \"$0\"").arg(bytes), path});
        QVERIFY(writer.waitForStarted());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(bytes, ' ')) == bytes);
    }
    app::CompareOffersWindow::setOpenAsker(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QTest::keySequence(window.get(), QKeySequence::Open);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(
        messages[0].contains(QStringLiteral("big.json was not opened: it is larger than 64 KiB.")),
        qPrintable(messages[0]));
    if (pipe)
        QVERIFY(writer.waitForFinished());
    QVERIFY(window->windowFilePath().isEmpty());
}

void CompareOffersWindowTest::chartLinesDifferInPatternAsWellAsColour() {
    for (const bool dark : {false, true}) {
        QList<Qt::PenStyle> styles;
        QList<QColor> colours;
        for (int i = 0; i < report::CostChart::kMostLines; ++i) {
            const QPen pen = report::CostChart::linePen(i, dark, 2);
            QVERIFY(!styles.contains(pen.style()));
            QVERIFY(!colours.contains(pen.color()));
            styles << pen.style();
            colours << pen.color();
            // Readable on its background: far enough in lightness from it.
            const double lightness = pen.color().lightnessF();
            QVERIFY2(dark ? lightness > 0.6 : lightness < 0.5, qPrintable(pen.color().name()));
        }
    }
}

void CompareOffersWindowTest::chartTakesTheColoursOfADarkScheme() {
    // Light text on a near-black base, as a dark desktop scheme gives it.
    QPalette dark = window->palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    window->setPalette(dark);
    const QImage chart = child<QWidget>("costChart")->grab().toImage();
    // The first line's colour for a dark background is drawn; the light one's is not, and the
    // axes take the scheme's text colour.
    const auto drawn = [&chart](const QColor& colour) {
        int count = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x)
                count += chart.pixelColor(x, y) == colour;
        return count;
    };
    QVERIFY(drawn(report::CostChart::linePen(0, true, 2).color()) > 50);
    QCOMPARE(drawn(report::CostChart::linePen(0, false, 2).color()), 0);
    // Antialiased text and axes: light grey pixels, not one exact colour.
    int lightGrey = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            lightGrey += c.lightnessF() > 0.75 && c.hslSaturationF() < 0.1;
        }
    QVERIFY2(lightGrey > 200, qPrintable(QString::number(lightGrey)));
    QCOMPARE(chart.pixelColor(2, 2), QColor(0x1e, 0x1e, 0x1e));
}

void CompareOffersWindowTest::everyControlHasAnAccessibleName() {
    clickByAlt(Qt::Key_D, 3);
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get()) ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        if (AccessibleName(w).isEmpty())
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QVERIFY(!AccessibleName(child<QWidget>("costChart")).isEmpty());
    QVERIFY(!child<QWidget>("costChart")->accessibleDescription().isEmpty());
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    CompareOffersWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CompareOffersWindowTest.moc"
