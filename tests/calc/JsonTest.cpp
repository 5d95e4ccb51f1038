#include "calc/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using calc::json::Parse;
using calc::json::ParseError;
using calc::json::Value;
using Kind = calc::json::Value::Kind;

namespace {

struct Malformed {
    const char* name;
    std::string text;
    std::size_t offset; // where the reader must stop
    const char* says;   // part of the reason
};

void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class JsonMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(JsonMalformed, NamesTheByteAndTheFault) {
    const Malformed& m = GetParam();
    try {
        Parse(m.text);
        FAIL() << "read as JSON: " << m.text;
    } catch (const ParseError& e) {
        EXPECT_EQ(e.offset, m.offset) << e.what();
        EXPECT_NE(e.reason.find(m.says), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()), "at byte " + std::to_string(m.offset) + ": " + e.reason);
    }
}

const Malformed kMalformed[] = {
    {"Empty", "", 0, "empty"},
    {"OnlyBlanks", " \n\t\r", 4, "empty"},
    {"TrailingComma", "[1,2,]", 5, "not a value: ']'"},
    {"TrailingCommaInObject", "{\"a\":1,}", 7, "member's name"},
    {"SingleQuotes", "['a']", 1, "not a value: '''"},
    {"UnquotedKey", "{a:1}", 1, "member's name"},
    {"MissingColon", "{\"a\" 1}", 5, "expected ':'"},
    {"DuplicateKey", "{\"a\":1, \"a\":2}", 8, "\"a\" given twice"},
    {"LeadingZero", "[012]", 1, "leading zero"},
    {"PlusSign", "+1", 0, "not a value: '+'"},
    {"BarePoint", "[1.]", 3, "after its decimal point"},
    {"PointFirst", "[.5]", 1, "not a value: '.'"},
    {"BareMinus", "-", 1, "after its sign"},
    {"EmptyExponent", "1e", 2, "in its exponent"},
    {"HexNumber", "0x10", 1, "text after the value: 'x'"},
    {"NaNWord", "NaN", 0, "not a value: 'N'"},
    {"Infinity", "[-Infinity]", 2, "after its sign"},
    {"TooLargeNumber", "[1e400]", 1, "too large"},
    {"TrueMisspelt", "tru", 0, "expected true"},
    {"NullUppercase", "NULL", 0, "not a value"},
    {"TwoValues", "{} {}", 3, "text after the value: '{'"},
    {"Unclosed", "[1, 2", 5, "ends inside an array"},
    {"UnclosedObject", "{\"a\": 1", 7, "ends inside an object"},
    {"UnclosedString", "[\"abc", 1, "not closed"},
    {"RawNewlineInString", "\"a\nb\"", 2, "control character"},
    {"RawTabInString", "\"a\tb\"", 2, "control character"},
    {"UnknownEscape", "\"\\x41\"", 1, "unknown escape"},
    {"ShortUnicodeEscape", "\"\\u12\"", 5, "four hex digits"},
    {"LoneLowSurrogate", "\"\\udc00\"", 1, "lone low surrogate"},
    {"HighSurrogateAlone", "\"\\ud800x\"", 1, "without its low one"},
    {"HighSurrogateThenNonSurrogate", "\"\\ud800\\u0041\"", 1, "without its low one"},
    {"InvalidUtf8Byte", "\"\xff\"", 1, "not UTF-8"},
    {"OverlongUtf8", "\"\xc0\xaf\"", 1, "not UTF-8"},
    {"EncodedSurrogate", "\"\xed\xa0\x80\"", 1, "surrogate"},
    {"CutUtf8", "\"\xe2\x82\"", 1, "cut short"},
    {"ByteOrderMark", "\xef\xbb\xbf{}", 0, "not a value: byte 0xEF"},
    {"NonBreakingSpaceAsBlank", "[1,\xc2\xa0 2]", 3, "not a value: byte 0xC2"},
    {"FormFeedAsBlank", "[\f1]", 1, "not a value: byte 0x0C"},
    {"Comment", "{} // note", 3, "text after the value"},
    {"TooDeep", std::string(33, '[') + std::string(33, ']'), 32, "nested more than 32 deep"},
    {"TooDeepObjects",
     [] {
         std::string s;
         for (int i = 0; i < 33; ++i)
             s += "{\"a\":";
         return s + "1" + std::string(33, '}');
     }(),
     5 * 32, "nested more than 32 deep"},
    {"NulByte", std::string("[1,\0]", 5), 3, "byte 0x00"},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonMalformed, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Json, ReadsEveryKindAndKeepsNumbersAsWritten) {
    const Value v = Parse(
        " {\"a\": [true, false, null], \"amount\": 1330.60, \"e\": -2.5E-3, \"s\": \"x\\\"\\\\\\/"
        "\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\\u20ac\", \"z\": -0, \"tiny\": 1e-400}\r\n");
    ASSERT_EQ(v.kind, Kind::Object);
    ASSERT_EQ(v.members.size(), 6u);
    EXPECT_EQ(v.members[0].first, "a"); // the document's order
    const Value& a = *v.find("a");
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_TRUE(a.items[0].boolean);
    EXPECT_EQ(a.items[1].kind, Kind::Boolean);
    EXPECT_FALSE(a.items[1].boolean);
    EXPECT_EQ(a.items[2].kind, Kind::Null);
    EXPECT_EQ(v.find("amount")->number, 1330.6);
    EXPECT_EQ(v.find("amount")->text, "1330.60");
    EXPECT_EQ(v.find("amount")->offset, 38u);
    EXPECT_EQ(v.find("e")->number, -0.0025);
    EXPECT_EQ(v.find("s")->text, "x\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80\xe2\x82\xac");
    EXPECT_EQ(v.find("z")->text, "-0");
    EXPECT_EQ(v.find("tiny")->number, 0.0);
    EXPECT_EQ(v.find("missing"), nullptr);
}

