#include "ui/run_parameters_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "dialog_script.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/term/keys.h"
#include "ui/input_real.h"

namespace kv::ui {
namespace {

using run::run_parameters;

TEST(RunParamsRec, PackedLayout) {
    EXPECT_EQ(sizeof(TRunParamsRec), 22u);
    EXPECT_EQ(offsetof(TRunParamsRec, sound_choice), 0u);
    EXPECT_EQ(offsetof(TRunParamsRec, run_type), 2u);
    EXPECT_EQ(offsetof(TRunParamsRec, time_step), 4u);
    EXPECT_EQ(offsetof(TRunParamsRec, interval_start), 10u);
    EXPECT_EQ(offsetof(TRunParamsRec, interval_finish), 16u);
}

// The interval speeds are held in ft/s and edited in whole mph, with the program's two
// factors; the rest passes as it is.
TEST(RunParamsRec, Conversions) {
    run::TRunParameters p;
    TRunParamsRec rec = run_params_record(p);
    EXPECT_EQ(rec.sound_choice, 1);
    EXPECT_EQ(rec.run_type, 0);
    EXPECT_EQ(rec.time_step, Real48::encode(0.01_fl));
    EXPECT_EQ(rec.interval_start, Real48::encode(0));
    EXPECT_EQ(rec.interval_finish, Real48::encode(0));

    rec.sound_choice = 0;
    rec.run_type = 1;
    rec.time_step = Real48::encode(0.005_fl);
    rec.interval_start = Real48::encode(30);
    rec.interval_finish = Real48::encode(60);
    store_run_params(rec, p);
    EXPECT_TRUE(p.sound_enabled);
    EXPECT_EQ(p.run_type, 1);
    EXPECT_EQ(Real48::encode(p.time_step), Real48::encode(0.005_fl));
    EXPECT_EQ(Real48::encode(p.speed_interval[0]), Real48::encode(30 * 1.466666667_fl));
    EXPECT_EQ(Real48::encode(p.speed_interval[1]), Real48::encode(60 * 1.466666667_fl));
    EXPECT_NEAR(to_long_double(p.speed_interval[1]), 88.0, 1e-6);

    const TRunParamsRec again = run_params_record(p);
    EXPECT_EQ(again.interval_start, Real48::encode(30));
    EXPECT_EQ(again.interval_finish, Real48::encode(60));
    EXPECT_EQ(again.sound_choice, 0);
    EXPECT_EQ(again.run_type, 1);

    // A speed set in ft/s shows as the nearest whole mph.
    p.speed_interval[0] = 11.4_fl / 0.681818181_fl;
    p.speed_interval[1] = 100.6_fl / 0.681818181_fl;
    const TRunParamsRec rounded = run_params_record(p);
    EXPECT_EQ(rounded.interval_start, Real48::encode(11));
    EXPECT_EQ(rounded.interval_finish, Real48::encode(101));
}

class RunParametersDialogTest : public testing::DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        run::set_run_parameter_defaults();
        start();
    }
    void TearDown() override {
        run::set_run_parameter_defaults();
        DialogScript::TearDown();
    }
    // The dialog's text of row y (dialog-relative), the dialog being centred on the desktop.
    static std::string dialog_row(int y) {
        const int top = 1 + (23 - 16) / 2;
        return row(top + y).substr((80 - 39) / 2, 39);
    }
    // The stored interval, in ft/s, of the whole mph given.
    static void expect_interval(int start_mph, int finish_mph) {
        EXPECT_EQ(Real48::encode(run_parameters.speed_interval[0]), Real48::encode(start_mph * 1.466666667_fl));
        EXPECT_EQ(Real48::encode(run_parameters.speed_interval[1]), Real48::encode(finish_mph * 1.466666667_fl));
    }
};

