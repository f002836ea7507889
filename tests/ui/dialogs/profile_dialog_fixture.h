// Runs a profile dialog modally on the headless desktop with a script of steps, one per
// wait for input, and reads its fields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/views/keys.h"
#include "ui/app_hooks.h"
#include "ui/dialog_script.h"

namespace kv::ui::testing {

class ProfileDialogTest : public DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        start();
        install_app_hooks();
    }
    void TearDown() override {
        kv::hooks::install(nullptr);
        DialogScript::TearDown();
    }

    static model::TVehicle default_vehicle() {
        model::TVehicle v;
        v.Init("");
        return v;
    }

    // ExecuteDialog on rec with the steps; every step must have run.
    std::uint16_t run(tv::TDialog* d, void* rec, std::initializer_list<Step> steps) {
        script(steps);
        const std::uint16_t result = app->ExecuteDialog(d, rec);
        EXPECT_TRUE(done()) << "steps left when the dialog closed";
        return result;
    }

    // The input lines of d with the help context, in insertion order.
    static std::vector<tv::TInputLine*> lines(tv::TGroup* d, std::uint16_t help) {
        std::vector<tv::TInputLine*> out;
        for (tv::TView* p : d->Subviews())
            if (auto* l = dynamic_cast<tv::TInputLine*>(p); l != nullptr && l->helpCtx == help) out.push_back(l);
        return out;
    }
    static tv::TInputLine* line(tv::TGroup* d, std::uint16_t help) {
        auto all = lines(d, help);
        return all.empty() ? nullptr : all.front();
    }
    static bool shown(const tv::TView* v) { return v->GetState(tv::sfVisible); }
    // Focuses the line and types text over its selected contents.
    static void retype(tv::TInputLine* l, std::string_view text) {
        l->Focus();
        type(text);
    }
};

}  // namespace kv::ui::testing
