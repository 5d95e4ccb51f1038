#include "cli/tallowind-table/TableRequest.h"

#include "calc/AppendixJ.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tool {

namespace {

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseYears(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

double* NumberOf(TableRequest& request, Field field) {
    calc::LoanInputs& in = request.inputs;
    DisclosureRequest& d = request.disclosure;
    switch (field) {
    case Field::Price:
        return &in.price;
    case Field::DownPercent:
        return &in.downPercent;
    case Field::Rate:
        return &in.ratePercent;
    case Field::Fees:
        return &in.fees;
    case Field::LoanStep:
        return &in.loanStep;
    case Field::FeeStep:
        return &in.feeStep;
    default:
        break;
    }
    std::optional<double>* given = field == Field::MiMonthly         ? &d.miMonthly
                                   : field == Field::MiRate          ? &d.miRate
                                   : field == Field::TaxesYearly     ? &d.taxesYearly
                                   : field == Field::InsuranceYearly ? &d.insuranceYearly
                                   : field == Field::Deposit         ? &d.deposit
                                   : field == Field::SellerCredits   ? &d.sellerCredits
                                                                     : nullptr;
    return given ? &given->emplace() : nullptr;
}

// A fee item's AMOUNT[:SECTION[:fc|nofc]]: a number at least 0, a section letter, and whether
// it is a prepaid finance charge.
std::optional<FeeEntry> ParseFee(std::string_view text) {
    FeeEntry entry;
    const std::size_t colon = text.find(':');
    const std::optional<double> amount = ParseNumber(text.substr(0, colon));
    if (!amount || *amount < 0)
        return std::nullopt;
    entry.amount = *amount;
    if (colon == std::string_view::npos)
        return entry;
    text.remove_prefix(colon + 1);
    const std::size_t second = text.find(':');
    const std::string_view letter = text.substr(0, second);
    if (letter.size() != 1 || !(entry.section = calc::FeeSectionFromLetter(letter[0])))
        return std::nullopt;
    if (second == std::string_view::npos)
        return entry;
    const std::string_view kind = text.substr(second + 1);
    if (kind != "fc" && kind != "nofc")
        return std::nullopt;
    entry.financeCharge = kind == "fc";
    return entry;
}

} // namespace

bool DisclosureRequest::anyFee() const {
    for (const std::optional<FeeEntry>& fee : fees)
        if (fee)
            return true;
    return false;
}

bool DisclosureRequest::anyBesideDates() const {
    return miMonthly || miRate || taxesYearly || insuranceYearly || ratePlan || deposit ||
           sellerCredits || anyFee();
}

bool DisclosureRequest::any() const {
    return anyBesideDates() || closingDate || firstPaymentDate;
}

Field FeeField(calc::FeeItem item) {
    return static_cast<Field>(static_cast<int>(Field::FeeOrigination) + static_cast<int>(item));
}

std::optional<calc::FeeItem> FeeItemOf(Field field) {
    const int index = static_cast<int>(field) - static_cast<int>(Field::FeeOrigination);
    if (index < 0 || index >= calc::kFeeItemCount)
        return std::nullopt;
    return calc::kFeeItems[static_cast<std::size_t>(index)];
}

bool IsDisclosureField(Field field) {
    return static_cast<int>(field) >= static_cast<int>(Field::MiMonthly);
}

std::string_view ColumnName(Field field) {
    switch (field) {
    case Field::Price:
        return "price";
    case Field::DownPercent:
        return "down_percent";
    case Field::Term:
        return "term";
    case Field::Rate:
        return "rate";
    case Field::Fees:
        return "fees";
    case Field::LoanStep:
        return "loan_step";
    case Field::FeeStep:
        return "fee_step";
    case Field::DisclosedApr:
        return "disclosed_apr";
    case Field::MiMonthly:
        return "mi_monthly";
    case Field::MiRate:
        return "mi_rate";
    case Field::TaxesYearly:
        return "taxes_yearly";
    case Field::InsuranceYearly:
        return "insurance_yearly";
    case Field::RatePlan:
        return "rate_plan";
    case Field::Deposit:
        return "deposit";
    case Field::SellerCredits:
        return "seller_credits";
    case Field::ClosingDate:
        return "closing_date";
    case Field::FirstPaymentDate:
        return "first_payment_date";
    case Field::FeeOrigination:
        return "fee_origination";
    case Field::FeePoints:
        return "fee_points";
    case Field::FeePrepaidInterest:
        return "fee_prepaid_interest";
    case Field::FeeInsurancePremiums:
        return "fee_insurance_premiums";
    case Field::FeeBuydownFunds:
        return "fee_buydown_funds";
    case Field::FeeFloodCheck:
        return "fee_flood_check";
    case Field::FeeTaxServicing:
        return "fee_tax_servicing";
    case Field::FeeOther:
        return "fee_other";
    }
    return {};
}

std::string OptionName(Field field) {
    if (const std::optional<calc::FeeItem> item = FeeItemOf(field))
        return "--fee " + std::string(calc::FeeItemName(*item));
    std::string name = "--" + std::string(ColumnName(field));
    for (char& ch : name)
        if (ch == '_')
            ch = '-';
    return name;
}

std::optional<Field> FieldForColumn(std::string_view column) {
    for (const Field field : kFields)
        if (ColumnName(field) == column)
            return field;
    return std::nullopt;
}

std::optional<Field> FieldForOption(std::string_view option) {
    for (const Field field : kFields)
        if (!FeeItemOf(field) && OptionName(field) == option)
            return field;
    return std::nullopt;
}

std::string ColumnList() {
    std::string list;
    for (const Field field : kFields)
        list += (list.empty() ? "" : ", ") + std::string(ColumnName(field));
    return list;
}

std::optional<std::string> SetField(TableRequest& request, Field field, std::string_view text,
                                    std::string_view name) {
    if (field == Field::Term) {
        const std::optional<int> years = ParseYears(text);
        if (!years)
            return texts::Text(texts::kInvalidTerm, {name, Quoted(text)});
        request.inputs.termYears = *years;
        return std::nullopt;
    }
    DisclosureRequest& d = request.disclosure;
    if (field == Field::RatePlan) {
        try {
            d.ratePlan = calc::ParseRatePlan(text);
        } catch (const calc::DisclosureError& e) {
            return texts::Text(texts::kInvalidRatePlan, {name, Quoted(text), e.what()});
        }
        return std::nullopt;
    }
    if (field == Field::ClosingDate || field == Field::FirstPaymentDate) {
        const std::optional<calc::CivilDate> date = calc::ParseIsoDate(text);
        if (!date || *date < calc::kFirstDate || *date > calc::kLastDate)
            return texts::Text(texts::kInvalidDate, {name, Quoted(text)});
        (field == Field::ClosingDate ? d.closingDate : d.firstPaymentDate) = date;
        return std::nullopt;
    }
    if (const std::optional<calc::FeeItem> item = FeeItemOf(field)) {
        const std::optional<FeeEntry> fee = ParseFee(text);
        if (!fee)
            return texts::Text(texts::kInvalidFee, {name, Quoted(text)});
        d.fees[static_cast<std::size_t>(*item)] = fee;
        return std::nullopt;
    }
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        return texts::Text(texts::kInvalidNumber, {name, Quoted(text)});
    // Amounts a month or a year and a premium rate: a negative one is no such amount.
    if (IsDisclosureField(field) && *value < 0)
        return texts::Text(texts::kNegativeNumber, {name, Quoted(text)});
    if (field == Field::DisclosedApr)
        request.disclosedApr = *value;
    else
        *NumberOf(request, field) = *value;
    return std::nullopt;
}

void SumFeeItems(TableRequest& request) {
    if (!request.disclosure.anyFee())
        return;
    double sum = 0;
    for (const std::optional<FeeEntry>& fee : request.disclosure.fees)
        sum += fee ? fee->amount : 0;
    request.inputs.fees = sum;
}

DisclosureSetup ResolveDisclosure(const TableRequest& request) {
    const DisclosureRequest& d = request.disclosure;
    DisclosureSetup setup;
    calc::DisclosureInputs& in = setup.inputs;
    if (!d.anyFee())
        setup.fees.otherFees = request.inputs.fees;
    for (const calc::FeeItem item : calc::kFeeItems) {
        const std::size_t index = static_cast<std::size_t>(item);
        const std::optional<FeeEntry>& fee = d.fees[index];
        if (!fee)
            continue;
        calc::SetFeeAmount(setup.fees, item, fee->amount);
        if (fee->section)
            in.treatments[index].section = *fee->section;
        if (fee->financeCharge)
            in.treatments[index].financeCharge = *fee->financeCharge;
    }
    if (d.miMonthly)
        in.mortgageInsurance = {calc::MortgageInsurance::Kind::Monthly, *d.miMonthly};
    else if (d.miRate)
        in.mortgageInsurance = {calc::MortgageInsurance::Kind::AnnualRate, *d.miRate};
    in.escrow = {d.taxesYearly.value_or(0), d.insuranceYearly.value_or(0)};
    if (d.ratePlan)
        in.ratePlan = *d.ratePlan;
    in.closingDate = d.closingDate;
    in.firstPaymentDate = d.firstPaymentDate;
    in.deposit = d.deposit.value_or(0);
    in.sellerCredits = d.sellerCredits.value_or(0);
    return setup;
}

std::string Quoted(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == limit)
            return out + "...";
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7f) {
            out += static_cast<char>(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", ch);
            out += hex;
        }
    }
    return out;
}

} // namespace tool
