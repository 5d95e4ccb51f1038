#pragma once

#include "calc/Compare.h"
#include "calc/TextForms.h"
#include "print/engine/Report.h"
#include "report/CostChart.h"
#include "report/PageNumber.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace report {

// Offers compared at a horizon, as the window shows them and the page prints them.
struct CompareOffersData {
    std::vector<calc::Offer> offers;
    std::shared_ptr<const calc::Comparison> comparison; // of `offers`
    calc::NumberConventions conventions;
    QDate printDate; // today when not valid
};

// The comparison as a table: a row per figure, a cell per offer.
struct ComparisonRow {
    enum Kind { Input, Result };
    Kind kind = Result;
    QString caption;
    QStringList cells;
};
struct ComparisonTable {
    QStringList offers; // the offers' names, the columns' captions
    std::vector<ComparisonRow> rows;
};

// The printed "Compare Offers": the offers, their payment, APR, In 5 Years, cost at the
// horizon, the cheapest at the horizon and each offer's break-even against the first, then the
// chart of cost against time, on one page.
class CompareOffersReport {
    Q_DECLARE_TR_FUNCTIONS(report::CompareOffersReport)
public:
    CompareOffersReport();
    ~CompareOffersReport();
    CompareOffersReport(const CompareOffersReport&) = delete;
    CompareOffersReport& operator=(const CompareOffersReport&) = delete;

    // What the next preparation prints. Pages prepared before keep what they were given.
    void setData(CompareOffersData data);
    print::Report& report() { return report_; }

    // The table of a comparison, in the user's language and conventions.
    static ComparisonTable table(const CompareOffersData& data);
    // Each offer's cost by the month, and the horizon.
    static CostChartData chart(const CompareOffersData& data);
    // "month 37", "none"; for the first offer, against which the others break even, "—".
    static QString breakEvenText(const std::optional<int>& month, bool first);
    static QString cheapestWord();

private:
    class TableElement;
    class ChartElement;

    void beforePrint();

    print::Report report_;
    PageFooter footer_{report_};
    CompareOffersData data_;
    print::Label* title_ = nullptr;
    TableElement* table_ = nullptr;
    ChartElement* chart_ = nullptr;
};

} // namespace report
