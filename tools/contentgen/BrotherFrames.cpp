// The brother's frames beyond his idle and walk: running, jumping, falling, landing and the
// signal he gives with his arm held out level.
#include "ContentSet.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "Poses.h"

#include <string>

namespace {

// Returns 1 for a failed save and 0 otherwise, so that callers can add the results up into a count
// of failures.
int Frame(const std::string& path, const Pose& pose, const FigureStyle& style) {
    Canvas c(Figure::Width, Figure::Height);
    Figure::Draw(c, pose, style);
    return c.SavePng(path) ? 0 : 1;
}

} // namespace

int GenerateBrotherFrames(const std::string& root) {
    using namespace palette;
    // The path ends in a piece of the file name, not in a slash: f adds "Run0" and ".png", which
    // gives brotherRun0.png.
    const std::string dir = root + "/Textures/brother";
    const FigureStyle style{ink, inkFar, teal, eye, 1.08f, true};
    int fails = 0;
    auto f = [&](const std::string& name, const Pose& p) { fails += Frame(dir + name + ".png", p, style); };
    for (int i = 0; i < 6; ++i)
        f("Run" + std::to_string(i), Poses::Run(Poses::Brother, i, 6));
    f("Jump0", Poses::Crouch(Poses::Brother, 1.0f));
    Pose launch = Poses::Air(Poses::Brother, 0, 0);
    // The legs are set after Air has filled in the whole pose, so these four angles replace the
    // ones it chose and the rest of the pose stays.
    launch.thigh[0] = 12, launch.thigh[1] = -12, launch.knee[0] = launch.knee[1] = 5;
    f("Jump1", launch);
    f("Fall0", Poses::Air(Poses::Brother, -10, 0.25f)), f("Fall1", Poses::Air(Poses::Brother, 10, 0.35f));
    f("Land0", Poses::Crouch(Poses::Brother, 0.8f)), f("Land1", Poses::Crouch(Poses::Brother, 0.35f));
    for (int i = 0; i < 4; ++i)
        f("Signal" + std::to_string(i), Poses::Signal(i));
    return fails;
}
