#include "report/CostChart.h"

#include "platform/core/EngineText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Far apart in hue and in lightness, so that the lines part in grey and for the common
// colour-vision deficiencies too; the dash patterns part them without colour.
constexpr QRgb kLightBackground[CostChart::kMostLines] = {0x1f4e9e, 0xc0392b, 0x1e7b45, 0x6c3483};
constexpr QRgb kDarkBackground[CostChart::kMostLines] = {0x8ab8ff, 0xff9a7a, 0x74e09a, 0xd9b0ff};
constexpr Qt::PenStyle kPatterns[CostChart::kMostLines] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                           Qt::DashDotLine};

QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

double CostAt(const CostLine& line, int month) {
    if (line.cost.empty())
        return 0;
    return line.cost[static_cast<std::size_t>(
        std::clamp(month, 0, static_cast<int>(line.cost.size()) - 1))];
}

} // namespace

QPen CostChart::linePen(int index, bool darkBackground, qreal width) {
    const int i = ((index % kMostLines) + kMostLines) % kMostLines;
    QPen pen(QColor(darkBackground ? kDarkBackground[i] : kLightBackground[i]), width, kPatterns[i],
             Qt::FlatCap, Qt::RoundJoin);
    return pen;
}

double CostChart::niceStep(double span, int ticks) {
    if (!(span > 0) || ticks < 1)
        return 1;
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

void CostChart::paint(QPainter& p, const QRectF& area, const CostChartData& data, const QFont& font,
                      const QColor& text, const QColor& background) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const bool dark = background.lightnessF() < 0.5;
    const QColor grid = Mix(text, background, 0.22);

    int months = 0;
    double low = 0, high = 0;
    bool any = false;
    for (const CostLine& line : data.lines) {
        if (line.cost.empty())
            continue;
        months = std::max(months, static_cast<int>(line.cost.size()) - 1);
        for (double v : line.cost) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    }

    // The legend across the top, wrapping when the names do not fit one line.
    const double sample = 3 * fm.height();
    const double lineHeight = fm.height() + 4;
    double x = area.left(), y = area.top();
    const auto width = [&](const QString& s) { return sample + 6 + fm.horizontalAdvance(s) + 18; };
    for (std::size_t i = 0; i < data.lines.size(); ++i) {
        const QString name = fm.elidedText(data.lines[i].name, Qt::ElideRight, area.width() / 2);
        if (x > area.left() && x + width(name) > area.right()) {
            x = area.left();
            y += lineHeight;
        }
        const double mid = y + lineHeight / 2;
        p.setPen(linePen(static_cast<int>(i), dark, 2.5));
        p.drawLine(QPointF(x, mid), QPointF(x + sample, mid));
        p.setPen(text);
        p.drawText(QRectF(x + sample + 6, y, fm.horizontalAdvance(name) + 2, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
        x += width(name);
    }
    const double legendBottom = y + lineHeight + 6;

    if (!any || months <= 0) {
        p.restore();
        return;
    }

    // The cost axis in round amounts, the time axis in whole years.
    const double costStep = niceStep(high - low, 6);
    double bottomValue = std::floor(low / costStep) * costStep;
    double topValue = std::ceil(high / costStep) * costStep;
    if (topValue <= bottomValue)
        topValue = bottomValue + costStep;
    const auto amount = [&](double v) {
        return platform::EngineText(calc::CurrencyText(v, 0, data.conventions));
    };
    double labelWidth = 0;
    for (double v = bottomValue; v <= topValue + costStep / 2; v += costStep)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(amount(v)));
    const QString costCaption = tr("Cost");
    const QString timeCaption = tr("Years");
    const QRectF plot(area.left() + fm.height() + 4 + labelWidth + 6, legendBottom,
                      area.width() - (fm.height() + 4 + labelWidth + 6) - fm.averageCharWidth() * 2,
                      area.bottom() - legendBottom - 2 * lineHeight - 4);
    if (plot.width() < 20 || plot.height() < 20) {
        p.restore();
        return;
    }
    const auto xOf = [&](double month) { return plot.left() + month / months * plot.width(); };
    const auto yOf = [&](double v) {
        return plot.bottom() - (v - bottomValue) / (topValue - bottomValue) * plot.height();
    };

    p.setPen(QPen(grid, 1));
    for (double v = bottomValue; v <= topValue + costStep / 2; v += costStep) {
        const double at = yOf(v);
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        p.setPen(text);
        p.drawText(
            QRectF(plot.left() - labelWidth - 6, at - lineHeight / 2, labelWidth, lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, amount(v));
    }
    const int years = (months + 11) / 12;
    const int yearStep = std::max(1, static_cast<int>(niceStep(years, 10)));
    for (int year = 0; year * 12 <= months; year += yearStep) {
        const double at = xOf(12.0 * year);
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        p.setPen(text);
        const QString label = QString::number(year);
        p.drawText(QRectF(at - 40, plot.bottom() + 2, 80, lineHeight), Qt::AlignCenter, label);
    }
    p.setPen(QPen(text, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawText(QRectF(plot.left(), plot.bottom() + lineHeight, plot.width(), lineHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, timeCaption);
    p.save();
    p.translate(area.left(), plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height() + 2), Qt::AlignCenter,
               costCaption);
    p.restore();

    if (data.horizonMonth > 0 && data.horizonMonth <= months) {
        const double at = xOf(data.horizonMonth);
        p.setPen(QPen(text, 1, Qt::DashDotDotLine));
        p.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        p.setPen(text);
        const QString horizon = tr("Horizon");
        const double w = fm.horizontalAdvance(horizon) + 4;
        const bool left = at + w + 4 > plot.right();
        p.drawText(QRectF(left ? at - w - 4 : at + 4, plot.top(), w, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, horizon);
    }

    p.setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (std::size_t i = 0; i < data.lines.size(); ++i) {
        const CostLine& line = data.lines[i];
        if (line.cost.empty())
            continue;
        QPolygonF points;
        points.reserve(months + 1);
        for (int h = 0; h <= months; ++h)
            points << QPointF(xOf(h), yOf(CostAt(line, h)));
        p.setPen(linePen(static_cast<int>(i), dark, 2));
        p.drawPolyline(points);
    }
    p.restore();
}

} // namespace report
