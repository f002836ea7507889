#include "ui/dialogs/driver_options_dialog.h"

#include <gtest/gtest.h>

#include <array>

#include "../dialog_script.h"
#include "dialog_fuzz.h"
#include "model/derived.h"
#include "model/number_format.h"
#include "model/recording_ui.h"
#include "platform/term/keys.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/real_text.h"

namespace kv::ui {
namespace {

using model::TVehicleData;

void set_gears(TVehicleData& d, int n) {
    static constexpr long double ratios[6] = {3.35L, 1.99L, 1.33L, 1.0L, 0.73L, 0.6L};
    for (int g = 1; g <= 6; ++g) d.set_gear_ratio(g, g <= n ? Float(ratios[g - 1]) : Float(0));
}

bool shown(const tv::TView* p) { return (p->state & tv::sfVisible) != 0; }

class DriverOptionsTest : public testing::DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        start();
        vehicle.Init("");
    }
    static TDriverOptionsDialog* dlg() { return dynamic_cast<TDriverOptionsDialog*>(tv::TView::theTopView); }
    std::uint16_t run(std::initializer_list<Step> steps) {
        script(steps);
        return execute_driver_options_dialog(vehicle);
    }
    static std::string shift_text(int g) { return dlg()->shift_rpm[g - 1]->data; }

    model::TVehicle vehicle;
};

// The dialog's data is the driver slice, field for field in the record's order.
TEST_F(DriverOptionsTest, DataIsTheDriverSliceInRecordOrder) {
    TVehicleData& d = vehicle.data;
    set_gears(d, 6);
    d.set_rev_limit(6100);
    for (int g = 1; g <= 5; ++g) {
        d.set_shift_rpm(g, 5000 + g);
        d.set_power_shift_choice(g, static_cast<model::TChoice>(g % 2));
        d.set_shift_duration(g, Float(g) / 100);
    }
    d.set_rollout(12.5_fl);
    d.set_start_rpm(3100);
    d.set_slip_rpm(2900);
    d.set_feather_throttle_choice(model::choice_no);
    d.set_clutch_slip_choice(model::choice_yes);
    auto* dialog = new TDriverOptionsDialog(vehicle);
    EXPECT_EQ(dialog->DataSize(), model::driver_options_rec_size);
    const std::uint8_t* slice = &d.bytes[model::driver_options_rec_offset];
    dialog->SetData(slice);
    EXPECT_EQ(dialog->rev_limit->data, "6100");
    EXPECT_EQ(dialog->shift_rpm[4]->data, "5005");
    EXPECT_EQ(dialog->power_shift[2]->value, 1);
    EXPECT_EQ(dialog->shift_duration[3]->data, "0.04");
    EXPECT_EQ(dialog->rollout->data, "12.5");
    EXPECT_EQ(dialog->slip_rpm->data, "2900");
    EXPECT_EQ(dialog->feather_throttle->value, 1);
    std::array<std::uint8_t, model::driver_options_rec_size> back{};
    dialog->GetData(back.data());
    EXPECT_TRUE(std::equal(back.begin(), back.end(), slice));
    delete dialog;
}

// Shift rows for the gears there are shifts out of; for an automatic no clutch,
// slip-rpm or power-shift rows and no quick starts. The focus starts on the rev limit.
TEST_F(DriverOptionsTest, RowsShownForTheGearboxAndTheGearCount) {
    struct Case {
        int gears, trans_type;
        int shift_rows;
        bool manual_rows;
        const char* last_gear_label;  // on screen
        const char* hidden_label;     // not on screen
    } cases[] = {
        {5, 0, 4, true, "Fourth Gear", "Fifth  Gear"},
        {4, 0, 3, true, "Third  Gear", "Fourth Gear"},
        {6, 0, 5, true, "Fifth  Gear", nullptr},
        {1, 0, 0, true, nullptr, "First  Gear"},
        {5, 1, 4, false, "Fourth Gear", "Fifth  Gear"},
    };
    for (const Case& c : cases) {
        set_gears(vehicle.data, c.gears);
        vehicle.data.set_trans_type(static_cast<model::TTransType>(c.trans_type));
        run({[&] {
            TDriverOptionsDialog* d = dlg();
            EXPECT_EQ(d->current, d->rev_limit);
            for (int g = 1; g <= 5; ++g) {
                const bool row = g <= c.shift_rows;
                EXPECT_EQ(shown(d->shift_rpm[g - 1]), row) << c.gears << ' ' << g;
                EXPECT_EQ(shown(d->shift_duration[g - 1]), row) << c.gears << ' ' << g;
                EXPECT_EQ(shown(d->power_shift[g - 1]), row && c.manual_rows) << c.gears << ' ' << g;
            }
            EXPECT_EQ(shown(d->clutch_slip), c.manual_rows);
            EXPECT_EQ(shown(d->slip_rpm), c.manual_rows);
            EXPECT_TRUE(shown(d->feather_throttle));
            EXPECT_EQ(on_screen("Beginner"), c.manual_rows);
            EXPECT_EQ(on_screen("Kestrel"), c.manual_rows);
            EXPECT_EQ(on_screen("PowerShift?"), c.manual_rows);
            EXPECT_EQ(on_screen("Slip Clutch?"), c.manual_rows);
            EXPECT_TRUE(on_screen("Feather Throttle?"));
            if (c.last_gear_label) {
                EXPECT_TRUE(on_screen(c.last_gear_label)) << c.gears;
            }
            if (c.hidden_label) {
                EXPECT_FALSE(on_screen(c.hidden_label)) << c.gears;
            }
            key(tv::kbEsc);
        }});
    }
}

