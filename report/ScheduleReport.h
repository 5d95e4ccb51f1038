#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"
#include "print/engine/Report.h"
#include "report/PageNumber.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <memory>

namespace report {

// The loan a printed schedule describes, with its rows. The rows are shared, not copied: the
// longest schedule holds 393,204 of them, and prepared pages keep them for as long as they
// are shown.
struct ScheduleReportData {
    calc::LoanInputs inputs;
    calc::LoanFigures figures;
    calc::LoanCalculations calculations;
    std::shared_ptr<const calc::AmortizationSchedule> schedule;
};

// The printed amortization schedule: the loan's figures and its disclosure figures in the
// title band, the column captions at the top of every page, one line per month, a totals
// line, and a footer with the title, "Page x of y" and the time it was prepared.
//
// A month's line is prepared as one small element that holds its row number and formats its
// texts only when its page is drawn, so the 7,000 pages of the longest term prepare in a
// fraction of a second and take some 160 bytes a month.
class ScheduleReport {
    Q_DECLARE_TR_FUNCTIONS(report::ScheduleReport)
public:
    // Amounts print in `conventions`; the footer names the program with its version.
    explicit ScheduleReport(const calc::NumberConventions& conventions);
    ~ScheduleReport();
    ScheduleReport(const ScheduleReport&) = delete;
    ScheduleReport& operator=(const ScheduleReport&) = delete;

    // What the next preparation prints. Pages prepared before keep what they were given.
    void setData(ScheduleReportData data);

    print::Report& report() { return report_; }

private:
    struct Run;
    class Line;

    void buildTitle();
    void buildPageHeader();
    void buildDetail();
    void beforePrint();
    bool needData();
    void fillTitle();

    print::Report report_;
    PageFooter footer_{report_};
    calc::NumberConventions nc_;
    ScheduleReportData data_;
    std::shared_ptr<Run> run_; // the preparation in progress, shared with its pages
    // Every text is set when a preparation starts, so a printout follows the current language.
    print::Label* title_ = nullptr;
    std::array<print::Label*, 16> titleCaptions_{};
    std::array<print::Label*, 16> titleValues_{};
    std::array<print::Label*, 5> columnCaptions_{};
    Line* line_ = nullptr;
};

} // namespace report
