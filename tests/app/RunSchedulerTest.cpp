// The run scheduler without a window: runs that turn the event loop, and what arrives while
// they do.

#include "app/RunScheduler.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

struct Request {
    QObject* sender;
    bool takesPrecedence;
};

} // namespace

Q_DECLARE_METATYPE(QList<Request>)

class RunSchedulerTest : public QObject {
    Q_OBJECT
private slots:
    void requestsDuringARunWaitForIt_data();
    void requestsDuringARunWaitForIt();
    void abandonedRunStopsAtItsNextTurn();
    void closeDuringARunWaitsForItToUnwind();
    void failedRunDropsTheWaitingRequests();

private:
    // A scheduler whose run records its sender and, in the run of `busy`, does `during` from
    // the event loop and then turns it `turns` times.
    void makeScheduler(QObject* busy, std::function<void()> during, int turns = 1);

    QObject first, second, third, calculate;
    std::unique_ptr<app::RunScheduler> scheduler;
    QList<QObject*> ran;
    int turnsTaken = 0;
};

void RunSchedulerTest::makeScheduler(QObject* busy, std::function<void()> during, int turns) {
    ran.clear();
    turnsTaken = 0;
    scheduler = std::make_unique<app::RunScheduler>([=, this](QObject* sender) {
        ran << sender;
        if (sender != busy)
            return;
        QTimer::singleShot(0, this, during);
        for (int i = 0; i < turns; ++i) {
            scheduler->turn(); // the first turn always lets the event loop run
            ++turnsTaken;
        }
    });
}

void RunSchedulerTest::requestsDuringARunWaitForIt_data() {
    QTest::addColumn<QList<Request>>("during");
    QTest::addColumn<QList<QObject*>>("expected");
    QTest::newRow("one request runs after the run")
        << QList<Request>{{&second, false}} << QList<QObject*>{&first, &second};
    QTest::newRow("of two, the first runs once")
        << QList<Request>{{&second, false}, {&third, false}} << QList<QObject*>{&first, &second};
    QTest::newRow("Calculate wins over an earlier request")
        << QList<Request>{{&second, false}, {&calculate, true}}
        << QList<QObject*>{&first, &calculate};
    QTest::newRow("Calculate keeps its place before a later request")
        << QList<Request>{{&calculate, true}, {&second, false}}
        << QList<QObject*>{&first, &calculate};
}

void RunSchedulerTest::requestsDuringARunWaitForIt() {
    QFETCH(QList<Request>, during);
    QFETCH(QList<QObject*>, expected);
    bool nested = false;
    makeScheduler(&first, [&] {
        for (const Request& r : during)
            scheduler->request(r.sender, r.takesPrecedence);
        nested = ran.size() > 1; // a request never runs inside the run in progress
    });
    QSignalSpy changes(scheduler.get(), &app::RunScheduler::runningChanged);
    scheduler->request(&first);
    QVERIFY(!nested);
    QCOMPARE(ran, expected);
    QVERIFY(!scheduler->running());
    QCOMPARE(changes.size(), 2 * expected.size()); // each run began and ended
}

void RunSchedulerTest::abandonedRunStopsAtItsNextTurn() {
    // As Reset does: a request waits, the run is abandoned, and Reset's own focus move asks for
    // a run of its own.
    makeScheduler(
        &first,
        [&] {
            scheduler->request(&second);
            scheduler->abandon();
            scheduler->request(&third);
        },
        1000);
    scheduler->request(&first);
    QCOMPARE(turnsTaken, 0); // it stopped at the turn that heard of it
    QCOMPARE(ran, (QList<QObject*>{&first, &third}));
    QVERIFY(!scheduler->running());
}

void RunSchedulerTest::closeDuringARunWaitsForItToUnwind() {
    bool closed = false;
    bool runningAtClose = true;
    makeScheduler(
        &first,
        [&] {
            scheduler->request(&second);
            scheduler->abandonThen([&] {
                closed = true;
                runningAtClose = scheduler->running();
            });
        },
        1000);
    scheduler->request(&first);
    QVERIFY(!closed); // not from inside the unwinding run
    QTRY_VERIFY(closed);
    QVERIFY(!runningAtClose);
    QCOMPARE(ran, QList<QObject*>{&first}); // nothing runs after it

    // Without a run in progress it closes at once.
    closed = false;
    scheduler->abandonThen([&] { closed = true; });
    QVERIFY(closed);
}

void RunSchedulerTest::failedRunDropsTheWaitingRequests() {
    ran.clear();
    scheduler = std::make_unique<app::RunScheduler>([this](QObject* sender) {
        ran << sender;
        if (sender != &first)
            return;
        QTimer::singleShot(0, this, [this] { scheduler->request(&second); });
        scheduler->turn();
        throw std::runtime_error("no result");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, scheduler->request(&first));
    QCOMPARE(ran, QList<QObject*>{&first});
    QVERIFY(!scheduler->running());
    scheduler->request(&third);
    QCOMPARE(ran, (QList<QObject*>{&first, &third}));
}

QTEST_GUILESS_MAIN(RunSchedulerTest)
#include "RunSchedulerTest.moc"
