// Runs a profile dialog modally on the headless desktop with a script of steps, one per
// wait for input, and reads its fields.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "platform/term/keys.h"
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

    // The modal view, as a dialog.
    static tv::TDialog* top() { return dynamic_cast<tv::TDialog*>(tv::TView::theTopView); }
    // The texts of the modal dialog's input lines in insertion order, hidden ones included.
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        if (tv::TDialog* d = top())
            for (tv::TView* p : d->Subviews())
                if (auto* l = dynamic_cast<tv::TInputLine*>(p)) out.push_back(l->data);
        return out;
    }
    // The screen text of row y of the modal dialog.
    static std::string dialog_row(int y) {
        tv::TDialog* d = top();
        if (d == nullptr) return {};
        const tv::TPoint o = d->MakeGlobal({0, 0});
        return row(o.y + y).substr(static_cast<std::size_t>(o.x), static_cast<std::size_t>(d->size.x));
    }
};

// An editing command run on a new vehicle v; before holds its record as it was.
class EditingCommandTest : public ProfileDialogTest {
public:
    void SetUp() override {
        ProfileDialogTest::SetUp();
        v.Init("");
        before = v.data;
    }
    // True when every byte that differs from before lies in one of the runs.
    bool changed_only(std::initializer_list<model::TByteRun> runs) const {
        for (std::size_t i = 0; i < v.data.bytes.size(); ++i) {
            if (v.data.bytes[i] == before.bytes[i]) continue;
            bool inside = false;
            for (const auto& r : runs) inside = inside || (i >= r.offset && i < r.offset + r.size);
            if (!inside) return false;
        }
        return true;
    }

    model::TVehicle v;
    model::TVehicleData before;
};

}  // namespace kv::ui::testing
