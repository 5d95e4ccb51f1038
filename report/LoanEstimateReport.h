#pragma once

// Printing it: fill a LoanEstimateData, hand it to setData(), then prepare report() as the
// other reports are prepared, e.g.
//
//     report::LoanEstimateReport printout;
//     printout.setData({loan, inputs, calc::ComputeDisclosure(loan, fees, inputs), conventions});
//     printout.report().fitToPaper(printer.pageLayout().pageSize());
//     reportPrinter.prepare(printout.report(), owner); // then preview, print or write a PDF
//
// The figures are the engine's, unrounded; the report rounds them as the forms show them.

#include "calc/AprTable.h"
#include "calc/Disclosure.h"
#include "calc/TextForms.h"
#include "print/engine/Report.h"
#include "report/PageNumber.h"

#include <QCoreApplication>
#include <QDate>

#include <memory>

namespace report {

// A loan's disclosure figures as printed, in the user's conventions, and the date the page
// bears.
struct LoanEstimateData {
    calc::LoanInputs loan; // price, down payment, term and the fixed plan's rate
    calc::DisclosureInputs inputs;
    calc::DisclosureFigures figures;
    calc::NumberConventions conventions;
    QDate printDate; // today when not valid
};

// The printed "Loan Estimate Figures", one page: the loan (price, loan amount, term, its rate
// or rate plan), the Loan Calculations in the Closing Disclosure's words and order, the
// Projected Payments table with the estimated taxes, insurance and assessments, In 5 Years,
// Cash to Close, and a line naming the fee items that are not finance charges. Amounts are
// rounded as §1026.37(o)(4) and §1026.38(t)(4) show them: whole dollars for mortgage
// insurance, escrow, totals, In 5 Years, closing costs and cash to close; cents for principal
// and interest, finance charge, amount financed and total of payments; percentages with three
// decimals, trailing zeros dropped.
class LoanEstimateReport {
    Q_DECLARE_TR_FUNCTIONS(report::LoanEstimateReport)
public:
    LoanEstimateReport();
    ~LoanEstimateReport();
    LoanEstimateReport(const LoanEstimateReport&) = delete;
    LoanEstimateReport& operator=(const LoanEstimateReport&) = delete;

    // What the next preparation prints. Pages prepared before keep what they were given.
    void setData(LoanEstimateData data);

    print::Report& report() { return report_; }

private:
    struct Run;
    class Line;

    void beforePrint();
    bool needData();

    print::Report report_;
    PageFooter footer_{report_};
    LoanEstimateData data_;
    std::shared_ptr<Run> run_; // the preparation in progress, shared with its pages
    print::Label* title_ = nullptr;
    Line* line_ = nullptr;
};

} // namespace report
