#pragma once

#include "calc/AprTable.h"
#include "calc/Disclosure.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

// One fee item as given: its amount and, when given, its section and whether it is a finance
// charge (the item's default treatment otherwise).
struct FeeEntry {
    double amount = 0;
    std::optional<calc::FeeSection> section;
    std::optional<bool> financeCharge;
};

// The disclosure's inputs as given; what is not given takes its default.
struct DisclosureRequest {
    std::optional<double> miMonthly;
    std::optional<double> miRate;
    std::optional<double> taxesYearly;
    std::optional<double> insuranceYearly;
    std::optional<calc::RatePlan> ratePlan;
    std::optional<calc::CivilDate> closingDate;
    std::optional<calc::CivilDate> firstPaymentDate;
    std::optional<double> deposit;
    std::optional<double> sellerCredits;
    std::array<std::optional<FeeEntry>, calc::kFeeItemCount> fees; // by calc::FeeItem

    bool anyFee() const;
    // Whether anything beyond the dates is given: the figures are then asked for.
    bool anyBesideDates() const;
    bool any() const; // the dates too
};

// What one table is computed from: the window's inputs, when given a disclosed APR to check
// against the table's, and the disclosure's own inputs.
struct TableRequest {
    calc::LoanInputs inputs;
    std::optional<double> disclosedApr;
    DisclosureRequest disclosure;
};

// The values of a request, each named by an option ("--down-percent") and by a batch file's
// column ("down_percent"). The fee items are columns "fee_origination", ... and the option
// "--fee ITEM=...".
enum class Field {
    Price,
    DownPercent,
    Term,
    Rate,
    Fees,
    LoanStep,
    FeeStep,
    DisclosedApr,
    MiMonthly,
    MiRate,
    TaxesYearly,
    InsuranceYearly,
    RatePlan,
    Deposit,
    SellerCredits,
    ClosingDate,
    FirstPaymentDate,
    FeeOrigination, // the fee items in calc::FeeItem's order
    FeePoints,
    FeePrepaidInterest,
    FeeInsurancePremiums,
    FeeBuydownFunds,
    FeeFloodCheck,
    FeeTaxServicing,
    FeeOther,
};

inline constexpr std::array<Field, 25> kFields = {
    Field::Price,
    Field::DownPercent,
    Field::Term,
    Field::Rate,
    Field::Fees,
    Field::LoanStep,
    Field::FeeStep,
    Field::DisclosedApr,
    Field::MiMonthly,
    Field::MiRate,
    Field::TaxesYearly,
    Field::InsuranceYearly,
    Field::RatePlan,
    Field::Deposit,
    Field::SellerCredits,
    Field::ClosingDate,
    Field::FirstPaymentDate,
    Field::FeeOrigination,
    Field::FeePoints,
    Field::FeePrepaidInterest,
    Field::FeeInsurancePremiums,
    Field::FeeBuydownFunds,
    Field::FeeFloodCheck,
    Field::FeeTaxServicing,
    Field::FeeOther,
};

// The field of a fee item, and the item of a field (none for the other fields).
Field FeeField(calc::FeeItem item);
std::optional<calc::FeeItem> FeeItemOf(Field field);
// Whether `field` is one of the disclosure's inputs: a batch file may leave it blank.
bool IsDisclosureField(Field field);

std::string_view ColumnName(Field field);
// "--" and the column name, '_' as '-'; for a fee item "--fee " and its name.
std::string OptionName(Field field);
std::optional<Field> FieldForColumn(std::string_view column);
std::optional<Field> FieldForOption(std::string_view option); // none for a fee item
std::string ColumnList(); // every column name, comma separated, for messages

// Sets `field` of `request` from its text: a number with a point as decimal separator and no
// grouping, or for the term whole years from -32768 to 32767; the disclosure's amounts and
// rates at least 0, a rate plan as calc::ParseRatePlan reads it, a date as YYYY-MM-DD, a fee
// item as AMOUNT[:SECTION[:fc|nofc]]. Returns the complaint, naming the value as `name` says,
// when the text is not such a value.
std::optional<std::string> SetField(TableRequest& request, Field field, std::string_view text,
                                    std::string_view name);

// With fee items given, the table's fees are their sum.
void SumFeeItems(TableRequest& request);

// The engine's inputs of the disclosure: the fee items given, or without any the fees as
// Other Fees; each item's treatment as given or its default.
struct DisclosureSetup {
    calc::FeeItems fees;
    calc::DisclosureInputs inputs;
};
DisclosureSetup ResolveDisclosure(const TableRequest& request);

// At most `limit` characters of outside text, safe to quote in a message or JSON: printable
// ASCII as it is, any other byte as \xNN, "..." where it is cut.
std::string Quoted(std::string_view text, std::size_t limit = 40);

} // namespace tool
