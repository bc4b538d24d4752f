// The mass mechanic inside the whole engine: a level of two click boxes and two linked slide
// boxes, a scripted click, and the dump afterwards.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text of the dump's entry for object `id`, up to the next object.
std::string ObjectEntry(const std::string& dump, int id) {
    // The brace in front and the comma behind make the number match whole, so 1 does not find 10.
    const std::string start = "{\"id\":" + std::to_string(id) + ",";
    size_t at = dump.find(start);
    if (at == std::string::npos)
        return "";
    // Relies on entries being dumped in rising id order. For the last object the text runs on to
    // the end of the dump.
    size_t end = dump.find("{\"id\":" + std::to_string(id + 1) + ",", at);
    return dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

SimOptions Boxes(long long frames, const std::string& input) {
    SimOptions o;
    o.content = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/mass";
    o.level = ".\\Levels\\Boxes.level";
    o.frames = frames;
    o.inputText = input;
    return o;
}

TEST(MassSim, AClickOnTheEmptyBoxMovesTheMassAndBothBoxesChangeSize) {
    // The frames have to cover the click in frame 3, the one second wait and the 69 easing steps
    // between 100 and 200, or the boxes would still be changing in the dump.
    SimRunner sim(Boxes(150, "2 mouse-world 0 0\n3 click left\n"));
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    const std::string clicked = ObjectEntry(sim.dump, 0), donor = ObjectEntry(sim.dump, 1);
    ASSERT_FALSE(clicked.empty()) << sim.dump;
    EXPECT_NE(clicked.find("\"clickMass\":{\"stageIndex\":1,\"reachedStage\":1,\"virtualMass\":1000000,"
                           "\"targetScale\":[200,200],\"changing\":false}"),
              std::string::npos)
        << clicked;
    EXPECT_NE(clicked.find("\"scale\":[200,200]"), std::string::npos) << clicked;
    EXPECT_NE(clicked.find("\"BoxBehavior\":{\"state\":\"Idle\"}"), std::string::npos) << clicked;
    EXPECT_NE(donor.find("\"stageIndex\":0,\"reachedStage\":0"), std::string::npos) << donor;
    EXPECT_NE(donor.find("\"scale\":[100,100]"), std::string::npos) << donor;
    // One hint comes from the box that grows and one from the donor that shrinks, as each enters
    // ChangeSize once.
    EXPECT_NE(sim.dump.find("\"InstructionsClick\":2"), std::string::npos);
}

TEST(MassSim, LinkedSlideBoxesPairAndFollowTheirShares) {
    SimRunner sim(Boxes(3, ""));
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    const std::string first = ObjectEntry(sim.dump, 2), second = ObjectEntry(sim.dump, 3);
    // Both boxes carry the same pairId, and partner is the object id of the other one: 2 names 3
    // and 3 names 2.
    EXPECT_NE(first.find("\"slideMass\":{\"linkPercentage\":0.5,\"pairId\":4,\"partner\":3}"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\"position\":[1050,-500]"), std::string::npos) << first;
    EXPECT_NE(second.find("\"slideMass\":{\"linkPercentage\":0.25,\"pairId\":4,\"partner\":2}"),
              std::string::npos)
        << second;
    EXPECT_NE(second.find("\"SlideBoxBehavior\":{\"state\":\"Idle\"}"), std::string::npos) << second;
}

} // namespace
