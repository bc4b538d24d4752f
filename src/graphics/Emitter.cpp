/*
 * Simulates a fixed pool of particles and turns the live ones into textured quads. Deserialize
 * reads the ranges and the pool size, and Initialize then allocates the pool and puts every slot
 * on the free list. Each Update moves slots from the free list to the active list through the
 * chosen emission rule, steps the active ones and returns the finished ones. Both lists point into
 * the pool, so it must not be resized while they are in use. Drawing ignores the lists and walks
 * the pool by the alive flag.
 */
#include "graphics/Emitter.h"

#include "editor/EditorOperations.h"
#include "editor/TweakWrappers.h"
#include "graphics/IStagedBox.h"
#include "graphics/ParticleSystem.h"
#include "graphics/RandomGenerator.h"
#include "graphics/ResourcesManager.h"
#include "graphics/Sprite.h"
#include "objects/Angle.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace {

using Angle::Pi;

// The fraction is not clamped: 0 gives a, 1 gives b, and 2 to 6 at 0.25 gives 3.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Indexed by EmissionType, so the order must match the enum and the rule table in SetEmissionType.
const char* const TypeNames[Emitter::TypeCount] = {"Point",        "Line",      "Circle",     "Implosion",
                                                   "BoxImplosion", "AroundBox", "PointPlayer"};

} // namespace

Emitter::Emitter() {
    if (gParticleSystem)
        gParticleSystem->emitters.push_back(this);
}

Emitter::~Emitter() {
    // An emitter deleted without Destroy must not stay in the system's list.
    if (gParticleSystem)
        gParticleSystem->RemoveEmitter(this);
}

namespace {

void EmittedTextureChosen(bool chosen, const std::string& path, void* client) {
    // A cancelled choice leaves the current texture in place.
    if (!chosen)
        return;
    auto* emitter = static_cast<Emitter*>(client);
    emitter->textureName = TexturePathOf(path);
    if (gResourcesManager)
        gResourcesManager->LoadTexture(emitter->textureName);
}
void PressChangeEmittedTexture(void* client) {
    ChooseFile(EmittedTextureChosen, client);
}
void GetEmissionTypeForBar(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<Emitter*>(client)->GetEmissionType();
}
void SetEmissionTypeFromBar(const void* value, void* client) {
    static_cast<Emitter*>(client)->SetEmissionType(*static_cast<const int*>(value));
}
void GetMaxEmission(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<Emitter*>(client)->maxEmission;
}
void SetMaxEmissionFromBar(const void* value, void* client) {
    static_cast<Emitter*>(client)->SetMaxEmission(*static_cast<const int*>(value));
}
void ReadEmissionType(const std::string& word, void* client) {
    static_cast<Emitter*>(client)->SetEmissionType(Emitter::EmissionTypeOf(word));
}
std::string EmissionTypeWord(const void* client) {
    int type = static_cast<const Emitter*>(client)->GetEmissionType();
    // An emitter with no type yet (-1) is written as "None". Reading that word back gives -1
    // again, which SetEmissionType ignores.
    return type >= 0 && type < Emitter::TypeCount ? TypeNames[type] : "None";
}
void GetActiveCount(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<int>(static_cast<Emitter*>(client)->activeList.size());
}

} // namespace

void Emitter::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

int Emitter::EmissionTypeOf(const std::string& name) {
    for (int i = 0; i < TypeCount; ++i)
        if (name == TypeNames[i])
            return i;
    return -1;
}

void Emitter::SetEmissionType(int type) {
    // Member function pointers in enum order. The type and its rule are set together below, so
    // Refill never has to look at the type.
    static const EmitRule rules[TypeCount] = {&Emitter::EmitPoint,        &Emitter::EmitLine,
                                              &Emitter::EmitCircle,       &Emitter::EmitImplosion,
                                              &Emitter::EmitBoxImplosion, &Emitter::EmitAroundBox,
                                              &Emitter::EmitPointPlayer};
    if (type < 0 || type >= TypeCount)
        return;
    emissionType = type;
    emitRule = rules[type];
}

