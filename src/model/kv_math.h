// General numeric routines: a power function on Reals and a polynomial root finder
// by Newton's method. Every stored intermediate (running product, sum, iterate) is
// a Real, so it rounds at each step as the system's arithmetic does.
#pragma once

#include <span>

#include "model/real.h"

namespace kv::model {

// x to the power y. A whole y is done by repeated multiplication; a fractional y
// by Exp(y Ln x). A negative x with a fractional y shows the console message and
// gives 0. Zero to a negative whole power gives the largest Real.
Real power(Real x, Real y);

// p(x) = c[0] + c[1] x + ... + c[n-1] x^(n-1), terms added in ascending order. n is
// clamped to the coefficients given; n <= 0 gives 0.
Real poly_value(std::span<const Real> c, int n, Real x);
// p'(x); 0 for n <= 1.
Real poly_slope(std::span<const Real> c, int n, Real x);
// Newton's iteration from x0: at most 199 steps, done once |p| < 0.000005. The last
// iterate is returned whether or not it converged. A step on a zero slope cannot
// be taken: the iteration stops at the iterate it has.
Real newton_root(std::span<const Real> c, int n, Real x0);
// A root of p searched from x0 (Newton's iteration on a copy of the coefficients).
Real poly_root(std::span<const Real> c, int n, Real x0);

// Start-up step of the module; it has nothing to prepare.
void kv_math_init();

}  // namespace kv::model
