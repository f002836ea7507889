#include "platform/tv/views/group.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tv/app_fixture.h"

namespace kv::tv::testing {
namespace {

class GroupTest : public AppTest {
public:
    // A dialog with three fields a, b, c inserted in that order, and a label-like view
    // that cannot be selected in between.
    TLogDialog* make_dialog() {
        auto* d = new TLogDialog(TRect(0, 0, 30, 10), &log);
        a = new TField(TRect(2, 2, 10, 3), "a", &log);
        b = new TField(TRect(2, 4, 10, 5), "b", &log);
        c = new TField(TRect(2, 6, 10, 7), "c", &log);
        d->Insert(a);
        d->Insert(new TView(TRect(12, 2, 20, 3)));
        d->Insert(b);
        d->Insert(c);
        return d;
    }
    TLog log;
    TField *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(GroupTest, InsertionOrderIsTabOrderAndTheLastInsertedIsInFront) {
    start();
    auto* d = make_dialog();
    desk()->Insert(d);
    // inserting selects the front-most selectable view: the last field
    EXPECT_EQ(d->current, c);
    EXPECT_EQ(d->First(), c);
    struct Step {
        std::uint16_t key;
        TField* expect;
    };
    const Step steps[] = {{kbTab, a}, {kbTab, b}, {kbTab, c}, {kbShiftTab, b}, {kbShiftTab, a}, {kbShiftTab, c}};
    for (const auto& s : steps) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = s.key;
        d->HandleEvent(e);
        EXPECT_EQ(e.what, evNothing);
        EXPECT_EQ(d->current, s.expect) << "after key " << std::hex << s.key;
        EXPECT_TRUE(s.expect->GetState(sfFocused));
    }
    d->SelectNext(true);
    EXPECT_EQ(d->current, a);
    d->SelectNext(false);
    EXPECT_EQ(d->current, c);
}

TEST_F(GroupTest, DataIsPackedInInsertionOrder) {
    auto* d = make_dialog();
    const std::uint8_t in[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(d->DataSize(), 6u);
    d->SetData(in);
    EXPECT_EQ(a->value[0], 1);
    EXPECT_EQ(b->value[0], 3);
    EXPECT_EQ(c->value[1], 6);
    b->value[0] = 9;
    std::uint8_t out[6] = {};
    d->GetData(out);
    const std::uint8_t expect[6] = {1, 2, 9, 4, 5, 6};
    EXPECT_TRUE(std::equal(out, out + 6, expect));
    delete d;
}

TEST_F(GroupTest, OwnerDeletesItsSubviewsAndDeleteOnlyUnlinks) {
    auto* d = make_dialog();
    d->Delete(b);
    EXPECT_EQ(b->owner, nullptr);
    EXPECT_EQ(d->IndexOf(b), -1);
    EXPECT_EQ(d->DataSize(), 4u);
    delete d;  // a and c go with it; b is ours
    delete b;
}

// Every way a field loses the focus broadcasts cmReleasedFocus to its owner.
TEST_F(GroupTest, FocusReleaseIsBroadcastOnEveryWayTheFocusLeaves) {
    struct Case {
        const char* name;
        std::function<void(GroupTest&, TLogDialog*)> act;
        bool comes_back = false;  // the focus returns when the act is over
    };
    const Case cases[] = {
        {"Tab", [](GroupTest&, TLogDialog* d) { d->FocusNext(true); }},
        {"SelectNext", [](GroupTest&, TLogDialog* d) { d->SelectNext(false); }},
        {"click on another field", [](GroupTest& t, TLogDialog*) {
             TEvent e;
             e.what = evMouseDown;
             e.mouse.buttons = mbLeftButton;
             e.mouse.where = t.a->MakeGlobal({0, 0});
             t.app->HandleEvent(e);
         }},
        {"window deactivated", [](GroupTest& t, TLogDialog*) { t.desk()->Insert(new TWindow(TRect(40, 2, 70, 12), "W", 1)); }},
        {"window hidden", [](GroupTest&, TLogDialog* d) { d->Hide(); }},
        {"modal view over it", [](GroupTest& t, TLogDialog*) {
             auto* box = new TDialog(TRect(10, 5, 40, 12), "Box");
             push_key(kbEsc);
             t.desk()->ExecView(box);
             delete box;
         }, true},
        {"menu opened", [](GroupTest&, TLogDialog*) {
             TProgram::menuBar->menu = NewMenu(NewSubMenu("~F~ile", 0, NewMenu(NewItem("~O~pen", "", 0, 100, 0, nullptr)), nullptr));
             push_key(kbEsc);
             TEvent e;
             e.what = evCommand;
             e.message.command = cmMenu;
             TProgram::application->HandleEvent(e);
         }, true},
    };
    for (const auto& k : cases) {
        SetUp();
        start();
        auto* d = make_dialog();
        desk()->Insert(d);
        ASSERT_TRUE(c->GetState(sfFocused));
        log.lines.clear();
        k.act(*this, d);
        EXPECT_TRUE(log.has("51 c")) << k.name;
        EXPECT_EQ(c->GetState(sfFocused), k.comes_back) << k.name;
        TearDown();
    }
}

TEST_F(GroupTest, ModalDialogReleasesTheFocusBeforeItsDataIsRead) {
    start();
    auto* d = make_dialog();
    key(kbEnter);  // nothing answers cmDefault
    key(kbAltX);   // no effect inside the dialog
    TEvent ok;
    TCommandSet all;
    std::uint8_t rec[6] = {};
    // cmOK ends the dialog: put it behind the keys
    push_key(kbTab);
    app->PutEvent(ok = [] {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmOK;
        return e;
    }());
    EXPECT_EQ(app->ExecuteDialog(d, rec), cmOK);
    // order: data in, run, the ending Valid, focus release, data out, dispose
    std::vector<std::string> order;
    for (auto& l : log.lines)
        if (l == "SetData dialog" || l == "Execute dialog" || l == "Valid dialog 10" || l == "51 c" ||
            l == "GetData dialog" || l == "~dialog")
            order.push_back(l);
    const std::vector<std::string> expect = {"SetData dialog", "Execute dialog", "Valid dialog 10", "51 c",
                                             "GetData dialog", "~dialog"};
    EXPECT_EQ(order, expect);
}

TEST_F(GroupTest, ValidOnAValidatedFieldStopsTheFocusChange) {
    start();
    auto* d = make_dialog();
    desk()->Insert(d);
    c->options |= ofValidate;
    c->valid = false;
    EXPECT_FALSE(d->FocusNext(true));
    EXPECT_EQ(d->current, c);
    EXPECT_TRUE(log.has("Valid c 51"));
    EXPECT_FALSE(a->Focus());
    EXPECT_EQ(d->current, c);
    // without ofValidate the field is not asked
    c->options &= static_cast<std::uint16_t>(~ofValidate);
    log.lines.clear();
    EXPECT_TRUE(d->FocusNext(true));
    EXPECT_EQ(d->current, a);
    EXPECT_FALSE(log.has("Valid c 51"));
}

TEST_F(GroupTest, InvalidDataKeepsTheDialogOpenUntilValidOrCancelled) {
    start();
    auto* d = make_dialog();
    b->valid = false;
    auto command = [](std::uint16_t cmd) {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmd;
        return e;
    };
    // cmOK is refused, then cmCancel ends the dialog without asking the fields
    TEvent e1 = command(cmOK), e2 = command(cmCancel);
    app->PutEvent(e1);
    app->PutEvent(e2);
    std::uint8_t rec[6] = {};
    EXPECT_EQ(app->ExecuteDialog(d, rec), cmCancel);
    EXPECT_TRUE(log.has("Valid b 10"));
    EXPECT_FALSE(log.has("Valid c 10"));  // stops at the first invalid field
    EXPECT_FALSE(log.has("GetData dialog"));
}

TEST_F(GroupTest, EscapeCancelsAndTheCloseBoxCancelsAModalDialog) {
    start();
    for (int way = 0; way < 2; ++way) {
        auto* d = new TDialog(TRect(10, 4, 40, 14), "D");
        desk()->Insert(d);
        desk()->Delete(d);
        if (way == 0)
            key(kbEsc);
        else
            click(TPoint{10 + 3, 1 + 4});  // the close icon of the frame (the desktop starts on row 1)
        EXPECT_EQ(desk()->ExecView(d), cmCancel) << way;
        delete d;
    }
}

// A dialog that disables a command while it runs.
class TDisablingDialog : public TDialog {
public:
    TDisablingDialog() : TDialog(TRect(10, 4, 40, 14), "D") {}
    std::uint16_t Execute() override {
        DisableCommands({200});
        EndModal(cmCancel);
        return TDialog::Execute();
    }
};

TEST_F(GroupTest, ExecViewRestoresTheCommandsAndTheCurrentView) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    desk()->Insert(w);
    auto* d = new TDisablingDialog;
    TEvent e;
    e.what = evCommand;
    e.message.command = cmCancel;
    app->PutEvent(e);
    EXPECT_EQ(desk()->ExecView(d), cmCancel);
    EXPECT_TRUE(TView::CommandEnabled(200));
    EXPECT_EQ(desk()->current, w);
    EXPECT_TRUE(w->GetState(sfActive));
    EXPECT_TRUE(w->GetState(sfFocused));
    delete d;
}

// A dialog whose own Draw hides rows before drawing its subviews, keeping the focus where
// it was: the hidden rows stay off the screen and out of the Tab order.
TEST_F(GroupTest, DialogDrawThatHidesRowsKeepsItsFocus) {
    start();
    struct THiding : TLogDialog {
        using TLogDialog::TLogDialog;
        void Draw() override {
            TView* keep = current;
            for (TView* v : hide) v->Hide();
            if (keep != nullptr) keep->Select();
            TLogDialog::Draw();
        }
        std::vector<TView*> hide;
    };
    auto* d = new THiding(TRect(0, 0, 30, 10), &log);
    a = new TField(TRect(2, 2, 10, 3), "a", &log);
    b = new TField(TRect(2, 4, 10, 5), "b", &log);
    c = new TField(TRect(2, 6, 10, 7), "c", &log);
    d->Insert(a);
    d->Insert(b);
    d->Insert(c);
    d->SelectNext(false);
    d->SelectNext(false);  // b
    d->hide = {b, c};
    int step = 0;
    set_headless_idle([&] {
        if (step++ > 0) throw InputExhausted();
        EXPECT_FALSE(b->state & sfVisible);
        EXPECT_FALSE(c->state & sfVisible);
        EXPECT_EQ(d->current, a);  // b could not keep the focus once hidden
        key(kbTab);                 // nothing else to go to
        key(kbEsc);
    });
    EXPECT_EQ(app->ExecuteDialog(d, nullptr), cmCancel);
    EXPECT_EQ(step, 1);
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

// A pick list run modally inside another dialog ends alone; the outer one goes on.
TEST_F(GroupTest, ExecViewInsideADialog) {
    start();
    TLog log;
    auto* outer = new TLogDialog(TRect(0, 0, 60, 20), &log, "outer");
    auto* field = new TField(TRect(2, 2, 10, 3), "f", &log);
    outer->Insert(field);
    struct TPick : TDialog {
        TPick() : TDialog(TRect(5, 5, 30, 15), "") {}
        const TPalette* GetPalette() const override { return nullptr; }  // the outer dialog's colours
    };
    int step = 0;
    std::uint16_t inner_result = 0;
    struct TRunner : TView {
        TRunner(std::function<void()> f) : TView(TRect(0, 0, 0, 0)), f(std::move(f)) {
            eventMask = evCommand;
            options |= ofPostProcess;
        }
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == 300) {
                f();
                ClearEvent(e);
            }
        }
        std::function<void()> f;
    };
    outer->Insert(new TRunner([&] {
        auto* pick = new TPick;
        inner_result = outer->ExecView(pick);
        EXPECT_EQ(pick->owner, nullptr);
        EXPECT_EQ(outer->current, field);
        delete pick;
        ++step;
    }));
    TEvent run;
    run.what = evCommand;
    run.message.command = 300;
    app->PutEvent(run);
    key(kbEsc);    // ends the pick list
    key(kbEnter);  // nothing answers cmDefault
    key(kbEsc);    // ends the outer dialog
    EXPECT_EQ(app->ExecuteDialog(outer, nullptr), cmCancel);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(inner_result, cmCancel);
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

// A dialog that, when a field is left, puts the focus on a field of its choice (as a
// dialog does that validates all fields and focuses the first invalid one).
TEST_F(GroupTest, AFocusReleaseHandlerThatMovesTheFocusHasTheLastWord) {
    start();
    struct TRefocus : TDialog {
        TRefocus() : TDialog(TRect(0, 0, 30, 10), "") {}
        void HandleEvent(TEvent& e) override {
            TDialog::HandleEvent(e);
            if (e.what == evBroadcast && e.message.command == cmReleasedFocus && target != nullptr &&
                e.message.infoPtr != target) {
                TView* t = target;
                target = nullptr;
                t->Select();
            }
        }
        TView* target = nullptr;
    };
    auto* d = new TRefocus;
    auto* f1 = new TField(TRect(1, 1, 5, 2), "1");
    auto* f2 = new TField(TRect(1, 2, 5, 3), "2");
    auto* f3 = new TField(TRect(1, 3, 5, 4), "3");
    d->Insert(f1);
    d->Insert(f2);
    d->Insert(f3);
    desk()->Insert(d);
    d->SelectNext(true);  // to f1
    ASSERT_EQ(d->current, f1);
    d->target = f3;
    d->FocusNext(true);  // Tab towards f2; the handler insists on f3
    EXPECT_EQ(d->current, f3);
    int selected = 0;
    for (TView* v : d->Subviews()) selected += v->GetState(sfSelected) ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(f3->GetState(sfFocused));
    EXPECT_FALSE(f2->GetState(sfFocused));
}

}  // namespace
}  // namespace kv::tv::testing
