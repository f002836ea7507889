/*
 * Checks the rectangle arithmetic: moving, growing, intersecting, joining and testing for points.
 * The operations change the rectangle they are called on, so the expectations in the first test
 * follow from the steps before them.
 */
#include "platform/term/geometry.h"

#include <gtest/gtest.h>

namespace kv::term {
namespace {

TEST(Geometry, MoveGrowAndContains) {
    TRect r(2, 3, 10, 8);
    r.Move(1, -1);
    EXPECT_EQ(r, TRect(3, 2, 11, 7));
    // Each side moves by the amount: x shrinks from 3..11 to 4..10, y widens from 2..7 to 0..9.
    r.Grow(-1, 2);
    EXPECT_EQ(r, TRect(4, 0, 10, 9));
    // b is outside: a rectangle spans a up to but not including b.
    EXPECT_TRUE(r.Contains({4, 0}));
    EXPECT_TRUE(r.Contains({9, 8}));
    EXPECT_FALSE(r.Contains({10, 8}));
    EXPECT_FALSE(r.Contains({9, 9}));
    EXPECT_FALSE(r.Contains({3, 4}));
}

TEST(Geometry, IntersectUnionAndEmpty) {
    struct Case {
        TRect r, s, meet, join;
        bool meet_empty;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, false},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}, false},
        {{0, 0, 5, 5}, {5, 0, 9, 5}, {5, 0, 5, 5}, {0, 0, 9, 5}, true},   // touching edges share nothing
        {{0, 0, 5, 5}, {7, 7, 9, 9}, {7, 7, 5, 5}, {0, 0, 9, 9}, true},
    };
    for (const auto& c : cases) {
        // Both operations work in place, so each starts from its own copy. Intersect takes the
        // larger a and the smaller b without clamping: rectangles that lie apart give {7, 7, 5,
        // 5}, which Empty must also recognise.
        TRect m = c.r;
        m.Intersect(c.s);
        EXPECT_EQ(m, c.meet);
        EXPECT_EQ(m.Empty(), c.meet_empty);
        TRect j = c.r;
        j.Union(c.s);
        EXPECT_EQ(j, c.join);
    }
    EXPECT_TRUE(TRect().Empty());
    // No width is enough to be empty, even with a height of 6.
    EXPECT_TRUE(TRect(3, 3, 3, 9).Empty());
    TRect a;
    a.Assign(1, 2, 3, 4);
    EXPECT_TRUE(a.Equals(TRect(TPoint{1, 2}, TPoint{3, 4})));
}

}  // namespace
}  // namespace kv::term
