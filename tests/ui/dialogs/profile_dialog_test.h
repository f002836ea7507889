// A profile dialog run by its command on a new vehicle, on the headless desktop with
// the application's message boxes; the steps see the modal dialog and its lines.
#pragma once

#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/hooks.h"
#include "platform/tv/controls/dialog.h"
#include "ui/app_hooks.h"
#include "ui/dialog_script.h"
#include "ui/input_real.h"

namespace kv::ui::testing {

class ProfileDialogTest : public DialogScript {
public:
    void SetUp() override {
        DialogScript::SetUp();
        start();
        install_app_hooks();
        v.Init("");
        before = v.data;
    }
    void TearDown() override {
        kv::hooks::install(nullptr);
        DialogScript::TearDown();
    }

    // The modal view, as a dialog.
    static tv::TDialog* top() { return dynamic_cast<tv::TDialog*>(tv::TView::theTopView); }
    // The input lines of the modal dialog in insertion order, hidden ones included.
    static std::vector<TInputReal*> lines() {
        std::vector<TInputReal*> out;
        if (tv::TDialog* d = top())
            for (tv::TView* p : d->Subviews())
                if (auto* line = dynamic_cast<TInputReal*>(p)) out.push_back(line);
        return out;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (TInputReal* line : lines()) out.push_back(line->data);
        return out;
    }
    // The text of dialog row y of the modal dialog.
    static std::string dialog_row(int y) {
        tv::TDialog* d = top();
        if (d == nullptr) return {};
        const tv::TPoint o = d->MakeGlobal({0, 0});
        return row(o.y + y).substr(static_cast<std::size_t>(o.x), static_cast<std::size_t>(d->size.x));
    }
    // The offsets of the record's bytes that differ from before.
    std::vector<std::size_t> changed() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < v.data.bytes.size(); ++i)
            if (v.data.bytes[i] != before.bytes[i]) out.push_back(i);
        return out;
    }
    // True when every changed byte lies in one of the runs.
    bool changed_only(std::initializer_list<model::TByteRun> runs) const {
        for (std::size_t i : changed()) {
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
