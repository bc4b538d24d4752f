/*
 * Turns a JSON text into a tree of values by recursive descent, with no separate token step. Parse
 * and Check both run a private Reader over the text: it moves one byte position forward, Value
 * picks the routine by the next byte, and arrays and objects call Value again for what they hold.
 * A routine that fails returns false, its caller hands that on at once, and the position stays
 * where the trouble was. Users walk the finished tree with chained lookups, which give a shared
 * null value when something is missing.
 */
#pragma once
// The tests' JSON reader, for the simulator's dump and trace lines. It follows RFC 8259 strictly,
// strings in well-formed UTF-8 included: Parse gives the value (a null value for text that is not
// one valid JSON value) and Check says where and why a text is not valid ("" when it is).
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// A value holds its children by value, so copying one copies the whole tree below it. A reference
// got from a lookup lives only as long as the tree it came from; do not keep one into a temporary
// Parse result.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // Invalid text and the text "null" both give a null value; Check tells them apart. A tree half
    // built when the error came is dropped.
    static Json Parse(const std::string& text) {
        Json value;
        Reader reader(text);
        return reader.Document(value) ? value : Json();
    }
    // Runs the same reader as Parse and throws the value away. For example "[1,]" gives "digit
    // expected at byte 3", since a value must follow the comma.
    static std::string Check(const std::string& text) {
        Json value;
        Reader reader(text);
        return reader.Document(value) ? "" : reader.Where();
    }

    // Says which of the members below holds the value.
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    bool IsNull() const { return kind == Kind::Null; }
    // A missing key or index gives a shared null value, so lookups can be chained.
    const Json& operator[](const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? Null() : it->second;
    }
    const Json& operator[](size_t index) const { return index < items.size() ? items[index] : Null(); }
    // Elements of an array, keys of an object, and 0 for the other kinds, whose fields stay empty.
    size_t size() const { return kind == Kind::Array ? items.size() : fields.size(); }

