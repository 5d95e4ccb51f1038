#pragma once

#include "calc/TextForms.h"
#include "platform/Report.h"

#include <QString>

#include <map>

class ChartSource;

// The "Chart of Annual Percentage Rates": the loan's figures and fixed fees in the page header,
// then the APR table row by row as the grid shows it.
class TQRAPRChart {
public:
    // The footer names `applicationTitle` ("Tallowind, 1.0.01") and the maker's `webAddress`.
    TQRAPRChart(const ChartSource& source, const calc::NumberConventions& conventions,
                const QString& applicationTitle, const QString& webAddress);

    platform::report::Report Rep;
    int ReportRow = 0; // the grid row the next detail row prints

    // The report's events.
    void RepBeforePrint();
    bool RepNeedData(); // fills the detail row; answers whether to print it
    void PageHeaderBeforePrint();

    // A label by its name, for the events and for tests.
    platform::report::Label* label(const QString& name) const;

    QString money(double value) const;
    QString percent(double value) const;
    static QString term(double years);

private:
    void buildTitle();
    void buildPageHeader();
    void buildDetail();
    void buildPageFooter();
    platform::report::Label* named(const QString& name, platform::report::Label* label);

    const ChartSource& source_;
    calc::NumberConventions nc_;
    QString applicationTitle_;
    QString webAddress_;
    std::map<QString, platform::report::Label*> labels_;
};
