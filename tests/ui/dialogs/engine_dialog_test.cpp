#include "ui/dialogs/engine_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../dialog_script.h"
#include "dialog_fuzz.h"
#include "model/number_format.h"
#include "model/torque_fit.h"
#include "platform/bgi/graph.h"
#include "platform/term/keys.h"
#include "plot/plot_fixture.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/vehicle_window.h"

namespace kv::ui {
namespace {

using model::TVehicleData;

struct Point {
    int rpm, torque, hp;
};

// Rows 1.. of the table, the rest zero.
void set_table(TVehicleData& d, std::vector<Point> rows) {
    for (int r = 1; r <= 10; ++r) {
        const Point p = r <= static_cast<int>(rows.size()) ? rows[r - 1] : Point{0, 0, 0};
        d.set_tq_rpm(r, p.rpm);
        d.set_tq_torque(r, p.torque);
        d.set_tq_hp(r, p.hp);
    }
}

class EngineDialogTest : public testing::DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        start();
        vehicle.Init("");
    }
    static TEngineDialog* dlg() { return dynamic_cast<TEngineDialog*>(tv::TView::theTopView); }
    static std::string text(int row, int column) { return dlg()->table_field(row, column)->data; }
    std::uint16_t run(std::initializer_list<Step> steps) {
        script(steps);
        return execute_engine_dialog(vehicle);
    }
    // A step that answers the box on screen and counts it.
    Step answer_box(const char* text, std::uint16_t help_ctx, int& count) {
        return [=, &count] {
            EXPECT_TRUE(on_screen(text)) << text;
            EXPECT_EQ(desk()->helpCtx, help_ctx);
            ++count;
            key(tv::kbEnter);
        };
    }

    model::TVehicle vehicle;
};

// The dialog's data is the engine slice: the 30 table fields, the four peaks, the
// multiplier and the curve type, in the record's order.
TEST_F(EngineDialogTest, DataIsTheEngineSliceInRecordOrder) {
    TVehicleData& d = vehicle.data;
    for (int r = 1; r <= 10; ++r) {
        d.set_tq_rpm(r, 1000 + r);
        d.set_tq_torque(r, 100 + r);
        d.set_tq_hp(r, 10 + r);
    }
    d.set_peak_torque(301);
    d.set_peak_torque_rpm(3002);
    d.set_peak_hp(202);
    d.set_peak_hp_rpm(4003);
    d.set_torque_multiplier(1.25_fl);
    d.set_curve_type(model::curve_interpolate);
    auto* dialog = new TEngineDialog(vehicle);
    EXPECT_EQ(dialog->DataSize(), model::engine_rec_size);
    const std::uint8_t* slice = &d.bytes[model::engine_rec_offset];
    dialog->SetData(slice);
    EXPECT_EQ(dialog->table_field(3, 0)->data, "1003");
    EXPECT_EQ(dialog->table_field(3, 1)->data, "103");
    EXPECT_EQ(dialog->table_field(10, 2)->data, "20");
    EXPECT_EQ(dialog->peak_field(1)->data, "3002");
    EXPECT_EQ(dialog->peak_field(2)->data, "202");
    EXPECT_EQ(dialog->multiplier_field()->data, "1.25");
    std::array<std::uint8_t, model::engine_rec_size> back{};
    dialog->GetData(back.data());
    EXPECT_TRUE(std::equal(back.begin(), back.end(), slice));
    delete dialog;
}

// Leaving an edited torque recomputes the row's horsepower, an edited horsepower its
// torque; a row without rpm gets 0. The dialog opens on the first rpm field and shows
// the vehicle's power factor.
TEST_F(EngineDialogTest, LeavingAnEditedTorqueOrHorsepowerRecomputesTheOther) {
    set_table(vehicle.data, {{3200, 300, 183}, {4400, 269, 225}, {0, 0, 55}});
    const std::string factor = "Power Factor " + fix(vehicle.data.power_factor(), 5, 2) + "  (Atmospheric)";
    const std::uint16_t r = run({
        [&] {
            EXPECT_TRUE(on_screen(factor));
            EXPECT_EQ(dlg()->current, dlg()->table_field(1, 0));
            type("4000");
            key(tv::kbTab);
            type("250");
            key(tv::kbTab);
        },
        [] {
            EXPECT_EQ(text(1, 2), "190");  // 250 x 4000 / 5252 = 190.4
            type("100");
            key(tv::kbTab);
        },
        [] {
            EXPECT_EQ(text(1, 1), "131");  // 100 x 5252 / 4000 = 131.3
            dlg()->table_field(3, 1)->Select();
            type("200");
            key(tv::kbTab);
        },
        [] {
            EXPECT_EQ(text(3, 2), "0");
            key(tv::kbEsc);
        },
    });
    EXPECT_EQ(r, tv::cmCancel);
}

