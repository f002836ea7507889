// Small dense matrices and vectors of Reals, 1-based, at most 10 x 10, with the
// routines the torque fit needs. Each routine takes its inputs by value, so the
// result may be written into one of them. Sums start at 0, add their terms in
// ascending index order and round after each addition.
#pragma once

#include <array>

#include "model/real.h"

namespace kv::model {

constexpr int matrix_capacity = 10;

class TVector {
public:
    Real& operator()(int i) { return e_[i - 1]; }
    const Real& operator()(int i) const { return e_[i - 1]; }

private:
    std::array<Real, matrix_capacity> e_{};
};

class TMatrix {
public:
    Real& operator()(int i, int j) { return e_[(i - 1) * matrix_capacity + (j - 1)]; }
    const Real& operator()(int i, int j) const { return e_[(i - 1) * matrix_capacity + (j - 1)]; }

private:
    std::array<Real, matrix_capacity * matrix_capacity> e_{};
};

// C := A B (A is m x n, B is p x q); when n differs from p the product is not
// defined: a console line says so and C is left as it was.
void mat_mul(int m, int n, int p, int q, TMatrix a, TMatrix b, TMatrix& c);
// C := A + B when sign is 1, otherwise A - B (m x n).
void mat_add_sub(int m, int n, TMatrix a, TMatrix b, int sign, TMatrix& c);
// y := A x (A is m x n).
void mat_vec_mul(int m, int n, TMatrix a, TVector x, TVector& y);
// y := A-transposed x: y[i] = sum over j = 1..m of x[j] A[j,i], i = 1..n.
void mat_tvec_mul(int m, int n, TVector x, TMatrix a, TVector& y);
// s := x . y over the first n entries.
void dot_product(int n, TVector x, TVector y, Real& s);
// C[i,j] := x[i] y[j] (m x n).
void outer_product(int m, int n, TVector x, TVector y, TMatrix& c);
// y := k x.
void scale_vector(int n, Real k, TVector x, TVector& y);

}  // namespace kv::model
