/*
 * Writes three static scene counters as one nested JSON object. The key goes out first, so the
 * caller must already have an object open.
 */
#include "DumpStory.h"

#include "flow/CreditsBehavior.h"
#include "gameplay/AnimationPart1Behavior.h"
#include "gameplay/BabyroomAnimationBehavior.h"
#include "objects/JsonWriter.h"

void DumpStory::Counters(JsonWriter& w) {
    w.Key("storyCounters");
    w.BeginObject();
    w.Key("part1Finished");
    w.Int(AnimationPart1Behavior::part1Finished);
    w.Key("babyroomFinished");
    w.Int(BabyroomAnimationBehavior::babyroomFinished);
    w.Key("creditsLeft");
    w.Int(CreditsBehavior::creditsLeft);
    w.EndObject();
}
