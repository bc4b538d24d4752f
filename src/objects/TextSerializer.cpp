#include "objects/TextSerializer.h"

#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/RegularFile.h"

#include <cctype>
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

void TextSerializer::ReadInt(int& value) {
    if (!in || !*in)
        return;
    int v;
    if (*in >> v)
        value = v;
}

void TextSerializer::ReadFloat(float& value) {
    if (!in || !*in)
        return;
    float v;
    if (*in >> v)
        value = v;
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
