#include "objects/TextSerializer.h"

#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/disk/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool TextSerializer::Open(const std::string& gamePath) {
    IFileSystem* files = GetPlatform().files;
    std::string path = files ? files->Resolve(gamePath) : gamePath;
    auto file = std::make_unique<std::ifstream>();
    if (IsRegularFile(path))
        file->open(path);
    else
        file->setstate(std::ios::failbit); // as a failed open leaves it
    open = file->is_open();
    in = std::move(file);
    return open;
}

void TextSerializer::OpenText(const std::string& text) {
    in = std::make_unique<std::istringstream>(text);
    open = true;
}

// A number is one whole token. One that does not parse (a word, "nan", "inf", a float beyond
// the float range) reads as 0 and an integer beyond the int range clamps; either way the whole
// token is consumed and the stream stays good, so one bad number costs one value, not the rest
// of the file. Characters after a number's own (the ".5" of "1.5" read as an int) go with it.
void TextSerializer::ReadInt(int& value) {
    if (!StartNumber())
        return;
    long long v = 0;
    *in >> v; // the digits an int extraction takes
    if (in->bad())
        return;
    if (!in->fail())
        value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    else
        value = v == LLONG_MAX ? INT_MAX : v == LLONG_MIN ? INT_MIN : 0;
    SkipRestOfToken();
}

void TextSerializer::ReadFloat(float& value) {
    if (!StartNumber())
        return;
    float v = 0;
    *in >> v;
    if (in->bad())
        return;
    value = !in->fail() && std::isfinite(v) ? v : 0.0f;
    SkipRestOfToken();
}

// Skips the whitespace before a number; false (and the stream failed, as an extraction leaves
// it) when the input has ended or failed.
bool TextSerializer::StartNumber() {
    if (!in || !*in)
        return false;
    *in >> std::ws;
    if (in->eof() || !*in) {
        in->setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// After a number: a failed extraction is cleared (the end of the input is kept) and whatever
// is left of the token is passed over.
void TextSerializer::SkipRestOfToken() {
    in->clear(in->rdstate() & std::ios::eofbit);
    using Traits = std::char_traits<char>;
    for (Traits::int_type c = in->peek(); !Traits::eq_int_type(c, Traits::eof()); c = in->peek()) {
        if (std::isspace(static_cast<unsigned char>(Traits::to_char_type(c))))
            return;
        in->get();
    }
}

float TextSerializer::WordToFloat(const std::string& word) {
    double v = std::strtod(word.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return 0;
    return static_cast<float>(v);
}

int TextSerializer::WordToInt(const std::string& word) {
    long long v = std::strtoll(word.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void TextSerializer::ReadString(std::string& value) {
    if (!in || !*in)
        return;
    std::string word;
    *in >> word;
    value = word; // empty at the end of the input
}

void TextSerializer::ReadVec2(Vec2& value) {
    float x = value.x, y = value.y;
    ReadFloat(x);
    ReadFloat(y);
    value = {x, y};
}

// Looks past whitespace in the buffer without touching the stream's state, so the read that
// follows behaves exactly as it would have without this test.
bool TextSerializer::AtEnd() const {
    if (!in || !in->good())
        return true;
    std::streambuf* buffer = in->rdbuf();
    using Traits = std::char_traits<char>;
    try {
        for (Traits::int_type c = buffer->sgetc();; c = buffer->snextc()) {
            if (Traits::eq_int_type(c, Traits::eof()))
                return true;
            if (!std::isspace(static_cast<unsigned char>(Traits::to_char_type(c))))
                return false;
        }
    } catch (...) {
        // A read error of the file (a folder opened as a file, for one) ends the input,
        // as it does for the stream's own reads.
        in->setstate(std::ios::badbit);
        return true;
    }
}
