/*
 * Checks how LinkManager pairs objects that share a PairID. Objects are added by pointer, Update
 * sets their partner fields, and RemoveLinkedObject undoes links to an object that leaves. The
 * objects are locals of each test, so the manager must not delete them.
 */
#include "objects/LinkedObject.h"
#include "simulation/LinkManager.h"

#include <gtest/gtest.h>

namespace {

struct Linked : LinkedObject {
    explicit Linked(int id) { PairID = id; }
    // Only stores the value, so a link has no side effects here.
    void SetPercentage(float p) override { LinkPercentage = p; }
};

} // namespace

TEST(Links, PairsBySharedIdOnly) {
    LinkManager links;
    // The two zero ids are equal as well, yet 0 must never form a pair.
    Linked a(3), zeroA(0), b(3), zeroB(0);
    for (Linked* o : {&a, &zeroA, &b, &zeroB})
        links.AddLinkedObject(o);
    links.Update(0);
    EXPECT_EQ(a.partner, &b);
    EXPECT_EQ(b.partner, &a);
    EXPECT_EQ(zeroA.partner, nullptr);
    EXPECT_EQ(zeroB.partner, nullptr);
}

TEST(Links, ThreeWithTheSameIdPairFromTheEnd) {
    LinkManager links;
    Linked a(7), b(7), c(7);
    for (Linked* o : {&a, &b, &c})
        links.AddLinkedObject(o);
    links.Update(0);
    // A link need not be mutual: a points at c, while c points at b.
    EXPECT_EQ(a.partner, &c);
    EXPECT_EQ(c.partner, &b);
    EXPECT_EQ(b.partner, &c);
    links.Update(0); // pairs are not revisited
    EXPECT_EQ(a.partner, &c);
    EXPECT_EQ(c.partner, &b);
}

TEST(Links, LoneObjectIsRetriedEveryPass) {
    LinkManager links;
    Linked a(5);
    links.AddLinkedObject(&a);
    links.Update(0);
    EXPECT_EQ(a.partner, nullptr);
    Linked b(5);
    links.AddLinkedObject(&b);
    links.Update(0);
    EXPECT_EQ(a.partner, &b);
    EXPECT_EQ(b.partner, &a);
}

TEST(Links, RemovingClearsLinksToTheRemovedObject) {
    LinkManager links;
    Linked a(7), b(7), c(7);
    for (Linked* o : {&a, &b, &c})
        links.AddLinkedObject(o);
    links.Update(0); // a -> c, b <-> c
    // Two objects point at c, and both must be cleared, including a, which c did not point back
    // to.
    links.RemoveLinkedObject(&c);
    EXPECT_EQ(a.partner, nullptr);
    EXPECT_EQ(b.partner, nullptr);
    ASSERT_EQ(links.linkedObjects.size(), 2u);
    links.Update(0); // the two left pair with each other
    EXPECT_EQ(a.partner, &b);
    EXPECT_EQ(b.partner, &a);
    links.Shutdown();
    EXPECT_TRUE(links.linkedObjects.empty());
    EXPECT_EQ(links.GetName(), "LinkManager");
}
