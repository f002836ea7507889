/*
 * Fits a cubic torque curve to the engine table and derives the peaks from it.
 * generate_torque_curve feeds the valid rows one at a time to a TTorqueFit, whose estimate starts
 * at a stored prior and moves with each row. The result is scaled and written into the record
 * first, because the peak searches and the slope check read the coefficients back from there. Any
 * failure ends in one common branch that clears the peaks.
 */
#include "model/torque_fit.h"

#include <algorithm>
#include <array>

#include "model/kv_math.h"
#include "model/matrix.h"
#include "model/units.h"
#include "platform/hooks.h"
#include "platform/tv/views/commands.h"

namespace kv::model {

namespace {

constexpr int coefficient_count = 4;  // c1 + c2 r + c3 r^2 + c4 r^3
// Starting variance of each coefficient, large beside the measurement variance of 1, so the prior
// is held only loosely.
const Float prior_covariance = 1000_fl;
const Float torque_peak_search_rpm = 3500_fl;

// Prior estimates c1..c4 for fit_prior 0, 1 and 2.
const std::array<std::array<Float, coefficient_count>, 3>& priors() {
    static const std::array<std::array<Float, coefficient_count>, 3> table = {{
        {260.0_fl, -2.5418E-3_fl, 1.2918E-5_fl, -2.1829E-9_fl},
        {5.450656320344E-5_fl, 7.36990123344E-2_fl, -1.145084466259E-5_fl, 4.42981861784E-10_fl},
        {0_fl, 0_fl, 0_fl, 0_fl},
    }};
    return table;
}

// The working data of one fit.
class TTorqueFit {
public:
    explicit TTorqueFit(std::uint8_t prior) { init_torque_fit(prior); }

    void rls_update(Real rpm, Real torque);
    const TVector& estimate() const { return estimate_; }

private:
    void init_torque_fit(std::uint8_t prior);
    void build_regressor(Real rpm, Real torque);

    static constexpr int n = coefficient_count;
    TVector estimate_;
    TMatrix covariance_;
    TMatrix identity_;
    TVector regressor_;
    TVector measured_torque_;
    // Points taken so far, and the index from 1 of the current one in measured_torque_; rls_update
    // raises it before build_regressor stores there.
    int count_ = 0;
};

void TTorqueFit::init_torque_fit(std::uint8_t prior) {
    if (prior < priors().size()) {
        for (int i = 1; i <= n; ++i) estimate_(i) = priors()[prior][i - 1];
    } else {
        // A prior from a profile that names no curve: say so and start from zeros,
        // as prior 2 does.
        hooks::message_box("\x03" "Error:Illegal Torque Curve Type.", {}, tv::mfError | tv::mfOKButton);
        for (int i = 1; i <= n; ++i) estimate_(i) = 0;
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            covariance_(i, j) = i == j ? prior_covariance : 0_fl;
            identity_(i, j) = i == j ? 1 : 0;
        }
    }
}

void TTorqueFit::build_regressor(Real rpm, Real torque) {
    // Powers of rpm, lowest first, to match c1..c4: 2000 rpm gives 1, 2000, 4e6 and 8e9. p is a
    // Real, so each power is rounded before the next is formed from it.
    Real p = 1;
    for (int k = 1; k <= n; ++k) {
        regressor_(k) = p;
        p = p * rpm;
    }
    measured_torque_(count_) = torque;
}

// One step of recursive least squares, unit measurement variance, covariance
// updated in Joseph form.
void TTorqueFit::rls_update(Real rpm, Real torque) {
    ++count_;
    build_regressor(rpm, torque);
    const TVector& x = regressor_;
    TVector u, v, gain;
    Real d, g, e;
    // With P the covariance, u is P x, v is x P and d is x P x, so the gain is P x / (x P x + 1).
    // The 1 added is the measurement variance.
    mat_vec_mul(n, n, covariance_, x, u);
    mat_tvec_mul(n, n, x, covariance_, v);
    dot_product(n, v, x, d);
    g = 1 / (d + 1);
    scale_vector(n, g, u, gain);
    // The error is taken against the estimate from before this point, so it must be formed before
    // the loop changes estimate_.
    dot_product(n, x, estimate_, e);
    const Real err = measured_torque_(count_) - e;
    for (int i = 1; i <= n; ++i) estimate_(i) = estimate_(i) + err * gain(i);

    TMatrix a, b, kkt;
    // a becomes (I - gain x) P. covariance_ still holds the old P here and is replaced only by the
    // last call.
    outer_product(n, n, gain, x, a);
    mat_add_sub(n, n, identity_, a, -1, a);
    mat_mul(n, n, n, n, a, covariance_, a);
    outer_product(n, n, gain, x, b);
    mat_add_sub(n, n, identity_, b, -1, b);
    // The transpose needs a copy: in place, b(2, 1) would read a b(1, 2) that had already been
    // overwritten.
    const TMatrix untransposed = b;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) b(i, j) = untransposed(j, i);
    mat_mul(n, n, n, n, a, b, a);
    outer_product(n, n, gain, gain, kkt);
    mat_add_sub(n, n, a, kkt, 1, covariance_);
}

