/*
 * Evaluates powers and polynomials and searches for a root with them. newton_root gets value and
 * slope from the two polynomial functions, which raise x through power, so the rounding and
 * special cases of power reach every iterate.
 */
#include "model/kv_math.h"

#include <algorithm>

#include "platform/hooks.h"

namespace kv::model {

namespace {

constexpr int max_newton_steps = 199;
const Float root_tolerance = 0.000005_fl;

int clamp_count(std::span<const Real> c, int n) { return std::clamp(n, 0, static_cast<int>(c.size())); }

void report_bad_power_argument() {
    auto& ui = hooks::ui();
    ui.console_clear();
    ui.console_write("Bad value passed to power function. See kv_math.\r\n");
    ui.press_any_key();
}

}  // namespace

Real power(Real x, Real y) {
    // Multiplying keeps the sign of a negative base, so -2 to the 3 gives -8; the time grows with
    // the size of y.
    if (Frac(y) == 0) {
        Real r = 1;
        long long k = Trunc(y);
        if (k < 0) k = -k;
        for (long long i = 0; i < k; ++i) r = r * x;
        // Any x to the 0 gives 1, even x = 0, which poly_value needs for its constant term.
        if (y >= 0) return r;
        // 1 / 0 has no Real value; the largest Real stands in for it.
        if (r == 0) return real_max();
        return 1 / r;
    }
    if (x < 0) {
        report_bad_power_argument();
        return 0;
    }
    // Ln has no value at 0.
    if (x == 0) return 0;
    return Exp(y * Ln(x));
}

Real poly_value(std::span<const Real> c, int n, Real x) {
    n = clamp_count(c, n);
    Real s = 0;
    for (int i = 0; i < n; ++i) s = s + c[i] * power(x, i);
    return s;
}

Real poly_slope(std::span<const Real> c, int n, Real x) {
    n = clamp_count(c, n);
    Real s = 0;
    for (int i = 1; i < n; ++i) s = s + i * c[i] * power(x, i - 1);
    return s;
}

Real newton_root(std::span<const Real> c, int n, Real x0) {
    Real x = x0;
    Real x1 = x0;
    bool converged = false;
    for (int step = 1; step <= max_newton_steps && !converged; ++step) {
        const Real slope = poly_slope(c, n, x);
        if (slope == 0) {
            x1 = x;
            break;
        }
        x1 = x - poly_value(c, n, x) / slope;
        const Real f1 = poly_value(c, n, x1);
        x = x1;
        // Tested only after a step, so even an exact root as x0 goes through one slope and value.
        if (Abs(f1) < root_tolerance) converged = true;
    }
    return x1;
}

Real poly_root(std::span<const Real> c, int n, Real x0) {
    return newton_root(c, n, x0);
}

void kv_math_init() {}

}  // namespace kv::model
