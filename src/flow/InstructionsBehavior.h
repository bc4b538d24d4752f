#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/HeldHandler.h"
#include "objects/FieldList.h"
#include "platform/KeyCodes.h"

#include <string>

class Sprite;

// A tutorial sign. Its type says which lesson it teaches; the player's progress, told through
// events, fades the sign in when its lesson is due and out once it is learnt.
class InstructionsBehavior : public CompBehavior {
public:
    enum Type { Walk = 1, Push = 2, Pull = 3, Jump = 4, Click = 5 };
    static constexpr float FadeStep = 0.01f;
    static constexpr float Shown = 0.9f;

    int type = 0;
    Sprite* sprite = nullptr;
    bool moved = false;
    bool pushed = false;
    bool pulled = false;
    bool jumped = false;
    bool onFloor = false;
    bool pushFinished = false;
    bool clicked = false;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    static constexpr const char* TypeName = "InstructionsBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnPush(const std::string& name, EventArgs& args);
    void OnPull(const std::string& name, EventArgs& args);
    void OnJump(const std::string& name, EventArgs& args);
    void OnPushFinished(const std::string& name, EventArgs& args);
    void OnFloor(const std::string& name, EventArgs& args);
    void OnClick(const std::string& name, EventArgs& args);

private:
    // The values of the block, with their dump keys.
    FieldList Fields() const;
    using Handler = void (InstructionsBehavior::*)(const std::string&, EventArgs&);
    static constexpr int EventCount = 6;
    struct Subscription {
        const char* event;
        Handler member;
    };
    static const Subscription subscriptions[EventCount];
    HeldHandler handlers[EventCount];

    void UnsubscribeAll();
    void FadeOut();
    void FadeIn();
    float Alpha() const;
    bool WalkKeyDown() const;
};