// Moving through the table, and leaving the multiplier, changes nothing: only an
// edited field recomputes its row.
TEST_F(EngineDialogTest, MovingThroughTheTableChangesNothing) {
    set_table(vehicle.data, {{3200, 300, 999}, {1000, 301, 57}});
    std::vector<std::string> before;
    run({
        [&] {
            for (int row = 1; row <= 10; ++row)
                for (int c = 0; c < 3; ++c) before.push_back(text(row, c));
            for (int i = 0; i < 45; ++i) key(tv::kbTab);
            for (int i = 0; i < 45; ++i) key(tv::kbShiftTab);
        },
        [] {
            dlg()->multiplier_field()->Select();
            type("2");
            key(tv::kbTab);
        },
        [&] {
            std::vector<std::string> after;
            for (int row = 1; row <= 10; ++row)
                for (int c = 0; c < 3; ++c) after.push_back(text(row, c));
            EXPECT_EQ(after, before);
            key(tv::kbEsc);
        },
    });
}

// Graph recalculates, then draws the scratch copy's curve; the dialog is back after a
// key. A curve that cannot be made gives the fit's message and no graph.
TEST_F(EngineDialogTest, GraphDrawsTheRecalculatedCurve) {
    plot::test::TWorkDir in_temp;  // the graph's display file goes there
    bool drawn = false;
    run({
        [] {
            dlg()->table_field(3, 0)->Select();
            type("5200");
            key(tv::kbTab);
            type("230");
            key(tv::kbAltP);
        },
        [&] {
            drawn = bgi::graphics_initialised();
            key(tv::kbEnter);
        },
        [] {
            EXPECT_FALSE(bgi::graphics_initialised());
            EXPECT_EQ(text(3, 2), "228");
            EXPECT_EQ(dlg()->current, dlg()->table_field(3, 1));
            key(tv::kbEsc);
        },
    });
    EXPECT_TRUE(drawn);
    set_table(vehicle.data, {{4000, 250, 190}});
    int boxes = 0;
    run({
        [] { key(tv::kbAltP); },
        answer_box("Not enough torque points", hcFitTooFewPoints, boxes),
        [] {
            EXPECT_FALSE(bgi::graphics_initialised());
            key(tv::kbEsc);
        },
    });
    EXPECT_EQ(boxes, 1);
}

// Up and Down move within a column; out of the first and last rows, and outside the
// table, they act as Shift+Tab and Tab.
TEST_F(EngineDialogTest, ArrowKeysMoveWithinAColumn) {
    struct Case {
        int row, column;
        std::uint16_t key;
        int to_row, to_column;  // to_row 0: not a table field
    } cases[] = {
        {3, 1, tv::kbDown, 4, 1},
        {4, 2, tv::kbUp, 3, 2},
        {10, 0, tv::kbDown, 10, 1},
        {1, 1, tv::kbUp, 1, 0},
        {9, 2, tv::kbDown, 10, 2},
    };
    run({
        [&] {
            for (const Case& c : cases) {
                TEngineDialog* d = dlg();
                d->table_field(c.row, c.column)->Select();
                tv::TEvent e = key_event(c.key);
                d->HandleEvent(e);
                EXPECT_EQ(e.what, tv::evNothing);
                EXPECT_EQ(d->current, d->table_field(c.to_row, c.to_column)) << c.row << ' ' << c.column;
            }
            dlg()->multiplier_field()->Select();
            key(tv::kbUp);
        },
        [] {
            EXPECT_EQ(dlg()->current, dlg()->table_field(10, 2));
            key(tv::kbEsc);
        },
    });
}

// One valid point: the fit's message once, after all three priors failed, with help
// hcFitTooFewPoints; interpolation gives the same message after clearing the peaks.
TEST_F(EngineDialogTest, OnePointGivesTheFitsMessageOnce) {
    for (auto curve_type : {model::curve_polynomial_fit, model::curve_interpolate}) {
        set_table(vehicle.data, {{4000, 250, 190}});
        vehicle.data.set_curve_type(curve_type);
        vehicle.data.set_peak_torque(300);
        int boxes = 0;
        run({
            [] { key(tv::kbAltC); },
            answer_box("Not enough torque points", hcFitTooFewPoints, boxes),
            [] {
                EXPECT_EQ(dlg()->peak_field(0)->data, "0");
                EXPECT_EQ(dlg()->peak_field(3)->data, "0");
                key(tv::kbEsc);
            },
        });
        EXPECT_EQ(boxes, 1) << curve_type;
        EXPECT_EQ(vehicle.data.peak_torque(), 300);
    }
}