// Inserted in the order of its data: sound, run type, time step, start, finish; the
// sound buttons take the focus first, and Tab goes on through the buttons.
TEST_F(RunParametersDialogTest, LayoutDataOrderAndTabOrder) {
    auto* d = new TRunParametersDialog;
    EXPECT_EQ(d->size.x, 39);
    EXPECT_EQ(d->size.y, 16);
    EXPECT_EQ(d->helpCtx, hcRunParameters);
    EXPECT_EQ(d->DataSize(), sizeof(TRunParamsRec));

    TRunParamsRec rec{};
    rec.sound_choice = 0;
    rec.run_type = 1;
    rec.time_step = Real48::encode(0.05_fl);
    rec.interval_start = Real48::encode(30);
    rec.interval_finish = Real48::encode(60);
    d->SetData(&rec);

    std::vector<std::uint16_t> contexts;
    std::vector<std::string> texts;
    tv::TView* first = d->current;
    tv::TView* v = first;
    do {
        contexts.push_back(v->helpCtx);
        if (auto* line = dynamic_cast<TInputReal*>(v)) texts.push_back(line->data);
        if (auto* b = dynamic_cast<tv::TButton*>(v)) texts.push_back(b->title);
        if (auto* rb = dynamic_cast<tv::TRadioButtons*>(v)) texts.push_back(std::to_string(rb->value));
        d->SelectNext(true);
        v = d->current;
    } while (v != first && contexts.size() < 20);
    EXPECT_EQ(contexts,
              (std::vector<std::uint16_t>{hcSound, hcRunType, hcTimeStep, hcSpeedInterval, hcSpeedInterval, 0, 0, 0}));
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "0.0500", "30", "60", "O~k~", "Cancel", "~H~elp"}));

    std::uint8_t back[sizeof rec];
    std::memset(back, 0xAA, sizeof back);
    d->GetData(back);
    EXPECT_EQ(std::memcmp(back, &rec, sizeof rec), 0);
    delete d;
}

// First use: Disabled, Quarter Mile run, 0.0100, 0 and 0, centred in the desktop.
TEST_F(RunParametersDialogTest, FirstOpenShowsTheDefaults) {
    std::vector<std::string> rows;
    std::uint16_t ctx = 0;
    script({[&] {
        for (int y = 0; y < 16; ++y) rows.push_back(dialog_row(y));
        ctx = app->GetHelpCtx();
        tv::push_key(tv::kbEsc);
    }});
    edit_run_parameters();
    ASSERT_TRUE(done());
    EXPECT_NE(rows[0].find("Run Parameters"), std::string::npos);
    EXPECT_EQ(rows[1].substr(1, 31), " Sound                Time Step");
    EXPECT_EQ(rows[2].substr(2, 30), " ( ) Enabled          0.0100  ");
    EXPECT_EQ(rows[3].substr(2, 14), std::string(" (\x07) Disabled "));
    EXPECT_EQ(rows[5].substr(1, 9), " Run Type");
    EXPECT_EQ(rows[6].substr(2, 21), std::string(" (\x07) Quarter Mile run"));  // not clipped to "Quarter Mile"
    EXPECT_EQ(rows[7].substr(2, 18), " ( ) Top Speed run");
    EXPECT_EQ(rows[9].substr(1, 23), "Speed Interval settings");
    EXPECT_EQ(rows[10].substr(1, 28), " Start (mph)  Finish (mph)  ");
    EXPECT_EQ(rows[11].substr(3, 5), " 0   ");
    EXPECT_EQ(rows[11].substr(20, 5), " 0   ");
    EXPECT_NE(rows[13].find("Ok"), std::string::npos);
    EXPECT_NE(rows[13].find("Cancel"), std::string::npos);
    EXPECT_NE(rows[13].find("Help"), std::string::npos);
    EXPECT_EQ(ctx, hcSound);
}

