#pragma once

#include "calc/TextForms.h"
#include "print/engine/Report.h"
#include "report/ChartData.h"

#include <QCoreApplication>
#include <QString>

#include <map>

namespace report {

// The "Chart of Annual Percentage Rates": the loan's figures and fixed fees in the page header,
// then the APR table row by row as the grid shows it.
class TQRAPRChart {
    Q_DECLARE_TR_FUNCTIONS(report::TQRAPRChart)

public:
    // Amounts and rates print in `conventions`; the footer names the program with its version
    // and the maker's web address.
    explicit TQRAPRChart(const calc::NumberConventions& conventions);

    // What the next preparation prints.
    void setData(ChartData data) { FData = std::move(data); }

    print::Report Rep;
    int ReportRow = 0; // the grid row the next detail row prints

    // The report's events.
    void RepBeforePrint();
    bool RepNeedData(); // fills the detail row; answers whether to print it
    void PageHeaderBeforePrint();

    // A label by its name, for the events and for tests.
    print::Label* label(const QString& name) const;

    QString money(double value) const;
    QString percent(double value) const;
    static QString term(int years);

private:
    void buildTitle();
    void buildPageHeader();
    void buildDetail();
    void buildPageFooter();
    print::Label* named(const QString& name, print::Label* label);

    ChartData FData;
    calc::NumberConventions FConventions;
    std::map<QString, print::Label*> FLabels;
};

} // namespace report
