// The compiled half of the Python package `tallowind`: the engine's functions on plain values
// and on one-dimensional arrays that the package's Python half has already broadcast. Every
// computation runs with the GIL released and touches no Python object while it does.

#include "calc/AppendixJ.h"
#include "calc/CivilDate.h"
#include "calc/FlowsDocument.h"
#include "calc/Json.h"
#include "calc/Loan.h"
#include "calc/MathError.h"
#include "calc/TableJson.h"
#include "calc/Tape.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// The table tool's words for a math error, on one line.
constexpr const char* kMathErrorText =
    "Results of this calculation cannot be determined using the values you have entered.";

// Whole months as far as the tool's terms reach: -32768 to 32767 years.
constexpr double kMostMonths = 12.0 * 32767;

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Codes = py::array_t<std::int32_t>;
using Days = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
using Flags = py::array_t<std::int8_t>;

// NumPy's NaT among datetime64 values.
constexpr std::int64_t kNotATime = std::numeric_limits<std::int64_t>::min();
// Day numbers as far as four-digit years reach; the engine judges the dates within them.
constexpr std::int64_t kFarthestDay = 3'000'000;

// Per-element messages: code 0 for none, otherwise 1 + the text's index, each text kept once,
// so that a million rows with one fault carry one string.
class Messages {
public:
    std::int32_t code(const std::string& text) {
        const auto [it, added] = codes_.try_emplace(text, static_cast<std::int32_t>(texts_.size()));
        if (added)
            texts_.push_back(text);
        return it->second + 1;
    }
    py::list texts() const {
        py::list list;
        for (const std::string& text : texts_)
            list.append(py::str(text));
        return list;
    }

private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::int32_t> codes_;
};

// A column of the element-wise functions: its name for messages and its values.
struct Column {
    const char* name;
    const double* values;
};

// The complaint about element `i` of `column`, or none.
std::optional<std::string> NotFinite(const Column& column, py::ssize_t i) {
    if (std::isfinite(column.values[i]))
        return std::nullopt;
    return std::string(column.name) + ": not a number";
}

std::optional<std::string> NotWholeMonths(const Column& column, py::ssize_t i) {
    const double m = column.values[i];
    if (std::isfinite(m) && m == std::trunc(m) && std::fabs(m) <= kMostMonths)
        return std::nullopt;
    return std::string(column.name) + ": not a whole number from -393204 to 393204";
}

// Runs `compute(i)` for every element without the GIL; a math error or a complaint leaves
// NaN and the message. Answers (values, codes, texts).
template <typename Check, typename Compute>
py::tuple Elementwise(py::ssize_t size, Check check, Compute compute) {
    Doubles values(size);
    Codes codes(size);
    double* out = values.mutable_data();
    std::int32_t* code = codes.mutable_data();
    Messages messages;
    {
        py::gil_scoped_release release;
        for (py::ssize_t i = 0; i < size; ++i) {
            code[i] = 0;
            if (const std::optional<std::string> complaint = check(i)) {
                out[i] = std::numeric_limits<double>::quiet_NaN();
                code[i] = messages.code(*complaint);
                continue;
            }
            try {
                out[i] = compute(i);
            } catch (const calc::EMathError&) {
                out[i] = std::numeric_limits<double>::quiet_NaN();
                code[i] = messages.code(kMathErrorText);
            }
        }
    }
    return py::make_tuple(values, codes, messages.texts());
}

py::ssize_t CommonSize(std::initializer_list<const Doubles*> arrays) {
    const py::ssize_t size = (*arrays.begin())->size();
    for (const Doubles* array : arrays)
        if (array->ndim() != 1 || array->size() != size)
            throw py::value_error("the arrays must be one-dimensional and of one length");
    return size;
}

py::tuple LevelApr(const Doubles& months, const Doubles& amount, const Doubles& payment) {
    const py::ssize_t size = CommonSize({&months, &amount, &payment});
    const Column m{"months", months.data()}, a{"amount", amount.data()},
        p{"payment", payment.data()};
    return Elementwise(
        size,
        [&](py::ssize_t i) {
            auto complaint = NotWholeMonths(m, i);
            if (!complaint)
                complaint = NotFinite(a, i);
            if (!complaint)
                complaint = NotFinite(p, i);
            return complaint;
        },
        [&](py::ssize_t i) {
            return calc::CalcSimpleAPR(static_cast<int>(m.values[i]), a.values[i], p.values[i]);
        });
}