// Raise Rpm moves only the valid points; the packing drops the others.
TEST_F(EngineDialogTest, RaiseRpmMovesTheValidPoints) {
    set_table(vehicle.data, {{2000, 200, 0}, {0, 300, 0}, {5000, 250, 0}});
    vehicle.data.set_curve_type(model::curve_interpolate);
    run({
        [] { key(tv::kbAltR); },
        [] {
            EXPECT_EQ(text(1, 0), "2050");
            EXPECT_EQ(text(2, 0), "5050");
            EXPECT_EQ(text(2, 2), "240");  // 250 x 5050 / 5252
            EXPECT_EQ(text(3, 1), "0");
            key(tv::kbAltL);
        },
        [] {
            EXPECT_EQ(text(1, 0), "2000");
            key(tv::kbEsc);
        },
    });
}

// Zero Entries clears the table and shows the scratch copy's multiplier again.
TEST_F(EngineDialogTest, ZeroEntriesShowsTheScratchValuesAgain) {
    run({
        [] {
            dlg()->multiplier_field()->Select();
            type("2");
            key(tv::kbAltZ);
        },
        [] {
            EXPECT_EQ(dlg()->multiplier_field()->data, "1.00");
            for (int row = 1; row <= 10; ++row) EXPECT_EQ(text(row, 0), "0");
            key(tv::kbEsc);
        },
    });
}

// Cancel after any recalculation leaves every byte of the vehicle as it was.
TEST_F(EngineDialogTest, CancelLeavesTheRecordUnchanged) {
    const TVehicleData before = vehicle.data;
    const std::uint16_t r = run({
        [] {
            dlg()->table_field(3, 0)->Select();
            type("5200");
            key(tv::kbTab);
            type("230");
            key(tv::kbAltC);
            key(tv::kbAltR);
        },
        [] { key(tv::kbEsc); },
    });
    EXPECT_EQ(r, tv::cmCancel);
    EXPECT_TRUE(vehicle.data == before);
}

// OK packs the table, fits it once more and stores the fit with it: the coefficients
// are those of the stored table, the peaks the fitted ones as shown.
TEST_F(EngineDialogTest, OkLeavesATableThatAgreesWithTheFit) {
    const std::uint16_t r = run({
        [] {
            dlg()->table_field(4, 0)->Select();
            type("5200");
            key(tv::kbTab);
            type("230");
            key(tv::kbEnter);
        },
    });
    ASSERT_EQ(r, tv::cmOK);
    const TVehicleData& d = vehicle.data;
    EXPECT_EQ(d.torque_points(), 3);
    EXPECT_EQ(d.tq_rpm(3), 5200);
    EXPECT_EQ(d.tq_hp(3), 228);  // 230 x 5200 / 5252 = 227.7
    EXPECT_TRUE(d.curve_valid());
    TVehicleData refit = d;
    ASSERT_EQ(model::generate_torque_curve(refit), model::fit_ok);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(refit.torque_coef(j), d.torque_coef(j)) << j;
    EXPECT_EQ(refit.max_rpm(), d.max_rpm());
    EXPECT_EQ(Round(refit.peak_torque()), d.peak_torque());
    EXPECT_EQ(Round(refit.peak_hp_rpm()), d.peak_hp_rpm());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(d.tq_hp(row), Round(d.tq_torque(row) * d.tq_rpm(row) / 5252)) << row;
}

// No focus release after OK changes the table: the field that takes the focus on the
// way out was not edited, so its row keeps the torque typed (301 at 1000 rpm shows
// 57 hp, which would give back 299).
TEST_F(EngineDialogTest, NoFocusReleaseAfterOkChangesTheTable) {
    set_table(vehicle.data, {{1000, 301, 57}, {3200, 300, 183}, {4400, 269, 225}});
    vehicle.data.set_curve_type(model::curve_interpolate);
    const std::uint16_t r = run({
        [] {
            dlg()->table_field(2, 0)->Select();
            key(tv::kbEnter);
        },
    });
    ASSERT_EQ(r, tv::cmOK);
    EXPECT_EQ(vehicle.data.tq_torque(1), 301);
    EXPECT_EQ(vehicle.data.tq_hp(1), 57);
}

// A failed fit still closes the dialog: the vehicle keeps the packed table, no peaks
// and no valid curve; the coefficients are those it had.
TEST_F(EngineDialogTest, OkWithAFailedFitClosesWithTheFitCleared) {
    set_table(vehicle.data, {{0, 0, 0}, {4000, 250, 0}});
    const TVehicleData before = vehicle.data;
    int boxes = 0;
    const std::uint16_t r = run({
        [] { key(tv::kbEnter); },
        answer_box("Not enough torque points", hcFitTooFewPoints, boxes),
    });
    ASSERT_EQ(r, tv::cmOK);
    EXPECT_EQ(boxes, 1);
    const TVehicleData& d = vehicle.data;
    EXPECT_EQ(d.tq_rpm(1), 4000);
    EXPECT_EQ(d.tq_hp(1), 190);
    EXPECT_EQ(d.torque_points(), 1);
    EXPECT_EQ(d.peak_torque(), 0);
    EXPECT_EQ(d.peak_hp_rpm(), 0);
    EXPECT_EQ(d.max_rpm(), 0);
    EXPECT_FALSE(d.curve_valid());
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d.torque_coef(j), before.torque_coef(j)) << j;
}

