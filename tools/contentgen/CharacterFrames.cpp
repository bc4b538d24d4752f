/*
 * Draws the player's frames, the brother's two standing frames and a light runner, each saved as a
 * PNG of its own. A pose from Poses, sometimes with a few angles changed, goes through
 * Figure::Draw onto a fresh canvas and then to Save; the player's canvas passes through RimLit on
 * the way. The results of the saves are added up from frame to frame, so one that fails does not
 * stop the rest, and GenerateCharacterFrames returns the sum.
 */
#include "ContentSet.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "Poses.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

int Frame(const std::string& path, const Pose& pose, const FigureStyle& style) {
    Canvas c(Figure::Width, Figure::Height);
    Figure::Draw(c, pose, style);
    return Save(c, path);
}

// A thin light rim around a silhouette, behind it: the figure's coverage spread by `radius`
// pixels and fading outwards, so that a dark figure stands out against a dark background while
// against a light one the rim is hardly seen.
Canvas RimLit(const Canvas& figure, Color light, float radius) {
    // Rounded up so that the square searched below holds the whole circle even for a fractional
    // radius; the test on d then trims the corners.
    const int w = figure.Width(), h = figure.Height(), r = int(std::ceil(radius));
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float rim = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || d > radius)
                        continue;
                    // The strongest neighbour counts, not the sum, so the rim does not thicken
                    // where many pixels are near. Beside an opaque figure it falls from 1 to 0.4
                    // at the full radius; the light's alpha of 0.85 makes that 0.34.
                    rim = std::max(rim, figure.At(sx, sy).a * (1 - 0.6f * d / radius));
                }
            out.Blend(x, y, light, rim);
        }
    // The rim was also laid under the figure itself, so the figure has to be stamped last to cover
    // it.
    out.Stamp(figure, 0, 0, 1);
    return out;
}

int RimLitFrame(const std::string& path, const Pose& pose, const FigureStyle& style) {
    Canvas c(Figure::Width, Figure::Height);
    Figure::Draw(c, pose, style);
    return Save(RimLit(c, WithAlpha(Mix(palette::cream, palette::scarf, 0.25f), 0.85f), 4.0f), path);
}

int PlayerSet(const std::string& dir, const std::string& prefix, const FigureStyle& st) {
    int fails = 0;
    auto f = [&](const std::string& name, const Pose& p) {
        fails += RimLitFrame(dir + prefix + name + ".png", p, st);
    };
    f("Idle0", Poses::Standing(0)), f("Idle1", Poses::Standing(2));
    for (int i = 0; i < 6; ++i)
        f("Run" + std::to_string(i), Poses::Run(Poses::Player, i, 6));
    Pose stop0 = Poses::Standing(1);
    // Only these angles differ from Standing(1), which Stop1 shows unchanged, so the two frames
    // lead from the braced pose into the plain one.
    stop0.lean = -10, stop0.thigh[0] = 30, stop0.thigh[1] = -15, stop0.scarf = 20;
    f("Stop0", stop0), f("Stop1", Poses::Standing(1));
    f("Jump0", Poses::Crouch(Poses::Player, 1.0f));
    Pose launch = Poses::Air(Poses::Player, 0, 0);
    // Replaces the leg angles that Air has just set, so it must follow that call.
    launch.thigh[0] = 10, launch.thigh[1] = -10, launch.knee[0] = launch.knee[1] = 5;
    f("Jump1", launch);
    f("Apex0", Poses::Air(Poses::Player, 20, 1));
    f("Fall0", Poses::Air(Poses::Player, -10, 0.2f)), f("Fall1", Poses::Air(Poses::Player, 10, 0.3f));
    f("Land0", Poses::Crouch(Poses::Player, 0.8f)), f("Land1", Poses::Crouch(Poses::Player, 0.35f));
    for (int i = 0; i < 4; ++i) {
        f("Push" + std::to_string(i), Poses::Pushing(i, false));
        f("Pull" + std::to_string(i), Poses::Pushing(i, true));
    }
    Pose hold = Poses::Pushing(0, false);
    // Starts from the first pushing frame and changes just the lean and the thighs, so changes to
    // Pushing carry over to Hold0.
    hold.lean = 8, hold.thigh[0] = 12, hold.thigh[1] = -10;
    f("Hold0", hold);
    return fails;
}

int BrotherSet(const std::string& dir, const FigureStyle& st) {
    int fails = 0;
    // Uses Frame, not RimLitFrame: the brother is saved without the light rim the player gets.
    auto f = [&](const std::string& name, const Pose& p) {
        fails += Frame(dir + "brother" + name + ".png", p, st);
    };
    // His standing frames; the rest of his frames are drawn with his other moves.
    f("Idle0", Poses::Standing(0)), f("Idle1", Poses::Standing(2));
    return fails;
}

} // namespace

int GenerateCharacterFrames(const std::string& root) {
    using namespace palette;
    const std::string dir = root + "/Textures/";
    int fails = PlayerSet(dir, "player", FigureStyle{ink, inkFar, scarf, eye, 1.0f, false});
    fails += BrotherSet(dir, FigureStyle{ink, inkFar, teal, eye, 1.08f, true});
    // A light runner for the dark loading screen.
    const FigureStyle light{cream, Hex(0xD9C6AA), scarf, ink, 1.0f, false};
    for (int i = 0; i < 6; ++i)
        fails += Frame(dir + "loadRun" + std::to_string(i) + ".png", Poses::Run(Poses::Player, i, 6), light);
    return fails;
}
