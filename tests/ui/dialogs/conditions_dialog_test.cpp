#include "ui/dialogs/conditions_dialog.h"

#include <gtest/gtest.h>

#include "model/atmosphere.h"
#include "model/number_format.h"
#include "model/torque_model.h"
#include "platform/tv/controls/button.h"
#include "platform/term/keys.h"
#include "profile_dialog_fixture.h"
#include "ui/input_real.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/real_text.h"

namespace kv::ui {
namespace {

using model::TVehicleData;

class ConditionsDialogTest : public testing::EditingCommandTest {
public:
    // The vehicle the command should leave: the dialog's eight values over the old ones,
    // then the corrected engine peaks.
    model::TVehicle expected_after(const TVehicleData& shown) const {
        model::TVehicle e;
        e.data = before;
        std::copy_n(shown.bytes.begin(), model::conditions_rec_size, e.data.bytes.begin());
        model::recalculate_engine_peaks(e);
        return e;
    }
    // The eight values as the lines hold them now.
    static TVehicleData shown() {
        TVehicleData d;
        top()->GetData(d.bytes.data());
        return d;
    }
    // The power factor text for the conditions.
    static std::string factor_text(int temperature, int humidity, Float barometer, int elevation) {
        const Real pc = model::power_correction(temperature, humidity, barometer, elevation);
        return fix(Real(1 / pc), 5, 2).substr(1);
    }
};

// Eight lines in the order of the record; Tab visits the editable ones with their help
// contexts and the buttons, never the power factor. The focus starts on Elevation.
TEST_F(ConditionsDialogTest, LayoutDataOrderAndTabOrder) {
    auto* d = new TConditionsDialog;
    desk()->Insert(d);
    EXPECT_EQ(d->size, tv::TPoint(28, 19));
    EXPECT_EQ(d->title, "Conditions");
    EXPECT_EQ(d->helpCtx, hcConditions);
    EXPECT_EQ(d->DataSize(), model::conditions_rec_size);
    TVehicleData rec = v.data;
    rec.set_elevation(1200);
    rec.set_wind_direction(90);
    rec.set_wind_speed(12);
    rec.set_power_factor(0.95432_fl);
    d->SetData(rec.bytes.data());

    std::vector<std::uint16_t> contexts;
    std::vector<std::string> texts;
    tv::TView* first = d->current;
    tv::TView* p = first;
    do {
        contexts.push_back(p->helpCtx);
        if (auto* line = dynamic_cast<TInputReal*>(p)) texts.push_back(line->data);
        if (auto* b = dynamic_cast<tv::TButton*>(p)) texts.push_back(b->title);
        d->SelectNext(true);
        p = d->current;
    } while (p != first && contexts.size() < 20);
    EXPECT_EQ(contexts, (std::vector<std::uint16_t>{hcElevation, hcTemperature, hcBarometer, hcDewpoint, hcHumidity,
                                                    hcWindDirection, hcWindSpeed, hcStandardDay, 0, 0, 0}));
    EXPECT_EQ(texts, (std::vector<std::string>{"1200", "60", "29.92", "-460", "0", "90", "12", "~S~tandard Day", "O~k~",
                                               "~C~ancel", "~H~elp"}));

    // The values come back as shown: whole degrees, the factor with two decimals.
    TVehicleData back;
    d->GetData(back.bytes.data());
    EXPECT_EQ(back.elevation(), Real(1200));
    EXPECT_EQ(back.barometer(), Real(29.92_fl));
    EXPECT_EQ(back.dewpoint(), Real(-460));
    EXPECT_EQ(back.power_factor(), Real(0.95_fl));
    delete d;
}

// Humidity 50 at 80 deg F: the dewpoint 59.696 shows as 60, and the factor is the
// reciprocal of the correction. OK stores the values as shown and corrects the peaks;
// no other byte changes.
TEST_F(ConditionsDialogTest, HumidityGivesTheDewpointAndThePowerFactor) {
    std::vector<std::string> after_humidity;
    script({[&] {
                tv::push_key(tv::kbAltT);
                type("80");
                tv::push_key(tv::kbAltU);
                type("50");
                tv::push_key(tv::kbTab);
            },
            [&] {
                after_humidity = texts();
                tv::push_key(tv::kbEnter);
            }});
    edit_conditions(v);
    ASSERT_TRUE(done());
    const std::string factor = factor_text(80, 50, 29.92_fl, 0);
    EXPECT_EQ(factor, "0.96");
    EXPECT_EQ(after_humidity, (std::vector<std::string>{"0", "80", "29.92", "60", "50", "0", "0", factor}));
    EXPECT_EQ(v.data.dewpoint(), Real(60));
    EXPECT_EQ(v.data.humidity(), Real(50));
    EXPECT_EQ(v.data.power_factor(), Real(0.96_fl));
    TVehicleData shown_values = v.data;
    EXPECT_EQ(v.data, expected_after(shown_values).data);
    EXPECT_NE(v.data.peak_torque(), before.peak_torque());
}

// Each field left recomputes what follows from it; the wind and the elevation change
// only the factor, and 100 % puts the dewpoint on the temperature.
TEST_F(ConditionsDialogTest, LeavingAFieldKeepsTheValuesConsistent) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> hot_keys;  // each followed by its text
        std::vector<const char*> typed;
        std::vector<std::string> expected;  // elevation .. wind speed
    } cases[] = {
        {"humidity 100 below freezing",
         {tv::kbAltT, tv::kbAltU},
         {"20", "100"},
         {"0", "20", "29.92", "20", "100", "0", "0"}},
        {"temperature below the dewpoint",
         {tv::kbAltT, tv::kbAltD, tv::kbAltT},
         {"80", "60", "50"},
         {"0", "50", "29.92", "50", "100", "0", "0"}},
        {"dewpoint", {tv::kbAltT, tv::kbAltD}, {"80", "60"}, {"0", "80", "29.92", "60", "51", "0", "0"}},
        {"elevation and wind",
         {tv::kbAltE, tv::kbAltW, tv::kbAltI},
         {"5280", "180", "20"},
         {"5280", "60", "29.92", "-460", "0", "180", "20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v.data = before;
        std::vector<std::string> seen;
        script({[&] {
                    for (std::size_t k = 0; k < c.hot_keys.size(); ++k) {
                        tv::push_key(c.hot_keys[k]);
                        type(c.typed[k]);
                    }
                    tv::push_key(tv::kbTab);
                },
                [&] {
                    seen = texts();
                    tv::push_key(tv::kbEsc);
                }});
        edit_conditions(v);
        ASSERT_TRUE(done());
        ASSERT_EQ(seen.size(), 8u);
        const std::string factor = seen.back();
        seen.pop_back();
        EXPECT_EQ(seen, c.expected);
        Real t, h, b, e;
        val_real(seen[1], t);
        val_real(seen[4], h);
        val_real(seen[2], b);
        val_real(seen[0], e);
        const Real pc = model::power_correction(t, h, b, e);
        EXPECT_EQ(factor, fix(Real(1 / pc), 5, 2).substr(1));
        EXPECT_EQ(v.data, before) << "Escape changed the record";
    }
}

// Standard Day: the standard values and the correction itself (1.00); the wind stays.
// After OK the record holds the whole-degree dewpoint.
TEST_F(ConditionsDialogTest, StandardDay) {
    v.data.set_elevation(3000);
    v.data.set_temperature(95);
    v.data.set_barometer(28.5_fl);
    v.data.set_humidity(40);
    v.data.set_dewpoint(66);
    v.data.set_wind_direction(45);
    v.data.set_wind_speed(15);
    v.data.set_power_factor(0.9_fl);
    before = v.data;
    std::vector<std::string> seen;
    script({[&] { tv::push_key(tv::kbAltS); },
            [&] {
                seen = texts();
                tv::push_key(tv::kbAltK);
            }});
    edit_conditions(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "60", "29.92", "-460", "0", "45", "15", "1.00"}));
    EXPECT_EQ(v.data.dewpoint(), Real(-460));
    EXPECT_EQ(v.data.power_factor(), Real(1));
    EXPECT_EQ(v.data.wind_direction(), Real(45));
}

