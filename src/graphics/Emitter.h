#pragma once
#include "graphics/MeshDrawTarget.h"
#include "graphics/Particle.h"
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include <string>
#include <vector>

class CompTransform;
class Sprite;

// A fixed pool of particles born around the object by one of seven emission rules.
class Emitter : public Component {
public:
    static constexpr const char* TypeName = "Emitter";
    enum EmissionType { Point, Line, Circle, Implosion, BoxImplosion, AroundBox, PointPlayer, TypeCount };
    using EmitRule = void (Emitter::*)(Particle&);

    EmitRule emitRule = nullptr;
    std::vector<Particle> pool;        // owned; allocated once by Initialize
    std::vector<Particle*> activeList; // into pool, in emission order
    std::vector<Particle*> freeList;   // into pool, waiting to be emitted
    int behaviourCount = 0;
    std::vector<std::string> behaviours; // one per "Direction" token; moves nothing
    std::vector<Vec2> targets;           // points added during a frame, emptied by Update
    int poolSize = 0;
    // Pools read from a block are cut to this size: real emitters hold a few dozen particles,
    // and a count of a billion would otherwise be allocated at Initialize.
    static constexpr int MaxPoolSize = 100000;
    int emitCountdown = 0;
    int emitted = 0;
    int maxEmission = 0;
    int liveCount = 0;
    int emissionType = -1;
    bool emitting = false;
    float emitterLife = -1;
    float emitterAge = 0;
    Vec2 emitPosition{0, 0};
    Vec2 emitScale{0, 0};
    float emitAngle = 0;
    Vec2 minVelocity{0, 0}, maxVelocity{0, 0};
    float acceleration = 0;
    Vec2 posMin{0, 0}, posMax{0, 0};
    float minLife = 0, maxLife = 0;
    float lifeFraction = 0;
    Vec2 scaleMinStart{0, 0}, scaleMinEnd{0, 0}, scaleMaxStart{0, 0}, scaleMaxEnd{0, 0};
    float opacityStart = 0, opacityEnd = 0;
    float angleMin = 0, angleMax = 0;
    float particleValue = 0;
    std::string textureName;
    Sprite* sprite = nullptr;
    CompTransform* transform = nullptr;
    bool stopped = false;
    bool holdPosition = false;

    Emitter();
    ~Emitter() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "emitter"; }
    void DumpFields(JsonWriter& w) const override;

    // Draws every live particle with the texture already on stage 0.
    void Draw(MeshDrawTarget& target);
    void Stop();
    void AddTarget(float x, float y) { targets.push_back({x, y}); }

    // The editor's setters: a type 0 ... 6 selects its rule (others are ignored); the
    // emission target is limited to the pool.
    void SetEmissionType(int type);
    int GetEmissionType() const { return emissionType; }
    void SetMaxEmission(int value);

    // The emission type of a block name, or -1.
    static int EmissionTypeOf(const std::string& name);
    // The six vertices of a particle's quad in world space (white, alpha = opacity truncated).
    static void FillQuad(const Particle& particle, MeshVertex out[6]);
    // The quads of the live particles in pool order, six vertices each; returns the vertex
    // count written (at most capacity, whole quads only).
    int FillVertices(MeshVertex* out, int capacity) const;

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
    FieldList::Records BehaviourList();
    void Refill();
    void StepParticles(float dt);
    bool Visible() const { return liveCount != 0 && emitting; }

    float Random() const;
    float Begin(Particle& p);
    Vec2 AngledSpeed(const Particle& p) const;
    Vec2 EndScale(float e) const;
    Vec2 QuadrantOffset(Vec2 half) const;
    Vec2 BandOffset(bool boxImplosion) const;
    Vec2 HalfScale() const;
    Vec2 TransformPosition() const;

    void EmitPoint(Particle& p);
    void EmitLine(Particle& p);
    void EmitCircle(Particle& p);
    void EmitImplosion(Particle& p);
    void EmitBoxImplosion(Particle& p);
    void EmitAroundBox(Particle& p);
    void EmitPointPlayer(Particle& p);
};
