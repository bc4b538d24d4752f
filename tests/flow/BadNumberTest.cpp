// A number token that is not a finite float in range (or an int beyond the int range) costs
// one value in every reader of numbers: the rest of the block and of the file reads as written.
#include "flow/FlowFixture.h"
#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <climits>

namespace {

// Each row pairs a token with the value every conversion must leave, since the paths disagree.
// 1e39 is beyond the float range, so a float read gives 0, while an int read takes the digits
// before the e and gives 1.
struct BadToken {
    const char* token;
    float asFloat; // read by ReadFloat or converted from a word
    int asInt;     // read by ReadInt
    int wordInt;   // converted from a word (the C rules take the leading digits)
};
// The last row is the opposite case: 99999999999 fits a float, so it is kept there, but exceeds an
// int and is clamped to INT_MAX on both int paths. No expected value is a NaN, which would compare
// unequal even to itself.
const BadToken Tokens[] = {
    {"nan", 0, 0, 0},      {"-nan", 0, 0, 0},
    {"inf", 0, 0, 0},      {"-inf", 0, 0, 0},
    {"infinity", 0, 0, 0}, {"1e39", 0, 1, 1},
    {"-1e39", 0, -1, -1},  {"99999999999", 99999999999.0f, INT_MAX, INT_MAX},
};

class BadNumberTest : public FlowTest {
protected:
    // Plain.txt holds a zero position and rotation at unit scale, so any other value found on a
    // placed object came from the level's override.
    void SetUp() override {
        FlowTest::SetUp();
        content.Write("Objects/Plain.txt", "CompTransform 0 0 1 1 0 ENDFILE\n");
    }
    // Fills a template: With("5 @ @", "nan") gives "5 nan nan". The search resumes behind the
    // inserted token, so inserted text is not scanned again.
    static std::string With(std::string text, const std::string& token) {
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + token.size()))
            text.replace(at, 1, token);
        return text;
    }
    CompTransform* TransformOf(GameObject* object) { return object->Get<CompTransform>(); }
};

TEST_F(BadNumberTest, LevelBlocksKeepReadingAfterABadNumber) {
    for (const BadToken& t : Tokens) {
        SCOPED_TRACE(t.token);
        // Every bad token has good values or an end word behind it, so a reader that took one word
        // too many or too few would shift a later field. The third object has only good numbers
        // and shows that the damage does not spread.
        WriteLevel("Test",
                   With("Object .\\Objects\\Plain.txt CompTransform @ @ 1 1 @ EndObject\n"
                        "Object .\\Objects\\Plain.txt Sprite @ EndObject\n"
                        "Object .\\Objects\\Plain.txt CompTransform 5 6 1 1 0 EndObject ENDFILE\n",
                        t.token),
                   With("@ 0 1 1 0\n300 @ 2 2 1\nEndCheckpoints Tag EndSaves", t.token));
        state.LoadFirstLevel(LevelPath("Test"));
        ASSERT_EQ(state.checkpoints.size(), 2u);
        EXPECT_EQ(state.checkpoints[0].triggerX, t.asFloat);
        EXPECT_EQ(state.checkpoints[1].extra, t.asFloat);
        EXPECT_TRUE(state.checkpoints[1].reached);
        EXPECT_EQ(state.savedTags, std::vector<std::string>{"Tag"});
        std::vector<GameObject*> placed(state.currentLevel.objects.begin(), state.currentLevel.objects.end());
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(TransformOf(placed[0])->position, Vec2(t.asFloat, t.asFloat));
        EXPECT_EQ(TransformOf(placed[0])->rotation, t.asFloat);
        ASSERT_NE(Recording(placed[1], "Sprite"), nullptr);
        // Sprite reads an int, so 1e39 is expected to leave 1 here although the transform above
        // gets 0 from the same token.
        EXPECT_EQ(Recording(placed[1], "Sprite")->value, t.asInt);
        EXPECT_EQ(TransformOf(placed[2])->position, Vec2(5, 6));
        // Unload only marks the objects; the factory update destroys them, so the next token
        // starts with none left over.
        state.currentLevel.Unload();
        factory.Update(0);
    }
}

