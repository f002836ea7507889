// A headless application for the framework's tests: input comes from the injection
// queue, and a loop that runs out of input stops the test instead of waiting for ever.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/dialog.h"
#include "platform/term/input.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/program.h"
#include "platform/term/screen.h"
#include "platform/tv/controls/status_line.h"

namespace kv::tv::testing {

struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("the test ran out of input") {}
    explicit InputExhausted(int waits)
        : std::runtime_error("the event loop waited " + std::to_string(waits) + " times for input that never came") {}
};

// The idle for a loop that only looks whether input has come (a run looking for Escape):
// the loop goes on, until it has waited so often that it must be waiting for a key (a box
// over it), which stops the test instead of spinning until its timeout.
inline std::function<void()> polling_idle() {
    constexpr int waits = 10000;  // hundreds of times what a run looks
    return [n = 0]() mutable {
        if (++n >= waits) throw InputExhausted(n);
    };
}

class AppTest : public ::testing::Test {
public:
    void SetUp() override {
        clear_input();
        set_headless_idle([] { throw InputExhausted(); });
        screen().clear();
        screen().screen_mode = smCO80;
        TCommandSet all;
        all.EnableAll();
        all -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
        TView::SetCommands(all);
        TView::commandSetChanged = false;
    }
    void TearDown() override {
        delete app;
        app = nullptr;
        set_headless_idle(nullptr);
        clear_input();
    }
    // The program, with the default desktop, status line and menu bar unless made before.
    void start(TProgram* p = nullptr) {
        app = p != nullptr ? p : new TProgram;
        app->Init();
        app->Redraw();
    }
    static TGroup* desk() { return TProgram::deskTop; }
    static std::string row(int y) { return screen().row_text(y); }
    static std::uint8_t attr(int x, int y) { return screen().attr_at(x, y); }
    static void key(std::uint16_t code) { push_key(code); }
    static void click(TPoint where) {
        push_mouse(evMouseDown, mbLeftButton, where);
        push_mouse(evMouseUp, 0, where);
    }

    TProgram* app = nullptr;
};

// Records what a view sees: focus broadcasts (with the view that sent them) and a log of
// named calls shared by the views of one test.
struct TLog {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    bool has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
};

// A selectable field with a two-byte datum and an optional validity answer.
class TField : public TView {
public:
    TField(const TRect& r, std::string name, TLog* log = nullptr) : TView(r), name(std::move(name)), log(log) {
        options |= ofSelectable | ofFirstClick;
    }
    std::size_t DataSize() override { return 2; }
    void GetData(void* rec) override {
        auto* b = static_cast<std::uint8_t*>(rec);
        b[0] = value[0];
        b[1] = value[1];
        if (log) log->add("GetData " + name);
    }
    void SetData(const void* rec) override {
        auto* b = static_cast<const std::uint8_t*>(rec);
        value[0] = b[0];
        value[1] = b[1];
        if (log) log->add("SetData " + name);
    }
    bool Valid(std::uint16_t command) override {
        if (log) log->add("Valid " + name + " " + std::to_string(command));
        return valid || command == cmValid;
    }
    std::string name;
    TLog* log;
    std::uint8_t value[2] = {0, 0};
    bool valid = true;
};

// A dialog that logs the focus releases its subviews broadcast and how it is used.
class TLogDialog : public TDialog {
public:
    TLogDialog(const TRect& r, TLog* log, std::string name = "dialog") : TDialog(r, "Test"), log(log), name(std::move(name)) {}
    ~TLogDialog() override {
        if (log) log->add("~" + name);
    }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmReleasedFocus && log) {
            auto* v = static_cast<TView*>(event.message.infoPtr);
            auto* f = dynamic_cast<TField*>(v);
            log->add("51 " + (f ? f->name : std::string("?")));
        }
        TDialog::HandleEvent(event);
    }
    bool Valid(std::uint16_t command) override {
        if (log) log->add("Valid " + name + " " + std::to_string(command));
        return TDialog::Valid(command);
    }
    void SetData(const void* rec) override {
        if (log) log->add("SetData " + name);
        TDialog::SetData(rec);
    }
    void GetData(void* rec) override {
        if (log) log->add("GetData " + name);
        TDialog::GetData(rec);
    }
    std::uint16_t Execute() override {
        if (log) log->add("Execute " + name);
        return TDialog::Execute();
    }
    TLog* log;
    std::string name;
};

}  // namespace kv::tv::testing
