#pragma once

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"
#include "print/engine/Report.h"
#include "report/PageNumber.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <memory>

namespace report {

// A checked loan as printed: what was asked, what came of it, in the user's conventions, and
// the date the proof bears. The result is shared, not copied: it may hold 100,000 flows.
struct AprVerificationData {
    calc::FlowsRequest request;
    std::shared_ptr<const calc::FlowsResult> result;
    calc::NumberConventions conventions;
    QDate printDate; // today when not valid
};

// The printed "APR Verification": the inputs (unit-period, context, dwelling, note amount, the
// disclosed figures, every advance and payment entry), the results (APR, unit-period, amount
// financed, finance charge, total of payments, regular or irregular) and one line for each
// verdict, then every flow with its date, t, f and amount. Whatever does not fit continues on
// further pages under a repeated heading; each page's footer names the report and the program
// with its version, the page and the print date. The window and the table tool print this one
// class.
class AprVerificationReport {
    Q_DECLARE_TR_FUNCTIONS(report::AprVerificationReport)
public:
    AprVerificationReport();
    ~AprVerificationReport();
    AprVerificationReport(const AprVerificationReport&) = delete;
    AprVerificationReport& operator=(const AprVerificationReport&) = delete;

    // What the next preparation prints. Pages prepared before keep what they were given.
    void setData(AprVerificationData data);

    print::Report& report() { return report_; }

private:
    struct Run;
    class Line;

    void buildTitle();
    void buildPageHeader();
    void buildDetail();
    void beforePrint();
    bool needData();
    void fillPageHeader();

    print::Report report_;
    PageFooter footer_{report_};
    AprVerificationData data_;
    std::shared_ptr<Run> run_; // the preparation in progress, shared with its pages
    print::Label* title_ = nullptr;
    print::Label* continued_ = nullptr;
    Line* headerLine_ = nullptr; // the flows' column captions atop a page that continues them
    Line* line_ = nullptr;
};

} // namespace report
