#pragma once

// JSON (RFC 8259) read strictly and written plainly, for the flows documents of the table tool
// and of scripts. Outside input, so the reader has limits: nesting, size and number of values
// bound the memory a document can take, and every complaint names the byte where it arose.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc::json {

// The largest document read: far above a flows document of the largest size allowed
// (100,000 flows take some 6 MB written out).
inline constexpr std::size_t kLongestDocument = 64 * 1024 * 1024;
// Arrays and objects within each other, the outermost counted.
inline constexpr int kDeepestNesting = 32;
// Values of every kind, members and items counted each: bounds the memory of a document of
// tiny values ("[0,0,0,…]") to some hundred megabytes.
inline constexpr std::size_t kMostValues = 1'000'000;

struct Limits {
    std::size_t longestDocument = kLongestDocument;
    int deepestNesting = kDeepestNesting;
    std::size_t mostValues = kMostValues;
};

// A document that is not JSON, or is beyond a limit: `offset` is the byte (from 0) where the
// reader stopped; what() reads "at byte 12: …".
class ParseError : public std::runtime_error {
public:
    ParseError(std::size_t offset, const std::string& reason);
    std::size_t offset;
    std::string reason;
};

struct Value {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;        // a number's value
    std::string text;         // a string's contents, or a number's text as written
    std::vector<Value> items; // an array's
    std::vector<std::pair<std::string, Value>> members; // an object's, in the document's order
    std::size_t offset = 0;                             // where the value starts in the document

    // The member named `key` of an object, or null.
    const Value* find(std::string_view key) const;
};

// The kind's name in messages: "null", "a boolean", "a number", "a string", "an array",
// "an object".
const char* KindName(Value::Kind kind);

// Reads one JSON text: a value between optional blanks (space, tab, line feed, carriage
// return) and nothing else. Strings must be valid UTF-8 and escapes must not leave a lone
// surrogate; an object must not name a member twice; a number must fit a double. Throws
// ParseError.
Value Parse(std::string_view text, const Limits& limits = {});

// Shortest text that reads back as the same double; whole numbers below 1e15 without a point
// or exponent; "null" for an infinity or a NaN, which JSON cannot write.
std::string NumberText(double value);

// `text` as a JSON string: quote and backslash escaped, control characters as \u00XX, other
// bytes passed through.
std::string StringText(std::string_view text);

} // namespace calc::json
