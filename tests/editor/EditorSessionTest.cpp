// The live editor in a running game: opening, picking, typing into the bar, and its buttons.
#include "support/HeadlessGame.h"

#include "InputScript.h"
#include "editor/Editor.h"
#include "editor/FileChooser.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "graphics/Sprite.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "simulation/LinkManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const char* const EditLevel = ".\\Levels\\Edit.level";

// The client pixel that shows a world point with the current camera (1280 x 720 client).
bool WorldToClient(float wx, float wy, int& x, int& y) {
    Matrix4 view = gGraphics->camera->ViewMatrix(1);
    float qx = wx * view.m[0][0] + wy * view.m[1][0] + view.m[3][0];
    float qy = wx * view.m[0][1] + wy * view.m[1][1] + view.m[3][1];
    x = static_cast<int>(std::lround(qx + static_cast<float>(gWindowManager->width / 2)));
    y = static_cast<int>(std::lround(static_cast<float>(gWindowManager->height / 2) - qy));
    return true;
}

class EditorSession : public ::testing::Test {
protected:
    HeadlessGame game{"", EditLevel, "editor"};

    void SetUp() override {
        game.window.SetWorldToClient(WorldToClient);
        game.Start();
        ASSERT_TRUE(game.Frames(2));
        box = Object(".\\Objects\\Box.txt", false);
        ASSERT_NE(box, nullptr);
        knob = box->children.at(0);
    }

    GameObject* Object(const std::string& name, bool child) const {
        for (auto& [id, o] : gFactory->objects)
            if (o->name == name && (o->parent != nullptr) == child)
                return o;
        return nullptr;
    }
    // Script lines for frames from now on ("+N verb ..." is N frames ahead).
    void Script(const std::string& lines) {
        std::string text;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            if (line.empty())
                continue;
            size_t space = line.find(' ');
            long long ahead = std::stoll(line.substr(1, space - 1));
            text += std::to_string(game.frame + ahead) + line.substr(space) + "\n";
        }
        std::vector<ScriptedEvent> events;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, events, error)) << error;
        game.window.SetScript(std::move(events));
    }
    // Opens the editor and clicks the box.
    void SelectBox() {
        Script("+0 tap F1\n+1 mouse-world 300 100\n+2 click left\n");
        ASSERT_TRUE(game.Frames(5));
        ASSERT_EQ(gEditor->state.selection.size(), 1u);
        ASSERT_EQ(gEditor->state.selection.front().object, box);
    }
    const TweakBar::Entry* Entry(const std::string& label) const {
        for (const TweakBar::Entry* e : gEditor->bar.EntriesInOrder())
            if (e->label == label)
                return e;
        return nullptr;
    }

    GameObject* box = nullptr;
    GameObject* knob = nullptr;
};

TEST_F(EditorSession, F1OpensAClickSelectsTheObjectUnderTheCursorAndNeverReachesTheGame) {
    ASSERT_FALSE(gEditor->open);
    Script("+0 tap F1\n+1 mouse-world 300 100\n+2 click left\n");
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(game.Frames(1));
        EXPECT_EQ(gInputManager->mouseLeft, 0) << "frame " << i;
    }
    ASSERT_TRUE(gEditor->open);
    ASSERT_EQ(gEditor->state.selection.size(), 1u);
    EXPECT_EQ(gEditor->state.selection.front().object, box) << "the parent's sprite is drawn above the knob";
    EXPECT_NE(Entry("PositionX"), nullptr);

    // The knob sits 100 to the right of the box, half its size, drawn later: it is on top there.
    Script("+0 mouse-world 400 100\n+1 click left\n");
    ASSERT_TRUE(game.Frames(3));
    ASSERT_EQ(gEditor->state.selection.size(), 1u);
    EXPECT_EQ(gEditor->state.selection.front().object, knob);
    EXPECT_NE(Entry("L_PositionX"), nullptr);

    // A click on the bar stays on the bar; a click on empty world drops the selection.
    Script("+0 mouse 100 300\n+1 click left\n");
    ASSERT_TRUE(game.Frames(3));
    EXPECT_EQ(gEditor->state.selection.front().object, knob);
    Script("+0 mouse-world 900 -400\n+1 click left\n");
    ASSERT_TRUE(game.Frames(3));
    EXPECT_TRUE(gEditor->state.selection.empty());
    EXPECT_TRUE(gEditor->bar.Empty());

    // Closed again, clicks reach the game.
    Script("+0 mouse-world 300 100\n+0 tap F1\n+1 click left\n");
    ASSERT_TRUE(game.Frames(2));
    EXPECT_FALSE(gEditor->open);
    EXPECT_EQ(gInputManager->mouseLeft, 2);
}

