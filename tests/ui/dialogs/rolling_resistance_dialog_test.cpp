/*
 * Drives the rolling resistance dialog through its command edit_rolling_resistance and checks both
 * what it shows and what it leaves in the vehicle record. Each test queues steps with script, then
 * makes the blocking call; the steps push keys and copy screen text into locals, which the test
 * compares once the dialog has closed. The three RL coefficients are edited as scaled numbers and
 * stored unscaled, while a and b keep their scale. A random-input run at the end bounds which
 * record bytes may change.
 */
#include "ui/dialogs/rolling_resistance_dialog.h"

#include <gtest/gtest.h>

#include "model/derived.h"
#include "platform/term/keys.h"
#include "profile_dialog_fixture.h"
#include "ui/input_real.h"
#include "ui/dialogs/dialog_fuzz.h"

namespace kv::ui {
namespace {

using RollingResistanceDialogTest = testing::EditingCommandTest;

// Five lines carry the scaled coefficients and the tractive correction; the texts
// explain the model; the focus starts on RL0.
TEST_F(RollingResistanceDialogTest, LayoutAndTexts) {
    // Each value has more digits than its field shows or needs scaling: 0.0083105 * 1E2 is 0.83105
    // and shows as 0.831, and 0.0000002 * 1E6 shows as 0.200. The correction b has four decimals,
    // so 0.05018 shows as 0.0502.
    v.data.set_rl0(0.0083105_fl);
    v.data.set_rl1(0.0000831_fl);
    v.data.set_rl2(0.0000002_fl);
    v.data.set_tractive_corr_a(-0.0234_fl);
    v.data.set_tractive_corr_b(0.05018_fl);
    std::vector<std::string> rows, fields;
    std::uint16_t ctx = 0;
    std::size_t data_size = 0;
    // The rows and fields must be copied inside the step, since top() finds this dialog only while
    // it is modal.
    script({[&] {
        for (int y = 0; y < 18; ++y) rows.push_back(dialog_row(y));
        fields = texts();
        ctx = app->GetHelpCtx();
        data_size = top()->DataSize();
        tv::push_key(tv::kbEsc);
    }});
    edit_rolling_resistance(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(data_size, model::TRollingResistanceRec::size);
    EXPECT_EQ(ctx, hcRollingResistance);
    EXPECT_NE(rows[0].find("Rolling Resistance"), std::string::npos);
    EXPECT_EQ(rows[1].substr(1, 68), "    Rolling Resistance = Coast Resistance + Tractive Correction.    ");
    EXPECT_EQ(rows[2].substr(1, 50), "Coast Resistance = Weight *(RLO + RL1*MPH+ RL2*MPH");
    EXPECT_EQ(rows[2][51], '\xFD');
    EXPECT_EQ(rows[4].substr(1, 21), "  RL0 * 1E2    0.831 ");
    EXPECT_EQ(rows[5].substr(1, 13), "  RL1 * 1E4  ");
    EXPECT_EQ(rows[6].substr(1, 13), "  RL2 * 1E6  ");
    EXPECT_EQ(rows[8].substr(1, 59), "Tractive Correction = Fg*(a+b*Wdr)/(Loaded Tire Radius(ft))");
    EXPECT_EQ(rows[9].substr(1, 61), " Fg = Thrust (lbs), Wdr = Dynamic Weight on drive wheels(lbs)");
    EXPECT_EQ(rows[11].substr(1, 4), "  a ");
    EXPECT_EQ(rows[12].substr(1, 4), "  b ");
    EXPECT_NE(rows[15].find("Defaults"), std::string::npos);
    EXPECT_EQ(fields, (std::vector<std::string>{"0.831", "0.831", "0.200", "-0.023", "0.0502"}));
}

// Defaults for the new vehicle's radial 225/60 R15: 0.831 / 0.831 / 0.000 / -0.023 /
// 0.0502, stored back unscaled on OK; nothing else in the record changes.
TEST_F(RollingResistanceDialogTest, DefaultsAndOk) {
    // Start from values unlike the defaults, so the expected results can only come from the
    // Defaults button.
    v.data.set_rl0(0.05_fl);
    v.data.set_tractive_corr_b(1);
    before = v.data;
    std::vector<std::string> fields;
    script({[&] { tv::push_key(tv::kbAltF); },
            [&] {
                // Read in a second step, because the key pushed by the first is handled only after
                // that step returns.
                fields = texts();
                tv::push_key(tv::kbEnter);
            }});
    edit_rolling_resistance(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(fields, (std::vector<std::string>{"0.831", "0.831", "0.000", "-0.023", "0.0502"}));
    // The comparison is exact, so the expected value is rounded to Real twice: first the field's
    // 0.831, then its product with 0.01.
    EXPECT_EQ(v.data.rl0(), Real(Real(0.831_fl) * 0.01_fl));
    EXPECT_EQ(v.data.rl1(), Real(Real(0.831_fl) * 0.0001_fl));
    EXPECT_EQ(v.data.rl2(), Real(0));
    EXPECT_EQ(v.data.tractive_corr_a(), Real(-0.023_fl));
    EXPECT_EQ(v.data.tractive_corr_b(), Real(0.0502_fl));
    EXPECT_NEAR(to_long_double(v.data.rl0()), 0.00831, 1e-12);
    // Three adjacent reals of 6 bytes make 18, and the two corrections make 12.
    EXPECT_TRUE(changed_only({{model::TVehicleData::rl0_at, 18}, {model::TVehicleData::tractive_corr_a_at, 12}}));
}

// The defaults follow the tires the vehicle has when the dialog opens.
TEST_F(RollingResistanceDialogTest, DefaultsFollowTheTireType) {
    v.data.set_tire_type(model::tire_drag_slick);
    model::TVehicle expect;
    // The model's own reset on a copy with the same tires supplies the expected values.
    expect.data = v.data;
    model::reset_rolling_resistance(expect);
    model::TRollingResistanceRec rec;
    rec.fill(expect.data);
    std::vector<std::string> fields;
    script({[&] { tv::push_key(tv::kbAltF); },
            [&] {
                fields = texts();
                tv::push_key(tv::kbEsc);
            }});
    edit_rolling_resistance(v);
    ASSERT_TRUE(done());
    TInputReal probe(tv::TRect(0, 0, 8, 1), 6, new TRealRangeValidator("[-][#][.#[#[#]]]", true, -0.1_fl, 0));
    // Index 3 is a, after the three RL values; the probe line formats it for comparison with the
    // dialog's text.
    probe.SetData(&rec.bytes[3 * model::real_size]);
    EXPECT_EQ(fields[3], probe.data);
    // Guards against a dialog that ignores the tire type and shows the radial defaults.
    EXPECT_NE(fields, (std::vector<std::string>{"0.831", "0.831", "0.000", "-0.023", "0.0502"}));
}

// A coefficient a out of range is refused on OK only; leaving the field says nothing.
// Cancel leaves all five values as they were.
TEST_F(RollingResistanceDialogTest, RangesOnOkAndCancel) {
    bool box_on_leaving = false, box_on_ok = false;
    script({[&] {
                tv::push_key(tv::kbAltA);
                // -0.5 lies below the lower limit of -0.100.
                type("-0.5");
                tv::push_key(tv::kbTab);
            },
            [&] {
                box_on_leaving = on_screen("The input is out of range.");
                tv::push_key(tv::kbEnter);
            },
            [&] {
                box_on_ok = on_screen("Legal values are -0.100 to 0.000.");
                // This Enter closes the message box; the dialog stays open for the last step's
                // Esc.
                tv::push_key(tv::kbEnter);
            },
            [&] { tv::push_key(tv::kbEsc); }});
    edit_rolling_resistance(v);
    ASSERT_TRUE(done());
    EXPECT_FALSE(box_on_leaving);
    EXPECT_TRUE(box_on_ok);
    EXPECT_EQ(v.data, before);
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class RollingResistanceFuzz : public testing::DialogFuzz {};

TEST_F(RollingResistanceFuzz, RandomInput) {
    // The two runs have the same lengths as those in DefaultsAndOk: 12 bytes for a and b, 18 for
    // the RL values.
    fuzz(edit_rolling_resistance, {.seed = 227, .rounds = 200, .may_change = {{0x37A, 12}, {0x3FB, 18}}});
}

}  // namespace
}  // namespace kv::ui