void Emitter::SetMaxEmission(int value) {
    // Only the upper end is limited: with a pool of 50, a request for 80 becomes 50. Zero or less
    // makes Refill emit nothing.
    maxEmission = value < poolSize ? value : poolSize;
}

void Emitter::Deserialize(ISerializer& reader) {
    behaviours.clear(); // a level's block read over the object file's replaces its tokens
    Fields().Read(reader);
    // Cut before Initialize allocates the pool and before maxEmission copies the value.
    poolSize = std::min(poolSize, MaxPoolSize);
    // The block holds no emission target, so it starts at the full pool.
    maxEmission = poolSize;
    liveCount = 0;
}

void Emitter::Serialize(IDeserializer& writer) {
    Fields().Write(writer, "Emitter");
}

// The behaviour tokens: a count, then as many words, of which only "Direction" is kept.
FieldList::Records Emitter::BehaviourList() {
    FieldList::Records list;
    // behaviourCount takes the number read, while count reports the tokens kept, so the two can
    // differ. The lambdas capture this, so the list must not outlive the emitter.
    list.countRead = &behaviourCount;
    list.count = [this] { return static_cast<int>(behaviours.size()); };
    list.record = [this](int i) {
        FieldList fields("");
        fields.Word(behaviours[i], "", "", nullptr);
        return fields;
    };
    list.open = [this](const std::string& word) {
        if (word != "Direction")
            return -1;
        behaviours.push_back(word);
        return static_cast<int>(behaviours.size()) - 1;
    };
    return list;
}

// The block's order, with the rows of the bar in their groups: the emitter's own values and
// its transform in "Emitter", the particles' ranges in "Particle" (the angles after the
// scales), each group placed after its rows.
FieldList Emitter::Fields() const {
    auto* self = const_cast<Emitter*>(this); // the list reads and writes through it
    FieldList f("");
    f.Button(PressChangeEmittedTexture, self, "ChangeEmitted_Texture", "Emitter").RowAt(0);
    f.Word(self->textureName, "", "", "texture");
    f.Int(self->poolSize, "Num_Particles", "EmitterVariables", nullptr).ReadOnly();
    f.Float(self->emitterLife, "EmitterLife", "EmitterVariables", nullptr);
    // The file holds the type as a word and the bar as a number. Both ways in go through
    // SetEmissionType, because writing emissionType directly would leave the old emitRule in
    // force.
    f.Coded(self->emissionType, ReadEmissionType, EmissionTypeWord, self, "EmissionType", "EmitterVariables",
            nullptr)
        .Through(GetEmissionTypeForBar, SetEmissionTypeFromBar, self)
        .RowAt(1);
    // The bar writes through SetMaxEmission so that the pool limit applies.
    f.Int(self->maxEmission, "MaxEmission", "EmitterVariables", nullptr)
        .NotInFile()
        .Through(GetMaxEmission, SetMaxEmissionFromBar, self);
    f.Place("EmitterVariables", "Emitter");
    f.Pair(self->emitPosition, "EmitterPositionX", "EmitterPositionY", "EmitterTransfrom", nullptr)
        .NotInFile();
    f.Pair(self->emitScale, "EmitterScaleX", "EmitterScaleY", "EmitterTransfrom", nullptr).NotInFile();
    f.Float(self->emitAngle, "EmitterAngle", "EmitterTransfrom", nullptr).NotInFile();
    f.Place("EmitterTransfrom", "Emitter");
    f.List(self->BehaviourList());
    f.Float(self->particleValue, "", "", nullptr);
    f.Int(self->emitCountdown, "", "", nullptr);
    f.Float(self->minLife, "MinLife", "Life", nullptr);
    f.Float(self->maxLife, "MaxLife", "Life", nullptr);
    f.Place("Life", "Particle");
    f.Pair(self->minVelocity, "MinVelX", "MinVelY", "Velocity", nullptr);
    f.Pair(self->maxVelocity, "MaxVelX", "MaxVelY", "Velocity", nullptr);
    f.Place("Velocity", "Particle");
    f.Float(self->acceleration, "Acceleration", "Particle", nullptr);
    f.Pair(self->posMin, "PosMinX", "PosMinY", "PositionRange", nullptr);
    f.Pair(self->posMax, "PosMaxX", "PosMaxY", "PositionRange", nullptr);
    f.Place("PositionRange", "Particle");
    f.Float(self->angleMin, "", "", nullptr);
    f.Float(self->angleMax, "", "", nullptr);
    f.Pair(self->scaleMinStart, "ScaleMinXStart", "ScaleMinYStart", "ScaleRange", nullptr);
    f.Pair(self->scaleMaxStart, "ScaleMaxXStart", "ScaleMaxYStart", "ScaleRange", nullptr);
    f.Pair(self->scaleMinEnd, "ScaleMinXEnd", "ScaleMinYEnd", "ScaleRange", nullptr);
    f.Pair(self->scaleMaxEnd, "ScaleMaxXEnd", "ScaleMaxYEnd", "ScaleRange", nullptr);
    f.Place("ScaleRange", "Particle");
    // The block's angles are already listed above, ahead of the scales. These entries only add the
    // rows, and without NotInFile the block would hold the angles twice.
    f.Float(self->angleMin, "AngleMin", "AngleRange", nullptr).NotInFile();
    f.Float(self->angleMax, "AngleMax", "AngleRange", nullptr).NotInFile();
    f.Place("AngleRange", "Particle");
    f.Float(self->opacityStart, "OpacityStart", "OpacityRange", nullptr);
    f.Float(self->opacityEnd, "OpacityEnd", "OpacityRange", nullptr);
    f.Place("OpacityRange", "Particle");
    f.Place("Particle", "Emitter");
    f.Int(self->liveCount, "", "", "liveCount").NotInFile();
    // The particles in flight are counted when dumped.
    f.Int(self->liveCount, "", "", "active").NotInFile().Through(GetActiveCount, nullptr, self);
    f.Flag(self->emitting, "", "", "emitting").NotInFile();
    return f;
}