// The peaks are shown only: a value out of their range from a profile does not block
// OK, and the focus never reaches them.
TEST_F(EngineDialogTest, ThePeaksAreNeverValidatedNorFocused) {
    vehicle.data.set_peak_torque(150000);
    const std::uint16_t r = run({
        [] {
            TEngineDialog* d = dlg();
            for (int i = 0; i < 60; ++i) {
                d->SelectNext(true);
                for (int k = 0; k < 4; ++k) EXPECT_NE(d->current, d->peak_field(k));
            }
            key(tv::kbEnter);
        },
    });
    EXPECT_EQ(r, tv::cmOK);
    EXPECT_LT(vehicle.data.peak_torque(), 1000);
}

// A torque computed from the horsepower being typed is checked before OK stores it.
TEST_F(EngineDialogTest, ATorqueComputedOnOkIsCheckedToo) {
    set_table(vehicle.data, {{100, 5, 0}, {3200, 300, 183}});
    const TVehicleData before = vehicle.data;
    int boxes = 0;
    const std::uint16_t r = run({
        [] {
            dlg()->table_field(1, 2)->Select();
            type("99998");
            key(tv::kbEnter);
        },
        answer_box("Legal values are 0 to 99998.", hcRangeError, boxes),
        [] {
            EXPECT_EQ(dlg()->current, dlg()->table_field(1, 1));
            key(tv::kbEsc);
        },
    });
    EXPECT_EQ(r, tv::cmCancel);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(vehicle.data == before);
}

// The command: after OK a manual gearbox whose clutch cannot hold 1.25 x the peak
// torque is raised, with the message; after Cancel nothing is checked.
TEST_F(EngineDialogTest, TheCommandChecksTheClutchUnlessCancelled) {
    auto* window = new TVehicleDialog("");
    desk()->Insert(window);
    TVehicleData& d = window->VehilceObj->data;
    set_table(d, {{3000, 380, 0}, {4000, 400, 0}, {5000, 380, 0}});
    d.set_curve_type(model::curve_interpolate);
    d.set_power_factor(1);
    d.set_torque_multiplier(1);
    d.set_clutch_capacity(450);
    script({[] { key(tv::kbEsc); }});
    edit_engine(*window->VehilceObj);
    EXPECT_EQ(d.clutch_capacity(), 450);
    int boxes = 0;
    script({
        [] { key(tv::kbEnter); },
        [&] {
            EXPECT_TRUE(on_screen("Clutch Capacity increased to"));
            EXPECT_TRUE(on_screen("   500 lb.ft."));
            EXPECT_EQ(desk()->helpCtx, hcClutchRaised);
            ++boxes;
            key(tv::kbEnter);
        },
    });
    edit_engine(*window->VehilceObj);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(d.peak_torque(), 400);
    EXPECT_EQ(d.clutch_capacity(), 500);
}

// Without a vehicle window the command only says so: the program goes on and the
// vehicle is untouched.
TEST_F(EngineDialogTest, TheCommandWithoutAVehicleWindowOnlySaysSo) {
    const TVehicleData before = vehicle.data;
    int boxes = 0;
    script({[&] {
        EXPECT_TRUE(on_screen("Engine Dialog Init. Error."));
        ++boxes;
        key(tv::kbEnter);
    }});
    edit_engine(vehicle);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(vehicle.data == before);
    EXPECT_EQ(tv::TView::theTopView, nullptr);
}

// Random keys and clicks over random profiles: the command ends, nothing non-finite is
// stored, and only the engine's fields and the clutch capacity change.
class EngineFuzz : public testing::DialogFuzz {};

TEST_F(EngineFuzz, RandomInput) {
    plot::test::TWorkDir in_temp;  // the graph's display file goes there
    desk()->Insert(new TVehicleDialog(""));
    fuzz(edit_engine, {.seed = 25,
                       .may_change = {{model::engine_rec_offset, model::engine_rec_size},
                                      {TVehicleData::fit_prior_at, 3},
                                      {TVehicleData::torque_coef_at, 24},
                                      {TVehicleData::torque_points_at, 2},
                                      {TVehicleData::curve_valid_at, 1},
                                      {TVehicleData::clutch_capacity_at, 6}}});
}

}  // namespace
}  // namespace kv::ui
