#include "gameplay/GameLogicManager.h"

#include "flow/CheckpointBehavior.h"
#include "flow/ControlsBehavior.h"
#include "flow/CreditsBehavior.h"
#include "flow/ExitButtonBehavior.h"
#include "flow/FullScreenButtonBehavior.h"
#include "flow/InstructionsBehavior.h"
#include "flow/LoadingBehavior.h"
#include "flow/MouseBehavior.h"
#include "flow/MuteBehavior.h"
#include "flow/NextStepBehavior.h"
#include "flow/NoiseBehavior.h"
#include "flow/RestartButtonBehavior.h"
#include "flow/ResumeButtonBehavior.h"
#include "flow/StartAnimationBehavior.h"
#include "flow/TransitionBehavior.h"
#include "gameplay/AreaBehavior.h"
#include "gameplay/BrotherBehavior.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/FlashBehavior.h"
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
    {"NoiseBehavior", &MakeCreator<NoiseBehavior>},
    {"GunMagazineBehavior", nullptr},
    {"LionBehavior", nullptr},
    {"BulletBehavior", nullptr},
    {"TobrinBehavior", nullptr},
    {"DianaBehavior", nullptr},
    {"LionFlagBehavior", nullptr},
    {"RestartButtonBehavior", &MakeCreator<RestartButtonBehavior>},
    {"ExitButtonBehavior", &MakeCreator<ExitButtonBehavior>},
    {"ResumeButtonBehavior", &MakeCreator<ResumeButtonBehavior>},
    {"GunBehavior", nullptr},
    {"AnimationPart1Behavior", nullptr},
    {"PhotoBehavior", nullptr},
    {"StartAnimationBehavior", &MakeCreator<StartAnimationBehavior>},
    {"CreditsBehavior", &MakeCreator<CreditsBehavior>},
    {"ChupeteBehavior", nullptr},
    {"MouseBehavior", &MakeCreator<MouseBehavior>},
    {"TransitionBehavior", &MakeCreator<TransitionBehavior>},
    {"ReactPlayerBehavior", nullptr},
    {"BrotherBehavior", &MakeCreator<BrotherBehavior>},
    {"CircusSoundBehavior", nullptr},
    {"LoadingBehavior", &MakeCreator<LoadingBehavior>},
    {"InstructionsBehavior", &MakeCreator<InstructionsBehavior>},
    {"BabyroomAnimationBehavior", nullptr},
    {"BabyBehavior", nullptr},
    {"CheckpointBehavior", &MakeCreator<CheckpointBehavior>},
    {"FlashBehavior", &MakeCreator<FlashBehavior>},
    {"MuteBehavior", &MakeCreator<MuteBehavior>},
    {"FullScreenButtonBehavior", &MakeCreator<FullScreenButtonBehavior>},
    {"ObjectLevel3", nullptr},
    {"ForestBehavior", nullptr},
    {"ControlsBehavior", &MakeCreator<ControlsBehavior>},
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
