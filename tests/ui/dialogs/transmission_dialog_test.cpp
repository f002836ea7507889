#include "ui/dialogs/transmission_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/derived.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/profile_dialog_fixture.h"
#include "ui/dialogs/transmission_presets.h"

namespace kv::ui {
namespace {

using model::TTransRec;

class TransmissionDialogTest : public testing::ProfileDialogTest {
public:
    // The default vehicle's gearbox: a five-speed manual.
    static TTransRec manual_rec() {
        TTransRec rec;
        rec.fill(default_vehicle().data);
        rec.set_shift_schedule(model::schedule_stock);
        return rec;
    }
    static TTransRec automatic_rec() {
        model::TVehicle v = default_vehicle();
        v.data.set_trans_type(model::trans_automatic);
        TTransRec rec;
        rec.fill(v.data);
        rec.set_shift_schedule(model::schedule_firm);
        return rec;
    }
    static Real real_in(const TTransRec& rec, std::size_t at) { return Real::exact(model::bytes_at::real(&rec.bytes[at])); }
    static constexpr std::size_t ratio_at(int gear) { return 2 + (gear - 1) * 6; }
    static constexpr std::size_t efficiency_at(int gear) { return 46 + (gear - 1) * 6; }
    static constexpr std::size_t final_drive_at = 38, converter_slippage_at = 94, stall_speed_at = 100,
                                 clutch_at = 106, pump_at = 112;

