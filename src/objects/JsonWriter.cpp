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

void JsonWriter::String(const std::string& value) {
    Separate();
    out << '"';
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out << buf;
        } else {
            out << c;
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