// In a window of another shape the picture is letterboxed: the editor reads the cursor through the
// letterbox, as the game does.
TEST_F(EditorSession, PickingFollowsTheLetterboxOfAResizedWindow) {
    gWindowManager->clientWidth = 1920; // 1920 x 1080 picture, bars of 60 above and below
    gWindowManager->clientHeight = 1200;
    int x = 0, y = 0;
    WorldToClient(300, 100, x, y); // the box, in pixels of the 1280 x 720 picture
    const int cx = static_cast<int>(std::lround(x * 1.5)), cy = 60 + static_cast<int>(std::lround(y * 1.5));
    Script("+0 tap F1\n+1 mouse " + std::to_string(cx) + " " + std::to_string(cy) + "\n+2 click left\n");
    ASSERT_TRUE(game.Frames(5));
    ASSERT_EQ(gEditor->state.selection.size(), 1u);
    EXPECT_EQ(gEditor->state.selection.front().object, box);
}

// A number typed into a field moves the object at once, its child with it; the digits do not
// reach the game (they are level shortcuts there).
TEST_F(EditorSession, TypingANumberIntoAFieldMovesTheObject) {
    SelectBox();
    const TweakBar::Entry* field = Entry("PositionX");
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->drawnRight, field->drawnLeft);
    int x = static_cast<int>(field->drawnLeft) + 12;
    int y = static_cast<int>((field->drawnTop + field->drawnBottom) / 2);
    Script("+0 mouse " + std::to_string(x) + " " + std::to_string(y) +
           "\n+1 click left\n+3 tap 2\n+5 tap 5\n+7 tap 0\n+9 tap ENTER\n");
    ASSERT_TRUE(game.Frames(12));
    auto* t = box->Get<CompTransform>();
    EXPECT_EQ(t->position.x, 250);
    EXPECT_EQ(t->matrix[0][2], 250) << "the matrix is rebuilt";
    EXPECT_EQ(knob->Get<CompTransform>()->position.x, 350);
    EXPECT_EQ(gGameStateManager->GetLevelName(), EditLevel);
    EXPECT_EQ(gInputManager->keys['2'], 0);
}

// Deleting a parent destroys its child in the same factory update and leaves nothing pointing
// at them: neither the camera's target nor a linked partner.
TEST_F(EditorSession, DeleteObjectTakesTheChildrenAndLeavesNoDanglingPointers) {
    GameObject* other = gFactory->CreateObject(".\\Objects\\Box.txt");
    ASSERT_NE(other, nullptr);
    other->Get<CompTransform>()->position = {-300, 100};
    auto* mine = new SlideCompMass();
    auto* theirs = new SlideCompMass();
    mine->owner = box;
    theirs->owner = other;
    box->components[SlideCompMass::TypeName] = mine;
    other->components[SlideCompMass::TypeName] = theirs;
    mine->partner = theirs;
    theirs->partner = mine;
    // Slide boxes place themselves on their track: the box stays where it is, the other sits apart.
    for (auto [slide, x] : {std::pair{mine, 300.0f}, std::pair{theirs, -300.0f}}) {
        slide->MinX = x - 1;
        slide->MaxX = x + 1;
        slide->MinScale = slide->MaxScale = {100, 100};
    }
    Camera* camera = gGraphics->camera;
    camera->target = knob->Get<CompTransform>();
    camera->targetMode = true;
    SelectBox();

    int boxId = box->id, knobId = knob->id;
    ASSERT_TRUE(gEditor->bar.PressButton("Delete_Object"));
    EXPECT_TRUE(gEditor->state.selection.empty());
    EXPECT_FALSE(box->alive);
    EXPECT_FALSE(knob->alive);
    EXPECT_EQ(camera->target, nullptr);
    EXPECT_EQ(theirs->partner, nullptr);
    EXPECT_EQ(std::count(gLinkManager->linkedObjects.begin(), gLinkManager->linkedObjects.end(), mine), 0);

    gFactory->Update(0);
    EXPECT_EQ(gFactory->objects.count(boxId), 0u);
    EXPECT_EQ(gFactory->objects.count(knobId), 0u);
    EXPECT_EQ(gFactory->objects.count(other->id), 1u);
    ASSERT_TRUE(game.Frames(3)) << "the game runs on without them";
}

