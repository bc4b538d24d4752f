#pragma once
#include "engine/ISystem.h"
#include "objects/IRemovalBatch.h"
#include "objects/Rectangle.h"
#include <cstdint>
#include <unordered_set>
#include <vector>

class CompCollidable;

// Finds overlapping collidables once per frame, records them in the objects' contact lists
// and pushes overlapping objects apart by their masses.
class CollisionManager : public ISystem, public IRemovalBatch {
public:
    // The enlargement of both sides of a box for the near test (5 on every side).
    static constexpr float NearMargin = 10.0f;
    static constexpr float ImmovableMass = 1000000.0f;
    static constexpr float KindAMass = 9999.0f;
    static constexpr float KindBMass = 8888.0f;
    static constexpr float BounceFactor = -0.1f;

    // How the candidate pairs are found. Both give the same records in the same order.
    enum class PairSearch { AllPairs, Sweep };

    std::vector<CompCollidable*> collidables; // not owning, creation order
    PairSearch search = PairSearch::Sweep;

    CollisionManager();
    ~CollisionManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "CollisionManager";
    std::string GetName() override { return TypeName; }

    void Add(CompCollidable* collidable);
    // Leaves the list and drops the records of the other objects that still point at it.
    void Remove(CompCollidable* collidable);
    // Between these two, removals leave the records that point at the removed collidables in
    // the lists of the others, and the end drops them all in one pass over the lists of the
    // survivors: a pile of n objects torn down costs its n² records once, not once per object.
    // Nothing may read the contact lists in between. Pairs nest.
    void BeginRemovals() override;
    void EndRemovals() override;

    // Steps 1 and 2 of the pass: empties and refills every contact list.
    void FindContacts(PairSearch how);
    // Step 3: resolves each collidable's exact contacts, in list order.
    void ResolveContacts();

private:
    // What the pair tests read of a collidable, gathered once per pass (nothing moves until resolution).
    struct Entry {
        bool usable = false;
        bool alive = false;
        float mass = 0;
        Rectangle nearBox;
    };
    // Near-box edges, on the sweep axis (lo, hi) and the other axis, kept compact for the scan.
    struct SweepItem {
        float lo, hi, otherLo, otherHi;
        uint32_t index;
    };
    void PrepareEntries();
    void TestPair(size_t a, size_t b);
    void FindAllPairs();
    void FindSweepPairs();
    void Resolve(CompCollidable* c);
    void DropRemovedRecords();

    std::vector<Entry> entries;   // per collidable, rebuilt each pass
    std::vector<SweepItem> sweep; // usable collidables sorted by their low edge
    std::vector<uint64_t> pairs;  // candidate pairs (earlier << 32 | later)

    int removalDepth = 0;
    std::unordered_set<const CompCollidable*> removed; // since the records were last dropped
    std::vector<CompCollidable*> touched;              // survivors that may point at them
};

extern CollisionManager* gCollisionManager;
