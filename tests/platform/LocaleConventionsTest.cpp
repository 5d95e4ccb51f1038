#include "platform/core/LocaleConventions.h"
#include "calc/TextForms.h"

#include <QLocale>
#include <QtTest>

class LocaleConventionsTest : public QObject {
    Q_OBJECT
private slots:
    void amountsFollowTheLocale_data();
    void amountsFollowTheLocale();
};

void LocaleConventionsTest::amountsFollowTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::newRow("United States") << "en_US" << 95000.0 << "$95,000"
                                   << " 95000.000%";
    QTest::newRow("United States, negative") << "en_US" << -1500.5 << "($1,501)"
                                             << " -1500.500%";
    QTest::newRow("C keeps US conventions") << "C" << 1234.0 << "$1,234"
                                            << " 1234.000%";
    QTest::newRow("Germany") << "de_DE" << 1234567.0 << "1.234.567\u00a0€"
                             << " 1234600,000%";
    QTest::newRow("Germany, fraction") << "de_DE" << 8.750224 << "9\u00a0€"
                                       << " 8,750%";
    QTest::newRow("France") << "fr_FR" << -95000.0 << "(95\u202f000\u00a0€)"
                            << " -95000,000%";
    QTest::newRow("Japan") << "ja_JP" << 95000.0 << "￥95,000"
                           << " 95000.000%";
}

void LocaleConventionsTest::amountsFollowTheLocale() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    const calc::NumberConventions nc = platform::ConventionsFor(QLocale(locale));
    QCOMPARE(QString::fromStdString(calc::AmountText(value, nc)), amount);
    QCOMPARE(QString::fromStdString(calc::RateText(value, nc)), rate);
}

QTEST_GUILESS_MAIN(LocaleConventionsTest)
#include "LocaleConventionsTest.moc"