TEST_F(EditorSession, ChangeTextureTakesTheFileOfTheSameNameFromTextures) {
    SelectBox();
    auto* sprite = box->Get<Sprite>();
    ASSERT_EQ(sprite->textName, ".\\Textures\\box.png");

    Script("+0 choose-file cancel\n+1 editor-button Change_Texture\n");
    ASSERT_TRUE(game.Frames(3));
    EXPECT_EQ(sprite->textName, ".\\Textures\\box.png") << "a cancel changes nothing";
    EXPECT_FALSE(gFileChooser->Open());

    Script("+0 choose-file animation/pause/resume.png\n+1 editor-button Change_Texture\n");
    ASSERT_TRUE(game.Frames(3));
    EXPECT_EQ(sprite->textName, ".\\Textures\\resume.png");
    EXPECT_EQ(gResourcesManager->textures.count(".\\Textures\\resume.png"), 1u);
    EXPECT_EQ(gResourcesManager->textures.count(".\\Textures\\box.png"), 0u) << "the old texture is released";
}

// The sprite holds the texture it was changed to: destroying it gives that reference back.
TEST_F(EditorSession, AChangedTextureGoesBackWithItsSprite) {
    SelectBox();
    Script("+0 choose-file Textures/knob.png\n+1 editor-button Change_Texture\n");
    ASSERT_TRUE(game.Frames(3));
    ASSERT_EQ(gResourcesManager->textures.at(".\\Textures\\knob.png")->refCount, 2)
        << "the knob's and the box's";
    gFactory->QueueForDestruction(box);
    ASSERT_TRUE(game.Frames(2));
    ASSERT_EQ(gResourcesManager->textures.count(".\\Textures\\knob.png"), 1u);
    EXPECT_EQ(gResourcesManager->textures.at(".\\Textures\\knob.png")->refCount, 1) << "the knob's alone";
}

// Without a scripted answer the chooser opens in Textures/ over the content folder.
TEST_F(EditorSession, TheFileChooserBrowsesTheContentFolder) {
    SelectBox();
    ASSERT_TRUE(gEditor->bar.PressButton("Change_Texture"));
    ASSERT_TRUE(gFileChooser->Open());
    EXPECT_EQ(gFileChooser->Folder(), "Textures");
    EXPECT_EQ(gFileChooser->Files(), (std::vector<std::string>{"box.png", "knob.png"}));
    gFileChooser->Enter("..");
    EXPECT_EQ(gFileChooser->Folder(), "");
    EXPECT_EQ(gFileChooser->Folders(),
              (std::vector<std::string>{"Levels", "Objects", "Textures", "animation"}));
    gFileChooser->Enter("..");
    EXPECT_EQ(gFileChooser->Folder(), "") << "never above the content folder";
    gFileChooser->Enter("animation");
    gFileChooser->Enter("pause");
    gFileChooser->Choose("resume.png");
    EXPECT_FALSE(gFileChooser->Open());
    EXPECT_EQ(box->Get<Sprite>()->textName, ".\\Textures\\resume.png");
}