    static std::vector<tv::TLabel*> automatic_rows(TTransmissionDialog* d) {
        return {d->trans_converter_label, d->trans_slippage_label, d->trans_stall_label, d->trans_schedule_label,
                d->trans_pump_label};
    }
    // The type's rows and only those are shown, labels and fields alike.
    static void expect_rows(TTransmissionDialog* d, bool automatic) {
        for (tv::TLabel* l : automatic_rows(d)) {
            EXPECT_EQ(shown(l), automatic) << l->text;
            EXPECT_EQ(shown(l->link), automatic) << l->text;
        }
        EXPECT_EQ(shown(d->trans_clutch_label), !automatic);
        EXPECT_EQ(shown(d->trans_clutch_label->link), !automatic);
    }
};

// Each field carries its slice of the record: what goes in comes back byte for byte
// where the field shows every digit of the value.
TEST_F(TransmissionDialogTest, DataRecordIsTheTransmissionSlice) {
    auto* d = new TTransmissionDialog;
    EXPECT_EQ(d->DataSize(), TTransRec::size);
    EXPECT_EQ(d->helpCtx, hcTransmissionDialog);
    TTransRec rec = automatic_rec();
    rec.set_shift_schedule(model::schedule_full_race);
    const TTransRec before = rec;
    run(d, rec.bytes.data(), {[&] {
            EXPECT_EQ(line(d, hcGearRatioFirst)->data, "3.350");
            EXPECT_EQ(line(d, hcFinalDriveRatio)->data, "3.080");
            EXPECT_EQ(lines(d, hcGearEfficiency)[1]->data, "0.96");
            EXPECT_EQ(line(d, hcConverterStallSpeed)->data, "2000");
            EXPECT_EQ(line(d, hcClutchCapacity)->data, "400");
            EXPECT_EQ(line(d, hcFrontPumpTorque)->data, "5.000");
            key(tv::kbEnter);
        }});
    EXPECT_EQ(rec.bytes, before.bytes);
}

// The type selector shows the rows of its type; the focus is on it when the dialog opens
// and after every change of the type.
TEST_F(TransmissionDialogTest, TheTypeShowsItsRows) {
    auto* d = new TTransmissionDialog;
    TTransRec rec = manual_rec();
    run(d, rec.bytes.data(),
        {[&] {
             EXPECT_EQ(d->current, d->type_buttons);
             expect_rows(d, false);
             EXPECT_TRUE(on_screen("Peak Clutch Capacity (Lb. Ft.)"));
             EXPECT_FALSE(on_screen("Torque Converter Multiplication"));
             EXPECT_FALSE(on_screen("Stock/Street"));
             key(tv::kbRight);
         },
         [&] {
             expect_rows(d, true);
             EXPECT_EQ(d->current, d->type_buttons);
             EXPECT_TRUE(on_screen("Torque Converter Multiplication"));
             EXPECT_TRUE(on_screen("Front Pump Torque/(1000 RPM)"));
             EXPECT_TRUE(on_screen("Stock/Street"));
             EXPECT_FALSE(on_screen("Peak Clutch"));
             line(d, hcFinalDriveRatio)->Focus();
             key(tv::kbAltM);  // the hot key from another field
         },
         [&] {
             expect_rows(d, false);
             EXPECT_EQ(d->current, d->type_buttons);
             key(tv::kbEsc);
         }});
}

// A hidden row is never validated and passes its value through its text: a manual's
// converter slippage of 6.127 comes back as it shows, 6.13; a stall speed out of range,
// which the text cannot hold, comes back as it was, and OK is not refused for it.
TEST_F(TransmissionDialogTest, HiddenRowsAreNotCheckedAndGoThroughTheirText) {
    auto* d = new TTransmissionDialog;
    TTransRec rec = manual_rec();
    model::bytes_at::set_real(&rec.bytes[converter_slippage_at], 6.127_fl);
    model::bytes_at::set_real(&rec.bytes[stall_speed_at], 0);
    model::bytes_at::set_real(&rec.bytes[pump_at], 1.23456_fl);
    TTransRec expect = rec;
    model::bytes_at::set_real(&expect.bytes[converter_slippage_at], 6.13_fl);
    model::bytes_at::set_real(&expect.bytes[pump_at], 1.235_fl);
    EXPECT_EQ(run(d, rec.bytes.data(), {[&] { key(tv::kbEnter); }}), tv::cmOK);
    EXPECT_EQ(rec.bytes, expect.bytes);
    // A hidden label's hot key leaves its field alone.
    d = new TTransmissionDialog;
    run(d, rec.bytes.data(), {[&] {
            key(tv::kbAltO);
        },
        [&] {
            EXPECT_EQ(d->current, d->type_buttons);
            key(tv::kbEsc);
        }});
}

// Up and Down move between the controls, as Tab and Shift+Tab, except inside the
// differential and schedule rows, where they change the choice.
TEST_F(TransmissionDialogTest, ArrowsMoveExceptInsideTheRadioRows) {
    auto* d = new TTransmissionDialog;
    TTransRec rec = automatic_rec();
    tv::TView* differential = nullptr;
    tv::TView* schedule = d->trans_schedule_label->link;
    for (tv::TView* p : d->Subviews())
        if (p->helpCtx == hcDifferential) differential = p;
    ASSERT_NE(differential, nullptr);
    auto* diff = static_cast<tv::TRadioButtons*>(differential);
    auto* sched = static_cast<tv::TRadioButtons*>(schedule);
    run(d, rec.bytes.data(),
        {[&] {
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->current, line(d, hcGearRatioFirst));
             EXPECT_EQ(d->type_buttons->value, 1);
             key(tv::kbDown);
             key(tv::kbUp);
             key(tv::kbUp);
         },
         [&] {
             EXPECT_EQ(d->current, d->type_buttons);
             diff->Focus();
             key(tv::kbUp);
         },
         [&] {
             EXPECT_EQ(d->current, diff);
             EXPECT_EQ(diff->value, 0);
             sched->Focus();
             key(tv::kbDown);
             key(tv::kbDown);
         },
         [&] {
             EXPECT_EQ(d->current, sched);
             EXPECT_EQ(sched->value, 0);  // from Firm/Performance over Full Race, round to Stock/Street
             key(tv::kbEnter);
         }});
    EXPECT_EQ(rec.shift_schedule(), 0);
    EXPECT_EQ(model::bytes_at::word(&rec.bytes[44]), 0);  // open differential
}

// A first-gear ratio of 0 and a final drive below 0.75 are refused on OK with the range
// box; the field keeps the focus.
TEST_F(TransmissionDialogTest, RatiosOutOfRangeAreRefused) {
    struct Case {
        std::uint16_t help;
        const char* typed;
        const char* message;
    } cases[] = {
        {hcGearRatioFirst, "0", "Legal values are 0.100 to 9.999."},
        {hcFinalDriveRatio, ".7", "Legal values are 0.750 to 9.999."},
    };
    for (const auto& c : cases) {
        auto* d = new TTransmissionDialog;
        TTransRec rec = manual_rec();
        const TTransRec before = rec;
        run(d, rec.bytes.data(),
            {[&] {
                 retype(line(d, c.help), c.typed);
                 key(tv::kbEnter);
             },
             [&] {
                 EXPECT_TRUE(on_screen("The input is out of range.")) << c.typed;
                 EXPECT_TRUE(on_screen(c.message)) << c.typed;
                 key(tv::kbEnter);
             },
             [&] {
                 EXPECT_EQ(d->current, line(d, c.help));
                 key(tv::kbEsc);
             }});
        EXPECT_EQ(rec.bytes, before.bytes);
    }
}

// The pick list holds the 18 gearboxes sorted by name, the first focused.
TEST_F(TransmissionDialogTest, PickListIsSortedByName) {
    TTransmissionList list;
    ASSERT_EQ(list.Count(), trans_preset_count);
    const int sorted[trans_preset_count] = {18, 6, 7, 5, 13, 14, 11, 12, 15, 17, 16, 4, 2, 1, 3, 10, 8, 9};
    for (int i = 0; i < trans_preset_count; ++i)
        EXPECT_EQ(list.At(i), &trans_presets()[static_cast<std::size_t>(sorted[i] - 1)]) << i;
    for (const TTransPreset& p : trans_presets()) {
        EXPECT_LE(p.name.size(), 46u);
        EXPECT_EQ(real_in(p.rec, final_drive_at), Real(3.08_fl));
        EXPECT_EQ(model::bytes_at::word(&p.rec.bytes[44]), 1);
        EXPECT_EQ(real_in(p.rec, efficiency_at(6)), Real(0.99_fl));
    }
}

// Picking a gearbox takes its type, ratios and efficiencies and nothing else; the
// automatic's rows appear. Escape in the list changes nothing.
TEST_F(TransmissionDialogTest, PickReplacesTypeRatiosAndEfficiencies) {
    auto* d = new TTransmissionDialog;
    TTransRec rec = manual_rec();
    model::bytes_at::set_real(&rec.bytes[efficiency_at(1)], 0.9_fl);
    const TTransRec before = rec;
    run(d, rec.bytes.data(),
        {[&] { key(tv::kbAltN); },
         [&] {
             EXPECT_EQ(row(4).substr(17, 36), "200-4R (Grand National Transmission)");
             EXPECT_EQ(tv::TView::theTopView->owner, d);  // the list runs inside the dialog
             EXPECT_EQ(tv::TView::theTopView->helpCtx, hcTransmissionList);
             key(tv::kbEsc);
         },
         [&] {
             expect_rows(d, false);
             EXPECT_EQ(lines(d, hcGearEfficiency)[0]->data, "0.90");
             key(tv::kbAltN);
         },
         [&] {
             // "Powerglide 2-spd Automatic. (1.76 low)" is the tenth name.
             for (int i = 0; i < 9; ++i) key(tv::kbDown);
             key(tv::kbEnter);
         },
         [&] {
             expect_rows(d, true);
             EXPECT_EQ(d->current, d->type_buttons);
             EXPECT_EQ(line(d, hcGearRatioFirst)->data, "1.760");
             EXPECT_EQ(line(d, hcGearRatioThird)->data, "0.000");
             key(tv::kbEnter);
         }});
    EXPECT_EQ(model::bytes_at::word(&rec.bytes[0]), 1);
    const Float ratios[6] = {1.76_fl, 1, 0, 0, 0, 0};
    const Float efficiencies[6] = {0.95_fl, 0.96_fl, 0.97_fl, 0.98_fl, 0.99_fl, 0.99_fl};
    for (int g = 1; g <= 6; ++g) {
        EXPECT_EQ(real_in(rec, ratio_at(g)), Real(ratios[g - 1])) << g;
        EXPECT_EQ(real_in(rec, efficiency_at(g)), Real(efficiencies[g - 1])) << g;
    }
    EXPECT_EQ(0, std::memcmp(&rec.bytes[final_drive_at], &before.bytes[final_drive_at], 8));  // ratio, differential
    EXPECT_EQ(0, std::memcmp(&rec.bytes[82], &before.bytes[82], TTransRec::size - 82));      // converter to schedule
}

TEST(ShiftSchedule, FromTheFirstShiftDuration) {
    struct Case {
        Float duration_s;
        std::uint16_t schedule;
    } cases[] = {
        {0.15_fl, 0}, {0.145_fl, 0}, {0.2_fl, 0}, {0.1_fl, 1}, {0.109_fl, 1}, {0.05_fl, 2}, {0.041_fl, 2}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(shift_schedule_of(Real(c.duration_s)), c.schedule) << double(c.duration_s);
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class EditTransmissionTest : public testing::ProfileDialogTest {
public:
    static TTransmissionDialog* dialog() { return dynamic_cast<TTransmissionDialog*>(tv::TView::theTopView); }
    // Runs the command with the steps; a question the steps do not answer is an error.
    void edit(model::TVehicle& v, std::initializer_list<Step> steps) {
        script(steps);
        edit_transmission(v);
        EXPECT_TRUE(done());
    }
};

// An automatic takes the schedule's duration for every shift it makes; the last gear's
// duration is kept. A manual keeps its durations.
TEST_F(EditTransmissionTest, ScheduleSetsTheAutomaticsShiftDurations) {
    model::TVehicle v = default_vehicle();  // five gears
    v.data.set_trans_type(model::trans_automatic);
    v.data.set_shift_duration(5, 0.3_fl);
    edit(v, {[&] {
             auto* schedule = static_cast<tv::TRadioButtons*>(dialog()->trans_schedule_label->link);
             EXPECT_EQ(schedule->value, 0);  // from the stored 0.2 s
             schedule->Focus();
             key(tv::kbDown);
             key(tv::kbDown);
             key(tv::kbEnter);
         }});
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(v.data.shift_duration(i), Real(0.05_fl)) << i;
    EXPECT_EQ(v.data.shift_duration(5), Real(0.3_fl));

    v = default_vehicle();
    edit(v, {[&] { key(tv::kbEnter); }});
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(v.data.shift_duration(i), Real(0.2_fl)) << i;
}

// Another number of gears asks about the inertias; a ratio changed within the same
// count does not. The effective masses are computed after every OK.
TEST_F(EditTransmissionTest, GearCountChangeAsksAboutTheInertias) {
    model::TVehicle v = default_vehicle();
    v.data.set_engine_inertia(0.5_fl);
    v.data.set_effective_mass(1, 1);
    edit(v, {[&] {
             retype(line(dialog(), hcGearRatioSecond), "2.1");
             key(tv::kbEnter);
         }});
    EXPECT_EQ(v.data.gear_ratio(2), Real(2.1_fl));
    EXPECT_NE(v.data.effective_mass(1), 1);
    EXPECT_EQ(v.data.engine_inertia(), Real(0.5_fl));
    edit(v, {[&] {
                 retype(line(dialog(), hcGearRatioSixth), ".6");
                 key(tv::kbEnter);
             },
             [&] {
                 EXPECT_TRUE(on_screen("Reset default rotational inertia?"));
                 key('Y');
             }});
    EXPECT_EQ(model::num_gears(v), 6);
    EXPECT_NE(v.data.engine_inertia(), Real(0.5_fl));
}

// After OK a clutch capacity of 0 becomes 1.25 x the peak torque without a message.
TEST_F(EditTransmissionTest, OkRunsTheClutchCheck) {
    model::TVehicle v = default_vehicle();
    v.data.set_clutch_capacity(0);
    edit(v, {[&] { key(tv::kbEnter); }});
    EXPECT_EQ(v.data.clutch_capacity(), Real(1.25_fl * v.data.peak_torque()));
}

// Cancel changes nothing, not even through the clutch check.
TEST_F(EditTransmissionTest, CancelChangesNothing) {
    model::TVehicle v = default_vehicle();
    v.data.set_clutch_capacity(0);
    const model::TVehicleData before = v.data;
    edit(v, {[&] {
             retype(line(dialog(), hcGearRatioFirst), "2");
             key(tv::kbEsc);
         }});
    EXPECT_EQ(v.data, before);
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class TransmissionFuzz : public testing::DialogFuzz {};

// Random keys and clicks over random profiles, the pick list included: the transmission
// slice, the shift durations, the inertias and the effective masses may change.
TEST_F(TransmissionFuzz, RandomInput) {
    fuzz(edit_transmission, {.seed = 23, .may_change = {{0x0A9, 118}, {0x1AF, 30}, {0x2FB, 36}, {0x31F, 60}, {0x3C6, 1}}});
}

}  // namespace
}  // namespace kv::ui
