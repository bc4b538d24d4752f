#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// Renders lines of bold sans-serif text at 20 pixels with SDL2_ttf. The font file comes
// from fontconfig, preferring Liberation Sans, then DejaVu Sans; without either there is no
// text (Render returns false), never an error.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return font != nullptr; }
    // RGBA bytes, rows top first, of the text in the colour 0xAARRGGBB; each "\n" starts a new
    // line below the last, left-aligned.
    bool Render(const std::string& text, std::uint32_t argb, std::vector<std::uint8_t>& rgba, int& width,
                int& height);
    // The font file for a family, or empty when fontconfig has no such family.
    static std::string FindFontFile(const std::string& family, bool bold);

private:
    // Writes one line into rgba (width pixels wide) from row top down.
    bool RenderLine(const std::string& line, std::uint32_t argb, int top, std::vector<std::uint8_t>& rgba,
                    int width);
    TTF_Font* font = nullptr;
    bool ttfStarted = false;
};