py::tuple Payment(const Doubles& months, const Doubles& principal, const Doubles& rate) {
    const py::ssize_t size = CommonSize({&months, &principal, &rate});
    const Column m{"months", months.data()}, p{"principal", principal.data()},
        r{"rate", rate.data()};
    return Elementwise(
        size,
        [&](py::ssize_t i) {
            auto complaint = NotWholeMonths(m, i);
            if (!complaint)
                complaint = NotFinite(p, i);
            if (!complaint)
                complaint = NotFinite(r, i);
            return complaint;
        },
        [&](py::ssize_t i) {
            // The window's monthly rate: the annual percent over 1200.
            return calc::CalcPayment(static_cast<int>(m.values[i]), p.values[i],
                                     r.values[i] / 1200);
        });
}

std::string TableJson(const calc::LoanInputs& in, std::optional<double> disclosedApr) {
    py::gil_scoped_release release;
    std::string json = calc::TableResultJson(calc::ComputeTableResult(in, disclosedApr, {}));
    return calc::WithDisclosureJson(std::move(json), calc::ComputePlainDisclosure(in));
}

std::string FlowsJson(const std::string& document) {
    py::gil_scoped_release release;
    return calc::FlowsResultJson(calc::ComputeFlowsApr(calc::ReadFlowsDocument(document)));
}