// An elevation out of range is refused as the field is left: the range box, and the
// focus stays on the field.
TEST_F(ConditionsDialogTest, ElevationOutOfRangeKeepsTheFocus) {
    bool box = false;
    std::uint16_t ctx_after = 0;
    script({[&] {
                type("40000");
                tv::push_key(tv::kbTab);
            },
            [&] {
                box = on_screen("The input is out of range.") && on_screen("Legal values are -20000 to 35000.");
                tv::push_key(tv::kbEnter);
            },
            [&] {
                ctx_after = app->GetHelpCtx();
                tv::push_key(tv::kbEsc);
            }});
    edit_conditions(v);
    ASSERT_TRUE(done());
    EXPECT_TRUE(box);
    EXPECT_EQ(ctx_after, hcElevation);
    EXPECT_EQ(v.data, before);
}

// Escape or Alt+C with a field out of range closes without a box and changes nothing.
TEST_F(ConditionsDialogTest, CancelWithABadFieldShowsNoBox) {
    for (std::uint16_t key : {tv::kbEsc, tv::kbAltC}) {
        int waits = 0;
        script({[&] {
            ++waits;
            tv::push_key(tv::kbAltU);
            type("50");
            tv::push_key(tv::kbAltE);
            type("99999");
            tv::push_key(key);
        }});
        edit_conditions(v);
        EXPECT_TRUE(done());
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(v.data, before);
    }
}

