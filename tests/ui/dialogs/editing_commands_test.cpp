#include "ui/dialogs/editing_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/app_commands.h"
#include "ui/dialog_script.h"
#include "ui/vehicle_window.h"
#include "platform/term/keys.h"

namespace kv::ui {
namespace {

class EditingCommands : public testing::DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        start();
        desk()->helpCtx = hcDesktop;
        v.Init("");
    }
    // The rows of the open message box's text (screen columns 23 to 57), and Enter.
    std::function<void()> read_box(std::vector<std::string>& rows, std::uint16_t& ctx,
                                   std::uint16_t key = tv::kbEnter) {
        return [&rows, &ctx, key, this] {
            ctx = app->GetHelpCtx();
            for (int y = 10; y < 14; ++y) rows.push_back(row(y).substr(23, 35));
            tv::push_key(key);
        };
    }
    model::TVehicle v;
};

// The limit is 1.25 x peak torque; a manual gearbox below it is raised with the message,
// and a capacity of 0 after Transmission or Engine silently, whatever the gearbox.
TEST_F(EditingCommands, ClutchCheckRaisesTheCapacity) {
    using enum TClutchCheck;
    struct Case {
        TClutchCheck form;
        int trans_type;
        Float capacity;
        Float expected;
        bool message;
    } cases[] = {
        {transmission_engine, 0, 450, 500, true},  {transmission_engine, 0, 0, 500, false},
        {transmission_engine, 1, 0, 500, false},   {transmission_engine, 1, 450, 450, false},
        {transmission_engine, 0, 500, 500, false}, {transmission_engine, 0, 600, 600, false},
        {conditions, 0, 0, 500, true},             {conditions, 1, 0, 0, false},
        {conditions, 0, 499, 500, true},           {conditions, 1, 450, 450, false},
    };
    for (const auto& c : cases) {
        v.data.set_peak_torque(400);
        v.data.set_trans_type(static_cast<model::TTransType>(c.trans_type));
        v.data.set_clutch_capacity(c.capacity);
        bool shown = false;
        script({[&] {
            shown = on_screen("Clutch Capacity increased to");
            tv::push_key(tv::kbEnter);
        }});
        check_clutch_capacity(v, c.form);
        EXPECT_EQ(v.data.clutch_capacity(), Real(c.expected)) << static_cast<int>(c.form) << ' ' << c.trans_type;
        EXPECT_EQ(shown, c.message) << static_cast<int>(c.form) << ' ' << c.trans_type << ' ' << c.capacity;
    }
}

// Every line centred after Transmission and Engine; after Conditions only the first and
// the last, so the middle two stand at the box's left edge.
TEST_F(EditingCommands, ClutchMessageInItsTwoForms) {
    std::vector<std::string> engine, weather;
    std::uint16_t ctx_engine = 0, ctx_weather = 0;
    v.data.set_trans_type(model::trans_manual);
    v.data.set_peak_torque(400);

    v.data.set_clutch_capacity(450);
    script({read_box(engine, ctx_engine)});
    check_clutch_capacity(v, TClutchCheck::transmission_engine);
    v.data.set_clutch_capacity(450);
    script({read_box(weather, ctx_weather)});
    check_clutch_capacity(v, TClutchCheck::conditions);

    EXPECT_EQ(engine, (std::vector<std::string>{
                          "The Peak Engine Torque exceeds the ",
                          "recommended Clutch Clamping Torque.",
                          "   Clutch Capacity increased to    ",
                          "             500 lb.ft.            ",
                      }));
    EXPECT_EQ(weather, (std::vector<std::string>{
                           "The Peak Engine Torque exceeds the ",
                           "recommended Clutch Clamping Torque.",
                           "Clutch Capacity increased to       ",
                           "             500 lb.ft.            ",
                       }));
    EXPECT_EQ(ctx_engine, hcClutchRaised);
    EXPECT_EQ(ctx_weather, hcClutchRaised);
    EXPECT_EQ(desk()->helpCtx, hcDesktop);
}

// The capacity is stored as the Real nearest the limit, and a later check compares with
// that Real: a limit that does not fit a Real exactly raises the capacity only once.
TEST_F(EditingCommands, ClutchRaisedOnceForALimitThatRounds) {
    v.data.set_trans_type(model::trans_manual);
    v.data.set_peak_torque(400.0000000001_fl);
    v.data.set_clutch_capacity(1);
    int boxes = 0;
    script({[&] {
        ++boxes;
        tv::push_key(tv::kbEnter);
    }});
    check_clutch_capacity(v, TClutchCheck::transmission_engine);
    check_clutch_capacity(v, TClutchCheck::transmission_engine);
    check_clutch_capacity(v, TClutchCheck::conditions);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(v.data.clutch_capacity(), Real(1.25_fl * v.data.peak_torque()));
}

// The question is centred in an information box with Yes and No, under its help
// context; only Yes answers yes.
TEST_F(EditingCommands, QuestionAnswers) {
    struct Case {
        std::uint16_t key;
        bool yes;
    } cases[] = {{tv::kbAltY, true}, {tv::kbAltN, false}, {tv::kbEsc, false}, {tv::kbEnter, true}};
    for (const auto& c : cases) {
        std::vector<std::string> rows;
        std::uint16_t ctx = 0;
        bool information = false;
        script({[&] {
            information = on_screen("Information");
            read_box(rows, ctx, c.key)();
        }});
        EXPECT_EQ(ask_yes_no("Reset default rolling resistance?", hcResetRollingResistance), c.yes) << c.key;
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], " Reset default rolling resistance? ");
        EXPECT_TRUE(information);
        EXPECT_EQ(ctx, hcResetRollingResistance);
        EXPECT_EQ(desk()->helpCtx, hcDesktop);
    }
}

// The vehicle window's buttons whose dialogs exist run them on the window's vehicle;
// Escape leaves the vehicle as it was.
TEST_F(EditingCommands, TheWindowsButtonsOpenTheirDialogs) {
    struct Case {
        std::uint16_t command;
        const char* title;
    } cases[] = {{cmConditions, "Conditions"}, {cmAdvancedOptions, "Advanced Options"}};
    for (const auto& c : cases) {
        auto* w = new TVehicleDialog("");
        desk()->Insert(w);
        const model::TVehicleData before = w->VehilceObj->data;
        std::string title;
        script({[&] {
            auto* d = dynamic_cast<tv::TWindow*>(tv::TView::theTopView);
            title = d != nullptr ? d->title : "";
            tv::push_key(tv::kbEsc);
        }});
        tv::TEvent e;
        e.what = tv::evCommand;
        e.message.command = c.command;
        w->HandleEvent(e);
        EXPECT_EQ(e.what, tv::evNothing);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(w->VehilceObj->data, before) << c.title;
        delete w;
    }
}

// Commands that are not the window's own pass it unhandled, and open no dialog.
TEST_F(EditingCommands, UnknownCommandsAreNotRun) {
    auto* w = new TVehicleDialog("");
    desk()->Insert(w);
    const model::TVehicleData before = w->VehilceObj->data;
    for (std::uint16_t c : {0, 219, 226, 227, 229}) {
        tv::TEvent e;
        e.what = tv::evCommand;
        e.message.command = c;
        w->HandleEvent(e);
        EXPECT_EQ(e.what, tv::evCommand) << c;
    }
    EXPECT_EQ(w->VehilceObj->data, before);
    delete w;
}

}  // namespace
}  // namespace kv::ui
