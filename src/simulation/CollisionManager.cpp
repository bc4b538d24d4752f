#include "simulation/CollisionManager.h"

#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

#include <algorithm>
#include <cmath>
#include <utility>

CollisionManager* gCollisionManager = nullptr;

namespace {

Rectangle NearBox(const CompCollidable& c) {
    const float w = c.ScaleFactor.x * c.transform->scale.x;
    const float h = c.ScaleFactor.y * c.transform->scale.y;
    return Rectangle(w + CollisionManager::NearMargin, h + CollisionManager::NearMargin, 0,
                     c.transform->position);
}

Rectangle ExactBox(const CompCollidable& c) {
    const float w = c.ScaleFactor.x * c.transform->scale.x;
    const float h = c.ScaleFactor.y * c.transform->scale.y;
    return Rectangle(w, h, c.transform->rotation, c.transform->position);
}

bool Alive(const CompCollidable& c) {
    return c.owner && c.owner->alive;
}

bool NeverCollide(float mA, float mB) {
    using M = CollisionManager;
    if (mA == M::ImmovableMass && mB == M::ImmovableMass)
        return true;
    return (mA == M::KindAMass && mB == M::KindBMass) || (mA == M::KindBMass && mB == M::KindAMass);
}

Vec2 Negated(Vec2 v) {
    return {-v.x, -v.y};
}

void DropRecordsOf(std::vector<Contact>& list, const CompCollidable* gone) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [gone](const Contact& r) { return r.Self == gone || r.Other == gone; }),
               list.end());
}

} // namespace

CollisionManager::CollisionManager() {
    gCollisionManager = this;
}

CollisionManager::~CollisionManager() {
    collidables.clear();
    gCollisionManager = nullptr;
}

void CollisionManager::Initialize() {
    if (gFactory)
        gFactory->Register<CompCollidable>("CompCollidable");
}

void CollisionManager::Update(float) {
    FindContacts(search);
    ResolveContacts();
}

void CollisionManager::Shutdown() {
    collidables.clear();
}

void CollisionManager::Add(CompCollidable* collidable) {
    collidables.push_back(collidable);
}

void CollisionManager::Remove(CompCollidable* collidable) {
    auto it = std::remove(collidables.begin(), collidables.end(), collidable);
    if (it == collidables.end())
        return;
    collidables.erase(it, collidables.end());
    // Near records come in pairs, so the objects that point at this one are in its own near list.
    for (const Contact& record : collidable->NearContacts) {
        CompCollidable* other = record.Other;
        if (!other || other == collidable)
            continue;
        DropRecordsOf(other->NearContacts, collidable);
        DropRecordsOf(other->Contacts, collidable);
    }
    collidable->NearContacts.clear();
    collidable->Contacts.clear();
}

void CollisionManager::FindContacts(PairSearch how) {
    for (CompCollidable* c : collidables)
        c->NearContacts.clear();
    for (CompCollidable* c : collidables)
        c->Contacts.clear();
    PrepareEntries();
    if (how == PairSearch::AllPairs)
        FindAllPairs();
    else
        FindSweepPairs();
}

void CollisionManager::ResolveContacts() {
    for (size_t i = 0; i < collidables.size(); ++i)
        Resolve(collidables[i]);
}

void CollisionManager::PrepareEntries() {
    entries.resize(collidables.size());
    for (size_t i = 0; i < collidables.size(); ++i) {
        const CompCollidable& c = *collidables[i];
        Entry& e = entries[i];
        e.usable = c.owner && c.transform && c.physics;
        if (!e.usable)
            continue;
        e.nearBox = NearBox(c);
        // The same edges the overlap test computes.
        e.left = e.nearBox.cx - e.nearBox.w / 2;
        e.right = e.nearBox.cx + e.nearBox.w / 2;
        e.bottom = e.nearBox.cy - e.nearBox.h / 2;
        e.top = e.nearBox.cy + e.nearBox.h / 2;
    }
}

