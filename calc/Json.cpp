#include "calc/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calc::json {

ParseError::ParseError(std::size_t offset, const std::string& reason)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + reason), offset(offset),
      reason(reason) {}

const Value* Value::find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Boolean:
        return "a boolean";
    case Value::Kind::Number:
        return "a number";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Object:
        return "an object";
    }
    return "a value";
}

namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A character as a message shows it: printable ASCII in quotes, anything else as its byte.
std::string Shown(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + ch + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", byte);
    return buf;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    Value document() {
        if (text_.size() > limits_.longestDocument)
            fail(limits_.longestDocument, "the document is longer than " +
                                              std::to_string(limits_.longestDocument) + " bytes");
        skipBlanks();
        if (at_ == text_.size())
            fail("no value: the document is empty");
        Value value = parseValue(0);
        skipBlanks();
        if (at_ != text_.size())
            fail("text after the value: " + Shown(text_[at_]));
        return value;
    }

private:
    [[noreturn]] void fail(std::size_t offset, const std::string& reason) const {
        throw ParseError(offset, reason);
    }
    [[noreturn]] void fail(const std::string& reason) const { fail(at_, reason); }

    bool atEnd() const { return at_ >= text_.size(); }

    void skipBlanks() {
        while (!atEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' ||
                            text_[at_] == '\r'))
            ++at_;
    }

    void expectWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            fail("not a value: expected " + std::string(word));
        at_ += word.size();
    }

    Value parseValue(int depth) {
        if (++values_ > limits_.mostValues)
            fail("more than " + std::to_string(limits_.mostValues) + " values");
        Value value;
        value.offset = at_;
        if (atEnd())
            fail("the document ends where a value should be");
        switch (text_[at_]) {
        case '{':
            value.kind = Value::Kind::Object;
            parseObject(value, depth + 1);
            break;
        case '[':
            value.kind = Value::Kind::Array;
            parseArray(value, depth + 1);
            break;
        case '"':
            value.kind = Value::Kind::String;
            value.text = parseString();
            break;
        case 't':
            expectWord("true");
            value.kind = Value::Kind::Boolean;
            value.boolean = true;
            break;
        case 'f':
            expectWord("false");
            value.kind = Value::Kind::Boolean;
            break;
        case 'n':
            expectWord("null");
            break;
        default:
            if (text_[at_] == '-' || IsDigit(text_[at_])) {
                value.kind = Value::Kind::Number;
                parseNumber(value);
            } else
                fail("not a value: " + Shown(text_[at_]));
        }
        return value;
    }

    void enter(int depth) {
        if (depth > limits_.deepestNesting)
            fail("arrays and objects nested more than " + std::to_string(limits_.deepestNesting) +
                 " deep");
        ++at_; // the opening bracket
        skipBlanks();
    }

    void parseObject(Value& object, int depth) {
        enter(depth);
        if (!atEnd() && text_[at_] == '}') {
            ++at_;
            return;
        }
        for (;;) {
            if (atEnd())
                fail("the document ends inside an object");
            if (text_[at_] != '"')
                fail("expected a member's name in double quotes, found " + Shown(text_[at_]));
            const std::size_t nameAt = at_;
            std::string name = parseString();
            if (object.find(name))
                fail(nameAt, "member \"" + name + "\" given twice");
            skipBlanks();
            if (atEnd() || text_[at_] != ':')
                fail("expected ':' after the member's name");
            ++at_;
            skipBlanks();
            object.members.emplace_back(std::move(name), parseValue(depth));
            skipBlanks();
            if (atEnd())
                fail("the document ends inside an object");
            if (text_[at_] == '}') {
                ++at_;
                return;
            }
            if (text_[at_] != ',')
                fail("expected ',' or '}' after a member, found " + Shown(text_[at_]));
            ++at_;
            skipBlanks();
        }
    }

    void parseArray(Value& array, int depth) {
        enter(depth);
        if (!atEnd() && text_[at_] == ']') {
            ++at_;
            return;
        }
        for (;;) {
            array.items.push_back(parseValue(depth));
            skipBlanks();
            if (atEnd())
                fail("the document ends inside an array");
            if (text_[at_] == ']') {
                ++at_;
                return;
            }
            if (text_[at_] != ',')
                fail("expected ',' or ']' after an item, found " + Shown(text_[at_]));
            ++at_;
            skipBlanks();
        }
    }

    // Four hex digits after "\u".
    char32_t hexQuad() {
        char32_t cp = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (atEnd())
                fail("the document ends inside a \\u escape");
            const char ch = text_[at_];
            int digit;
            if (IsDigit(ch))
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else
                fail("a \\u escape needs four hex digits, found " + Shown(ch));
            cp = cp * 16 + static_cast<char32_t>(digit);
        }
        return cp;
    }

    // A UTF-8 sequence of two to four bytes, checked: no overlong form, no surrogate, nothing
    // above U+10FFFF.
    void copyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        int more;
        char32_t cp, least;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, cp = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, cp = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, cp = lead & 0x07, least = 0x10000;
        } else
            fail("not UTF-8: " + Shown(text_[at_]));
        const std::size_t start = at_++;
        for (int i = 0; i < more; ++i, ++at_) {
            if (atEnd() || (static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80)
                fail(start, "not UTF-8: a sequence cut short");
            cp = (cp << 6) | (static_cast<unsigned char>(text_[at_]) & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail(start, "not UTF-8: an overlong form, a surrogate or beyond U+10FFFF");
        out.append(text_.substr(start, at_ - start));
    }

    std::string parseString() {
        const std::size_t start = at_++;
        std::string out;
        for (;;) {
            if (atEnd())
                fail(start, "a string not closed");
            const char ch = text_[at_];
            const auto byte = static_cast<unsigned char>(ch);
            if (ch == '"') {
                ++at_;
                return out;
            }
            if (byte < 0x20)
                fail("a control character in a string: " + Shown(ch));
            if (byte >= 0x80) {
                copyUtf8(out);
                continue;
            }
            if (ch != '\\') {
                out += ch;
                ++at_;
                continue;
            }
            const std::size_t escapeAt = at_++;
            if (atEnd())
                fail(start, "a string not closed");
            const char escaped = text_[at_++];
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t cp = hexQuad();
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    fail(escapeAt, "a \\u escape of a lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (text_.substr(at_, 2) != "\\u")
                        fail(escapeAt, "a \\u escape of a high surrogate without its low one");
                    at_ += 2;
                    const char32_t low = hexQuad();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail(escapeAt, "a \\u escape of a high surrogate without its low one");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                fail(escapeAt, "an unknown escape: \\" + std::string(1, escaped));
            }
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    void parseNumber(Value& value) {
        const std::size_t start = at_;
        const auto digits = [&](const char* what) {
            if (atEnd() || !IsDigit(text_[at_]))
                fail(std::string("a number needs a digit ") + what);
            while (!atEnd() && IsDigit(text_[at_]))
                ++at_;
        };
        if (text_[at_] == '-')
            ++at_;
        if (!atEnd() && text_[at_] == '0') {
            ++at_;
            if (!atEnd() && IsDigit(text_[at_]))
                fail(start, "a number with a leading zero");
        } else
            digits("after its sign");
        if (!atEnd() && text_[at_] == '.') {
            ++at_;
            digits("after its decimal point");
        }
        if (!atEnd() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (!atEnd() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            digits("in its exponent");
        }
        value.text.assign(text_.substr(start, at_ - start));
        const char* first = value.text.c_str();
        const auto [end, ec] = std::from_chars(first, first + value.text.size(), value.number);
        // A number too small for a double is zero to every use here; one too large is not.
        if (ec == std::errc::result_out_of_range) {
            if (std::strtod(first, nullptr) != 0)
                fail(start, "a number too large for a double: " + value.text);
            value.number = 0;
        } else if (ec != std::errc() || end != first + value.text.size())
            fail(start, "not a number: " + value.text);
    }

    std::string_view text_;
    const Limits& limits_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
};

} // namespace

Value Parse(std::string_view text, const Limits& limits) {
    return Reader(text, limits).document();
}

std::string NumberText(double value) {
    if (!std::isfinite(value))
        return "null";
    char buf[32];
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e15;
    auto [ptr, ec] = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("null");
}

std::string StringText(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", byte);
            out += buf;
        } else
            out += ch;
    }
    return out + '"';
}

} // namespace calc::json