void Emitter::Initialize() {
    holdPosition = false;
    // The generator is shared, so this restarts the sequence for its other users too.
    RandomGenerator::Shared().SeedFromClock();
    sprite = Sibling<Sprite>();
    transform = Sibling<CompTransform>();
    if (gResourcesManager)
        gResourcesManager->LoadTexture(textureName);
    emitting = true;
    if (transform) {
        emitPosition = transform->position;
        emitScale = transform->scale;
        emitAngle = transform->rotation;
    }
    liveCount = emitted = 0;
    emitterAge = 0;
    lifeFraction = 0;

    // The lists are emptied before the pool because they hold pointers into it.
    activeList.clear();
    freeList.clear();
    pool.clear();
    targets.clear();
    // A pool size of zero or less leaves all three containers empty, and Refill then finds no free
    // slot.
    if (poolSize < 1)
        return;
    pool.assign(static_cast<size_t>(poolSize), Particle{});
    // Each list can have to hold the whole pool, so reserving that much now avoids allocations
    // during Update.
    activeList.reserve(pool.size());
    freeList.reserve(pool.size());
    for (Particle& p : pool) {
        p.position = emitPosition;
        p.scale = emitScale;
        p.angle = emitAngle;
        // The addresses stay valid because the pool already has its final size. Refill takes from
        // the back, so the last slot is emitted first.
        freeList.push_back(&p);
    }
}

void Emitter::Destroy() {
    if (gParticleSystem)
        gParticleSystem->RemoveEmitter(this);
}

