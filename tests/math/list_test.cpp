/*
 * Exercises an intrusive doubly linked list, in which the nodes carry the links themselves and so
 * belong to one chain at a time. The tests link a few nodes, then compare the walk from a head
 * node with the expected addresses in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "math/List.h"

namespace {

// The nodes from `head` onwards, following the next pointers and checking the previous ones.
std::vector<const List*> chainFrom(const List& head) {
    std::vector<const List*> chain{&head};
    for (const List* n = head.getNext(); n; n = n->getNext()) {
        // Must run before the push, while chain.back() is still the node in front of n.
        EXPECT_EQ(n->getPrev(), chain.back());
        chain.push_back(n);
    }
    return chain;
}

TEST(ListTest, AddInsertsDirectlyAfterTheNode) {
    List a, b, c;
    a.add(&b);
    // Lands between a and b, so the chain runs in the reverse order of the calls.
    a.add(&c);
    EXPECT_EQ(chainFrom(a), (std::vector<const List*>{&a, &c, &b}));
    EXPECT_EQ(a.getPrev(), nullptr);
}

TEST(ListTest, DestroyedNodeLeavesItsChainIntact) {
    List a, b;
    auto c = std::make_unique<List>();
    a.add(&b);
    a.add(c.get());
    // c sits in the middle, so its destructor has to join a and b; otherwise a would point at
    // freed memory.
    c.reset();
    EXPECT_EQ(chainFrom(a), (std::vector<const List*>{&a, &b}));
}

TEST(ListTest, AddMovesTheNodeOutOfItsOldChain) {
    List a, b, c, other;
    a.add(&c);
    a.add(&b);  // a, b, c
    other.add(&b);
    EXPECT_EQ(chainFrom(a), (std::vector<const List*>{&a, &c}));
    EXPECT_EQ(chainFrom(other), (std::vector<const List*>{&other, &b}));
}

TEST(ListTest, UnLinkReportsWhetherTheNodeWasChained) {
    List a, b, c;
    EXPECT_FALSE(a.unLink());
    a.add(&c);
    a.add(&b);
    EXPECT_TRUE(b.unLink());
    EXPECT_EQ(b.getPrev(), nullptr);
    EXPECT_EQ(b.getNext(), nullptr);
    EXPECT_EQ(chainFrom(a), (std::vector<const List*>{&a, &c}));
    EXPECT_TRUE(a.unLink());  // a head with a follower counts as linked
    EXPECT_EQ(c.getPrev(), nullptr);
}

}  // namespace
