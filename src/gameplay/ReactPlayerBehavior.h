#pragma once
#include "gameplay/CompBehavior.h"
#include "objects/FieldList.h"

class CompTransform;
class Sprite;
class CompAnimation;

// A scene object that reacts to the player, by `reactionType`: 1 faces the player, 2 spins,
// 3 swings, 4 fades in as the player crosses the level, 5 flickers now and then, 6 plays the
// ending sound once the player has fallen below y -1000.
class ReactPlayerBehavior : public CompBehavior {
public:
    enum Reaction { Face = 1, Spin, Swing, FadeIn, Flicker, EndingSound };

    static constexpr float SpinStep = 20;
    static constexpr float SwingStep = 0.2f;
    static constexpr float SwingTop = 13;
    static constexpr float SwingBottom = -8;
    static constexpr float FadeStartX = 5500;
    static constexpr float FadeLength = 4500;
    static constexpr int LightChance = 401; // one draw in this many lights up
    static constexpr int LightFrames = 80;
    static constexpr float EndingBelowY = -1000;

    CompTransform* transform = nullptr;
    Sprite* sprite = nullptr;
    CompAnimation* animation = nullptr;
    int reactionType = 0;
    float swingStep = -SwingStep;
    int countdown = 0;

    void Initialize() override;
    void Destroy() override { transform = nullptr; }
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    static constexpr const char* TypeName = "ReactPlayerBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    // The angle in degrees from the object to a point dx, dy away: [0, 360), or -90 straight down.
    static float FacingAngle(float dx, float dy);

private:
    // The values of the block, with their dump keys.
    FieldList Fields() const;
    void FacePlayer(float dx, float dy);
    void SwingOnce();
    void FlickerOnce();
    // The flicker's draw, 0 ... 400, from the game's one generator reseeded from the clock.
    static int DrawLight();
};