void Emitter::Update(float dt) {
    // On an object with a staged box the stage decides the texture at each Update, replacing the
    // name from the block or the editor.
    if (const IStagedBox* box = owner ? IStagedBox::Of(*owner) : nullptr)
        textureName = box->StageView().stageIndex == 1 ? ".\\Textures\\kkk2.png" : ".\\Textures\\kkk.png";
    if (transform) {
        // While the position is held, emitPosition keeps the value it was given, but scale and
        // angle still follow the transform.
        if (!holdPosition)
            emitPosition = transform->position;
        emitScale = transform->scale;
        emitAngle = transform->rotation;
    }
    emitterAge += dt;
    lifeFraction = emitterAge / emitterLife;
    // A life of -1 means endless. With a life of 2, an age of 2.1 gives 1.05 and emission ends.
    // From then on particles are neither refilled nor stepped, and clearing emitting hides those
    // still in flight.
    if (emitterLife == -1.0f || lifeFraction <= 1.0f) {
        // Refilling first gives new particles their first step before they are drawn. Slots freed
        // by StepParticles wait for the next Update.
        Refill();
        StepParticles(dt);
    } else {
        emitting = false;
    }
    // Emptied only after Refill, since EmitBoxImplosion checks whether there are targets.
    targets.clear();
}

void Emitter::Refill() {
    // Without a rule nothing is emitted; the pool also bounds a target set from outside.
    if (!emitRule)
        return;
    // There is no emission rate: the whole shortfall is emitted at once. With 12 active and a
    // target of 20, eight particles are born in this call, if enough slots are free.
    while (static_cast<int>(activeList.size()) < maxEmission && !freeList.empty()) {
        Particle* p = freeList.back();
        (this->*emitRule)(*p);
        activeList.push_back(p);
        freeList.pop_back();
    }
}

void Emitter::StepParticles(float dt) {
    // Compacts the active list in place and keeps its emission order. If B ends in A, B, C, then C
    // moves to index 1 and the list is cut to two. kept never passes i, so no unread entry is
    // overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < activeList.size(); ++i) {
        Particle* p = activeList[i];
        if (p->Step(dt)) {
            activeList[kept++] = p;
            continue;
        }
        p->alive = false;
        freeList.push_back(p);
        if (emitterLife == -1.0f)
            liveCount -= 1;
    }
    activeList.resize(kept);
}

// A target of zero stops Refill, and clearing the alive flags makes the particles vanish at once
// from Draw and FillVertices. The slots stay in activeList until Step reports them finished.
void Emitter::Stop() {
    maxEmission = 0;
    stopped = true;
    for (Particle& p : pool)
        p.alive = false;
}

// --- emission rules ---------------------------------------------------------------------

float Emitter::Random() const {
    return RandomGenerator::Shared().Unit();
}

Vec2 Emitter::HalfScale() const {
    // Reads the transform directly, so the size is current even outside Update; emitScale serves
    // only when there is no transform.
    Vec2 s = transform ? transform->scale : emitScale;
    return s * 0.5f;
}

Vec2 Emitter::TransformPosition() const {
    // Unlike emitPosition, this ignores holdPosition, so EmitImplosion keeps following the object.
    return transform ? transform->position : emitPosition;
}

// The part every rule shares; returns the draw s of the start scale.
float Emitter::Begin(Particle& p) {
    // A slot still marked alive has been counted already.
    if (!p.alive)
        liveCount += 1;
    p.alive = true;
    p.age = 0;
    p.life = Lerp(minLife, maxLife, Random());
    p.angle = Lerp(angleMin, angleMax, Random());
    p.startOpacity = opacityStart;
    p.endOpacity = opacityEnd;
    p.value = particleValue;
    emitCountdown -= 1;
    emitted += 1;
    // One draw serves both axes, which keeps the shape between the two limits: (1, 2) to (3, 4) at
    // 0.5 gives (2, 3).
    float s = Random();
    p.startScale = {Lerp(scaleMinStart.x, scaleMaxStart.x, s), Lerp(scaleMinStart.y, scaleMaxStart.y, s)};
    return s;
}

Vec2 Emitter::EndScale(float e) const {
    return {Lerp(scaleMinEnd.x, scaleMaxEnd.x, e), Lerp(scaleMinEnd.y, scaleMaxEnd.y, e)};
}

Vec2 Emitter::AngledSpeed(const Particle& p) const {
    // The angle is in degrees and is set by Begin, so a rule must call Begin first. At 60 degrees,
    // with both axes ranging from 10 to 30 and u at 0.5, the speed 20 gives about (10, 17.3).
    float a = p.angle * Pi / 180.0f;
    float u = Random();
    return {std::cos(a) * Lerp(minVelocity.x, maxVelocity.x, u),
            std::sin(a) * Lerp(minVelocity.y, maxVelocity.y, u)};
}

