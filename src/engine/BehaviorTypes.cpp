/*
 * Builds the constant table that pairs each listed behaviour class's type name with a function
 * that makes its creator. The table holds only names and function addresses, so no creator exists
 * until one of those functions is called. The row count is exported beside the table, because code
 * that sees just an array declaration of unknown size cannot work it out.
 */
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

// Each call allocates a new creator and keeps no record of it, so deleting it is up to whoever
// receives the pointer.
template <class T> ComponentCreator* MakeCreator() {
    return new ComponentCreatorType<T>();
}

// The row of a behaviour class registered under its own type name.
template <class T> constexpr BehaviorType Row() {
    // Both values come from T alone, so a class needs a TypeName of its own: one inherited from
    // another behaviour would give two rows the same name.
    return {T::TypeName, &MakeCreator<T>};
}

} // namespace

// A new behaviour needs its header included above and one row here; nothing else in these lines
// has to change.
const BehaviorType BehaviorTypes[] = {
    Row<PlayerBehavior>(),
    Row<BoxBehavior>(),
    Row<SlideBoxBehavior>(),
    Row<AreaBehavior>(),
    Row<CameraInterpoletionBehavior>(),
    Row<NextStepBehavior>(),
    Row<NoiseBehavior>(),
    Row<GunMagazineBehavior>(),
    Row<LionBehavior>(),
    Row<BulletBehavior>(),
    Row<TobrinBehavior>(),
    Row<DianaBehavior>(),
    Row<LionFlagBehavior>(),
    Row<RestartButtonBehavior>(),
    Row<ExitButtonBehavior>(),
    Row<ResumeButtonBehavior>(),
    Row<GunBehavior>(),
    Row<AnimationPart1Behavior>(),
    Row<PhotoBehavior>(),
    Row<StartAnimationBehavior>(),
    Row<CreditsBehavior>(),
    Row<ChupeteBehavior>(),
    Row<MouseBehavior>(),
    Row<TransitionBehavior>(),
    Row<ReactPlayerBehavior>(),
    Row<BrotherBehavior>(),
    Row<CircusSoundBehavior>(),
    Row<LoadingBehavior>(),
    Row<InstructionsBehavior>(),
    Row<BabyroomAnimationBehavior>(),
    Row<BabyBehavior>(),
    Row<CheckpointBehavior>(),
    Row<FlashBehavior>(),
    Row<MuteBehavior>(),
    Row<FullScreenButtonBehavior>(),
    Row<ObjectLevel3>(),
    Row<ForestBehavior>(),
    Row<ControlsBehavior>(),
    Row<Flash2Behavior>(),
    Row<SolvedStateBehavior>(),
};

// Taken from the array's type at compile time, so it follows the rows by itself: the 40 rows above
// give 40.
const std::size_t BehaviorTypeCount = std::size(BehaviorTypes);