TEST_F(BadNumberTest, ObjectFilesKeepReadingAfterABadNumber) {
    for (const BadToken& t : Tokens) {
        SCOPED_TRACE(t.token);
        // The third token is the last value of its component, so reading Sprite 7 correctly shows
        // that the following component name was not consumed with it.
        content.Write("Objects/Odd.txt", With("CompTransform @ 2 @ 1 @ Sprite 7\n"
                                              "Child CompTransform 3 @ 1 1 0 Sprite 8 EndChild ENDFILE\n",
                                              t.token));
        GameObject* object = factory.CreateObject(".\\Objects\\Odd.txt");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(TransformOf(object)->position, Vec2(t.asFloat, 2));
        EXPECT_EQ(TransformOf(object)->scale, Vec2(t.asFloat, 1));
        ASSERT_NE(Recording(object, "Sprite"), nullptr);
        EXPECT_EQ(Recording(object, "Sprite")->value, 7);
        ASSERT_EQ(object->children.size(), 1u);
        EXPECT_EQ(TransformOf(object->children[0])->position, Vec2(3, t.asFloat));
        EXPECT_EQ(Recording(object->children[0], "Sprite")->value, 8);
    }
}

TEST_F(BadNumberTest, SaveFilesKeepReadingAfterABadNumber) {
    for (const BadToken& t : Tokens) {
        SCOPED_TRACE(t.token);
        // The level's own block has one unreached checkpoint at 900. Finding two checkpoints and
        // the LionOpen tag below therefore proves that the lists came from the save, bad numbers
        // included.
        WriteLevel("Forest", "Object .\\Objects\\Plain.txt EndObject ENDFILE",
                   "900 0 9 9 0 EndCheckpoints EndSaves");
        TestContent::WriteDisk(
            SaveFile("Forest"),
            With("700 @\n70 @\n1\n@ 0\n5 5\n0\nEndCheckpoints\nLionOpen\nEndSaves\n", t.token));
        state.LoadFirstLevel(LevelPath("Forest"));
        ASSERT_EQ(state.checkpoints.size(), 2u);
        EXPECT_EQ(state.checkpoints[0].extra, t.asFloat);
        EXPECT_EQ(state.checkpoints[1].triggerX, t.asFloat);
        // The first saved record is flagged as reached, so its respawn pair is used, with the bad
        // number standing in y only.
        EXPECT_EQ(state.respawnPoint, Vec2(70, t.asFloat));
        EXPECT_EQ(state.savedTags, std::vector<std::string>{"LionOpen"});
        EXPECT_EQ(state.currentLevel.objects.size(), 1u);
        state.currentLevel.Unload();
        factory.Update(0);
    }
}

TEST(BadNumberCamera, ZoomZonesKeepReadingAfterABadNumber) {
    for (const BadToken& t : Tokens) {
        SCOPED_TRACE(t.token);
        Camera camera;
        TextSerializer reader;
        std::string token = t.token;
        reader.OpenText(token + " " + token + " 0.5 " + token + "\n200 0.6 0.6 30\nEndCamera after");
        camera.ReadZoomZones(reader);
        ASSERT_EQ(camera.zoomZones.size(), 2u);
        // A zone's first value is read as a word, because EndCamera may stand in its place, and
        // converted afterwards. That is why 1e39 gives 1 here and 0 for the zoom.
        EXPECT_EQ(camera.zoomZones[0].startX, t.wordInt);
        EXPECT_EQ(camera.zoomZones[0].zoom, Vec2(t.asFloat, 0.5f));
        EXPECT_EQ(camera.zoomZones[0].minY, t.asInt);
        EXPECT_EQ(camera.zoomZones[1].startX, 200);
        EXPECT_EQ(camera.zoomZones[1].minY, 30);
        // Reading "after" next shows that the zone loop consumed EndCamera and nothing beyond it.
        std::string next;
        reader.ReadString(next);
        EXPECT_EQ(next, "after");
    }
}

} // namespace