// The selection goes when its object goes, whoever destroys it: a scripted press or answer in
// the frame that destroys it reaches nothing of it.
TEST_F(EditorSession, AnObjectDestroyedByTheGameLeavesTheSelection) {
    SelectBox();
    ASSERT_TRUE(gEditor->bar.PressButton("Change_Texture"));
    ASSERT_TRUE(gFileChooser->Open());
    gFactory->QueueForDestruction(box);
    box->QueueChildrenForDestruction();
    Script("+0 choose-file Textures/knob.png\n+0 editor-button Add_Stage\n");
    ASSERT_TRUE(game.Frames(2));
    EXPECT_TRUE(gEditor->state.selection.empty());
    EXPECT_TRUE(gEditor->bar.Empty());
    EXPECT_FALSE(gFileChooser->Open());
}

} // namespace

namespace {

// The bar reaches the render device as screen triangles drawn over the frame, with the font
// as a texture made from pixels; closed, the editor draws nothing.
TEST(EditorDrawing, TheBarIsDrawnThroughTheRenderDeviceOverTheFrame) {
    HeadlessGame game{"1 tap F1\n2 mouse-world 300 100\n3 click left\n8 tap F1\n", EditLevel, "editor"};
    game.window.SetWorldToClient(WorldToClient);
    GetPlatform().makeRenderDevice = [](IWindow*) {
        return static_cast<IRenderDevice*>(new RecordingRenderDevice());
    };
    game.Start();
    auto* device = static_cast<RecordingRenderDevice*>(gGraphics->device);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(game.Frames(6));

    const auto& draws = device->draws;
    auto firstScreen = std::find_if(draws.begin(), draws.end(), [](const RecordingRenderDevice::Draw& d) {
        return d.kind == RecordingRenderDevice::Draw::Screen;
    });
    ASSERT_NE(firstScreen, draws.end());
    EXPECT_NE(firstScreen, draws.begin()) << "the level's sprites come first";
    for (auto it = firstScreen; it != draws.end(); ++it) {
        ASSERT_EQ(it->kind, RecordingRenderDevice::Draw::Screen)
            << "nothing of the game is drawn over the bar";
        EXPECT_GT(it->triangles, 0);
        EXPECT_GE(it->clip.left, 0);
        EXPECT_LE(it->clip.right, 1280);
        EXPECT_LE(it->clip.bottom, 720);
    }
    auto font = device->textures.find(firstScreen->texture0);
    ASSERT_NE(font, device->textures.end());
    EXPECT_EQ(font->second.path, "");
    EXPECT_GT(font->second.width, 0);

    ASSERT_TRUE(game.Frames(4));
    EXPECT_FALSE(gEditor->open);
    EXPECT_TRUE(std::none_of(draws.begin(), draws.end(), [](const RecordingRenderDevice::Draw& d) {
        return d.kind == RecordingRenderDevice::Draw::Screen;
    }));
}

} // namespace

namespace {

// Clicks a number field of the bar and types keys into it, two frames apart.
std::string TypeInto(const TweakBar::Entry& field, const std::vector<std::string>& keys) {
    int x = static_cast<int>(field.drawnLeft) + 12;
    int y = static_cast<int>((field.drawnTop + field.drawnBottom) / 2);
    std::ostringstream script;
    script << "+0 mouse " << x << " " << y << "\n+1 click left\n";
    for (size_t i = 0; i < keys.size(); ++i)
        script << "+" << 3 + 2 * i << " tap " << keys[i] << "\n";
    return script.str();
}

} // namespace

// A wave that points at a deleted box would be rebuilt towards freed memory every frame.
TEST_F(EditorSession, DeleteTakesTheObjectOutOfEveryWave) {
    GameObject* other = gFactory->CreateObject(".\\Objects\\Box.txt");
    ASSERT_NE(other, nullptr);
    other->Get<CompTransform>()->position = {-500, 0}; // away from the click
    auto* meshes = new DynamicMeshContainer();
    meshes->owner = other;
    other->components[DynamicMeshContainer::TypeName] = meshes;
    meshes->Initialize();
    meshes->AddOrRefreshWave(box, 50);
    meshes->AddOrRefreshWave(knob, 50);
    ASSERT_EQ(meshes->waves.size(), 2u);
    SelectBox();
    Script("+0 editor-button Delete_Object\n");
    ASSERT_TRUE(game.Frames(4));
    EXPECT_TRUE(meshes->waves.empty()) << "the box's wave and its knob's";
}