// Typed values are stored on OK and shown again on the next opening; a finish below the
// start is accepted as it is.
TEST_F(RunParametersDialogTest, OkStoresAndReopenShowsThem) {
    script({[&] {
        tv::push_key(tv::kbAltE);
        tv::push_key(tv::kbAltT);
        tv::push_key(tv::kbTab);
        type("0.005");
        tv::push_key(tv::kbTab);
        type("30");
        tv::push_key(tv::kbTab);
        type("60");
        tv::push_key(tv::kbEnter);
    }});
    edit_run_parameters();
    ASSERT_TRUE(done());
    EXPECT_TRUE(run_parameters.sound_enabled);
    EXPECT_EQ(run_parameters.run_type, run::run_top_speed);
    EXPECT_EQ(Real48::encode(run_parameters.time_step), Real48::encode(0.005_fl));
    expect_interval(30, 60);

    std::string start_text, finish_text, step_text;
    script({[&] {
        step_text = dialog_row(2).substr(24, 6);
        start_text = dialog_row(11).substr(4, 3);
        finish_text = dialog_row(11).substr(21, 3);
        // start 60, finish 30
        tv::push_key(tv::kbAltS);
        type("60");
        tv::push_key(tv::kbAltF);
        type("30");
        tv::push_key(tv::kbEnter);
    }});
    edit_run_parameters();
    ASSERT_TRUE(done());
    EXPECT_EQ(step_text, "0.0050");
    EXPECT_EQ(start_text, "30 ");
    EXPECT_EQ(finish_text, "60 ");
    expect_interval(60, 30);
}

// A time step of 0 is refused with the range box; the dialog stays open with the focus
// on the field, and a legal value then goes through.
TEST_F(RunParametersDialogTest, TimeStepZeroIsRefused) {
    bool box = false;
    std::uint16_t box_ctx = 0, field_ctx = 0;
    script({
        [&] {
            tv::push_key(tv::kbAltI);
            type("0");
            tv::push_key(tv::kbEnter);
        },
        [&] {
            box = on_screen("The input is out of range.") && on_screen("Legal values are 0.0001 to 9.9999.");
            box_ctx = app->GetHelpCtx();
            tv::push_key(tv::kbEnter);
        },
        [&] {
            field_ctx = app->GetHelpCtx();
            type("0.02");
            tv::push_key(tv::kbEnter);
        },
    });
    edit_run_parameters();
    ASSERT_TRUE(done());
    EXPECT_TRUE(box);
    EXPECT_EQ(box_ctx, hcRangeError);
    EXPECT_EQ(field_ctx, hcTimeStep);
    EXPECT_EQ(Real48::encode(run_parameters.time_step), Real48::encode(0.02_fl));
}

// Cancel, by button or Escape, leaves every run parameter as it was after typing.
TEST_F(RunParametersDialogTest, CancelKeepsTheOldValues) {
    run_parameters.speed_interval[0] = 30 * 1.466666667_fl;
    run_parameters.speed_interval[1] = 44.5_fl;  // not a whole mph: kept as it is
    const run::TRunParameters before = run_parameters;
    for (std::uint16_t cancel : {tv::kbEsc, tv::kbAltC}) {
        script({[&] {
            tv::push_key(tv::kbAltE);
            tv::push_key(tv::kbAltT);
            tv::push_key(tv::kbAltI);
            type("0.5");
            tv::push_key(tv::kbAltS);
            type("99");
            if (cancel == tv::kbAltC) {
                tv::push_key(tv::kbTab);
                tv::push_key(tv::kbTab);
                tv::push_key(tv::kbTab);
                tv::push_key(tv::kbEnter);  // on the Cancel button
            } else {
                tv::push_key(cancel);
            }
        }});
        edit_run_parameters();
        ASSERT_TRUE(done());
        EXPECT_EQ(run_parameters.sound_enabled, before.sound_enabled);
        EXPECT_EQ(run_parameters.run_type, before.run_type);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Real48::encode(run_parameters.speed_interval[i]), Real48::encode(before.speed_interval[i]));
        EXPECT_EQ(Real48::encode(run_parameters.time_step), Real48::encode(before.time_step));
    }
}

}  // namespace
}  // namespace kv::ui
