// Every sprite keeps showing a cached texture through restarts, pauses, level re-entry and the
// level shortcuts: a texture that leaves the cache while a sprite still shows it draws white.
#include "SimRunner.h"
#include "support/Json.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

const std::string Content = std::string(TALVE_SOURCE_DIR) + "/content";

// The textures shown by live sprites that the cache does not hold.
std::set<std::string> UncachedSpriteTextures(const Json& dump) {
    std::set<std::string> missing;
    for (const Json& object : dump["objects"].items) {
        const Json& sprite = object["sprite"];
        if (!object["alive"].boolean || sprite.IsNull())
            continue;
        const Json& count = dump["textures"][sprite["texture"].string];
        if (count.IsNull() || count.number < 1)
            missing.insert(sprite["texture"].string);
    }
    return missing;
}

Json Simulate(const std::string& level, long long frames, const std::string& script) {
    SimOptions o;
    o.content = Content;
    o.level = level;
    o.frames = frames;
    o.inputText = script;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    return Json::Parse(sim.dump);
}

TEST(TextureReferences, EverySpriteTextureStaysCachedAcrossRestartsAndLevelChanges) {
    struct Case {
        const char* what;
        long long frames;
        const char* script;
    };
    const Case cases[] = {
        {"walk, then R", 200, "10 hold D 60\n100 tap R\n"},
        {"R, then paused (noise overlay)", 260, "100 tap R\n200 tap ESCAPE\n"},
        {"R twice, then paused", 400, "100 tap R\n200 tap R\n300 tap ESCAPE\n"},
        {"shortcut back into the intro", 500, "10 hold D 60\n100 tap 1\n400 tap ESCAPE\n"},
        {"start screen and back", 700, "100 tap 1\n300 tap R\n500 tap 1\n650 tap ESCAPE\n"},
    };
    for (const Case& c : cases) {
        Json dump = Simulate(".\\Levels\\Intro.level", c.frames, c.script);
        ASSERT_FALSE(dump.IsNull()) << c.what;
        std::set<std::string> missing = UncachedSpriteTextures(dump);
        EXPECT_TRUE(missing.empty()) << c.what << ": " << (missing.empty() ? "" : *missing.begin());
    }
}

} // namespace
