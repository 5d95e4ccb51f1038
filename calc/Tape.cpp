#include "calc/Tape.h"

#include "calc/AmortizationSchedule.h"
#include "calc/Json.h"
#include "calc/Loan.h"
#include "calc/MathError.h"

#include <cmath>
#include <exception>

namespace calc {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FlowsError(where + ": " + what);
}

std::string ValueText(double value) {
    return std::isnan(value)   ? "NaN"
           : std::isinf(value) ? (value > 0 ? "inf" : "-inf")
                               : json::NumberText(value);
}

void CheckInputs(const TapeLoan& loan) {
    if (!(loan.amount > 0 && loan.amount <= kMaxAmount))
        Fail("amount", "not an amount above 0 up to 100000000000: " + ValueText(loan.amount));
    if (!(loan.fees >= 0 && loan.fees <= kMaxAmount))
        Fail("fees", "not an amount from 0 to 100000000000: " + ValueText(loan.fees));
    if (!(loan.ratePercent >= 0 && loan.ratePercent <= kHighestTapeRatePercent))
        Fail("rate", "outside 0 to 100 percent: " + ValueText(loan.ratePercent));
    if (loan.termYears < 1 || loan.termYears > kLongestTapeTermYears)
        Fail("term", "outside 1 to 100 years: " + std::to_string(loan.termYears));
    if (loan.closingDate.has_value() != loan.firstPaymentDate.has_value())
        Fail(loan.closingDate ? "first_payment_date" : "closing_date",
             std::string("missing, while ") +
                 (loan.closingDate ? "closing_date" : "first_payment_date") + " is given");
}

void CheckDate(const char* where, const CivilDate& date) {
    if (!IsValidDate(date))
        Fail(where, "not a date \"" + IsoDateText(date) + "\"");
    if (date < kFirstDate || date > kLastDate)
        Fail(where, "outside 1900-01-01 to 2299-12-31: " + IsoDateText(date));
}

// The loan's figures as ComputeLoanFigures derives them from a price of `amount` with nothing
// down, without the level-payment APR, which the flows do not need and which would cost three
// times what the Appendix J rate does.
LoanFigures TapeFigures(const TapeLoan& loan) {
    LoanFigures figures;
    figures.fees = loan.fees;
    figures.loan = loan.amount;
    figures.months = 12 * loan.termYears;
    figures.monthlyRate = loan.ratePercent / 1200;
    figures.payment = CalcPayment(figures.months, figures.loan, figures.monthlyRate);
    return figures;
}

// The flows LoanFlows gives for this loan with the odd first period counted, or, without
// dates, the same payments at whole months t = 1, 2, ... after the advance at t = 0.
FlowsRequest TapeFlows(const TapeLoan& loan) {
    const bool dated = loan.closingDate.has_value();
    if (dated) {
        CheckDate("closing_date", *loan.closingDate);
        CheckDate("first_payment_date", *loan.firstPaymentDate);
        if (!(*loan.firstPaymentDate > *loan.closingDate))
            Fail("first_payment_date",
                 "not after the closing date " + IsoDateText(*loan.closingDate));
    }
    const LoanFigures figures = TapeFigures(loan);
    const ScheduleTotals schedule = ComputeSchedule(figures);
    if (schedule.payments < 1)
        Fail("loan", "the loan has no payments");
    const double advance = Round2(figures.loan - figures.fees);
    if (!(advance > 0))
        Fail("fees", "the fees reach or exceed the loan: nothing is financed");

    FlowsRequest request;
    const int level = schedule.payments - 1;
    FlowEntry adv;
    adv.amount = advance;
    FlowEntry pay;
    pay.amount = schedule.payment;
    pay.count = level;
    pay.every = PeriodUnit::Month;
    FlowEntry last;
    last.amount = schedule.finalPayment;
    if (dated) {
        const CivilDate first = *loan.firstPaymentDate;
        // A first payment on a month's last day starts a month-end series.
        const int payDay = IsMonthEnd(first) ? 31 : first.day;
        adv.date = loan.closingDate;
        pay.date = first;
        if (payDay == 31)
            pay.day = kMonthEnd;
        // On the series' day, so that a short month's last day counts as it.
        last.date = AddMonths(first, level, payDay);
        last.every = PeriodUnit::Month;
        last.day = payDay == 31 ? kMonthEnd : payDay;
    } else {
        request.unitPeriod = PeriodUnit::Month;
        pay.t = 1;
        last.t = schedule.payments;
    }
    request.advances.push_back(adv);
    if (level > 0)
        request.payments.push_back(pay);
    request.payments.push_back(last);
    request.noteAmount = Round2(figures.loan);
    request.disclosed = loan.disclosed;
    return request;
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

} // namespace

TapeResult CheckTapeLoan(const TapeLoan& loan) {
    TapeResult result;
    try {
        CheckInputs(loan);
        const FlowsResult flows = ComputeFlowsApr(TapeFlows(loan));
        result.apr = flows.apr;
        result.amountFinanced = flows.amountFinanced;
        result.financeCharge = flows.financeCharge;
        result.totalOfPayments = flows.totalOfPayments;
        result.regular = flows.regular;
        result.aprVerdict = flows.aprVerdict;
        result.financeChargeVerdict = flows.financeChargeVerdict;
        result.totalOfPaymentsVerdict = flows.totalOfPaymentsVerdict;
    } catch (const std::exception& e) {
        // FlowsError and the math errors alike: the row says why, the tape goes on.
        result = TapeResult();
        result.error = e.what();
        if (result.error.empty())
            result.error = "the loan could not be computed";
    }
    return result;
}

std::array<std::string, kTapeResultColumns.size()> TapeResultTexts(const TapeResult& result) {
    std::array<std::string, kTapeResultColumns.size()> texts;
    if (!result.error.empty()) {
        texts.back() = result.error;
        return texts;
    }
    texts[0] = json::NumberText(result.apr);
    texts[1] = json::NumberText(result.amountFinanced);
    texts[2] = json::NumberText(result.financeCharge);
    texts[3] = json::NumberText(result.totalOfPayments);
    texts[4] = Flag(result.regular);
    const std::optional<Verdict>* verdicts[] = {&result.aprVerdict, &result.financeChargeVerdict,
                                                &result.totalOfPaymentsVerdict};
    for (std::size_t i = 0; i < 3; ++i)
        if (*verdicts[i]) {
            texts[5 + 2 * i] = Flag((*verdicts[i])->accurate);
            texts[6 + 2 * i] = (*verdicts[i])->rule;
        }
    return texts;
}

} // namespace calc