// At most 40 characters of outside text, safe to quote in a message: printable ASCII as it is,
// any other byte as \xNN, "..." where it is cut (the table tool's form).
std::string Quoted(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 40)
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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A finite number as the tool reads one: no sign but '-', no blanks, no hexadecimal.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWholeYears(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string NumberWords(double value) {
    return std::isnan(value)   ? "nan"
           : std::isinf(value) ? (value > 0 ? "inf" : "-inf")
                               : calc::json::NumberText(value);
}

// A date column of day numbers since 1970-01-01: none for NaT, the date, or the complaint.
std::optional<calc::CivilDate> DateOf(const char* name, std::int64_t days, std::string& complaint) {
    if (days == kNotATime)
        return std::nullopt;
    if (days < -kFarthestDay || days > kFarthestDay) {
        if (complaint.empty())
            complaint = std::string(name) + ": outside 1900-01-01 to 2299-12-31";
        return std::nullopt;
    }
    return calc::DateFromDayNumber(days);
}

// A verdict as a flag (1 accurate, 0 not, -1 none) and its rule's text code.
void PutVerdict(const std::optional<calc::Verdict>& verdict, Messages& messages,
                std::int8_t& accurate, std::int32_t& rule) {
    accurate = verdict ? static_cast<std::int8_t>(verdict->accurate) : std::int8_t(-1);
    rule = verdict ? messages.code(verdict->rule) : 0;
}

// calc::CheckTapeLoan for every row of a tape held as columns: the term in years (whole), the
// dates as day numbers with NaT for none, the disclosed figures with NaN for none. Answers a
// dict of result columns; text columns as codes into "texts" (0 for empty).
py::dict CheckTape(const Doubles& amount, const Doubles& term, const Doubles& rate,
                   const Doubles& fees, const Days& closing, const Days& firstPayment,
                   const Doubles& disclosedApr, const Doubles& disclosedFinanceCharge,
                   const Doubles& disclosedTotalOfPayments) {
    const py::ssize_t size = CommonSize({&amount, &term, &rate, &fees, &disclosedApr,
                                         &disclosedFinanceCharge, &disclosedTotalOfPayments});
    if (closing.ndim() != 1 || closing.size() != size || firstPayment.ndim() != 1 ||
        firstPayment.size() != size)
        throw py::value_error("the arrays must be one-dimensional and of one length");
    Doubles apr(size), financed(size), charge(size), total(size);
    Flags regular(size), aprAccurate(size), chargeAccurate(size), totalAccurate(size);
    Codes aprRule(size), chargeRule(size), totalRule(size), error(size);
    Messages messages;
    const double *a = amount.data(), *t = term.data(), *r = rate.data(), *f = fees.data();
    const double *da = disclosedApr.data(), *dc = disclosedFinanceCharge.data(),
                 *dt = disclosedTotalOfPayments.data();
    const std::int64_t *cd = closing.data(), *fd = firstPayment.data();
    double *outApr = apr.mutable_data(), *outFinanced = financed.mutable_data(),
           *outCharge = charge.mutable_data(), *outTotal = total.mutable_data();
    std::int8_t *outRegular = regular.mutable_data(), *outAprOk = aprAccurate.mutable_data(),
                *outChargeOk = chargeAccurate.mutable_data(),
                *outTotalOk = totalAccurate.mutable_data();
    std::int32_t *outAprRule = aprRule.mutable_data(), *outChargeRule = chargeRule.mutable_data(),
                 *outTotalRule = totalRule.mutable_data(), *outError = error.mutable_data();
    {
        py::gil_scoped_release release;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (py::ssize_t i = 0; i < size; ++i) {
            calc::TapeLoan loan;
            loan.amount = a[i];
            loan.ratePercent = r[i];
            loan.fees = f[i];
            std::string complaint;
            if (std::isnan(t[i]))
                complaint = "missing value for term";
            else if (!std::isfinite(t[i]) || t[i] != std::trunc(t[i])) // as --tape says of "inf"
                complaint = "invalid term for term: '" + NumberWords(t[i]) + "' (whole years)";
            else if (std::fabs(t[i]) > 1e9)
                complaint = "term: outside 1 to 100 years: " + calc::json::NumberText(t[i]);
            else
                loan.termYears = static_cast<int>(t[i]);
            loan.closingDate = DateOf("closing_date", cd[i], complaint);
            loan.firstPaymentDate = DateOf("first_payment_date", fd[i], complaint);
            if (!std::isnan(da[i]))
                loan.disclosed.apr = da[i];
            if (!std::isnan(dc[i]))
                loan.disclosed.financeCharge = dc[i];
            if (!std::isnan(dt[i]))
                loan.disclosed.totalOfPayments = dt[i];
            calc::TapeResult result;
            if (complaint.empty())
                result = calc::CheckTapeLoan(loan);
            else
                result.error = complaint;
            const bool failed = !result.error.empty();
            outApr[i] = failed ? nan : result.apr;
            outFinanced[i] = failed ? nan : result.amountFinanced;
            outCharge[i] = failed ? nan : result.financeCharge;
            outTotal[i] = failed ? nan : result.totalOfPayments;
            outRegular[i] = failed ? std::int8_t(-1) : static_cast<std::int8_t>(result.regular);
            PutVerdict(result.aprVerdict, messages, outAprOk[i], outAprRule[i]);
            PutVerdict(result.financeChargeVerdict, messages, outChargeOk[i], outChargeRule[i]);
            PutVerdict(result.totalOfPaymentsVerdict, messages, outTotalOk[i], outTotalRule[i]);
            outError[i] = failed ? messages.code(result.error) : 0;
        }
    }
    py::dict columns;
    columns["apr"] = apr;
    columns["amount_financed"] = financed;
    columns["finance_charge"] = charge;
    columns["total_of_payments"] = total;
    columns["regular"] = regular;
    columns["apr_accurate"] = aprAccurate;
    columns["apr_rule"] = aprRule;
    columns["finance_charge_accurate"] = chargeAccurate;
    columns["finance_charge_rule"] = chargeRule;
    columns["total_of_payments_accurate"] = totalAccurate;
    columns["total_of_payments_rule"] = totalRule;
    columns["error"] = error;
    columns["texts"] = messages.texts();
    return columns;
}

enum class ColumnKind { Number, Term, Date };

// One column of a tape as the table tool reads its fields: texts trimmed of blanks and parsed
// as the tool parses them, numbers taken as they are, None for an empty field. Numbers and
// terms come back as float64 (NaN for empty), dates as day numbers (NaT for empty). A field
// that cannot be read, or an empty one where `required`, gets the tool's complaint. Answers
// (values, codes, texts).
py::tuple TapeColumn(const py::sequence& items, const std::string& name, const std::string& kind,
                     bool required) {
    const ColumnKind k = kind == "term"   ? ColumnKind::Term
                         : kind == "date" ? ColumnKind::Date
                                          : ColumnKind::Number;
    const py::ssize_t size = py::len(items);
    Doubles numbers(k == ColumnKind::Date ? 0 : size);
    Days days(k == ColumnKind::Date ? size : 0);
    Codes codes(size);
    double* number = numbers.mutable_data();
    std::int64_t* day = days.mutable_data();
    std::int32_t* code = codes.mutable_data();
    Messages messages;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string invalidNumber = "invalid number for " + name + ": '";
    const std::string invalidTerm = "invalid term for " + name + ": '";
    const std::string invalidDate = "invalid date for " + name + ": '";
    const std::string dateRange = "' (YYYY-MM-DD from 1900-01-01 to 2299-12-31)";
    for (py::ssize_t i = 0; i < size; ++i) {
        const py::handle item = items[i];
        code[i] = 0;
        if (k == ColumnKind::Date)
            day[i] = kNotATime;
        else
            number[i] = nan;
        std::optional<std::string> text;
        std::optional<double> value;
        if (PyUnicode_Check(item.ptr()))
            text = std::string(Trimmed(item.cast<std::string>()));
        else if (!item.is_none() && !PyBool_Check(item.ptr()) &&
                 (PyFloat_Check(item.ptr()) || PyLong_Check(item.ptr())))
            value = item.cast<double>();
        else if (!item.is_none())
            text = std::string(py::str(item));
        if ((!text && !value) || (text && text->empty()) || (value && std::isnan(*value))) {
            if (required)
                code[i] = messages.code("missing value for " + name);
            continue;
        }
        std::optional<std::string> complaint;
        switch (k) {
        case ColumnKind::Number:
            if (text)
                value = ParseNumber(*text);
            if (value && std::isfinite(*value))
                number[i] = *value;
            else
                complaint = invalidNumber + Quoted(text ? *text : NumberWords(*value)) + "'";
            break;
        case ColumnKind::Term:
            if (text) {
                if (const std::optional<int> years = ParseWholeYears(*text))
                    number[i] = *years;
                else
                    complaint = invalidTerm + Quoted(*text) + "' (whole years)";
            } else if (std::isfinite(*value) && *value == std::trunc(*value)) {
                number[i] = *value;
            } else {
                complaint = invalidTerm + Quoted(NumberWords(*value)) + "' (whole years)";
            }
            break;
        case ColumnKind::Date:
            if (const std::optional<calc::CivilDate> date =
                    text ? calc::ParseIsoDate(*text) : std::nullopt)
                day[i] = calc::DayNumber(*date);
            else
                complaint = invalidDate + Quoted(text ? *text : NumberWords(*value)) + dateRange;
            break;
        }
        if (complaint)
            code[i] = messages.code(*complaint);
    }
    if (k == ColumnKind::Date)
        return py::make_tuple(days, codes, messages.texts());
    return py::make_tuple(numbers, codes, messages.texts());
}

} // namespace