// Typing "2" outside a field would jump to the baby room, R reload the level, L delete the
// saves; walking still reaches the game so that the level can be played with the bar open.
TEST_F(EditorSession, KeysThatLeaveTheLevelDoNothingWhileTheEditorIsOpen) {
    std::filesystem::create_directories(game.saves / "TalveSaves");
    std::ofstream(game.saves / "TalveSaves" / "Edit.sav") << "EndCheckpoints\nEndSaves\n";
    int boxId = box->id;
    Script("+0 tap F1\n+1 pad-connect\n+2 tap 2\n+4 tap 5\n+6 tap R\n+8 tap L\n+9 pad back down\n"
           "+10 key-down D\n+11 pad back up\n");
    ASSERT_TRUE(game.Frames(13));
    EXPECT_EQ(gGameStateManager->requestedLevelName, EditLevel);
    EXPECT_EQ(gGameStateManager->GetLevelName(), EditLevel);
    ASSERT_EQ(gFactory->objects.count(boxId), 1u) << "not reloaded";
    EXPECT_EQ(gFactory->objects.at(boxId), box);
    EXPECT_TRUE(std::filesystem::exists(game.saves / "TalveSaves" / "Edit.sav"));
    EXPECT_TRUE(gInputManager->IsDown('D'));

    Script("+0 key-up D\n+1 tap F1\n+3 tap R\n");
    ASSERT_TRUE(game.Frames(6));
    EXPECT_EQ(gFactory->objects.count(boxId), 0u) << "with the editor closed R restarts";
}

// The value is applied once, when the field is left: 2, 25 and 250 are never applied on the way.
TEST_F(EditorSession, ANumberFieldAppliesOnEnterNotOnEachKey) {
    SelectBox();
    const TweakBar::Entry* field = Entry("PositionX");
    ASSERT_NE(field, nullptr);
    auto* t = box->Get<CompTransform>();
    Script(TypeInto(*field, {"2", "5", "0", "ENTER"}));
    ASSERT_TRUE(game.Frames(8));
    EXPECT_EQ(t->position.x, 300) << "typed but not entered";
    ASSERT_TRUE(game.Frames(4));
    EXPECT_EQ(t->position.x, 250);
}

// Text that is not a finite number in the field's range is refused; the old value stays.
TEST_F(EditorSession, AFieldRefusesWhatIsNotAFiniteNumberInRange) {
    SelectBox();
    struct Case {
        const char* label;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"PositionX", "nan", false},      {"PositionX", "inf", false}, {"PositionX", "-inf", false},
        {"PositionX", "1e300", false},    {"PositionX", "2e9", false}, {"PositionX", "12abc", false},
        {"PositionX", "", false},         {"z_order", "-1e30", false}, {"z_order", "2.5", false},
        {"z_order", "3000000000", false}, {"PositionX", "-7.5", true}, {"z_order", "42", true},
        {"PositionX", " 1e3 ", true},
    };
    for (const Case& c : cases) {
        const TweakBar::Entry* field = Entry(c.label);
        ASSERT_NE(field, nullptr) << c.label;
        std::string before = gEditor->bar.ValueText(*field);
        EXPECT_EQ(gEditor->bar.SetText(*field, c.text), c.taken) << c.label << " " << c.text;
        if (!c.taken) {
            EXPECT_EQ(gEditor->bar.ValueText(*field), before) << c.label << " " << c.text;
        }
    }
    EXPECT_EQ(box->Get<CompTransform>()->position.x, 1000);
    EXPECT_EQ(box->Get<Sprite>()->zOrder, 42);

    // Typed into the field, as a player would.
    const TweakBar::Entry* field = Entry("PositionY");
    Script(TypeInto(*field, {"1", "E", "3", "0", "0", "ENTER"}));
    ASSERT_TRUE(game.Frames(16));
    EXPECT_EQ(box->Get<CompTransform>()->position.y, 100);
}