// Enter right after typing reconciles the field before the record is written.
TEST_F(ConditionsDialogTest, OkReconcilesTheLastField) {
    script({[&] {
        tv::push_key(tv::kbAltT);
        type("80");
        tv::push_key(tv::kbAltU);
        type("50");
        tv::push_key(tv::kbEnter);
    }});
    edit_conditions(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(v.data.dewpoint(), Real(60));
    EXPECT_EQ(v.data.power_factor(), Real(0.96_fl));
}

// A bad value read from a profile is found when another field is left, or on OK: one
// range box, then the bad field has the focus, and no recalculation ran.
TEST_F(ConditionsDialogTest, ABadFieldElsewhereTakesTheFocusAfterOneBox) {
    v.data.set_barometer(0);
    v.data.set_power_factor(0.5_fl);
    before = v.data;
    for (std::uint16_t key : {tv::kbTab, tv::kbEnter}) {
        SCOPED_TRACE(key);
        int boxes = 0;
        std::uint16_t ctx = 0;
        std::string factor;
        script({[&] { tv::push_key(key); },
                [&] {
                    boxes += on_screen("Legal values are 5.00 to 99.99.");
                    tv::push_key(tv::kbEnter);
                },
                [&] {
                    const bool again = on_screen("Legal values are 5.00 to 99.99.");
                    boxes += again;
                    ctx = app->GetHelpCtx();
                    const auto shown = texts();
                    factor = shown.empty() ? "" : shown.back();
                    if (again) tv::push_key(tv::kbEsc);
                    tv::push_key(tv::kbEsc);
                }});
        edit_conditions(v);
        EXPECT_TRUE(done());
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(ctx, hcBarometer);
        EXPECT_EQ(factor, "0.50");
        EXPECT_EQ(v.data, before);
    }
}

// The power factor is never validated: one above its field's 99.99, read from a profile,
// blocks neither a field left nor OK, and OK stores the factor of the values shown.
TEST_F(ConditionsDialogTest, AFactorOutOfItsRangeBlocksNothing) {
    v.data.set_power_factor(150);
    int boxes = 0;
    script({[&] {
                tv::push_key(tv::kbTab);
                tv::push_key(tv::kbEnter);
            },
            [&] {
                ++boxes;
                tv::push_key(tv::kbEnter);
            }});
    edit_conditions(v);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(v.data.power_factor(), Real(1));
}

// A focus release with nothing named, or one of a view elsewhere, recomputes nothing.
TEST_F(ConditionsDialogTest, OnlyItsOwnViewsReleasingTheFocusCount) {
    v.data.set_power_factor(0.5_fl);
    std::string factor;
    script({[&] {
        tv::Message(top(), tv::evBroadcast, tv::cmReleasedFocus, nullptr);
        tv::Message(top(), tv::evBroadcast, tv::cmReleasedFocus, top());
        factor = texts().back();
        tv::push_key(tv::kbEsc);
    }});
    edit_conditions(v);
    EXPECT_EQ(factor, "0.50");
}

// Air that cannot carry the engine: a barometer of 5 at 35000 ft gives the floor 0.01.
TEST_F(ConditionsDialogTest, FactorFloor) {
    script({[&] {
        type("35000");
        tv::push_key(tv::kbAltB);
        type("5");
        tv::push_key(tv::kbEnter);
    }});
    edit_conditions(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(v.data.power_factor(), Real(0.01_fl));
}

// The clutch check runs after Cancel too: a manual gearbox without capacity is raised
// with the message; an automatic keeps 0.
TEST_F(ConditionsDialogTest, ClutchCheckAlsoAfterCancel) {
    for (int type_of_gearbox : {0, 1}) {
        v.data = before;
        v.data.set_trans_type(static_cast<model::TTransType>(type_of_gearbox));
        v.data.set_clutch_capacity(0);
        bool message = false;
        script({[&] { tv::push_key(tv::kbEsc); },
                [&] {
                    message = on_screen("Clutch Capacity increased to");
                    tv::push_key(tv::kbEnter);
                }});
        edit_conditions(v);
        EXPECT_EQ(message, type_of_gearbox == 0);
        EXPECT_EQ(v.data.clutch_capacity(), type_of_gearbox == 0 ? Real(1.25_fl * v.data.peak_torque()) : Real(0));
    }
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class ConditionsFuzz : public testing::DialogFuzz {};

// The weather, the engine's corrected curve and peaks, and the clutch may change; the
// curve fitted to a profile's absurd torque table may reach the largest Real.
TEST_F(ConditionsFuzz, RandomInput) {
    fuzz(edit_conditions, {.seed = 220,
                           .rounds = 200,
                           .may_change = {{0x000, 48}, {0x113, 6}, {0x1FD, 215}, {0x386, 24}, {0x3C2, 2}, {0x3C8, 1}},
                           .may_saturate = {{0x113, 6}, {0x1FD, 215}, {0x386, 24}}});
}

}  // namespace
}  // namespace kv::ui
