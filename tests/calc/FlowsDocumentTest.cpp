#include "calc/FlowsDocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace calc;

namespace {

// Every member a document may hold, written and read back.
FlowsRequest Everything(bool dated) {
    FlowsRequest request;
    request.unitPeriod = PeriodUnit::Month;
    FlowEntry advance;
    FlowEntry series;
    FlowEntry last;
    if (dated) {
        advance.date = CivilDate{2025, 1, 31};
        series.date = CivilDate{2025, 2, 28};
        series.day = kMonthEnd;
        last.date = CivilDate{2026, 1, 30};
    } else {
        advance.t = 0;
        series.t = 1;
        series.f = 0.25;
        last.t = 13;
        last.f = 0.5;
    }
    advance.amount = 196820.01;
    series.amount = 1330.6;
    series.count = 11;
    series.every = PeriodUnit::Month;
    last.amount = 0.07;
    request.advances = {advance};
    request.payments = {series, last};
    request.disclosed.apr = 7.125;
    request.disclosed.financeCharge = -12.5;
    request.disclosed.totalOfPayments = 479021.94;
    request.context = VerdictContext::RefinanceRescission;
    request.dwelling = false;
    request.noteAmount = 200000;
    request.id = "loan \"7\"\n\xc3\xa9";
    return request;
}

void ExpectSameEntries(const std::vector<FlowEntry>& a, const std::vector<FlowEntry>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].date, b[i].date) << i;
        EXPECT_EQ(a[i].t, b[i].t) << i;
        EXPECT_EQ(a[i].f, b[i].f) << i;
        EXPECT_EQ(a[i].amount, b[i].amount) << i;
        EXPECT_EQ(a[i].count, b[i].count) << i;
        EXPECT_EQ(a[i].every, b[i].every) << i;
        EXPECT_EQ(a[i].day, b[i].day) << i;
    }
}

class FlowsDocumentRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(FlowsDocumentRoundTrip, WrittenDocumentReadsBackAsTheSameRequest) {
    const FlowsRequest request = Everything(GetParam());
    const std::string text = FlowsDocumentJson(request);
    const FlowsRequest back = ReadFlowsDocument(text);
    EXPECT_EQ(back.unitPeriod, request.unitPeriod);
    ExpectSameEntries(back.advances, request.advances);
    ExpectSameEntries(back.payments, request.payments);
    EXPECT_EQ(back.disclosed.apr, request.disclosed.apr);
    EXPECT_EQ(back.disclosed.financeCharge, request.disclosed.financeCharge);
    EXPECT_EQ(back.disclosed.totalOfPayments, request.disclosed.totalOfPayments);
    EXPECT_EQ(back.context, request.context);
    EXPECT_EQ(back.dwelling, request.dwelling);
    EXPECT_EQ(back.noteAmount, request.noteAmount);
    EXPECT_EQ(back.id, request.id);
    EXPECT_EQ(FlowsDocumentJson(back), text);
}

