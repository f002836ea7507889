/*
 * Writes views to a stream, reads them back through test::round_trip and checks that the copy
 * equals the original. The fixture registers the view types before each test, since a view can
 * only be rebuilt from a type the stream knows, and records stream errors. expect_same_view
 * compares what all views share and descends into groups; the tests then check by hand what it
 * doesn't look at, such as titles, menu trees, status definitions and links. Links must lead to
 * objects inside the copy. The last test covers views that must not come back at all.
 */
#include "platform/tv/views/view_stream.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/tv/controls/dialog.h"
#include "platform/tv/views/frame.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/round_trip.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/stream_error_recorder.h"

namespace kv::tv {
namespace {

// A view that names a sibling, as a label names its control.
struct TPointer : TView {
    TView* peer = nullptr;
    explicit TPointer(const TRect& r) : TView(r) {}
    // The link is read after the base part, the same order in which Store writes it; the two must
    // change together.
    explicit TPointer(TStream& s) : TView(s) { GetPeerViewPtr(s, peer); }
    void Store(TStream& s) const {
        TView::Store(s);
        PutPeerViewPtr(s, peer);
    }
};

class ViewStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterViews();
        RegisterMenus();
        RegisterDialogs();
        // TPointer exists only in this test, so none of the calls above registers it. SetUp runs
        // before every test, so the registrations must bear being repeated in one process.
        RegisterType(stream_rec<TPointer>(9201));
    }
    test::StreamErrorRecorder errors;
};

// Same type, geometry, state, options and help context, and the same for every subview.
void expect_same_view(const TView& a, const TView& b) {
    EXPECT_EQ(typeid(a), typeid(b));
    EXPECT_EQ(a.GetBounds(), b.GetBounds());
    EXPECT_EQ(a.cursor, b.cursor);
    EXPECT_EQ(a.growMode, b.growMode);
    EXPECT_EQ(a.dragMode, b.dragMode);
    EXPECT_EQ(a.helpCtx, b.helpCtx);
    // sfActive and sfFocused are masked out of the original only, so the copy must come back with
    // both clear. sfSelected and sfExposed are ignored on both sides.
    EXPECT_EQ(a.state & ~(sfActive | sfSelected | sfFocused | sfExposed), b.state & ~(sfSelected | sfExposed));
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.eventMask, b.eventMask);
    const auto* ga = dynamic_cast<const TGroup*>(&a);
    const auto* gb = dynamic_cast<const TGroup*>(&b);
    if (!ga || !gb) return;
    // Guards the indexing below. A failed ASSERT leaves only this call, so the caller carries on
    // with its own checks.
    ASSERT_EQ(ga->Subviews().size(), gb->Subviews().size());
    for (std::size_t i = 0; i < ga->Subviews().size(); ++i) expect_same_view(*ga->Subviews()[i], *gb->Subviews()[i]);
    // The current views are different objects in the two groups, so their positions are compared,
    // not their pointers.
    EXPECT_EQ(ga->IndexOf(ga->current), gb->IndexOf(gb->current));
}

