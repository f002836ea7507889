/*
 * Runs plain index loops over the leading rows and columns of fixed-size storage, with the sizes
 * passed in by the caller. Entries beyond those sizes keep their old values. No index is checked,
 * so every size must stay within matrix_capacity.
 */
#include "model/matrix.h"

#include "platform/hooks.h"

namespace kv::model {

void mat_mul(int m, int n, int p, int q, TMatrix a, TMatrix b, TMatrix& c) {
    // A's columns must pair with B's rows, since k runs over both.
    if (n != p) {
        hooks::ui().console_write("Invalid size combination.  C = AB is not defined.\r\n");
        return;
    }
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= q; ++j) {
            Real s = 0;
            for (int k = 1; k <= n; ++k) s = s + a(i, k) * b(k, j);
            // Writing here cannot disturb later sums even when c is also an input, because a and b
            // are copies.
            c(i, j) = s;
        }
    }
}

void mat_add_sub(int m, int n, TMatrix a, TMatrix b, int sign, TMatrix& c) {
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) c(i, j) = sign == 1 ? a(i, j) + b(i, j) : a(i, j) - b(i, j);
    }
}

void mat_vec_mul(int m, int n, TMatrix a, TVector x, TVector& y) {
    for (int i = 1; i <= m; ++i) {
        Real s = 0;
        for (int j = 1; j <= n; ++j) s = s + a(i, j) * x(j);
        y(i) = s;
    }
}

void mat_tvec_mul(int m, int n, TVector x, TMatrix a, TVector& y) {
    for (int i = 1; i <= n; ++i) {
        Real s = 0;
        // Walks down column i of A, so no transposed matrix is built.
        for (int j = 1; j <= m; ++j) s = s + x(j) * a(j, i);
        y(i) = s;
    }
}

void dot_product(int n, TVector x, TVector y, Real& s) {
    Real sum = 0;
    for (int i = 1; i <= n; ++i) sum = sum + x(i) * y(i);
    s = sum;
}

void outer_product(int m, int n, TVector x, TVector y, TMatrix& c) {
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) c(i, j) = x(i) * y(j);
    }
}

void scale_vector(int n, Real k, TVector x, TVector& y) {
    for (int i = 1; i <= n; ++i) y(i) = k * x(i);
}

}  // namespace kv::model