INSTANTIATE_TEST_SUITE_P(Entries, FlowsDocumentRoundTrip, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dated" : "Positional"; });

TEST(FlowsDocument, WritesTheDocumentsOwnFormOneEntryALine) {
    FlowsRequest request;
    FlowEntry advance;
    advance.date = CivilDate{2025, 3, 14};
    advance.amount = 196820;
    FlowEntry payments;
    payments.date = CivilDate{2025, 5, 1};
    payments.amount = 1330.6;
    payments.count = 359;
    payments.every = PeriodUnit::Month;
    request.advances = {advance};
    request.payments = {payments};
    EXPECT_EQ(FlowsDocumentJson(request),
              "{\"advances\": [\n"
              "  {\"date\": \"2025-03-14\", \"amount\": 196820}],\n"
              " \"payments\": [\n"
              "  {\"date\": \"2025-05-01\", \"amount\": 1330.6, \"count\": 359, \"every\": "
              "\"month\"}],\n"
              " \"context\": \"disclosure\", \"dwelling\": true}\n");
}

TEST(FlowsDocument, AmountsKeepTheirCentsAsWrittenInAnyForm) {
    const auto amount = [](const std::string& written) {
        return ReadFlowsDocument(R"({"advances": [{"date": "2025-01-01", "amount": )" + written +
                                 R"(}], "payments": [{"date": "2025-02-01", "amount": 1}]})")
            .advances[0]
            .amount;
    };
    EXPECT_EQ(amount("1330.60"), 1330.6);
    EXPECT_EQ(amount("1330.600000"), 1330.6); // trailing zeros are no cents
    EXPECT_EQ(amount("1.3306e3"), 1330.6);
    EXPECT_EQ(amount("133060e-2"), 1330.6);
    EXPECT_EQ(amount("133060e-3"), 133.06);
    EXPECT_THROW(amount("133061e-3"), FlowsError);
    EXPECT_THROW(amount("1330.601"), FlowsError);
}

TEST(FlowsDocument, ResultIsOneLineOfJsonWithTheVerdictsDisclosed) {
    FlowsResult result;
    result.apr = 12.825576141940141;
    result.unitPeriod = UnitPeriod::days(255);
    result.periodsPerYear = 365.0 / 255;
    result.amountFinanced = 1000;
    result.financeCharge = 209.96;
    result.totalOfPayments = 1209.96;
    result.regular = false;
    Flow advance;
    advance.kind = FlowKind::Advance;
    advance.date = CivilDate{1978, 2, 10};
    advance.amount = 1000;
    Flow payment;
    payment.t = 1;
    payment.f = 0.6333333333333333;
    payment.amount = 1209.96;
    result.flows = {advance, payment};
    Verdict apr;
    apr.accurate = true;
    apr.rule = "1026.22(a)(3)";
    apr.tolerance = 0.25;
    apr.difference = -0.1;
    result.aprVerdict = apr;
    Verdict total;
    total.rule = "1026.38(o)(1)";
    total.tolerance = 100;
    total.difference = -100.01;
    result.totalOfPaymentsVerdict = total;
    EXPECT_EQ(FlowsResultJson(result),
              "{\"apr\": 12.825576141940141, \"unit_period\": \"255days\", "
              "\"unit_periods_per_year\": 1.4313725490196079, \"amount_financed\": 1000, "
              "\"finance_charge\": 209.96, \"total_of_payments\": 1209.96, \"regular\": false, "
              "\"flows\": [{\"kind\": \"advance\", \"date\": \"1978-02-10\", \"t\": 0, \"f\": 0, "
              "\"amount\": 1000}, {\"kind\": \"payment\", \"date\": null, \"t\": 1, "
              "\"f\": 0.6333333333333333, \"amount\": 1209.96}], \"verdicts\": {\"apr\": "
              "{\"accurate\": true, \"rule\": \"1026.22(a)(3)\", \"tolerance\": 0.25, "
              "\"difference\": -0.1}, \"total_of_payments\": {\"accurate\": false, \"rule\": "
              "\"1026.38(o)(1)\", \"tolerance\": 100, \"difference\": -100.01}}}");
    EXPECT_NO_THROW(json::Parse(FlowsResultJson(result)));
}

// Every cut and every one-byte change of a good document reads or is refused with a complaint:
// nothing else escapes, nothing crashes.
TEST(FlowsDocument, EveryCutOrChangedByteIsReadOrRefused) {
    const std::string good = FlowsDocumentJson(Everything(true));
    const char replacements[] = {'\0', '"', '[', '{', '}', ',', ':', '-', '9', 'e', '.', '\xff'};
    std::size_t refused = 0;
    const auto read = [&](std::string_view text) {
        try {
            ReadFlowsDocument(text);
        } catch (const FlowsError& e) {
            EXPECT_NE(std::string(e.what()), "");
            ++refused;
        }
    };
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        read(std::string_view(good).substr(0, cut));
    EXPECT_EQ(refused, good.size() - 1); // no part of a document is one, but for its line end
    for (std::size_t at = 0; at < good.size(); ++at)
        for (const char ch : replacements) {
            std::string changed = good;
            changed[at] = ch;
            read(changed);
        }
}

} // namespace