// A hidden row never takes the focus, not even from a label still shown, and is never
// validated; its value passes through its text, and out of range it keeps its bytes.
TEST_F(DriverOptionsTest, HiddenRowsAreUnreachableAndKeptAsTheyWere) {
    for (int trans_type : {0, 1}) {
        TVehicleData& d = vehicle.data;
        set_gears(d, trans_type == 0 ? 1 : 4);
        d.set_trans_type(static_cast<model::TTransType>(trans_type));
        d.set_shift_rpm(4, 12.5_fl);        // out of range, and not whole
        d.set_shift_duration(4, 0.125_fl);  // more decimals than the field shows
        d.set_shift_rpm(1, trans_type == 0 ? 7 : 5800);
        d.set_slip_rpm(trans_type == 0 ? 2000 : 50);
        TVehicleData expect = d;
        expect.set_shift_duration(4, 0.13_fl);
        const std::uint16_t r = run({[&] {
            TDriverOptionsDialog* dl = dlg();
            for (std::uint16_t k : {tv::kbAltS, tv::kbAltP, tv::kbAltD, tv::kbAltL, tv::kbAltC}) {
                tv::TEvent e = key_event(k);
                dl->HandleEvent(e);
                EXPECT_TRUE(dl->current->state & tv::sfVisible) << trans_type << ' ' << k;
            }
            for (int i = 0; i < 40; ++i) {
                dl->SelectNext(true);
                EXPECT_TRUE(dl->current->state & tv::sfVisible) << trans_type;
            }
            dl->rev_limit->Select();
            key(tv::kbEnter);
        }});
        EXPECT_EQ(r, tv::cmOK) << trans_type;
        EXPECT_TRUE(vehicle.data == expect) << trans_type;
        vehicle.Init("");
    }
}

// Generate ShiftPoints on the new vehicle: the points of its fitted curve, under the
// rev limit as typed (not yet confirmed); 0 applies no cap.
TEST_F(DriverOptionsTest, GenerateShiftPointsUsesTheRevLimitAsTyped) {
    ASSERT_TRUE(vehicle.data.curve_valid());
    vehicle.data.set_shift_points_generated(false);
    const std::uint16_t r = run({
        [] { key(tv::kbAltG); },
        [] {
            EXPECT_EQ(shift_text(1), "5240");
            EXPECT_EQ(shift_text(2), "5184");
            EXPECT_EQ(shift_text(3), "5048");
            EXPECT_EQ(shift_text(4), "5245");
            EXPECT_EQ(shift_text(5), "5800");  // no shift out of the top gear
            type("5100");                      // the rev limit has the focus
            key(tv::kbAltG);
        },
        [] {
            EXPECT_EQ(shift_text(1), "5100");
            EXPECT_EQ(shift_text(3), "5048");
            dlg()->rev_limit->Select();
            type("0");
            key(tv::kbAltG);
        },
        [] {
            EXPECT_EQ(shift_text(1), "5240");
            key(tv::kbEsc);
        },
    });
    EXPECT_EQ(r, tv::cmCancel);
    EXPECT_EQ(vehicle.data.shift_rpm(1), 5800);
    EXPECT_TRUE(vehicle.data.shift_points_generated());  // set at once, whatever the dialog's end
}

// Without a fitted curve: the message for an interpolated curve or for none, and the
// fields stay as they were.
TEST_F(DriverOptionsTest, GenerateShiftPointsWithoutAFittedCurve) {
    struct Case {
        model::TCurveType curve_type;
        const char* text;
        std::uint16_t help_ctx;
    } cases[] = {
        {model::curve_interpolate, "Shiftpoints must be set manually", hcInterpolatedShiftPoints},
        {model::curve_polynomial_fit, "You must define an engine torque", hcNoTorqueCurve},
    };
    for (const Case& c : cases) {
        vehicle.data.set_curve_type(c.curve_type);
        vehicle.data.set_curve_valid(false);
        int boxes = 0;
        run({
            [] { key(tv::kbAltG); },
            [&] {
                EXPECT_TRUE(on_screen(c.text));
                EXPECT_EQ(desk()->helpCtx, c.help_ctx);
                ++boxes;
                key(tv::kbEnter);
            },
            [] {
                for (int g = 1; g <= 4; ++g) EXPECT_EQ(shift_text(g), "5800");
                key(tv::kbEsc);
            },
        });
        EXPECT_EQ(boxes, 1);
        EXPECT_FALSE(vehicle.data.shift_points_generated());
    }
}

