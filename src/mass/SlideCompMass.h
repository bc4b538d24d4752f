#pragma once
#include "gameplay/ISlidingBox.h"
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/LinkedObject.h"
#include "objects/Vec2.h"
#include <string>

class CompPhysics;
class CompTransform;

// A box whose x position along its track and whose size follow its link percentage p (0 at MinX
// with MinScale, 1 at MaxX with MaxScale). Its partner is told 1 - p as the box moves.
class SlideCompMass : public Component, public LinkedObject, public ISlidingBox {
public:
    static constexpr const char* TypeName = "SlideCompMass";
    CompPhysics* physics = nullptr;
    CompTransform* transform = nullptr;
    float MinX = 0;
    Vec2 MinScale{0, 0};
    float MaxX = 0;
    Vec2 MaxScale{0, 0};
    bool Inverted = false;
    std::string tag;            // a saved tag that flips the box at load
    bool notifyPartner = false; // tell the partner 1 - p at the next Update
    bool tagApplied = false;    // the saved tag has flipped the share read last

    SlideCompMass();
    ~SlideCompMass() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "slideMass"; }
    void DumpFields(JsonWriter& w) const override;

    void SetPercentage(float p) override { LinkPercentage = p; }
    // The x at which the box stands with share p (Update puts it there).
    float PositionAt(float p) const {
        const float a = MinX + 1, b = MaxX - 1;
        return a + (b - a) * p;
    }
    // The box stands where its share puts it. Its position x, not its share, is compared: the
    // share may already have been moved in this frame, the position moves only in the mass
    // manager's step.
    bool HeldAtTrackEnd(float x, float vx) const override;

    // The editor's operations.
    void SetPairID(int value);
    void SetLinkPercentage(float value);

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
};