PYBIND11_MODULE(_tallowind, m) {
    m.doc() = "The Tallowind engine; use the package tallowind, which wraps it.";
    m.attr("MATH_ERROR") = kMathErrorText;

    static py::exception<calc::NoRateError> noRate(m, "NoRateError", PyExc_ValueError);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const calc::NoRateError& e) {
            noRate(e.what());
        } catch (const calc::FlowsError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const calc::EMathError&) {
            PyErr_SetString(PyExc_ArithmeticError, kMathErrorText);
        }
    });

    m.def(
        "table_json",
        [](double price, double downPercent, int term, double rate, double fees, double loanStep,
           double feeStep, std::optional<double> disclosedApr) {
            calc::LoanInputs in;
            in.price = price;
            in.downPercent = downPercent;
            in.termYears = term;
            in.ratePercent = rate;
            in.fees = fees;
            in.loanStep = loanStep;
            in.feeStep = feeStep;
            return TableJson(in, disclosedApr);
        },
        py::arg("price"), py::arg("down_percent"), py::arg("term"), py::arg("rate"),
        py::arg("fees"), py::arg("loan_step"), py::arg("fee_step"), py::arg("disclosed_apr"),
        "The table tool's --format json line for one loan.");
    m.def("flows_json", &FlowsJson, py::arg("document"),
          "The table tool's --flows --format json line for a flows document's text.");
    m.def("level_apr", &LevelApr, py::arg("months"), py::arg("amount"), py::arg("payment"),
          "CalcSimpleAPR element-wise: (values, codes, texts).");
    m.def("payment", &Payment, py::arg("months"), py::arg("principal"), py::arg("rate"),
          "CalcPayment element-wise with rate / 1200: (values, codes, texts).");
    m.def("check_tape", &CheckTape, py::arg("amount"), py::arg("term"), py::arg("rate"),
          py::arg("fees"), py::arg("closing_date"), py::arg("first_payment_date"),
          py::arg("disclosed_apr"), py::arg("disclosed_finance_charge"),
          py::arg("disclosed_total_of_payments"),
          "CheckTapeLoan for every row of a tape held as columns: a dict of result columns.");
    m.def("tape_column", &TapeColumn, py::arg("items"), py::arg("name"), py::arg("kind"),
          py::arg("required"),
          "A tape's column as the table tool reads its fields: (values, codes, texts).");
}