// Without a final drive ratio the routine writes its console line; nothing changes.
TEST_F(DriverOptionsTest, GenerateShiftPointsWithoutAFinalDrive) {
    kv::testing::RecordingUi recorder;
    vehicle.data.set_final_drive_ratio(0);
    vehicle.data.set_shift_points_generated(false);
    run({
        [] { key(tv::kbAltG); },
        [] {
            EXPECT_EQ(shift_text(1), "5800");
            key(tv::kbEsc);
        },
    });
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_NE(recorder.events[0].find("Enter final drive ratio and tire size"), std::string::npos);
    EXPECT_FALSE(vehicle.data.shift_points_generated());
}

// The quick-start levels fill the shown rows and the launch; the rev limit and the slip
// rpm stay. Peak power at 5500 rpm, peak torque at 4000 rpm.
TEST_F(DriverOptionsTest, QuickStartLevels) {
    struct Case {
        std::uint16_t key;
        int tire_type;
        const char* shift_1;  // nullptr: the generated point
        std::uint16_t power_shift;
        const char* duration;
        const char* start;
        Float rollout;
        std::uint16_t slip_clutch, feather;
    } cases[] = {
        {tv::kbAltB, 0, "5500", choice_no, "0.25", "2000", 10, choice_no, choice_yes},
        {tv::kbAltE, 0, nullptr, choice_yes, "0.18", "3000", 24.7_fl / 2, choice_yes, choice_yes},
        {tv::kbAltE, 2, nullptr, choice_yes, "0.18", "3000", 24.7_fl / 2, choice_no, choice_no},
        {tv::kbAltV, 2, nullptr, choice_yes, "0.12", "4000", 24.7_fl / 2 + 1, choice_yes, choice_yes},
    };
    for (const Case& c : cases) {
        TVehicleData& d = vehicle.data;
        d.set_peak_hp_rpm(5500);
        d.set_peak_torque_rpm(4000);
        d.set_loaded_diameter(24.7_fl);
        d.set_tire_type(static_cast<model::TTireType>(c.tire_type));
        d.set_clutch_slip_choice(c.slip_clutch == choice_yes ? choice_no : choice_yes);
        d.set_feather_throttle_choice(c.feather == choice_yes ? choice_no : choice_yes);
        std::string rollout = fix(c.rollout, 4, 1);
        strip_spaces(rollout);
        run({
            [&] { key(c.key); },
            [&] {
                TDriverOptionsDialog* dl = dlg();
                EXPECT_EQ(shift_text(1), c.shift_1 ? c.shift_1 : "5240");
                for (int g = 1; g <= 4; ++g) {
                    if (c.shift_1) {
                        EXPECT_EQ(shift_text(g), c.shift_1) << g;
                    }
                    EXPECT_EQ(dl->power_shift[g - 1]->value, c.power_shift) << g;
                    EXPECT_EQ(dl->shift_duration[g - 1]->data, c.duration) << g;
                }
                EXPECT_EQ(shift_text(5), "5800");
                EXPECT_EQ(dl->shift_duration[4]->data, "0.20");
                EXPECT_EQ(dl->start_rpm->data, c.start);
                EXPECT_EQ(dl->rollout->data, rollout);
                EXPECT_EQ(dl->clutch_slip->value, c.slip_clutch);
                EXPECT_EQ(dl->feather_throttle->value, c.feather);
                EXPECT_EQ(dl->rev_limit->data, "5800");
                EXPECT_EQ(dl->slip_rpm->data, "2000");
                key(tv::kbEsc);
            },
        });
        vehicle.Init("");
    }
}

// The command derives the flags from the Yes/No words, also after Cancel.
TEST_F(DriverOptionsTest, TheCommandDerivesTheFlagsAlsoAfterCancel) {
    for (std::uint16_t end : {tv::kbEnter, tv::kbEsc}) {
        TVehicleData& d = vehicle.data;
        d.set_power_shift_choice(2, choice_no);
        d.set_power_shift(2, true);
        d.set_power_shift_choice(3, choice_yes);
        d.set_feather_throttle_choice(choice_no);
        d.set_feather_throttle(true);
        d.set_clutch_slip_choice(choice_yes);
        d.set_clutch_slip(false);
        script({[=] { key(end); }});
        edit_driver_options(vehicle);
        EXPECT_FALSE(d.power_shift(2));
        EXPECT_TRUE(d.power_shift(3));
        EXPECT_FALSE(d.feather_throttle());
        EXPECT_TRUE(d.clutch_slip());
    }
}

// Random keys and clicks over random profiles: the command ends, nothing non-finite is
// stored, and only the driver slice, its flags and the generated mark change.
class DriverOptionsFuzz : public testing::DialogFuzz {};

TEST_F(DriverOptionsFuzz, RandomInput) {
    fuzz(edit_driver_options, {.seed = 24,
                               .may_change = {{model::driver_options_rec_offset, model::driver_options_rec_size},
                                              {TVehicleData::feather_throttle_at, 2},
                                              {TVehicleData::power_shift_at, 5},
                                              {TVehicleData::shift_points_generated_at, 1}}});
}

}  // namespace
}  // namespace kv::ui