// 0 when the curve rises to its torque peak and falls after it, tried in 5-rpm steps
// from 500 rpm to twice the peak speed (at most 20000 rpm).
std::uint8_t check_torque_slopes(const TVehicleData& rec, Real peak_rpm) {
    Real r = 500;
    Real t = 0;
    std::uint8_t code = fit_ok;
    // Stops at the first fault found. A peak speed of 250 rpm or less gives no samples and returns
    // fit_ok; the caller tests for negative peaks itself.
    while (r < 2 * peak_rpm && r < 20000 && code == fit_ok) {
        const Real t_prev = t;
        t = fitted_torque(rec, r);
        if (t_prev > t && peak_rpm > r) code = fit_falls_before_peak;
        // The 5 rpm allow for the step that straddles the peak: with a peak at 3004 the sample at
        // 3005 may exceed the one at 3000 on a good curve, and 3009 < 3005 keeps it from counting
        // as a rise.
        if (t_prev < t && peak_rpm + 5 < r) code = fit_rises_after_peak;
        r = r + 5;
    }
    return code;
}

// max_rpm is a Word: a zero of the curve beyond its range is kept as its largest value.
std::uint16_t whole_rpm(Real rpm) {
    // Clamped before the cast, which would otherwise wrap: 70000 would become 4464. Fractions are
    // dropped, so 6512.8 gives 6512.
    return static_cast<std::uint16_t>(std::clamp<long long>(Trunc(rpm), 0, 65535));
}

}  // namespace

namespace {
// The cubic unrounded: only where a caller stores it does it become a Real.
Float cubic(const TVehicleData& rec, const Real& r) {
    return rec.torque_coef(1) + rec.torque_coef(2) * r + rec.torque_coef(3) * (r * r) +
           rec.torque_coef(4) * (r * r * r);
}
}  // namespace

Real fitted_torque(const TVehicleData& rec, Real r) { return cubic(rec, r); }

std::uint8_t generate_torque_curve(TVehicleData& rec) {
    TTorqueFit fit(rec.fit_prior());
    int count = 0;
    for (int i = 1; i <= static_cast<int>(torque_table_rows); ++i) {
        const Real rpm = rec.tq_rpm(i);
        const Real torque = rec.tq_torque(i);
        if (rpm > 0 && torque > 0) {
            rec.set_tq_hp(i, torque * rpm / lbft_rpm_per_hp);
            ++count;
            fit.rls_update(rpm, torque);
        }
    }
    rec.set_torque_points(static_cast<std::int16_t>(count));

    std::uint8_t code = fit_too_few_points;
    // With fewer than two valid rows the coefficients in the record stay as they were, although
    // the hp values and the count have been written.
    if (count >= 2) {
        // Both factors go into the stored coefficients, so fitted_torque needs no further scaling
        // and a change of either factor needs a new fit.
        for (int j = 1; j <= coefficient_count; ++j)
            rec.set_torque_coef(j, fit.estimate()(j) * rec.torque_multiplier() * rec.power_factor());
        const Real c1 = rec.torque_coef(1), c2 = rec.torque_coef(2), c3 = rec.torque_coef(3),
                   c4 = rec.torque_coef(4);
        // The derivative of the cubic, lowest power first; its root is the torque peak.
        const std::array<Real, 10> torque_slope = {c2, 2 * c3, 3 * c4};
        rec.set_peak_torque_rpm(poly_root(torque_slope, 3, torque_peak_search_rpm));
        // Power goes with torque x rpm, that is c1 r + c2 r^2 + c3 r^3 + c4 r^4, and this is its
        // derivative. The divisor 5252 does not move the root, so it is left out.
        const std::array<Real, 10> power_slope = {c1, 2 * c2, 3 * c3, 4 * c4};
        rec.set_peak_hp_rpm(poly_root(power_slope, 4, rec.peak_torque_rpm()));
        rec.set_peak_torque(fitted_torque(rec, rec.peak_torque_rpm()));
        rec.set_peak_hp(cubic(rec, rec.peak_hp_rpm()) * rec.peak_hp_rpm() / lbft_rpm_per_hp);

        code = check_torque_slopes(rec, rec.peak_torque_rpm());
        // The tests from here on overwrite a slope code found above, so the last failure is the
        // one reported.
        if (rec.peak_torque_rpm() < 0 || rec.peak_hp_rpm() < 0) {
            code = fit_negative_peak;
        } else {
            const std::array<Real, 10> curve = {c1, c2, c3, c4};
            const Real zero = poly_root(curve, 4, rec.peak_hp_rpm());
            if (zero <= rec.peak_hp_rpm() || zero <= rec.peak_torque_rpm()) code = fit_never_tapers;
            else rec.set_max_rpm(whole_rpm(zero));
        }
    }

    if (code == fit_ok) {
        rec.set_curve_valid(true);
    } else {
        // max_rpm may already have been set when only the slope check failed, so it is cleared
        // here along with the peaks.
        rec.set_peak_hp(0);
        rec.set_peak_torque(0);
        rec.set_peak_hp_rpm(0);
        rec.set_peak_torque_rpm(0);
        rec.set_curve_valid(false);
        rec.set_max_rpm(0);
    }
    return code;
}

}  // namespace kv::model
