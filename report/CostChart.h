#pragma once

#include "calc/TextForms.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace report {

// One offer's cost by the month: cost[h] for h = 0 … its term.
struct CostLine {
    QString name;
    std::vector<double> cost;
};

// What a chart of cost against time shows: a line per offer over the longest term, and a rule
// at the horizon.
struct CostChartData {
    std::vector<CostLine> lines;
    int horizonMonth = 0; // none when 0
    calc::NumberConventions conventions;
};

// The chart of cost against time, drawn in vectors for the window and the printed page alike:
// each line has its own dash pattern as well as its own colour, and a legend names them.
class CostChart {
    Q_DECLARE_TR_FUNCTIONS(report::CostChart)

public:
    static constexpr int kMostLines = 4;

    // Line `index`'s pen: solid, dashed, dotted, dash-dotted; colours that read on a light or
    // on a dark background.
    static QPen linePen(int index, bool darkBackground, qreal width);

    // Draws the chart inside `area` in `font`, its axes and texts in `text` over `background`
    // (which it does not fill). A line's cost past its last month stays at its last value.
    static void paint(QPainter& p, const QRectF& area, const CostChartData& data, const QFont& font,
                      const QColor& text, const QColor& background);

    // A step of 1, 2 or 5 times a power of ten, so that `span` holds at most `ticks` steps.
    static double niceStep(double span, int ticks);
};

} // namespace report
