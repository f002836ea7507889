#include "ui/dialogs/advanced_options_dialog.h"

#include <gtest/gtest.h>

#include "model/derived.h"
#include "platform/tv/controls/button.h"
#include "platform/term/keys.h"
#include "profile_dialog_fixture.h"
#include "ui/input_real.h"
#include "ui/dialogs/dialog_fuzz.h"
#include "ui/app_commands.h"
#include "ui/dialogs/editing_commands.h"

namespace kv::ui {
namespace {

using AdvancedOptionsTest = testing::EditingCommandTest;

// Two buttons and Close, which has the focus; no data record.
TEST_F(AdvancedOptionsTest, Layout) {
    TAdvancedOptionsDialog d(&v);
    EXPECT_EQ(d.size, tv::TPoint(50, 8));
    EXPECT_EQ(d.title, "Advanced Options");
    EXPECT_EQ(d.helpCtx, hcAdvancedOptions);
    EXPECT_EQ(d.DataSize(), 0u);
    auto* current = dynamic_cast<tv::TButton*>(d.current);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->title, "~C~lose");
    EXPECT_EQ(current->command, tv::cmOK);
}

// Each button opens its dialog above Advanced Options, on the window's vehicle: the
// rolling resistance stored unscaled, the inertias with the masses computed afresh.
// Close ends it.
TEST_F(AdvancedOptionsTest, TheButtonsOpenTheDialogsOnTheVehicle) {
    std::vector<std::string> titles;
    auto title = [&] {
        auto* w = dynamic_cast<tv::TWindow*>(tv::TView::theTopView);
        titles.push_back(w ? w->title : "");
    };
    script({[&] {
                title();
                tv::push_key(tv::kbAltL);
            },
            [&] {
                title();
                type("0.5");
                tv::push_key(tv::kbEnter);
            },
            [&] {
                title();
                tv::push_key(tv::kbAltO);
            },
            [&] {
                title();
                type("0.5");
                tv::push_key(tv::kbEnter);
            },
            [&] {
                title();
                tv::push_key(tv::kbEnter);
            }});
    edit_advanced_options(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(titles, (std::vector<std::string>{"Advanced Options", "Rolling Resistance", "Advanced Options",
                                                "Rotational Inertia", "Advanced Options"}));
    EXPECT_EQ(v.data.rl0(), Real(Real(0.5_fl) * 0.01_fl));
    EXPECT_EQ(v.data.engine_inertia(), Real(0.5_fl));
    model::TVehicle expect;
    expect.data = v.data;
    model::calc_effective_mass(expect);
    EXPECT_EQ(v.data, expect.data);
    EXPECT_NE(v.data.effective_mass(1), before.effective_mass(1));
}

// The commands of the two buttons work as broadcasts too; Escape closes as Close does.
TEST_F(AdvancedOptionsTest, BroadcastsRunTheDialogs) {
    std::string opened;
    script({[&] { tv::Message(tv::TView::theTopView, tv::evBroadcast, cmRotationalInertia, nullptr); },
            [&] {
                opened = dynamic_cast<tv::TWindow*>(tv::TView::theTopView)->title;
                tv::push_key(tv::kbEsc);
            },
            [&] { tv::push_key(tv::kbEsc); }});
    edit_advanced_options(v);
    ASSERT_TRUE(done());
    EXPECT_EQ(opened, "Rotational Inertia");
    EXPECT_EQ(v.data, before);
}

}  // namespace
}  // namespace kv::ui

namespace kv::ui {
namespace {

class AdvancedOptionsFuzz : public testing::DialogFuzz {};

// Both sub-dialogs, opened and closed at random above it.
TEST_F(AdvancedOptionsFuzz, RandomInput) {
    fuzz(edit_advanced_options, {.seed = 228,
                                 .rounds = 200,
                                 .events = 300,
                                 .may_change = {{0x2FB, 96}, {0x37A, 12}, {0x3FB, 18}},
                                 .may_saturate = {{0x2FB, 36}}});
}

}  // namespace
}  // namespace kv::ui