// The near test of (A, B) and, when it succeeds, the exact test. A is earlier in the list.
void CollisionManager::TestPair(size_t a, size_t b) {
    CompCollidable& A = *collidables[a];
    CompCollidable& B = *collidables[b];
    if (!Alive(B))
        return;
    if (NeverCollide(A.physics->Mass, B.physics->Mass))
        return;
    Vec2 v;
    if (!Overlap(entries[b].nearBox, entries[a].nearBox, v))
        return;
    A.NearContacts.push_back({&A, &B, Negated(v), false});
    B.NearContacts.push_back({&B, &A, v, false});
    if (Overlap(ExactBox(B), ExactBox(A), v))
        A.Contacts.push_back({&A, &B, Negated(v), true});
}

void CollisionManager::FindAllPairs() {
    const size_t n = collidables.size();
    for (size_t a = 0; a < n; ++a) {
        if (!entries[a].usable)
            continue;
        for (size_t b = a + 1; b < n; ++b)
            if (entries[b].usable)
                TestPair(a, b);
    }
}

// Candidate pairs are those whose near boxes meet on both axes, edges included, which is a
// superset of the strict overlaps. Tested in (earlier, later) order, they give exactly the
// records of the all-pairs pass.
void CollisionManager::FindSweepPairs() {
    order.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // A box with a NaN edge fails every strict comparison and never overlaps anything.
        if (e.usable && !std::isnan(e.left) && !std::isnan(e.right) && !std::isnan(e.bottom) &&
            !std::isnan(e.top))
            order.push_back(static_cast<uint32_t>(i));
    }
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        return entries[a].left < entries[b].left || (entries[a].left == entries[b].left && a < b);
    });
    pairs.clear();
    for (size_t s = 0; s < order.size(); ++s) {
        const Entry& es = entries[order[s]];
        for (size_t t = s + 1; t < order.size(); ++t) {
            const Entry& et = entries[order[t]];
            if (et.left > es.right)
                break;
            if (et.bottom > es.top || es.bottom > et.top)
                continue;
            const uint64_t lo = std::min(order[s], order[t]), hi = std::max(order[s], order[t]);
            pairs.push_back(lo << 32 | hi);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    for (uint64_t pair : pairs)
        TestPair(static_cast<size_t>(pair >> 32), static_cast<size_t>(pair & 0xffffffffu));
}

void CollisionManager::Resolve(CompCollidable* c) {
    for (Contact& record : c->Contacts) {
        if (!record.Resolve)
            continue;
        if (record.Other->physics->Mass < record.Self->physics->Mass) {
            std::swap(record.Self, record.Other);
            record.Push = Negated(record.Push);
        }
        CompCollidable& self = *record.Self;
        CompCollidable& other = *record.Other;
        const float m1 = self.physics->Mass, m2 = other.physics->Mass;
        if (m1 == ImmovableMass && m2 == ImmovableMass)
            continue;
        const float px = record.Push.x, py = record.Push.y;
        const bool alongY = std::fabs(py) < std::fabs(px) && px != 0;
        float& selfPos = alongY ? self.transform->position.y : self.transform->position.x;
        float& otherPos = alongY ? other.transform->position.y : other.transform->position.x;
        float& selfVel = alongY ? self.physics->Velocity.y : self.physics->Velocity.x;
        float& otherVel = alongY ? other.physics->Velocity.y : other.physics->Velocity.x;
        const float p = alongY ? py : px;

        selfVel *= BounceFactor;
        otherVel *= BounceFactor;
        if (m2 == ImmovableMass) {
            selfPos += p;
        } else if (m2 == KindAMass || m2 == KindBMass) {
            if (!alongY) {
                otherPos -= p;
            } else {
                const float otherTop =
                    other.transform->position.y + other.ScaleFactor.y * other.transform->scale.y * 0.5f;
                if (otherTop < self.transform->position.y)
                    selfPos += p;
                else
                    otherPos -= p;
            }
        } else {
            const float sum = m1 + m2;
            selfPos += p * m2 / sum;
            otherPos -= p * m1 / sum;
        }
        self.transform->BuildMatrix();
        other.transform->BuildMatrix();
    }
}
