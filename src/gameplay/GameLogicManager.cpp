#include "gameplay/GameLogicManager.h"

#include "flow/CheckpointBehavior.h"
#include "flow/LoadingBehavior.h"
#include "flow/MouseBehavior.h"
#include "flow/NextStepBehavior.h"
#include "flow/StartAnimationBehavior.h"
#include "flow/TransitionBehavior.h"
#include "gameplay/AreaBehavior.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/PlayerBehavior.h"
#include "mass/BoxBehavior.h"
#include "mass/SlideBoxBehavior.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"

GameLogicManager* gGameLogicManager = nullptr;

namespace {

template <class T> ComponentCreator* MakeCreator() {
    return new ComponentCreatorType<T>();
}

struct BehaviorType {
    const char* name;
    ComponentCreator* (*makeCreator)(); // null until the behaviour class exists
};

// Every behaviour type, in registration order. A behaviour class is made known to the
// factory by putting &MakeCreator<Class> in its row.
const BehaviorType kBehaviorTypes[] = {
    {"PlayerBehavior", &MakeCreator<PlayerBehavior>},
    {"BoxBehavior", &MakeCreator<BoxBehavior>},
    {"SlideBoxBehavior", &MakeCreator<SlideBoxBehavior>},
    {"AreaBehavior", &MakeCreator<AreaBehavior>},
    {"CameraInterpoletionBehavior", nullptr},
    {"NextStepBehavior", &MakeCreator<NextStepBehavior>},
    {"NoiseBehavior", nullptr},
    {"GunMagazineBehavior", nullptr},
    {"LionBehavior", nullptr},
    {"BulletBehavior", nullptr},
    {"TobrinBehavior", nullptr},
    {"DianaBehavior", nullptr},
    {"LionFlagBehavior", nullptr},
    {"RestartButtonBehavior", nullptr},
    {"ExitButtonBehavior", nullptr},
    {"ResumeButtonBehavior", nullptr},
    {"GunBehavior", nullptr},
    {"AnimationPart1Behavior", nullptr},
    {"PhotoBehavior", nullptr},
    {"StartAnimationBehavior", &MakeCreator<StartAnimationBehavior>},
    {"CreditsBehavior", nullptr},
    {"ChupeteBehavior", nullptr},
    {"MouseBehavior", &MakeCreator<MouseBehavior>},
    {"TransitionBehavior", &MakeCreator<TransitionBehavior>},
    {"ReactPlayerBehavior", nullptr},
    {"BrotherBehavior", nullptr},
    {"CircusSoundBehavior", nullptr},
    {"LoadingBehavior", &MakeCreator<LoadingBehavior>},
    {"InstructionsBehavior", nullptr},
    {"BabyroomAnimationBehavior", nullptr},
    {"BabyBehavior", nullptr},
    {"CheckpointBehavior", &MakeCreator<CheckpointBehavior>},
    {"FlashBehavior", nullptr},
    {"MuteBehavior", nullptr},
    {"FullScreenButtonBehavior", nullptr},
    {"ObjectLevel3", nullptr},
    {"ForestBehavior", nullptr},
    {"ControlsBehavior", nullptr},
    {"Flash2Behavior", nullptr},
};

} // namespace

GameLogicManager::GameLogicManager() {
    gGameLogicManager = this;
}

GameLogicManager::~GameLogicManager() {
    gGameLogicManager = nullptr;
}

void GameLogicManager::Initialize() {
    if (!gFactory)
        return;
    for (const BehaviorType& type : kBehaviorTypes)
        if (type.makeCreator)
            gFactory->RegisterCreator(type.name, type.makeCreator());
}

void GameLogicManager::Update(float dt) {
    // Step past each entry before updating it, so a behaviour may leave the list in its Update.
    for (auto it = behaviors.begin(); it != behaviors.end();) {
        CompBehavior* behavior = *it++;
        behavior->Update(dt);
    }
}
