// The main window under a light and a dark colour scheme: the results and every kind of table
// cell read on their backgrounds, with a WCAG 2 contrast of at least 4.5:1 measured on the
// window as it is drawn.

#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"

#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

#include <cmath>

namespace {

// WCAG 2 relative luminance: sRGB channels made linear, weighted by the eye's sensitivity.
double Luminance(const QColor& colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text drawn in `area` against `background`: the pixel that stands out most from it. Text
// is smoothed, so its edges come closer to the background; the core of a stroke is its ink.
double TextContrast(const QImage& image, const QRect& area, const QColor& background) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Contrast(image.pixelColor(x, y), background));
    return best;
}

// A dark scheme as desktops ship it: light text on near-black bases and grey buttons.
QPalette DarkScheme() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xEE, 0xEE, 0xEE);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
    return p;
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void resultsAndCellsReadOnTheirBackgrounds_data();
    void resultsAndCellsReadOnTheirBackgrounds();

private:
    QPalette light;
};

void ColourSchemeTest::initTestCase() {
    light = QApplication::palette();
    // The scheme the tests compare with: light bases and dark text.
    QVERIFY(Luminance(light.color(QPalette::Base)) > 0.5);
    QVERIFY(Luminance(light.color(QPalette::Text)) < 0.1);
}

void ColourSchemeTest::cleanup() {
    QApplication::setPalette(light);
}

void ColourSchemeTest::resultsAndCellsReadOnTheirBackgrounds_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("chosenWhileOpen");
    QTest::newRow("light scheme") << false << false;
    QTest::newRow("dark scheme from the start") << true << false;
    QTest::newRow("dark scheme chosen while the window is open") << true << true;
}

void ColourSchemeTest::resultsAndCellsReadOnTheirBackgrounds() {
    QFETCH(bool, dark);
    QFETCH(bool, chosenWhileOpen);
    if (dark && !chosenWhileOpen)
        QApplication::setPalette(DarkScheme());
    QTemporaryDir dir;
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    if (dark && chosenWhileOpen)
        QApplication::setPalette(DarkScheme());
    ui.click("btnCalculate");
    QVERIFY(!ui.grid()->cell(7, 11).trimmed().isEmpty());
    QCoreApplication::processEvents(); // the palette's change reaches every widget

    QStringList unreadable;
    QString lowest;
    double lowestContrast = 100;
    auto check = [&](const QString& what, const QImage& image, const QRect& text,
                     const QPoint& clear) {
        const QColor background = image.pixelColor(clear);
        const double contrast = TextContrast(image, text, background);
        const QString measured = QStringLiteral("%1 %2:1").arg(what).arg(contrast, 0, 'f', 2);
        if (contrast < 4.5)
            unreadable << measured;
        if (contrast < lowestContrast) {
            lowestContrast = contrast;
            lowest = measured;
        }
    };

    // The results, yellow, with their texts at the right; the left end is bare.
    for (const char* name : {"edtDownPayment", "edtLoan", "edtPayment", "edtFixedFees", "edtAPR"}) {
        platform::PictureField* field = ui.field(name);
        QVERIFY2(!field->text().isEmpty(), name);
        const QImage image = field->grab().toImage();
        QCOMPARE(image.pixelColor(4, image.height() / 2), QColor(Qt::yellow));
        check(QLatin1String(name), image, image.rect().adjusted(3, 3, -3, -3),
              QPoint(4, image.height() / 2));
    }
    // An entry field (without the focus, whose selection is drawn in the highlight colours)
    // in the scheme's own colours.
    {
        const QImage image = ui.field("edtTerm")->grab().toImage();
        check(QStringLiteral("edtTerm"), image, image.rect().adjusted(3, 3, -3, -3),
              QPoint(4, image.height() / 2));
    }

    // Every kind of cell: its background at an inner corner, its text anywhere inside.
    const struct {
        const char* what;
        int col;
        int row;
    } cells[] = {
        {"the corner", 0, 0},       {"a loan amount header", 0, 4},   {"a fee header", 3, 0},
        {"the marked cell", 1, 6},  {"the entered loan's row", 4, 6}, {"the rate column", 1, 9},
        {"an ordinary cell", 5, 3},
    };
    const QImage grid = ui.grid()->grab().toImage();
    for (const auto& cell : cells) {
        QVERIFY2(!ui.grid()->cell(cell.col, cell.row).trimmed().isEmpty(), cell.what);
        const QRect r = ui.grid()->cellRect(cell.col, cell.row);
        check(QLatin1String(cell.what), grid, r.adjusted(1, 1, -1, -1), r.topLeft() + QPoint(4, 4));
    }
    if (dark) // the table follows the scheme, apart from its highlights
        QCOMPARE(grid.pixelColor(ui.grid()->cellRect(5, 3).topLeft() + QPoint(4, 4)),
                 DarkScheme().color(QPalette::Base));
    qInfo("lowest: %s", qPrintable(lowest));
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    ColourSchemeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ColourSchemeTest.moc"
