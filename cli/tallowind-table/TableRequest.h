#pragma once

#include "calc/AprTable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

// What one table is computed from: the window's inputs and, when given, a disclosed APR to
// check against the table's.
struct TableRequest {
    calc::LoanInputs inputs;
    std::optional<double> disclosedApr;
};

// The values of a request, each named by an option ("--down-percent") and by a batch file's
// column ("down_percent").
enum class Field { Price, DownPercent, Term, Rate, Fees, LoanStep, FeeStep, DisclosedApr };

inline constexpr std::array<Field, 8> kFields = {
    Field::Price, Field::DownPercent, Field::Term,    Field::Rate,
    Field::Fees,  Field::LoanStep,    Field::FeeStep, Field::DisclosedApr,
};

std::string_view ColumnName(Field field);
std::string OptionName(Field field); // "--" and the column name, '_' as '-'
std::optional<Field> FieldForColumn(std::string_view column);
std::optional<Field> FieldForOption(std::string_view option);
std::string ColumnList(); // every column name, comma separated, for messages

// Sets `field` of `request` from its text: a number with a point as decimal separator and no
// grouping, or for the term whole years from -32768 to 32767. Returns the complaint, naming
// the value as `name` says, when the text is not such a value.
std::optional<std::string> SetField(TableRequest& request, Field field, std::string_view text,
                                    std::string_view name);

// At most `limit` characters of outside text, safe to quote in a message or JSON: printable
// ASCII as it is, any other byte as \xNN, "..." where it is cut.
std::string Quoted(std::string_view text, std::size_t limit = 40);

} // namespace tool