Vec2 Emitter::QuadrantOffset(Vec2 half) const {
    float a = Random();
    float b = Random();
    // The two draws give the distances and this one the signs. For half extents (10, 20) with a
    // 0.5 and b 0.25, case 2 gives (-5, -5).
    switch (RandomGenerator::Shared().Below(4)) {
    case 0:
        return {a * half.x, b * half.y};
    case 1:
        return {-a * half.x, b * half.y};
    case 2:
        return {-a * half.x, -b * half.y};
    default:
        return {a * half.x, -b * half.y};
    }
}

// A point in the band between the inner half-extents posMin and the outer posMax.
Vec2 Emitter::BandOffset(bool boxImplosion) const {
    const float hx = posMin.x, hy = posMin.y, Hx = posMax.x, Hy = posMax.y;
    float a = Random();
    int k = RandomGenerator::Shared().Below(8);
    float b = Random();
    // A box implosion halves the vertical reach of the side strips: with Hy 40 and b 0.5, 10
    // instead of 20.
    float sideY = boxImplosion ? (Hy / 2) * b : Hy * b;
    // Cases 0 to 3 fill the strips above and below across the full outer width, and the others
    // fill the sides. With inner extents of 20, outer ones of 80, a 0.5 and b 0.25, case 0 gives
    // (40, 35).
    switch (k) {
    case 0:
        return {a * Hx, hy + (Hy - hy) * b};
    case 1:
        return {-a * Hx, hy + (Hy - hy) * b};
    case 2:
        return {a * Hx, -hy - (Hy - hy) * b};
    case 3:
        return {-a * Hx, -hy - (Hy - hy) * b};
    case 4:
        return {hx + a * (Hx - hx), sideY};
    case 5:
        return {-hx - a * (Hx - hx), sideY};
    case 6:
        return {hx + a * (Hx - hx), -sideY};
    default:
        return {-hx - a * (Hx - hx), -sideY};
    }
}

void Emitter::EmitPoint(Particle& p) {
    Begin(p);
    p.position = emitPosition;
    p.velocity = AngledSpeed(p);
}

void Emitter::EmitLine(Particle& p) {
    Begin(p);
    float t = Random();
    // The same t on both axes puts the point on the segment from posMin to posMax. These are
    // absolute positions, not offsets from the emitter.
    p.position = {Lerp(posMin.x, posMax.x, t), Lerp(posMin.y, posMax.y, t)};
    p.velocity = AngledSpeed(p);
}

void Emitter::EmitCircle(Particle& p) {
    Begin(p);
    // The half scale replaces the posMin read from the block, which has no effect on this rule.
    posMin = HalfScale();
    Vec2 d = QuadrantOffset(posMin);
    p.position = emitPosition + d;
    // The offset doubles as velocity, so particles fly outwards, and faster the farther out they
    // start.
    p.velocity = d;
    p.endScale = EndScale(Random());
}

void Emitter::EmitImplosion(Particle& p) {
    Begin(p);
    Vec2 d = QuadrantOffset(posMin);
    p.position = TransformPosition() + d;
    float vx = Lerp(minVelocity.x, maxVelocity.x, Random());
    float v = Random();
    p.velocity = {vx, Lerp(minVelocity.y, maxVelocity.y, v)};
    // Replaces the life drawn by Begin and shares v with the vertical speed, so the two vary
    // together.
    p.life = Lerp(minLife, maxLife, v);
    p.endScale = EndScale(Random());
}

void Emitter::EmitBoxImplosion(Particle& p) {
    Begin(p);
    Vec2 half = HalfScale();
    // The band reaches 30 units to either side of the box edge: a scale of 100 gives a half of 50
    // and a band from 20 to 80.
    posMin = {half.x - 30, half.y - 30};
    posMax = {half.x + 30, half.y + 30};
    Vec2 d = BandOffset(true);
    p.position = emitPosition + d;
    float w = Random();
    Vec2 speed{Lerp(minVelocity.x, maxVelocity.x, w), Lerp(minVelocity.y, maxVelocity.y, w)};
    // With no target added since the last Update, particles move ten times as fast.
    if (targets.empty())
        speed = speed * 10.0f;
    // Negating the offset points a particle at the emitter: an offset of 40 with a speed of 0.5
    // gives -20.
    p.velocity = {-d.x * speed.x, -d.y * speed.y};
}

