// The link pass asks the index for the boxes around a box and then applies the radius test
// to those only: the index must never leave out a box the radius test accepts.
#include "mass/MassLinkIndex.h"
#include "objects/CompTransform.h"
#include "objects/Rectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// The radius test of the mass manager: a sample point of T's box within r2 of the centre.
bool Within(Vec2 centre, const CompTransform& t, float r2) {
    Vec2 samples[8];
    Rectangle(t.scale.x, t.scale.y, 0, t.position).SamplePoints(samples);
    for (const Vec2& p : samples) {
        float dx = p.x - centre.x, dy = p.y - centre.y;
        if (dx * dx + dy * dy <= r2)
            return true;
    }
    return false;
}

struct Boxes {
    std::vector<std::unique_ptr<CompTransform>> owned;
    std::vector<const CompTransform*> transforms;
    std::vector<float> reach2;

    void Add(Vec2 position, Vec2 scale, float radius) {
        owned.push_back(std::make_unique<CompTransform>());
        owned.back()->position = position;
        owned.back()->scale = scale;
        transforms.push_back(owned.back().get());
        reach2.push_back(4 * (radius * radius));
    }
    void AddMissing() {
        transforms.push_back(nullptr);
        reach2.push_back(100);
    }
};

// Every box the radius test accepts is found, in ascending order, never the asking box itself.
void ExpectFindsEveryAcceptedBox(const Boxes& boxes) {
    MassLinkIndex index;
    index.Build(boxes.transforms, boxes.reach2);
    std::vector<uint32_t> found;
    for (size_t i = 0; i < boxes.transforms.size(); ++i) {
        if (!boxes.transforms[i])
            continue;
        Vec2 centre = boxes.transforms[i]->position;
        index.Near(i, centre, boxes.reach2[i], found);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        EXPECT_EQ(std::count(found.begin(), found.end(), static_cast<uint32_t>(i)), 0);
        for (size_t j = 0; j < boxes.transforms.size(); ++j) {
            if (j == i || !boxes.transforms[j] || !Within(centre, *boxes.transforms[j], boxes.reach2[i]))
                continue;
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<uint32_t>(j)))
                << "box " << j << " is within the reach of box " << i;
        }
    }
}

TEST(MassLinkIndex, FindsEveryBoxTheRadiusTestAccepts) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Boxes boxes;
    boxes.Add({0, 0}, {100, 100}, 150);
    boxes.Add({300, 0}, {100, 100}, 150);       // its left edge at exactly the reach of box 0
    boxes.Add({350.0001f, 0}, {100, 100}, 150); // just beyond it
    boxes.Add({0, 5000}, {20000, 10}, 10);      // far larger than the cells
    boxes.Add({-50, -50}, {-100, -100}, 0);     // a negative scale and no radius, a corner at box 0's
    boxes.Add({nan, 0}, {100, 100}, 150);
    boxes.Add({0, 0}, {inf, 100}, 150);
    boxes.Add({1e30f, 1e30f}, {100, 100}, 150);
    boxes.Add({40, 40}, {10, 10}, 1e20f); // a reach that overflows to infinity
    boxes.Add({40, 40}, {10, 10}, nan);
    boxes.Add({-1e30f, 0}, {100, 100}, 1e18f);
    boxes.AddMissing();
    ExpectFindsEveryAcceptedBox(boxes);
}

TEST(MassLinkIndex, FindsEveryBoxTheRadiusTestAcceptsAmongManyOfAllSizes) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3000, 3000), size(1, 400), radius(0, 300);
    Boxes boxes;
    for (int i = 0; i < 600; ++i)
        boxes.Add({place(random), place(random)}, {size(random), size(random)}, radius(random));
    ExpectFindsEveryAcceptedBox(boxes);
}

TEST(MassLinkIndex, BoxesFarApartFindFewOthers) {
    Boxes boxes;
    for (int i = 0; i < 2500; ++i)
        boxes.Add({static_cast<float>(i % 50) * 300, static_cast<float>(i / 50) * 300}, {100, 100}, 100);
    MassLinkIndex index;
    index.Build(boxes.transforms, boxes.reach2);
    std::vector<uint32_t> found;
    size_t total = 0;
    for (size_t i = 0; i < boxes.transforms.size(); ++i) {
        index.Near(i, boxes.transforms[i]->position, boxes.reach2[i], found);
        total += found.size();
    }
    EXPECT_LT(total, 10 * boxes.transforms.size());
}

} // namespace