private:
    static const Json& Null() {
        static const Json null;
        return null;
    }

    class Reader {
    public:
        // Keeps a reference, so the text must outlive the reader.
        explicit Reader(const std::string& t) : text(t) {}

        bool Document(Json& out) {
            Space();
            if (!Value(out))
                return false;
            Space();
            return at == text.size() || Fail("text after the value");
        }
        std::string Where() const { return why + " at byte " + std::to_string(at); }

    private:
        const std::string& text;
        std::size_t at = 0;
        std::string why;
        int depth = 0;

        // Keeps the first reason only: the innermost routine fails first, and a caller that adds
        // its own, as Object does with "key expected", must not hide it.
        bool Fail(const char* reason) {
            if (why.empty())
                why = reason;
            return false;
        }
        bool More() const { return at < text.size(); }
        // Gives 0 at the end, so callers can compare without a bounds check. Unsigned, so that
        // bytes from 0x80 up compare as large numbers and may be passed to isxdigit.
        unsigned char Peek() const { return More() ? static_cast<unsigned char>(text[at]) : 0; }
        void Space() {
            while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
                ++at;
        }
        bool Literal(const char* word) {
            std::string w(word);
            if (text.compare(at, w.size(), w) != 0)
                return Fail("bad literal");
            at += w.size();
            return true;
        }
        bool Value(Json& out) {
            // Bounds the recursion, so deep nesting gives an error and not a stack overflow. 512
            // arrays inside one another pass if the innermost is empty; a number in it would be
            // level 513. Failing paths may leave the count raised, because reading stops there.
            if (++depth > 512)
                return Fail("nested too deeply");
            bool ok = false;
            switch (Peek()) {
            case '{':
                ok = Object(out);
                break;
            case '[':
                ok = Array(out);
                break;
            case '"':
                out.kind = Kind::String;
                ok = String(out.string);
                break;
            case 't':
                out.kind = Kind::Bool;
                out.boolean = true;
                ok = Literal("true");
                break;
            case 'f':
                out.kind = Kind::Bool;
                out.boolean = false;
                ok = Literal("false");
                break;
            case 'n':
                ok = Literal("null");
                break;
            // Anything else must be a number, so a stray character or the end of the text is
            // reported as "digit expected".
            default:
                ok = Number(out);
            }
            --depth;
            return ok;
        }
        bool Object(Json& out) {
            out.kind = Kind::Object;
            ++at;
            Space();
            if (Peek() == '}')
                return ++at, true;
            for (;;) {
                Space();
                std::string key;
                // After a comma this also refuses a closing brace, so {"a":1,} is an error.
                if (Peek() != '"' || !String(key))
                    return Fail("key expected");
                Space();
                if (Peek() != ':')
                    return Fail("':' expected");
                ++at;
                Space();
                if (!Value(out.fields[key]))
                    return false;
                Space();
                if (Peek() == '}')
                    return ++at, true;
                if (Peek() != ',')
                    return Fail("',' or '}' expected");
                ++at;
            }
        }
        bool Array(Json& out) {
            out.kind = Kind::Array;
            ++at;
            Space();
            if (Peek() == ']')
                return ++at, true;
            for (;;) {
                Space();
                // The element is added first and filled in place. Nested values grow only their
                // own items, so the reference from back() stays good while Value runs.
                out.items.emplace_back();
                if (!Value(out.items.back()))
                    return false;
                Space();
                if (Peek() == ']')
                    return ++at, true;
                if (Peek() != ',')
                    return Fail("',' or ']' expected");
                ++at;
            }
        }
        bool Digits() {
            if (!(Peek() >= '0' && Peek() <= '9'))
                return Fail("digit expected");
            while (Peek() >= '0' && Peek() <= '9')
                ++at;
            return true;
        }
        bool Number(Json& out) {
            const std::size_t start = at;
            if (Peek() == '-')
                ++at;
            // A leading zero stands alone: in "01" the number ends after the 0, and the 1 is then
            // refused by whoever reads on.
            if (Peek() == '0')
                ++at;
            else if (!Digits())
                return false;
            if (Peek() == '.' && (++at, !Digits()))
                return false;
            if (Peek() == 'e' || Peek() == 'E') {
                ++at;
                if (Peek() == '+' || Peek() == '-')
                    ++at;
                if (!Digits())
                    return false;
            }
            out.kind = Kind::Number;
            // The grammar was checked above because strtod alone accepts more, such as "inf" or
            // hex. A number too large for a double, like 1e999, becomes infinity and is no error.
            out.number = std::strtod(text.c_str() + start, nullptr);
            return true;
        }
        // Escapes other than \n and \t keep the escaped character itself (\u keeps "u" and its
        // four digits): the tests compare names, which the dump writes unescaped.
        bool String(std::string& out) {
            ++at;
            while (More()) {
                unsigned char c = Peek();
                if (c == '"')
                    return ++at, true;
                if (c < 0x20)
                    return Fail("raw control character in a string");
                if (c == '\\') {
                    if (!Escape(out))
                        return false;
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                    ++at;
                } else if (!Utf8(out)) {
                    return false;
                }
            }
            return Fail("unterminated string");
        }
        bool Escape(std::string& out) {
            ++at;
            unsigned char e = Peek();
            if (e == 'u') {
                out += 'u';
                for (int i = 0; i < 4; ++i) {
                    if (++at, !std::isxdigit(Peek()))
                        return Fail("bad \\u escape");
                    out += static_cast<char>(Peek());
                }
            } else if (std::string("\"\\/bfnrt").find(static_cast<char>(e)) == std::string::npos || !e) {
                return Fail("bad escape");
            } else {
                out += e == 'n' ? '\n' : e == 't' ? '\t' : static_cast<char>(e);
            }
            ++at;
            return true;
        }
        bool Utf8(std::string& out) {
            unsigned char c = Peek();
            // The first byte gives the length. 0xC0 and 0xC1 could only start overlong forms, and
            // 0xF5 and up lie beyond U+10FFFF, so they get 0, as does a stray continuation byte.
            int length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
            if (length == 0 || at + length > text.size())
                return Fail("invalid UTF-8");
            unsigned char second = static_cast<unsigned char>(text[at + 1]);
            // Four first bytes narrow the second: after 0xE0 and 0xF0 a low one would be an
            // overlong form, after 0xED a high one a surrogate, after 0xF4 a high one a code point
            // past U+10FFFF.
            if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
                (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
                return Fail("invalid UTF-8");
            for (int i = 1; i < length; ++i)
                if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                    return Fail("invalid UTF-8");
            out.append(text, at, length);
            at += length;
            return true;
        }
    };
};
