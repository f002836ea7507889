// A headless program with the default desktop for the run window's tests, the run
// parameters at their defaults, a silent user interface that can press Escape, and the
// run window's globals and the run's outputs reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/hooks.h"
#include "platform/tv/app_fixture.h"
#include "platform/term/screen.h"
#include "results/acceleration_data_window.h"
#include "results/chronology_file.h"
#include "results/run_status_text.h"
#include "results/run_window.h"
#include "results/time_slip_window.h"
#include "run/run_output.h"
#include "run/run_state.h"

namespace kv::results::test {

// Answers every box with OK; key_pressed() calls on_poll first and hands out Escape
// once escape is set.
class TRunUi final : public kv::hooks::UserInterface {
public:
    std::function<void()> on_poll;
    bool escape = false;
    int boxes = 0;

    std::uint16_t message_box_help(std::string_view, const kv::hooks::FormatArgs&, std::uint16_t,
                                   std::uint16_t) override {
        ++boxes;
        return tv::cmOK;
    }
    void console_clear() override {}
    void console_write(std::string_view) override {}
    void press_any_key() override {}
    bool key_pressed() override {
        if (on_poll) on_poll();
        return escape;
    }
    char read_key() override {
        escape = false;
        return 27;
    }
};

// The program, refusing in ValidView the views that refuse picks, as it refuses a view
// when memory is low.
class TRefusingProgram : public tv::TProgram {
public:
    std::function<bool(tv::TView*)> refuse;

    tv::TView* ValidView(tv::TView* p) override {
        if (p != nullptr && refuse && refuse(p)) {
            delete p;
            return nullptr;
        }
        return tv::TProgram::ValidView(p);
    }
};

class RunWindowTest : public tv::testing::AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        kv::hooks::install(&ui);
        kv::run::set_run_parameter_defaults();
        vehicle.Init("");
        start(program = new TRefusingProgram);
    }
    void TearDown() override {
        AppTest::TearDown();  // the program goes, and every window with it
        chronology.assign(nullptr);
        kv::hooks::install(nullptr);
        kv::run::set_run_parameter_defaults();
    }
    // A new run window inserted into the desktop, without a run.
    TRunWindow* open_window() {
        auto* w = new TRunWindow(vehicle);
        desk()->Insert(w);
        return w;
    }
    // Screen text of the cells (x, y) to (x + w, y) of the run window, which lies at
    // the desktop's top-left corner (screen row 1).
    static std::string text_at(int x, int y, int w) {
        return row(y + 1).substr(static_cast<std::size_t>(x), static_cast<std::size_t>(w));
    }
    // The same with the line characters drawn in ASCII: vertical lines '|', horizontal
    // lines '-', corners and joints '+', any other character outside ASCII '#'.
    static std::string plain_at(int x, int y, int w) {
        std::string s = text_at(x, y, w);
        for (char& c : s) {
            const auto b = static_cast<unsigned char>(c);
            if (b == 0xB3 || b == 0xBA) c = '|';
            else if (b == 0xC4 || b == 0xCD) c = '-';
            else if (b >= 0xB4 && b <= 0xDA) c = '+';
            else if (b < 0x20 || b >= 0x7F) c = '#';
        }
        return s;
    }
    // plain_at of the rows y0 to y1.
    static std::vector<std::string> plain_rows(int x, int y0, int y1, int w) {
        std::vector<std::string> rows;
        for (int y = y0; y <= y1; ++y) rows.push_back(plain_at(x, y, w));
        return rows;
    }
    // The views of the newest run window, as the run finds them.
    static TTimeSlipWindow* slip() { return dynamic_cast<TTimeSlipWindow*>(kv::run::run_outputs.time_slip_window); }
    static TAccelerationDataWindow* accel() {
        return dynamic_cast<TAccelerationDataWindow*>(kv::run::run_outputs.acceleration_data_window);
    }
    static TRunStatusText* status() { return dynamic_cast<TRunStatusText*>(kv::run::run_outputs.run_status_text); }

    TRunUi ui;
    model::TVehicle vehicle;
    TRefusingProgram* program = nullptr;
};

}  // namespace kv::results::test