TEST(Json, PassesRawUtf8Through) {
    EXPECT_EQ(Parse("\"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"").text,
              "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST(Json, NestsUpToTheLimitAndNoFurther) {
    EXPECT_NO_THROW(Parse(std::string(32, '[') + std::string(32, ']')));
    calc::json::Limits shallow;
    shallow.deepestNesting = 2;
    EXPECT_NO_THROW(Parse("[[1]]", shallow));
    EXPECT_THROW(Parse("[[[1]]]", shallow), ParseError);
}

TEST(Json, CountsValuesAgainstTheLimit) {
    calc::json::Limits few;
    few.mostValues = 4;
    EXPECT_NO_THROW(Parse("[1,2,3]", few)); // the array and its three items
    try {
        Parse("[1,2,3,4]", few);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_EQ(e.offset, 7u);
        EXPECT_EQ(e.reason, "more than 4 values");
    }
}

TEST(Json, RefusesADocumentOverTheLengthLimitBeforeReadingIt) {
    calc::json::Limits small;
    small.longestDocument = 8;
    EXPECT_NO_THROW(Parse("[1,2,33]", small));
    try {
        Parse("[1,2,333]", small);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_EQ(e.offset, 8u);
        EXPECT_EQ(e.reason, "the document is longer than 8 bytes");
    }
}

struct Written {
    const char* name;
    double value;
    const char* text;
};

class JsonNumberText : public testing::TestWithParam<Written> {};

TEST_P(JsonNumberText, IsShortestAndReadsBack) {
    const Written& w = GetParam();
    const std::string text = calc::json::NumberText(w.value);
    EXPECT_EQ(text, w.text);
    if (text != "null") {
        EXPECT_EQ(Parse(text).number, w.value);
    }
}

const Written kWritten[] = {
    {"Whole", 196820, "196820"},
    {"Cents", 1330.6, "1330.6"},
    {"Negative", -0.125, "-0.125"},
    {"NeedsSeventeenDigits", 0.1 + 0.2, "0.30000000000000004"},
    {"ThirdOfAPoint", 12.825575291, "12.825575291"},
    {"LargeWhole", 1e11, "100000000000"},
    {"HugeUsesExponent", 1e20, "1e+20"},
    {"Tiny", 5e-324, "5e-324"},
    {"Infinity", HUGE_VAL, "null"},
    {"NotANumber", std::nan(""), "null"},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonNumberText, testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Json, StringTextEscapesWhatJsonNeedsAndReadsBack) {
    const std::string text = std::string("a\"b\\c\n\x01\x1f/\xc3\xa9", 11);
    const std::string written = calc::json::StringText(text);
    EXPECT_EQ(written, "\"a\\\"b\\\\c\\u000a\\u0001\\u001f/\xc3\xa9\"");
    EXPECT_EQ(Parse(written).text, text);
}

} // namespace
