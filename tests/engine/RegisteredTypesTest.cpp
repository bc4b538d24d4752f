// The component types a running game can make: the names its factory knows are the type
// names of the object-file format, and what each name makes writes itself under that name.
#include "support/HeadlessGame.h"

#include "editor/WordWriter.h"
#include "gameplay/CompBehavior.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Every type name an object or level file may hold, spelled as the files spell it.
const std::set<std::string> FileFormatTypes = {
    // components
    "ClickCompMass",
    "CompAnimation",
    "CompAudio",
    "CompCollidable",
    "CompInterpolate",
    "CompPhysics",
    "CompTransform",
    "DynamicMeshContainer",
    "Emitter",
    "SlideCompMass",
    "Sprite",
    // behaviours
    "AnimationPart1Behavior",
    "AreaBehavior",
    "BabyBehavior",
    "BabyroomAnimationBehavior",
    "BoxBehavior",
    "BrotherBehavior",
    "BulletBehavior",
    "CameraInterpoletionBehavior",
    "CheckpointBehavior",
    "ChupeteBehavior",
    "CircusSoundBehavior",
    "ControlsBehavior",
    "CreditsBehavior",
    "DianaBehavior",
    "ExitButtonBehavior",
    "Flash2Behavior",
    "FlashBehavior",
    "ForestBehavior",
    "FullScreenButtonBehavior",
    "GunBehavior",
    "GunMagazineBehavior",
    "InstructionsBehavior",
    "LionBehavior",
    "LionFlagBehavior",
    "LoadingBehavior",
    "MouseBehavior",
    "MuteBehavior",
    "NextStepBehavior",
    "NoiseBehavior",
    "ObjectLevel3",
    "PhotoBehavior",
    "PlayerBehavior",
    "ReactPlayerBehavior",
    "RestartButtonBehavior",
    "ResumeButtonBehavior",
    "SlideBoxBehavior",
    "SolvedStateBehavior",
    "StartAnimationBehavior",
    "TobrinBehavior",
    "TransitionBehavior",
};

class RegisteredTypes : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }

    HeadlessGame game;
};

TEST_F(RegisteredTypes, TheFactoryKnowsExactlyTheFileFormatsTypeNames) {
    for (const std::string& name : FileFormatTypes)
        EXPECT_EQ(gFactory->creators.count(name), 1u) << name << " has no creator";
    for (const auto& [name, creator] : gFactory->creators)
        EXPECT_EQ(FileFormatTypes.count(name), 1u) << name << " is not a type name of the files";
}

// A component saved by the editor is read back by the word it writes first, so that word must
// be the name its creator is registered under; a behaviour also reports that name.
TEST_F(RegisteredTypes, EachCreatorsProductWritesAndReportsItsRegisteredName) {
    for (const auto& [name, creator] : gFactory->creators) {
        SCOPED_TRACE(name);
        Component* made = creator->Create();
        ASSERT_NE(made, nullptr);
        WordWriter writer;
        made->Serialize(writer);
        ASSERT_FALSE(writer.words.empty());
        EXPECT_EQ(writer.words.front(), name);
        if (auto* behavior = dynamic_cast<CompBehavior*>(made)) {
            EXPECT_EQ(behavior->GetName(), name);
        }
        made->Destroy();
        delete made;
    }
}

} // namespace
