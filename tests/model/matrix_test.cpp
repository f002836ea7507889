/*
 * Checks the matrix and vector routines on small one-based matrices filled with consecutive
 * numbers, so expected entries can be worked out by hand. The cases cover results written over an
 * input, sizes that do not fit together, and the elementwise and vector operations.
 */
#include "model/matrix.h"

#include <gtest/gtest.h>

#include "model/recording_ui.h"

namespace kv::model {
namespace {

// Fills row by row: counting(2, 5) is 5 6 / 7 8.
TMatrix counting(int n, int start) {
    TMatrix m;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i, j) = start++;
    return m;
}

TEST(Matrix, ProductsMayWriteIntoTheirInputs) {
    TMatrix a = counting(2, 1);  // 1 2 / 3 4
    mat_mul(2, 2, 2, 2, a, a, a);
    EXPECT_EQ(a(1, 1), 7);
    EXPECT_EQ(a(1, 2), 10);
    EXPECT_EQ(a(2, 1), 15);
    EXPECT_EQ(a(2, 2), 22);
    TVector x;
    x(1) = 1;
    x(2) = -1;
    TVector y = x;
    // (1 - 2, 3 - 4) gives (-1, -1); writing x(1) before both sums are done would spoil the
    // second.
    mat_vec_mul(2, 2, counting(2, 1), x, x);
    EXPECT_EQ(x(1), -1);
    EXPECT_EQ(x(2), -1);
    mat_tvec_mul(2, 2, y, counting(2, 1), y);
    EXPECT_EQ(y(1), -2);
    EXPECT_EQ(y(2), -2);
}

TEST(Matrix, UndefinedProductLeavesTheResultAndSaysSo) {
    testing::RecordingUi ui;
    TMatrix c = counting(3, 100);
    // A is 3 x 2 and B is 3 x 3, so the inner sizes 2 and 3 disagree.
    mat_mul(3, 2, 3, 3, counting(3, 1), counting(3, 1), c);
    EXPECT_EQ(c(1, 1), 100);
    EXPECT_EQ(c(3, 3), 108);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0], "write:Invalid size combination.  C = AB is not defined.\r\n");
}

TEST(Matrix, ElementwiseAndVectorRoutines) {
    TMatrix c;
    mat_add_sub(2, 2, counting(2, 1), counting(2, 1), 1, c);
    EXPECT_EQ(c(2, 2), 8);
    mat_add_sub(2, 2, counting(2, 1), counting(2, 5), -1, c);
    EXPECT_EQ(c(1, 2), -4);
    TVector x, y;
    x(1) = 2;
    x(2) = 3;
    y(1) = 5;
    y(2) = 7;
    Real s = 99;
    dot_product(2, x, y, s);
    EXPECT_EQ(s, 31);
    outer_product(2, 2, x, y, c);
    EXPECT_EQ(c(2, 1), 15);
    scale_vector(2, 0.5_fl, x, x);
    EXPECT_EQ(x(1), 1);
    EXPECT_EQ(x(2), 1.5_fl);
}

}  // namespace
}  // namespace kv::model
