/*
 * Finds overlapping collidables on each update and pushes them apart. FindContacts clears the old
 * records, snapshots the collidables into entries, picks pairs by brute force or by a sweep, and
 * lets TestPair write near records on both objects and an exact record on the earlier one alone,
 * so that a pair is resolved once. ResolveContacts then walks the exact records and changes
 * positions and velocities. Removing a collidable also purges the records that point at it, at
 * once or at the end of a batch.
 */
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

// Rotation is left out, and the margin is added to the full size: a margin of 10 widens the box by
// 5 on each side.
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

} // namespace

CollisionManager::CollisionManager() {
    gCollisionManager = this;
    Factory::removalBatch = this;
}

CollisionManager::~CollisionManager() {
    collidables.clear();
    gCollisionManager = nullptr;
    Factory::removalBatch = nullptr;
}

void CollisionManager::Initialize() {
    if (gFactory)
        gFactory->Register<CompCollidable>();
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

// Near records come in pairs, so the objects that point at this one are in its own near list;
// a collidable removed earlier in the same batch may already be gone and is not looked at.
void CollisionManager::Remove(CompCollidable* collidable) {
    // std::remove keeps the order of the rest, on which TestPair's earlier and later depend.
    // Removing one that is not in the list does nothing.
    auto it = std::remove(collidables.begin(), collidables.end(), collidable);
    if (it == collidables.end())
        return;
    collidables.erase(it, collidables.end());
    removed.insert(collidable);
    for (const Contact& record : collidable->NearContacts) {
        CompCollidable* other = record.Other;
        if (other && other != collidable && !removed.count(other))
            touched.push_back(other);
    }
    collidable->NearContacts.clear();
    collidable->Contacts.clear();
    // Within a batch the purge waits; the pointers in removed are then only compared, never
    // followed.
    if (removalDepth == 0)
        DropRemovedRecords();
}

void CollisionManager::BeginRemovals() {
    ++removalDepth;
}

void CollisionManager::EndRemovals() {
    // Batches nest: after two begins only the second end purges. An end without a begin is
    // ignored.
    if (removalDepth > 0 && --removalDepth == 0)
        DropRemovedRecords();
}

void CollisionManager::DropRemovedRecords() {
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    auto gone = [this](const Contact& r) { return removed.count(r.Self) || removed.count(r.Other); };
    for (CompCollidable* other : touched) {
        // It may have been removed after it was touched, and its memory may be gone.
        if (removed.count(other))
            continue;
        other->NearContacts.erase(
            std::remove_if(other->NearContacts.begin(), other->NearContacts.end(), gone),
            other->NearContacts.end());
        other->Contacts.erase(std::remove_if(other->Contacts.begin(), other->Contacts.end(), gone),
                              other->Contacts.end());
    }
    touched.clear();
    // A new object could get the address of a removed one, so the set must not outlive the batch.
    removed.clear();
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
        // When this is false the other fields may hold values from an earlier search, so usable is
        // checked before they are read.
        e.usable = c.owner && c.transform && c.physics;
        if (!e.usable)
            continue;
        e.alive = Alive(c);
        e.mass = c.physics->Mass;
        e.nearBox = NearBox(c);
    }
}

