/*
 * Draws one or more lines of text into an RGBA pixel buffer with a font found through fontconfig.
 * The constructor chooses and opens the font once; Render then measures the lines, sizes the
 * buffer to the widest one and the total height, and has RenderLine copy each line into its rows.
 * Without a font Render returns false, so callers need to check its result.
 */
#include "platform/sdl/TextRenderer.h"

#include "platform/text/TextLines.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace {

constexpr int PixelHeight = 20;

} // namespace

std::string TextRenderer::FindFontFile(const std::string& family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    std::string result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Matching needs both substitutions done first: they apply the configuration's rules and fill
    // in what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status;
    FcPattern* match = FcFontMatch(config, pattern, &status);
    if (match) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always offers some fallback: only the family asked for counts.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            result = reinterpret_cast<const char*>(file);
        // matchedFamily and file point into match, so the path has been copied into result before
        // this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return result;
}

TextRenderer::TextRenderer() {
    std::string file = FindFontFile("Liberation Sans", true);
    if (file.empty())
        file = FindFontFile("DejaVu Sans", true);
    if (file.empty())
        return;
    if (TTF_Init() != 0) // counted: every successful init is matched by one quit
        return;
    // Kept apart from font, because a quit is still owed when the init succeeds but the font does
    // not open.
    ttfStarted = true;
    // The size is in points, which equal pixels at SDL_ttf's default 72 DPI.
    font = TTF_OpenFont(file.c_str(), PixelHeight);
    if (!font)
        return;
    // A regular face stands in for a missing bold one.
    if (!(TTF_GetFontStyle(font) & TTF_STYLE_BOLD) &&
        std::strstr(TTF_FontFaceStyleName(font), "Bold") == nullptr)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
}

TextRenderer::~TextRenderer() {
    // The font must be closed before TTF_Quit shuts the library down.
    if (font)
        TTF_CloseFont(font);
    if (ttfStarted)
        TTF_Quit();
}

bool TextRenderer::RenderLine(const std::string& line, std::uint32_t argb, int top,
                              std::vector<std::uint8_t>& rgba, int width) {
    // Each cast keeps the low eight bits: 0xFF204060 gives red 0x20, green 0x40, blue 0x60 and
    // alpha 0xFF.
    SDL_Color color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                    static_cast<Uint8>(argb >> 24)};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), color);
    if (!surface)
        return false;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout of
    // rgba.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted)
        return false;
    // Keeps the copy inside the buffer: 16000 bytes at width 100 are 40 rows, so from top 24 at
    // most 16 are copied.
    int rows = std::min(converted->h, static_cast<int>(rgba.size() / 4 / width) - top);
    int columns = std::min(converted->w, width);
    SDL_LockSurface(converted);
    // Copied row by row, as the surface's pitch can differ from the buffer's row size.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&rgba[(static_cast<std::size_t>(top + y) * width) * 4],
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(columns) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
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
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        // An empty line adds no width but still takes its place in the height.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            width = std::max(width, w);
    }
    int skip = TTF_FontLineSkip(font);
    // The last line needs the full font height, the others only the skip: three lines with skip 24
    // and height 23 take 2 * 24 + 23 = 71 rows.
    height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    if (width <= 0 || height <= 0)
        return false;
    // Zeros leave the pixels that no line covers fully transparent.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() && !RenderLine(lines[i], argb, static_cast<int>(i) * skip, rgba, width))
            return false;
    return true;
}
