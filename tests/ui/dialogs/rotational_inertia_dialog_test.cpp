#include "ui/dialogs/rotational_inertia_dialog.h"

#include <gtest/gtest.h>

#include "model/derived.h"
#include "platform/term/keys.h"
#include "profile_dialog_fixture.h"
#include "ui/input_real.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "model/number_format.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/real_text.h"

namespace kv::ui {
namespace {

class RotationalInertiaDialogTest : public testing::EditingCommandTest {
public:
    // The table's ten rows, read from the screen.
    static std::vector<std::string> table() {
        std::vector<std::string> rows;
        for (int y = 2; y < 12; ++y) rows.push_back(dialog_row(y).substr(35, 23));
        return rows;
    }
    // The editable lines' texts: engine, transmission 1, driveshaft, tractive, driven.
    static std::vector<std::string> shown() {
        const std::vector<std::string> t = texts();
        return {t[6], t[7], t[13], t[14], t[15]};
    }
    // The record after OK: the inertias as their fields show them (three decimals), the
    // hidden gears' too, then the effective masses computed afresh.
    static model::TVehicleData after_ok(const model::TVehicleData& d) {
        model::TVehicle e;
        e.data = d;
        for (std::size_t at = model::TVehicleData::engine_inertia_at; at <= model::TVehicleData::nondrive_inertia_at;
             at += model::real_size) {
            Real shown;
            val_real(fix(d.real_at(at), 5, 3), shown);
            e.data.set_real_at(at, shown);
        }
        model::calc_effective_mass(e);
        return e.data;
    }
};

// Sixteen lines carry the 96 bytes: six masses and five gears' transmission inertias
// hidden, the focus on Engine/FlyWheel.
TEST_F(RotationalInertiaDialogTest, LayoutAndDataRecord) {
    auto* d = new TRotationalInertiaDialog(v);
    desk()->Insert(d);
    EXPECT_EQ(d->size, tv::TPoint(60, 18));
    EXPECT_EQ(d->title, "Rotational Inertia");
    EXPECT_EQ(d->helpCtx, hcRotationalInertia);
    EXPECT_EQ(d->DataSize(), model::inertia_rec_size);
    int hidden = 0, shown_lines = 0;
    for (tv::TView* p : d->Subviews())
        if (dynamic_cast<TInputReal*>(p) != nullptr) ++(p->GetState(tv::sfVisible) ? shown_lines : hidden);
    EXPECT_EQ(hidden, 11);
    EXPECT_EQ(shown_lines, 5);
    auto* first = dynamic_cast<TInputReal*>(d->current);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->origin, tv::TPoint(20, 5));

