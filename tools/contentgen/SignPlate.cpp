#include "SignPlate.h"

#include "Downsample.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "PixelFont.h"

namespace {

// The largest pixel, in half steps, at which the line fits the plate's inner width.
float Fitting(const std::string& text, float pixel) {
    while (pixel > 1 && PixelFont::TextWidth(text, pixel) > 960)
        pixel -= 0.5f;
    return pixel;
}

} // namespace

int SaveSignPlate(const std::string& path, const std::string& what, const std::string& why) {
    Canvas c(1024, 160);
    c.RoundRect(4, 4, 1020, 156, 26, WithAlpha(palette::plate, 0.88f));
    PixelFont::DrawCentred(c, what, 512, 32, Fitting(what, 6), palette::cream);
    PixelFont::DrawCentred(c, why, 512, 94, Fitting(why, 5), palette::scarf);
    return Save(Downsample(c, 512, 80), path);
}