TEST_F(ViewStreamTest, ADialogComesBackWithItsSubviewsFrameCurrentViewAndLinks) {
    TDialog d(TRect(5, 3, 45, 15), "Vehicle");
    d.helpCtx = 2001;
    d.number = 3;
    d.palette = dpCyanDialog;
    auto* target = new TView(TRect(2, 2, 20, 3));
    target->options |= ofSelectable;
    target->helpCtx = 2095;
    // Goes in before target, so its link names a sibling that comes later in the group.
    auto* pointer = new TPointer(TRect(2, 1, 10, 2));
    pointer->peer = target;
    auto* inner = new TGroup(TRect(2, 4, 30, 8));
    // A group within the dialog makes expect_same_view descend a second level.
    inner->Insert(new TView(TRect(0, 0, 5, 1)));
    d.Insert(pointer);
    d.Insert(target);
    d.Insert(inner);
    d.SetCurrent(target, TSelectMode::normalSelect);

    auto back = test::round_trip<TDialog>(d);
    ASSERT_TRUE(back);
    expect_same_view(d, *back);
    EXPECT_EQ(back->title, "Vehicle");
    EXPECT_EQ(back->flags, d.flags);
    EXPECT_EQ(back->number, 3);
    EXPECT_EQ(back->palette, dpCyanDialog);
    EXPECT_EQ(back->zoomRect, d.zoomRect);
    const auto& subs = back->Subviews();
    // The dialog's frame plus the three views inserted above, in that order.
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(back->frame, subs[0]);
    EXPECT_EQ(dynamic_cast<TPointer*>(subs[1])->peer, subs[2]);
    EXPECT_EQ(back->current, subs[2]);
    // expect_same_view masks sfSelected, so it is checked here.
    EXPECT_TRUE(subs[2]->GetState(sfSelected));
    for (TView* v : subs) EXPECT_EQ(v->owner, back.get());
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(ViewStreamTest, AMenuBarKeepsItsTree) {
    TMenu* file = NewMenu(NewItem("~O~pen...", "F3", kbF3, 152, 1019,
                                  NewLine(NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 0, nullptr))));
    TMenu* top = NewMenu(NewSubMenu("~F~ile", 1002, file, NewItem("~R~un", "", 0, 159, 0, nullptr)));
    top->items->next->disabled = true;
    // The default is the third item, Exit, behind Open and the separator.
    file->deflt = file->items->next->next;
    TMenuBar bar(TRect(0, 0, 80, 1), top);

    auto back = test::round_trip<TMenuBar>(bar);
    ASSERT_TRUE(back);
    expect_same_view(bar, *back);
    ASSERT_TRUE(back->menu && back->menu->items);
    const TMenuItem* f = back->menu->items;
    EXPECT_EQ(f->name, "~F~ile");
    EXPECT_EQ(f->helpCtx, 1002);
    ASSERT_TRUE(f->subMenu);
    const TMenuItem* open = f->subMenu->items;
    EXPECT_EQ(open->name, "~O~pen...");
    EXPECT_EQ(open->param, "F3");
    EXPECT_EQ(open->keyCode, kbF3);
    EXPECT_EQ(open->command, 152);
    EXPECT_EQ(open->helpCtx, 1019);
    ASSERT_TRUE(open->next);
    EXPECT_TRUE(open->next->separator());
    ASSERT_TRUE(open->next->next);
    EXPECT_EQ(open->next->next->command, cmQuit);
    // The default must be the copy's own Exit item, found by walking the copied list.
    EXPECT_EQ(f->subMenu->deflt, open->next->next);
    ASSERT_TRUE(f->next);
    EXPECT_TRUE(f->next->disabled);
    EXPECT_EQ(f->next->subMenu, nullptr);
    EXPECT_EQ(f->next->next, nullptr);
}

TEST_F(ViewStreamTest, AStatusLineKeepsItsDefinitionsAndItems) {
    TStatusLine line(TRect(0, 24, 80, 25),
                     NewStatusDef(0, 999, NewStatusKey("~F1~ Help", kbF1, cmHelp, nullptr),
                                  NewStatusDef(1000, 65535,
                                               NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                                                            NewStatusKey("", kbF10, cmMenu, nullptr)),
                                               nullptr)));
    auto back = test::round_trip<TStatusLine>(line);
    ASSERT_TRUE(back);
    expect_same_view(line, *back);
    ASSERT_TRUE(back->defs && back->defs->next);
    EXPECT_EQ(back->defs->max, 999);
    EXPECT_EQ(back->defs->items->text, "~F1~ Help");
    const TStatusDef* d2 = back->defs->next;
    EXPECT_EQ(d2->min, 1000);
    // 65535 needs all sixteen bits unsigned; read as a signed 16-bit number it would be -1.
    EXPECT_EQ(d2->max, 65535);
    ASSERT_TRUE(d2->items && d2->items->next);
    EXPECT_EQ(d2->items->keyCode, kbAltX);
    EXPECT_EQ(d2->items->next->text, "");
    EXPECT_EQ(d2->items->next->command, cmMenu);
    EXPECT_EQ(d2->next, nullptr);
    EXPECT_EQ(back->items, back->defs->items);  // the items of help context 0
}

TEST_F(ViewStreamTest, ImpossibleGeometryAndDanglingLinksAreStreamErrors) {
    TView huge(TRect(0, 0, 300, 1));
    EXPECT_FALSE(test::round_trip<TView>(huge));
    TGroup g(TRect(0, 0, 10, 10));
    auto* p = new TPointer(TRect(0, 0, 1, 1));
    g.Insert(p);
    TGroup other(TRect(0, 0, 5, 5));
    auto* far = new TView(TRect(0, 0, 1, 1));
    // A filler that moves far to the second place of its group.
    other.Insert(new TView(TRect(0, 0, 1, 1)));
    other.Insert(far);
    p->peer = far;  // place 2 in a group of one
    EXPECT_FALSE(test::round_trip<TGroup>(g));
    // One status for each failed round trip: the view 300 columns wide, then the link out of the
    // group.
    EXPECT_EQ(errors.statuses, (std::vector<int>{stError, stError}));
}

}  // namespace
}  // namespace kv::tv