    // Every line gives back the value of its text, the hidden ones too: the masses with
    // the decimals that fit five characters.
    std::array<std::uint8_t, model::inertia_rec_size> rec{}, back{};
    std::copy_n(&v.data.bytes[model::inertia_rec_offset], rec.size(), rec.begin());
    d->SetData(rec.data());
    d->GetData(back.data());
    model::TVehicleData expect = v.data;
    std::size_t at = model::inertia_rec_offset;
    for (tv::TView* p : d->Subviews())
        if (auto* line = dynamic_cast<TInputReal*>(p)) {
            Real shown;
            ASSERT_EQ(val_real(line->data, shown), 0) << line->data;
            expect.set_real_at(at, shown);
            at += model::real_size;
        }
    EXPECT_EQ(at, model::inertia_rec_offset + model::inertia_rec_size);
    EXPECT_NE(expect.effective_mass(1), v.data.effective_mass(1));
    EXPECT_TRUE(std::equal(back.begin(), back.end(), &expect.bytes[model::inertia_rec_offset]));
    delete d;
}

// The new vehicle: the inertias with three decimals and its five gears in the table.
TEST_F(RotationalInertiaDialogTest, NewVehicle) {
    std::vector<std::string> fields, rows;
    script({[&] {
        fields = shown();
        rows = table();
        tv::push_key(tv::kbEsc);
    }});
    edit_rotational_inertia(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(fields, (std::vector<std::string>{"0.268", "0.030", "0.138", "1.608", "1.608"}));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "       Mass   Effective");
    EXPECT_EQ(rows[1], "Gear  Factor   Weight  ");
    EXPECT_EQ(rows[2].substr(0, 10), "  1    1.2");
    EXPECT_EQ(rows[2].substr(5, 6), "  1.29");
    EXPECT_EQ(rows[6].substr(0, 12), "  5    1.05 ");
    EXPECT_EQ(rows[7], std::string(23, ' '));
    EXPECT_EQ(rows[8], std::string(23, ' '));
    EXPECT_EQ(rows[9], "Car Weight:  3450 lbs. ");
    EXPECT_EQ(v.data, before);
}

// Leaving a field recomputes every gear from the fields as shown, the lowest gear most.
TEST_F(RotationalInertiaDialogTest, LeavingAFieldRecomputesTheTable) {
    std::vector<std::string> old_rows, new_rows;
    script({[&] {
                old_rows = table();
                type("0.9");
                tv::push_key(tv::kbDown);
            },
            [&] {
                new_rows = table();
                tv::push_key(tv::kbEsc);
            }});
    edit_rotational_inertia(v);
    ASSERT_TRUE(done());
    auto factor = [](const std::string& r) { return std::stod(r.substr(5, 6)); };
    auto weight = [](const std::string& r) { return std::stod(r.substr(13, 7)); };
    double rise_first = 0;
    for (int g = 1; g <= 5; ++g) {
        const std::string& o = old_rows[static_cast<std::size_t>(g + 1)];
        const std::string& n = new_rows[static_cast<std::size_t>(g + 1)];
        EXPECT_GT(factor(n), factor(o)) << g;
        EXPECT_GT(weight(n), weight(o)) << g;
        if (g == 1)
            rise_first = weight(n) - weight(o);
        else
            EXPECT_LT(weight(n) - weight(o), rise_first) << g;
    }
    EXPECT_EQ(v.data, before);
}

// OK without a change stores the inertias as shown, the hidden gears' included, and
// the masses computed afresh. Cancel changes nothing.
TEST_F(RotationalInertiaDialogTest, OkStoresAsShownCancelNothing) {
    v.data.set_engine_inertia(0.2681_fl);
    v.data.set_trans_inertia(6, 0.123456_fl);
    before = v.data;
    script({[&] { tv::push_key(tv::kbEsc); }});
    edit_rotational_inertia(v);
    EXPECT_EQ(v.data, before);

    script({[&] { tv::push_key(tv::kbEnter); }});
    edit_rotational_inertia(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(v.data, after_ok(before));
    EXPECT_EQ(v.data.engine_inertia(), Real(0.268_fl));
    EXPECT_EQ(v.data.trans_inertia(6), Real(0.123_fl));
    EXPECT_TRUE(changed_only({{model::inertia_rec_offset, model::inertia_rec_size}}));
}

// Defaults: the inertias derived from the weight, shown with the table for them; with
// a weight of 0 only the message, and the fields stay.
TEST_F(RotationalInertiaDialogTest, Defaults) {
    v.data.set_car_weight(2000);
    v.data.set_engine_inertia(0.5_fl);
    before = v.data;
    model::TVehicle expect;
    expect.data = before;
    model::reset_rotational_inertia(expect);
    std::vector<std::string> fields, rows;
    script({[&] { tv::push_key(tv::kbAltF); },
            [&] {
                fields = shown();
                rows = table();
                tv::push_key(tv::kbEnter);
            }});
    edit_rotational_inertia(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(fields, (std::vector<std::string>{"0.155", "0.030", "0.080", "0.932", "0.932"}));
    EXPECT_EQ(rows[9], "Car Weight:  2000 lbs. ");
    EXPECT_EQ(v.data.engine_inertia(), Real(0.155_fl));
    EXPECT_EQ(v.data.driveline_inertia(), Real(0.932_fl));

    v.data.set_car_weight(0);
    before = v.data;
    bool message = false;
    std::vector<std::string> after_message;
    script({[&] { tv::push_key(tv::kbAltF); },
            [&] {
                message = on_screen("You must define the vehicle weight");
                tv::push_key(tv::kbEnter);
            },
            [&] {
                after_message = shown();
                rows = table();
                tv::push_key(tv::kbEsc);
            }});
    edit_rotational_inertia(v);
    ASSERT_TRUE(done());
    EXPECT_TRUE(message);
    EXPECT_EQ(after_message[0], "0.155");
    EXPECT_EQ(rows[9], "Car Weight:  0 lbs.    ");
    EXPECT_EQ(v.data, before);
}

// A mass of 1000 slugs or more, which no hidden field can hold, does not block OK.
TEST_F(RotationalInertiaDialogTest, AHeavyVehicleCanBeConfirmed) {
    v.data.set_car_weight(40000);
    model::calc_effective_mass(v);
    before = v.data;
    bool box = false;
    script({[&] {
                tv::push_key(tv::kbDown);
                tv::push_key(tv::kbEnter);
            },
            [&] {
                box = true;
                tv::push_key(tv::kbEnter);
            }});
    edit_rotational_inertia(v);
    EXPECT_FALSE(box);
    EXPECT_GT(v.data.effective_mass(1), Real(1000));
    EXPECT_EQ(v.data, after_ok(before));
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class RotationalInertiaFuzz : public testing::DialogFuzz {};

TEST_F(RotationalInertiaFuzz, RandomInput) {
    fuzz(edit_rotational_inertia,
         {.seed = 226, .rounds = 200, .may_change = {{0x2FB, 96}}, .may_saturate = {{0x2FB, 36}}});
}

}  // namespace
}  // namespace kv::ui
