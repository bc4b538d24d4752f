/*
 * A recursive descent parser and the tree it builds share one class. Parse makes an empty value,
 * and Read looks at the next character to pick a reader, which fills that same value and calls
 * Read again for nested ones. The readers share the text and one position by reference, and false
 * from one of them ends the whole parse.
 */
#pragma once
// A small JSON reader for the simulator's dump and trace lines: enough to walk objects,
// arrays, numbers, strings and booleans. Malformed text yields a null value.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // A failed Read may already have set kind and filled some members, so the half-built value is
    // dropped for a fresh null one.
    static Json Parse(const std::string& text) {
        size_t at = 0;
        Json value;
        if (!value.Read(text, at))
            return Json();
        return value;
    }

    // kind tells which member below holds the value. The others keep these defaults, so a number
    // looked up under a missing key reads as 0; test IsNull where that could be mistaken for a
    // real 0.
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
    // A literal 0 picks this overload rather than the string one, because int to size_t is a
    // built-in conversion.
    const Json& operator[](size_t index) const { return index < items.size() ? items[index] : Null(); }
    size_t size() const { return kind == Kind::Array ? items.size() : fields.size(); }

private:
    // The lookups return references, so the null they fall back on has to be a static that
    // outlives the call.
    static const Json& Null() {
        static const Json null;
        return null;
    }
    static void Skip(const std::string& t, size_t& at) {
        while (at < t.size() && (t[at] == ' ' || t[at] == '\n' || t[at] == '\r' || t[at] == '\t'))
            ++at;
    }
    // Expects at on the opening quote and leaves it just past the closing one. Text is appended to
    // out, so out should start empty.
    static bool ReadString(const std::string& t, size_t& at, std::string& out) {
        if (at >= t.size() || t[at] != '"')
            return false;
        for (++at; at < t.size(); ++at) {
            char c = t[at];
            if (c == '"') {
                ++at;
                return true;
            }
            if (c == '\\') {
                if (++at >= t.size())
                    return false;
                char e = t[at];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e; // \\ \" \/ and the rest as written
            } else {
                out += c;
            }
        }
        return false;
    }
    bool ReadWord(const std::string& t, size_t& at, const char* word) {
        std::string w(word);
        if (t.compare(at, w.size(), w) != 0)
            return false;
        at += w.size();
        return true;
    }
    bool Read(const std::string& t, size_t& at) {
        Skip(t, at);
        if (at >= t.size())
            return false;
        char c = t[at];
        if (c == '{')
            return ReadObject(t, at);
        if (c == '[')
            return ReadArray(t, at);
        if (c == '"') {
            kind = Kind::String;
            return ReadString(t, at, string);
        }
        if (c == 't' || c == 'f') {
            kind = Kind::Bool;
            boolean = c == 't';
            return ReadWord(t, at, boolean ? "true" : "false");
        }
        // kind is still Null here, so the word only has to be stepped over.
        if (c == 'n')
            return ReadWord(t, at, "null");
        char* end = nullptr;
        // strtod reports where the number stopped: for "12.5,3" that is the comma, and at moves
        // there. If it consumed nothing, no value starts here.
        number = std::strtod(t.c_str() + at, &end);
        if (end == t.c_str() + at)
            return false;
        kind = Kind::Number;
        at = end - t.c_str();
        return true;
    }
    bool ReadArray(const std::string& t, size_t& at) {
        kind = Kind::Array;
        ++at;
        Skip(t, at);
        if (at < t.size() && t[at] == ']')
            return ++at, true;
        while (at < t.size()) {
            // The element is read in place at the end of items. After a comma the loop demands
            // another element, so "[1,2]" gives two items while "[1,]" fails when Read meets the
            // bracket.
            items.emplace_back();
            if (!items.back().Read(t, at))
                return false;
            Skip(t, at);
            if (at < t.size() && t[at] == ',') {
                ++at;
                continue;
            }
            return at < t.size() && t[at++] == ']';
        }
        return false;
    }
    bool ReadObject(const std::string& t, size_t& at) {
        kind = Kind::Object;
        ++at;
        Skip(t, at);
        if (at < t.size() && t[at] == '}')
            return ++at, true;
        while (at < t.size()) {
            std::string key;
            Skip(t, at);
            if (!ReadString(t, at, key))
                return false;
            Skip(t, at);
            if (at >= t.size() || t[at++] != ':')
                return false;
            if (!fields[key].Read(t, at))
                return false;
            Skip(t, at);
            if (at < t.size() && t[at] == ',') {
                ++at;
                continue;
            }
            return at < t.size() && t[at++] == '}';
        }
        return false;
    }
};