// The near test of (A, B) and, when it succeeds, the exact test; A is the earlier in the list.
// The checks are pure, so the cheap box test runs first; the records are those of the rule order
// (B alive, masses that may collide, near boxes overlapping).
void CollisionManager::TestPair(size_t a, size_t b) {
    const Entry& ea = entries[a];
    const Entry& eb = entries[b];
    Vec2 v;
    if (!Overlap(eb.nearBox, ea.nearBox, v))
        return;
    if (!eb.alive || NeverCollide(ea.mass, eb.mass))
        return;
    CompCollidable& A = *collidables[a];
    CompCollidable& B = *collidables[b];
    // v moves B away from A, hence the negation for A. The exact test below reuses v, after both
    // near records have taken their copy.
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

// Candidate pairs are those whose near boxes meet on both axes, edges included: a superset of the
// strict overlaps. Tested in (earlier, later) order they give exactly the records of the all-pairs
// pass, since a pair that is no candidate cannot produce a record. The sweep runs along the axis on
// which the boxes are spread widest, where fewer of them share an interval.
void CollisionManager::FindSweepPairs() {
    sweep.clear();
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!e.usable)
            continue;
        // The same edges the overlap test computes.
        const Rectangle& r = e.nearBox;
        const SweepItem item{r.cx - r.w / 2, r.cx + r.w / 2, r.cy - r.h / 2, r.cy + r.h / 2,
                             static_cast<uint32_t>(i)};
        // A box with a NaN edge fails every strict comparison and never overlaps anything.
        if (std::isnan(item.lo) || std::isnan(item.hi) || std::isnan(item.otherLo) ||
            std::isnan(item.otherHi))
            continue;
        minX = std::min(minX, r.cx), maxX = std::max(maxX, r.cx);
        minY = std::min(minY, r.cy), maxY = std::max(maxY, r.cy);
        sweep.push_back(item);
    }
    // The spread is measured between box centres. When y wins, the swap makes lo and hi the y
    // interval; a tie or an empty sweep stays on x.
    if (maxY - minY > maxX - minX)
        for (SweepItem& item : sweep) {
            std::swap(item.lo, item.otherLo);
            std::swap(item.hi, item.otherHi);
        }
    std::sort(sweep.begin(), sweep.end(), [](const SweepItem& a, const SweepItem& b) {
        return a.lo < b.lo || (a.lo == b.lo && a.index < b.index);
    });
    pairs.clear();
    for (size_t s = 0; s < sweep.size(); ++s) {
        const SweepItem& is = sweep[s];
        for (size_t t = s + 1; t < sweep.size(); ++t) {
            const SweepItem& it = sweep[t];
            // Sorted by lo, so the rest start no earlier. With is.hi at 10, an item starting at 10
            // is still a candidate and one at 12 ends the search.
            if (it.lo > is.hi)
                break;
            if (it.otherLo > is.otherHi || is.otherLo > it.otherHi)
                continue;
            // The earlier index goes into the high half: 5 and 2 become 2 << 32 | 5, so plain
            // number order is (earlier, later) order.
            const uint64_t lo = std::min(is.index, it.index), hi = std::max(is.index, it.index);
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
        // Self becomes the lighter of the two, so the cases below look at m2 alone. The swap
        // changes the stored record, and Push flips with it because it moves Self.
        if (record.Other->physics->Mass < record.Self->physics->Mass) {
            std::swap(record.Self, record.Other);
            record.Push = Negated(record.Push);
        }
        CompCollidable& self = *record.Self;
        CompCollidable& other = *record.Other;
        const float m1 = self.physics->Mass, m2 = other.physics->Mass;
        if (m1 == ImmovableMass && m2 == ImmovableMass)
            continue;
        // Push was measured before any resolving; earlier contacts may have moved these objects
        // since.
        const float px = record.Push.x, py = record.Push.y;
        // The axis with the smaller push is used: (5, -2) moves by -2 along y, while a tie such as
        // (3, 3) goes along x.
        const bool alongY = std::fabs(py) < std::fabs(px) && px != 0;
        float& selfPos = alongY ? self.transform->position.y : self.transform->position.x;
        float& otherPos = alongY ? other.transform->position.y : other.transform->position.x;
        float& selfVel = alongY ? self.physics->Velocity.y : self.physics->Velocity.x;
        float& otherVel = alongY ? other.physics->Velocity.y : other.physics->Velocity.x;
        const float p = alongY ? py : px;

        // Both velocities are scaled on this axis whatever the masses, and again for each further
        // contact resolved along it.
        selfVel *= BounceFactor;
        otherVel *= BounceFactor;
        if (m2 == ImmovableMass) {
            selfPos += p;
        } else if (m2 == KindAMass || m2 == KindBMass) {
            if (!alongY) {
                otherPos -= p;
            } else {
                // With Other at y 0 and 2 high, its top is 1: a Self centred at 1.5 is moved
                // itself, while for one at 0.5 Other is moved instead. Rotation is not considered.
                const float otherTop =
                    other.transform->position.y + other.ScaleFactor.y * other.transform->scale.y * 0.5f;
                if (otherTop < self.transform->position.y)
                    selfPos += p;
                else
                    otherPos -= p;
            }
        } else {
            // The lighter one moves further: masses 1 and 3 with p = 4 move Self by 3 and Other by
            // -1, together the whole push.
            const float sum = m1 + m2;
            selfPos += p * m2 / sum;
            otherPos -= p * m1 / sum;
        }
        // The references above write straight into the transforms, so both matrices have to be
        // rebuilt to match.
        self.transform->BuildMatrix();
        other.transform->BuildMatrix();
    }
}
