#include "gameplay/BehaviorType.h"

#include "flow/CheckpointBehavior.h"
#include "flow/ControlsBehavior.h"
#include "flow/CreditsBehavior.h"
#include "flow/ExitButtonBehavior.h"
#include "flow/FullScreenButtonBehavior.h"
#include "flow/InstructionsBehavior.h"
#include "flow/LoadingBehavior.h"
#include "flow/MouseBehavior.h"
#include "flow/MuteBehavior.h"
#include "flow/NoiseBehavior.h"
#include "flow/RestartButtonBehavior.h"
#include "flow/ResumeButtonBehavior.h"
#include "flow/SolvedStateBehavior.h"
#include "flow/StartAnimationBehavior.h"
#include "flow/TransitionBehavior.h"
#include "gameplay/AnimationPart1Behavior.h"
#include "gameplay/AreaBehavior.h"
#include "gameplay/BabyBehavior.h"
#include "gameplay/BabyroomAnimationBehavior.h"
#include "gameplay/BrotherBehavior.h"
#include "gameplay/BulletBehavior.h"
#include "gameplay/CameraInterpoletionBehavior.h"
#include "gameplay/ChupeteBehavior.h"
#include "gameplay/CircusSoundBehavior.h"
#include "gameplay/DianaBehavior.h"
#include "gameplay/Flash2Behavior.h"
#include "gameplay/FlashBehavior.h"
#include "gameplay/ForestBehavior.h"
#include "gameplay/GunBehavior.h"
#include "gameplay/GunMagazineBehavior.h"
#include "gameplay/LionBehavior.h"
#include "gameplay/LionFlagBehavior.h"
#include "gameplay/ObjectLevel3.h"
#include "gameplay/PhotoBehavior.h"
#include "gameplay/PlayerBehavior.h"
#include "gameplay/ReactPlayerBehavior.h"
#include "gameplay/TobrinBehavior.h"
#include "mass/BoxBehavior.h"
#include "mass/NextStepBehavior.h"
#include "mass/SlideBoxBehavior.h"
#include "objects/ComponentCreator.h"

#include <iterator>

namespace {

template <class T> ComponentCreator* MakeCreator() {
    return new ComponentCreatorType<T>();
}

} // namespace

const BehaviorType BehaviorTypes[] = {
    {"PlayerBehavior", &MakeCreator<PlayerBehavior>},
    {"BoxBehavior", &MakeCreator<BoxBehavior>},
    {"SlideBoxBehavior", &MakeCreator<SlideBoxBehavior>},
    {"AreaBehavior", &MakeCreator<AreaBehavior>},
    {"CameraInterpoletionBehavior", &MakeCreator<CameraInterpoletionBehavior>},
    {"NextStepBehavior", &MakeCreator<NextStepBehavior>},
    {"NoiseBehavior", &MakeCreator<NoiseBehavior>},
    {"GunMagazineBehavior", &MakeCreator<GunMagazineBehavior>},
    {"LionBehavior", &MakeCreator<LionBehavior>},
    {"BulletBehavior", &MakeCreator<BulletBehavior>},
    {"TobrinBehavior", &MakeCreator<TobrinBehavior>},
    {"DianaBehavior", &MakeCreator<DianaBehavior>},
    {"LionFlagBehavior", &MakeCreator<LionFlagBehavior>},
    {"RestartButtonBehavior", &MakeCreator<RestartButtonBehavior>},
    {"ExitButtonBehavior", &MakeCreator<ExitButtonBehavior>},
    {"ResumeButtonBehavior", &MakeCreator<ResumeButtonBehavior>},
    {"GunBehavior", &MakeCreator<GunBehavior>},
    {"AnimationPart1Behavior", &MakeCreator<AnimationPart1Behavior>},
    {"PhotoBehavior", &MakeCreator<PhotoBehavior>},
    {"StartAnimationBehavior", &MakeCreator<StartAnimationBehavior>},
    {"CreditsBehavior", &MakeCreator<CreditsBehavior>},
    {"ChupeteBehavior", &MakeCreator<ChupeteBehavior>},
    {"MouseBehavior", &MakeCreator<MouseBehavior>},
    {"TransitionBehavior", &MakeCreator<TransitionBehavior>},
    {"ReactPlayerBehavior", &MakeCreator<ReactPlayerBehavior>},
    {"BrotherBehavior", &MakeCreator<BrotherBehavior>},
    {"CircusSoundBehavior", &MakeCreator<CircusSoundBehavior>},
    {"LoadingBehavior", &MakeCreator<LoadingBehavior>},
    {"InstructionsBehavior", &MakeCreator<InstructionsBehavior>},
    {"BabyroomAnimationBehavior", &MakeCreator<BabyroomAnimationBehavior>},
    {"BabyBehavior", &MakeCreator<BabyBehavior>},
    {"CheckpointBehavior", &MakeCreator<CheckpointBehavior>},
    {"FlashBehavior", &MakeCreator<FlashBehavior>},
    {"MuteBehavior", &MakeCreator<MuteBehavior>},
    {"FullScreenButtonBehavior", &MakeCreator<FullScreenButtonBehavior>},
    {"ObjectLevel3", &MakeCreator<ObjectLevel3>},
    {"ForestBehavior", &MakeCreator<ForestBehavior>},
    {"ControlsBehavior", &MakeCreator<ControlsBehavior>},
    {"Flash2Behavior", &MakeCreator<Flash2Behavior>},
    {"SolvedStateBehavior", &MakeCreator<SolvedStateBehavior>},
};

const std::size_t BehaviorTypeCount = std::size(BehaviorTypes);
