// Undo and redo of the editor's edits in a running game.
#include "support/HeadlessGame.h"

#include "SimRunner.h"
#include "mass/ClickCompMass.h"

#include "editor/Editor.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "support/ContentCopy.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<GameObject*> Named(const std::string& name, bool children = false) {
    std::vector<GameObject*> found;
    for (auto& [id, object] : gFactory->objects)
        if (object->name == name && object->alive && (children || !object->parent))
            found.push_back(object);
    return found;
}

struct Game {
    HeadlessGame game;
    Game(const char* level, const char* fixture) : game("", level, fixture) {
        game.Start();
        EXPECT_TRUE(game.Frames(2));
        gEditor->SetOpen(true);
    }
};

// Every step goes back and comes again in order; more than 200 are kept; a new edit drops
// what could be redone.
TEST(EditHistory, NudgesUndoAndRedoInOrderAndTheHistoryHoldsMoreThan200Steps) {
    Game g(".\\Levels\\Edit.level", "editor");
    GameObject* box = Named(".\\Objects\\Box.txt").at(0);
    auto* t = box->Get<CompTransform>();
    gEditor->Select(box);
    for (int i = 0; i < 210; ++i)
        gEditor->Nudge(1, i % 2 ? 10 : 0);
    EXPECT_EQ(t->position.x, 510);
    EXPECT_EQ(t->position.y, 1150);
    EXPECT_EQ(gEditor->levels.UndoDepth(), 210u);
    for (int i = 0; i < 105; ++i)
        gEditor->Undo();
    EXPECT_EQ(t->position.x, 405);
    EXPECT_EQ(t->position.y, 620); // 53 of the last 105 steps went up by 10
    for (int i = 0; i < 200; ++i)
        gEditor->Undo();
    EXPECT_EQ(t->position.x, 300) << "back where the level put it";
    EXPECT_EQ(t->position.y, 100);
    EXPECT_EQ(gEditor->levels.RedoDepth(), 210u);
    gEditor->Redo();
    EXPECT_EQ(t->position.x, 301);
    gEditor->Nudge(-5, 0);
    EXPECT_EQ(gEditor->levels.RedoDepth(), 0u);
    EXPECT_EQ(gEditor->levels.UndoDepth(), 2u);
    gEditor->Redo();
    EXPECT_EQ(t->position.x, 296) << "nothing left to redo";
}

// A deleted object comes back with its children and its values as edited; redo deletes it
// again, and an added object goes and comes the same way.
TEST(EditHistory, UndoingADeleteBringsTheObjectBackWithItsChildrenAndEdits) {
    Game g(".\\Levels\\Edit.level", "editor");
    GameObject* box = Named(".\\Objects\\Box.txt").at(0);
    gEditor->Select(box);
    gEditor->Nudge(10, 0);
    ASSERT_TRUE(gEditor->PressButton("Delete_Object"));
    ASSERT_TRUE(g.game.Frames(2));
    EXPECT_TRUE(Named(".\\Objects\\Box.txt").empty());

    gEditor->Undo();
    ASSERT_TRUE(g.game.Frames(2));
    std::vector<GameObject*> back = Named(".\\Objects\\Box.txt");
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0]->children.size(), 1u);
    EXPECT_EQ(back[0]->Get<CompTransform>()->position.x, 310);
    EXPECT_EQ(back[0]->children[0]->Get<CompTransform>()->position.x, 410);
    ASSERT_FALSE(gEditor->state.selection.empty());
    EXPECT_EQ(gEditor->state.selection.front().object, back[0]) << "selected";

    gEditor->Undo(); // the nudge, on the object brought back
    EXPECT_EQ(back[0]->Get<CompTransform>()->position.x, 300);
    gEditor->Redo();
    gEditor->Redo(); // the delete again
    ASSERT_TRUE(g.game.Frames(2));
    EXPECT_TRUE(Named(".\\Objects\\Box.txt").empty());
}

// A slide box brought back finds its partner again, as on a level load.
TEST(EditHistory, UndoingADeleteBringsBackTheLink) {
    Game g(".\\Levels\\Boxes.level", "mass");
    std::vector<GameObject*> slides = Named(".\\Objects\\SlideBox.txt");
    ASSERT_EQ(slides.size(), 2u);
    auto* kept = slides[0]->Get<SlideCompMass>();
    ASSERT_NE(kept->partner, nullptr);
    gEditor->Select(slides[1]);
    ASSERT_TRUE(gEditor->PressButton("Delete_Object"));
    ASSERT_TRUE(g.game.Frames(2));
    EXPECT_EQ(kept->partner, nullptr);
    gEditor->Undo();
    ASSERT_TRUE(g.game.Frames(2));
    std::vector<GameObject*> now = Named(".\\Objects\\SlideBox.txt");
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(kept->partner, now[1]->Get<SlideCompMass>());
}

} // namespace

namespace {

size_t StagesOfFirstClickBox() {
    std::vector<GameObject*> boxes = Named(".\\Objects\\ClickBox.txt");
    auto* mass = boxes.empty() ? nullptr : boxes[0]->Get<ClickCompMass>();
    return mass ? mass->stages.size() : 0;
}

// A button that changes a component's structure is an edit like any other: undone, redone and
// saved with the level.
TEST(EditHistory, AStageAddedWithItsButtonIsUndoneAndSaved) {
    ContentCopy copy(std::filesystem::path(TALVE_SOURCE_DIR) / "tests/fixtures/mass");
    std::vector<size_t> stages;
    std::string saveReason = "not saved";
    SimOptions o;
    o.content = copy.root.string();
    o.level = ".\\Levels\\Boxes.level";
    o.frames = 6;
    o.afterFrame = [&](long long frame) {
        if (frame == 1) {
            gEditor->SetOpen(true);
            gEditor->Select(Named(".\\Objects\\ClickBox.txt").at(0));
            stages.push_back(StagesOfFirstClickBox());
            EXPECT_TRUE(gEditor->PressButton("Add_Stage"));
            stages.push_back(StagesOfFirstClickBox());
            gEditor->Undo();
            stages.push_back(StagesOfFirstClickBox());
            gEditor->Redo();
            stages.push_back(StagesOfFirstClickBox());
            const LevelSaver::Result& saved = gEditor->levels.Save();
            saveReason = saved.ok ? "" : saved.reason;
        }
    };
    SimRunner edit(o);
    ASSERT_EQ(edit.Run(), 0) << edit.error;
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_EQ(stages[1], stages[0] + 1);
    EXPECT_EQ(stages[2], stages[0]) << "undone";
    EXPECT_EQ(stages[3], stages[0] + 1) << "redone";
    EXPECT_EQ(saveReason, "");

    size_t loaded = 0;
    o.afterFrame = [&](long long frame) {
        if (frame == 0)
            loaded = StagesOfFirstClickBox();
    };
    SimRunner fresh(o);
    ASSERT_EQ(fresh.Run(), 0) << fresh.error;
    EXPECT_EQ(loaded, stages[0] + 1) << "a fresh game loads the stage";
}

} // namespace
