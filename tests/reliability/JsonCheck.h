/*
 * Walks the text once by recursive descent: Value chooses a reader by the next byte, and Object
 * and Array call Value again for what they contain. The readers share one position that only moves
 * forward; each starts on the first byte of its item and, on success, leaves the position just
 * past it. A failure records its reason and passes false up through the callers, and Check then
 * turns the reason and position into the message.
 */
#pragma once
// A strict JSON checker for the simulator's outputs: the grammar of RFC 8259 and well-formed
// UTF-8 in strings. Returns an empty string when the text is one valid JSON value, else where
// and why it is not.
#include <cctype>
#include <cstddef>
#include <string>

class JsonCheck {
public:
    static std::string Check(const std::string& text) {
        JsonCheck c(text);
        c.Space();
        if (!c.Value())
            return c.Where();
        c.Space();
        // Only white space may follow the value: for "{} x" the message names byte 3.
        if (c.at != text.size())
            return c.Fail("text after the value"), c.Where();
        return "";
    }

private:
    explicit JsonCheck(const std::string& t) : text(t) {}
    // Refers to the caller's string without copying it, which works because a checker lives only
    // inside Check.
    const std::string& text;
    std::size_t at = 0;
    std::string why;
    int depth = 0;

    // Keeps the first reason, which is the most exact one; callers may call Fail again on the way
    // out, as Object does when a key is a broken string. Returning false lets a reader fail and
    // return in one statement.
    bool Fail(const char* reason) {
        if (why.empty())
            why = reason;
        return false;
    }
    std::string Where() const { return why + " at byte " + std::to_string(at); }
    bool More() const { return at < text.size(); }
    // Gives 0 at the end of the text. The comparisons in the readers don't accept 0, so they need
    // no end test of their own. The unsigned type keeps bytes from 0x80 up positive for the range
    // tests and for isxdigit.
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
    bool Value() {
        // Limits the recursion, so deep nesting gives a message instead of exhausting the stack:
        // 512 values inside each other pass, one more fails.
        if (++depth > 512)
            return Fail("nested too deeply");
        bool ok = false;
        switch (Peek()) {
        case '{':
            ok = Object();
            break;
        case '[':
            ok = Array();
            break;
        case '"':
            ok = String();
            break;
        case 't':
            ok = Literal("true");
            break;
        case 'f':
            ok = Literal("false");
            break;
        case 'n':
            ok = Literal("null");
            break;
        default:
            // Takes every other byte and the end of the text too, so empty input is reported as
            // "digit expected at byte 0".
            ok = Number();
        }
        --depth;
        return ok;
    }
    bool Object() {
        ++at;
        Space();
        // The empty object is handled before the loop, because the loop insists on a key. That is
        // also why a comma before the closing brace fails.
        if (Peek() == '}')
            return ++at, true;
        for (;;) {
            Space();
            if (Peek() != '"' || !String())
                return Fail("key expected");
            Space();
            if (Peek() != ':')
                return Fail("':' expected");
            ++at;
            Space();
            if (!Value())
                return false;
            Space();
            if (Peek() == '}')
                return ++at, true;
            if (Peek() != ',')
                return Fail("',' or '}' expected");
            ++at;
        }
    }
    bool Array() {
        ++at;
        Space();
        if (Peek() == ']')
            return ++at, true;
        for (;;) {
            Space();
            // A comma before the closing bracket fails here, as the bracket can't start a value:
            // "[1,]" stops at byte 3.
            if (!Value())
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
    bool Number() {
        if (Peek() == '-')
            ++at;
        // A leading zero stands alone. For "01" the number ends after the 0, and the caller
        // rejects the 1.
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
        return true;
    }
    bool String() {
        ++at;
        while (More()) {
            unsigned char c = Peek();
            if (c == '"')
                return ++at, true;
            if (c < 0x20)
                return Fail("raw control character in a string");
            if (c == '\\') {
                ++at;
                unsigned char e = Peek();
                if (e == 'u') {
                    // Each step moves first and then tests, so the position ends on the fourth
                    // digit and the shared step after the branches passes it.
                    for (int i = 0; i < 4; ++i)
                        if (++at, !std::isxdigit(Peek()))
                            return Fail("bad \\u escape");
                } else if (std::string("\"\\/bfnrt").find(static_cast<char>(e)) == std::string::npos || !e) {
                    return Fail("bad escape");
                }
                ++at;
            } else if (c < 0x80) {
                ++at;
            } else if (!Utf8()) {
                return false;
            }
        }
        return Fail("unterminated string");
    }
    bool Utf8() {
        unsigned char c = Peek();
        int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The length must be checked before the second byte is read, since a sequence may be cut
        // off by the end of the text.
        if (length == 0 || at + length > text.size())
            return Fail("invalid UTF-8");
        unsigned char second = static_cast<unsigned char>(text[at + 1]);
        // These first bytes narrow the range of the second, to shut out overlong forms, surrogates
        // and values above U+10FFFF. ED A0 80 would be the surrogate U+D800, and A0 is above 9F,
        // so it fails.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F))
            return Fail("invalid UTF-8");
        for (int i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return Fail("invalid UTF-8");
        at += length;
        return true;
    }
};
