#include "objects/JsonWriter.h"

#include <cmath>
#include <cstdio>

void JsonWriter::Separate() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!first.empty()) {
        if (!first.back())
            out << ',';
        first.back() = false;
    }
}

void JsonWriter::BeginObject() {
    Separate();
    out << '{';
    first.push_back(true);
}

void JsonWriter::EndObject() {
    out << '}';
    first.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    out << '[';
    first.push_back(true);
}

void JsonWriter::EndArray() {
    out << ']';
    first.pop_back();
}

void JsonWriter::Key(const std::string& key) {
    String(key);
    out << ':';
    afterKey = true;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of s (n bytes available), or 0
// when it is not one: a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point above U+10FFFF.
std::size_t Utf8Length(const unsigned char* s, std::size_t n) {
    unsigned char c = s[0];
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || length > n)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] > 0x9F) || (c == 0xF0 && s[1] < 0x90) ||
        (c == 0xF4 && s[1] > 0x8F))
        return 0;
    return length;
}

} // namespace

// Content words are bytes; each byte that does not begin a well-formed UTF-8 sequence is
// written as U+FFFD, so the output is valid JSON whatever the content holds.
void JsonWriter::String(const std::string& value) {
    Separate();
    out << '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    for (std::size_t i = 0; i < value.size();) {
        unsigned char c = bytes[i];
        std::size_t length = Utf8Length(bytes + i, value.size() - i);
        if (length == 0) {
            out << "\\ufffd";
            ++i;
        } else if (length > 1) {
            out.write(value.data() + i, static_cast<std::streamsize>(length));
            i += length;
        } else if (c == '"' || c == '\\') {
            out << '\\' << c;
            ++i;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out << buf;
            ++i;
        } else {
            out << c;
            ++i;
        }
    }
    out << '"';
}

void JsonWriter::Number(double value) {
    Separate();
    if (!std::isfinite(value)) {
        out << "null";
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    out << buf;
}

void JsonWriter::Int(long long value) {
    Separate();
    out << value;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out << (value ? "true" : "false");
}

void JsonWriter::Null() {
    Separate();
    out << "null";
}

void JsonWriter::Vec2(float x, float y) {
    BeginArray();
    Number(x);
    Number(y);
    EndArray();
}