void Emitter::EmitAroundBox(Particle& p) {
    Begin(p);
    // Equal inner and outer extents shrink the band's thickness to zero, so the top and bottom
    // points lie exactly on the box edge. While the position is held, both keep the values already
    // set.
    if (!holdPosition)
        posMin = posMax = HalfScale();
    p.position = emitPosition + BandOffset(false);
    p.velocity = {0, 0};
    p.endScale = EndScale(Random());
}

void Emitter::EmitPointPlayer(Particle& p) {
    float s = Begin(p);
    // From (100, 50) a particle starts at (125, 40), or at (75, 40) once stopped is set.
    p.position = {emitPosition.x + (stopped ? -25.0f : 25.0f), emitPosition.y - 10.0f};
    p.velocity = AngledSpeed(p);
    // Reusing the start draw keeps proportions: a particle near the top of its start range ends
    // near the top of its end range.
    p.endScale = EndScale(s);
}

// --- drawing ------------------------------------------------------------------------------

void Emitter::Draw(MeshDrawTarget& target) {
    if (!Visible())
        return;
    target.SetLayerView(1.0f);
    for (Particle& p : pool) {
        if (!p.alive)
            continue;
        // Blend and world matrix differ per particle, so both are set before each quad.
        target.SetSpriteBlend(p.opacity);
        p.transform.position = p.position;
        p.transform.rotation = p.angle;
        p.transform.scale = p.scale;
        p.transform.BuildMatrix();
        target.SetWorld(p.transform.ToMatrix4x4());
        target.DrawQuad();
    }
}

void Emitter::FillQuad(const Particle& p, MeshVertex out[6]) {
    float a = p.angle * Pi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    float opacity = p.opacity * 255.0f;
    // The bounds are tested before the cast, because converting an out-of-range float is
    // undefined. The negated test also sends NaN to 0. An opacity of 0.5 gives 127.5, cut to 127.
    std::uint8_t alpha = opacity >= 255.0f ? 255 : !(opacity > 0.0f) ? 0 : static_cast<std::uint8_t>(opacity);
    std::uint32_t color = WhiteWithAlpha(alpha);
    // Half extents along the particle's rotated axes.
    float ax = c * p.scale.x * 0.5f, ay = s * p.scale.x * 0.5f;
    float bx = -s * p.scale.y * 0.5f, by = c * p.scale.y * 0.5f;
    float x = p.position.x, y = p.position.y;
    // Larger y is up while the texture's v runs down, so the top corners have v 0. Unrotated, a
    // scale of (4, 2) puts this corner at (x - 2, y + 1).
    MeshVertex topLeft{x - ax + bx, y - ay + by, 0, color, 0, 0};
    MeshVertex bottomLeft{x - ax - bx, y - ay - by, 0, color, 0, 1};
    MeshVertex bottomRight{x + ax - bx, y + ay - by, 0, color, 1, 1};
    MeshVertex topRight{x + ax + bx, y + ay + by, 0, color, 1, 0};
    // Two triangles share the diagonal from top left to bottom right, and its corners are repeated
    // because there are no indices.
    out[0] = topLeft;
    out[1] = bottomLeft;
    out[2] = bottomRight;
    out[3] = topLeft;
    out[4] = bottomRight;
    out[5] = topRight;
}

int Emitter::FillVertices(MeshVertex* out, int capacity) const {
    if (!Visible())
        return 0;
    int written = 0;
    for (const Particle& p : pool) {
        if (!p.alive)
            continue;
        // A capacity of 20 takes three particles, 18 vertices, and leaves the last two places
        // untouched.
        if (written + 6 > capacity)
            break;
        FillQuad(p, out + written);
        written += 6;
    }
    return written;
}

void Emitter::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}
