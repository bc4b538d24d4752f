// TextRenderer in a browser, where there is no SDL_ttf or fontconfig: the font is a TrueType file
// shipped with the content, drawn with stb_truetype at the same 20-pixel size. The font handle
// the header names is our own glyph table here.
#include "platform/sdl/TextRenderer.h"

#include "platform/text/TextLines.h"

#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/disk/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <memory>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

// stb_truetype does not copy the font: info points into bytes, so bytes must stay unchanged for as
// long as info is used.
struct _TTF_Font {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0, descent = 0, lineGap = 0; // in pixels
};

namespace {

constexpr float PixelHeight = 20;
const char* const FontPath = ".\\Fonts\\LiberationSans-Bold.ttf";

// The code points of UTF-8 text; malformed bytes are dropped.
std::vector<int> CodePoints(const std::string& text) {
    // Stops at the first zero byte. A stray continuation byte, or a lead byte of no known length,
    // gets length 0 and is skipped alone.
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    while (*p) {
        int length = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
        if (length == 0) {
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload. For C3 A9, length is 2 and the mask 0x1F: 0xC3
        // gives 3, and 3 << 6 | 0x29 is 0xE9, "é".
        int codepoint = length == 1 ? *p : *p & (0x7F >> length);
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            codepoint = codepoint << 6 | (p[i] & 0x3F);
        // Moves past only the bytes that fitted, so the byte that broke a sequence is read again
        // as a lead byte. The closing zero is no continuation byte, so a cut-off sequence cannot
        // run past the end.
        p += i;
        if (i == length)
            out.push_back(codepoint);
    }
    return out;
}

// The distance to the next glyph's origin in whole pixels, kerning included; next is 0 after the
// last glyph.
int Advance(const _TTF_Font& font, int codepoint, int next) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, codepoint, &advance, &bearing);
    float width = static_cast<float>(advance) * font.scale;
    if (next)
        width += static_cast<float>(stbtt_GetCodepointKernAdvance(&font.info, codepoint, next)) * font.scale;
    return static_cast<int>(std::lround(width));
}

// Adds up the same rounded advances by which RenderLine moves its pen, so the measured width
// agrees with the drawing. Change both together.
int LineWidth(const _TTF_Font& font, const std::vector<int>& codepoints) {
    int width = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i)
        width += Advance(font, codepoints[i], i + 1 < codepoints.size() ? codepoints[i + 1] : 0);
    return width;
}

} // namespace

// Only one family is shipped, and its file is the bold one, so the weight asked for is ignored.
std::string TextRenderer::FindFontFile(const std::string& family, bool) {
    IFileSystem* files = GetPlatform().files;
    if (!files || family != "Liberation Sans")
        return {};
    return files->Resolve(FontPath);
}

// On failure font stays null, which makes HasFont and Render return false.
TextRenderer::TextRenderer() {
    auto loaded = std::make_unique<_TTF_Font>();
    if (!ReadRegularFile(FindFontFile("Liberation Sans", true), loaded->bytes) ||
        !stbtt_InitFont(&loaded->info, loaded->bytes.data(),
                        stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0)))
        return;
    // Fits the em square, not ascent to descent, to 20 pixels: an em of 2048 units would give a
    // scale of about 0.0098.
    loaded->scale = stbtt_ScaleForMappingEmToPixels(&loaded->info, PixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&loaded->info, &ascent, &descent, &gap);
    // Both round away from the baseline so that the line box is not too small: 18.1 becomes 19,
    // and a descent of -4.2, below the baseline, becomes -5.
    loaded->ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * loaded->scale));
    loaded->descent = static_cast<int>(std::floor(static_cast<float>(descent) * loaded->scale));
    loaded->lineGap = static_cast<int>(std::lround(static_cast<float>(gap) * loaded->scale));
    font = loaded.release();
}

TextRenderer::~TextRenderer() {
    delete font;
    ttfStarted = false; // there is no SDL_ttf to stop here
}

// Needs a loaded font and a positive width, both checked by Render. The number of rows follows
// from the buffer's size.
bool TextRenderer::RenderLine(const std::string& line, std::uint32_t argb, int top,
                              std::vector<std::uint8_t>& rgba, int width) {
    std::vector<int> codepoints = CodePoints(line);
    int rows = static_cast<int>(rgba.size() / 4 / width);
    float alpha = static_cast<float>(argb >> 24) / 255.0f;
    int x = 0;
    std::vector<std::uint8_t> glyph;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&font->info, codepoints[i], font->scale, font->scale, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
            stbtt_MakeCodepointBitmap(&font->info, glyph.data(), gw, gh, gw, font->scale, font->scale,
                                      codepoints[i]);
            for (int gy = 0; gy < gh; ++gy) {
                // The glyph's box is relative to the baseline, with y0 negative above it: with top
                // 0, ascent 19 and y0 -14, its first row is 5.
                int py = top + font->ascent + y0 + gy;
                for (int gx = 0; gx < gw && py >= 0 && py < rows; ++gx) {
                    int px = x + x0 + gx;
                    // A glyph may reach left of its origin or beyond its advance; those columns
                    // are cut off.
                    if (px < 0 || px >= width)
                        continue;
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
                    // Coverage times the colour's alpha, rounded down: 200 at alpha 0x80 gives
                    // 100. The colour bytes are not multiplied by alpha.
                    auto a = static_cast<std::uint8_t>(glyph[static_cast<std::size_t>(gy) * gw + gx] * alpha);
                    p[0] = static_cast<std::uint8_t>(argb >> 16);
                    p[1] = static_cast<std::uint8_t>(argb >> 8);
                    p[2] = static_cast<std::uint8_t>(argb);
                    // Boxes of neighbouring glyphs can overlap; the maximum keeps an empty corner
                    // of one from erasing the other.
                    p[3] = std::max(p[3], a);
                }
            }
        }
        x += Advance(*font, codepoints[i], i + 1 < codepoints.size() ? codepoints[i + 1] : 0);
    }
    return true;
}

bool TextRenderer::Render(const std::string& text, std::uint32_t argb, std::vector<std::uint8_t>& rgba,
                          int& width, int& height) {
    if (!font || text.empty())
        return false;
    std::vector<std::string> lines = TextLines(text);
    if (lines.empty())
        return false;
    width = 0;
    for (const std::string& line : lines)
        width = std::max(width, LineWidth(*font, CodePoints(line)));
    int fontHeight = font->ascent - font->descent;
    // The gap lies only between lines. With ascent 19, descent -5 and gap 1, a line is 24 high and
    // skip is 25, so three lines take 2 * 25 + 24 = 74 rows.
    int skip = fontHeight + font->lineGap;
    height = skip * static_cast<int>(lines.size() - 1) + fontHeight;
    if (width <= 0 || height <= 0)
        return false;
    // Starts fully transparent, on which the maximum in RenderLine relies.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // An empty line in the middle draws nothing but keeps its place, since the row comes from the
    // index.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            RenderLine(lines[i], argb, static_cast<int>(i) * skip, rgba, width);
    return true;
}
