#include "platform/tv/views/view.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/views/window.h"

namespace kv::tv::testing {
namespace {

using ViewTest = AppTest;

// A view that fills itself with one letter.
class TLetter : public TView {
public:
    TLetter(const TRect& r, char c) : TView(r), c(c) {}
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, c, 0x1E, size.x);
        WriteLine(0, 0, size.x, size.y, b);
    }
    char c;
};

TEST_F(ViewTest, WritesAreClippedToTheOwnersAndNeverOverViewsInFront) {
    start();
    auto* w = new TWindow(TRect(0, 0, 20, 6), "", 0);
    w->state &= static_cast<std::uint16_t>(~sfShadow);
    auto* inner = new TLetter(TRect(1, 1, 30, 3), 'x');  // wider than its window
    w->Insert(inner);
    desk()->Insert(w);
    auto* front = new TWindow(TRect(10, 2, 30, 8), "", 0);
    front->state &= static_cast<std::uint16_t>(~sfShadow);
    desk()->Insert(front);
    inner->DrawView();
    // desktop row 1 = screen row 2: inner's first line, over the frame, clipped by the window
    EXPECT_EQ(row(2).substr(0, 21), std::string("\xB3") + std::string(19, 'x') + "\xB0");
    // screen row 3 is under the front window from column 10 on
    inner->DrawView();
    EXPECT_EQ(row(3).substr(1, 9), std::string(9, 'x'));
    EXPECT_NE(row(3)[10], 'x');
    EXPECT_NE(row(3)[15], 'x');
}

TEST_F(ViewTest, ShadowDarkensWhatLiesBehind) {
    start();
    auto* w = new TWindow(TRect(10, 5, 30, 10), "", 0);
    desk()->Insert(w);
    // right of the window, one row down, two columns wide; and below, two columns in
    EXPECT_EQ(attr(30, 1 + 6), ShadowAttr);
    EXPECT_EQ(attr(31, 1 + 6), ShadowAttr);
    EXPECT_EQ(attr(32, 1 + 6), 0x71);
    EXPECT_EQ(attr(30, 1 + 5), 0x71);  // the first row casts none on the right
    EXPECT_EQ(attr(12, 1 + 10), ShadowAttr);
    EXPECT_EQ(attr(11, 1 + 10), 0x71);
    EXPECT_EQ(screen().char_at(12, 1 + 10), 0xB0);  // the background's character stays
    w->Hide();
    EXPECT_EQ(attr(30, 1 + 6), 0x71);
    EXPECT_EQ(screen().char_at(15, 1 + 7), 0xB0);
}

TEST_F(ViewTest, FrameShowsTitleNumberAndIconsOfTheActiveWindow) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "Title", 3);
    desk()->Insert(w);
    std::string top = row(1).substr(0, 30);
    EXPECT_EQ(top, std::string("\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD\xCD\xCD Title \xCD\xCD\xCD\xCD\xCD" "3\xCD[\x18]\xCD\xBB"));
    EXPECT_EQ(attr(3, 1), 0x1A);  // the icon in the window's icon colour
    EXPECT_EQ(attr(0, 1), 0x1F);  // the active frame
    auto* other = new TWindow(TRect(40, 0, 70, 8), "Other", 4);
    desk()->Insert(other);
    top = row(1).substr(0, 30);
    EXPECT_EQ(top.substr(0, 5), std::string("\xDA\xC4\xC4\xC4\xC4"));  // passive: single lines, no icons
    EXPECT_EQ(attr(0, 1), 0x17);
}

// The screen cell of the zoom icon's arrow, whichever arrow it is; none while the
// window is passive or cannot zoom.
TEST_F(ViewTest, FrameTellsWhereItsZoomIconStands) {
    start();
    auto* w = new TWindow(TRect(5, 2, 35, 10), "W", 0);
    desk()->Insert(w);
    TPoint at;
    ASSERT_TRUE(w->frame->ZoomIconAt(at));
    EXPECT_EQ(at, (TPoint{31, 3}));  // desktop row 2 is screen row 3
    EXPECT_EQ(screen().char_at(31, 3), 0x18);
    w->Zoom();
    ASSERT_TRUE(w->frame->ZoomIconAt(at));
    EXPECT_EQ(at, (TPoint{76, 1}));
    EXPECT_EQ(screen().char_at(76, 1), 0x12);
    auto* other = new TWindow(TRect(40, 0, 70, 8), "Other", 0);
    other->flags &= static_cast<std::uint8_t>(~wfZoom);
    desk()->Insert(other);
    EXPECT_FALSE(w->frame->ZoomIconAt(at));
    EXPECT_FALSE(other->frame->ZoomIconAt(at));
}

TEST_F(ViewTest, DrawBufferHotMarksSwitchAttributes) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x70, 10);
    b.MoveCStr(1, "~O~pen", 0x7470);
    EXPECT_EQ(b[1].ch, 'O');
    EXPECT_EQ(b[1].attr, 0x74);
    EXPECT_EQ(b[2].ch, 'p');
    EXPECT_EQ(b[2].attr, 0x70);
    b.MoveStr(5, "ab", 0);
    EXPECT_EQ(b[5].attr, 0x70);
    b.PutAttribute(6, 0x1F);
    b.PutChar(7, 'z');
    EXPECT_EQ(b[6].attr, 0x1F);
    EXPECT_EQ(b[7].ch, 'z');
}

// The standard scroll bars lie on the frame inside its corners; the one that handles the
// keyboard scrolls on the window's keys after its focused view has passed them.
TEST_F(ViewTest, StandardScrollBarsOfAWindow) {
    start();
    auto* w = new TWindow(TRect(0, 0, 40, 12), "W", 1);
    desk()->Insert(w);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal);
    EXPECT_EQ(v->owner, w);
    EXPECT_EQ(v->GetBounds(), TRect(39, 1, 40, 11));
    EXPECT_EQ(h->GetBounds(), TRect(2, 11, 38, 12));
    EXPECT_TRUE(v->options & ofPostProcess);
    EXPECT_FALSE(h->options & ofPostProcess);
    auto* field = new TView(TRect(1, 1, 10, 2));
    field->options |= ofSelectable;
    w->Insert(field);
    field->Select();
    v->SetParams(0, 0, 20, 5, 1);
    h->SetParams(0, 0, 20, 5, 1);
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = kbDown;
    w->HandleEvent(e);
    EXPECT_EQ(v->value, 1);
    EXPECT_EQ(h->value, 0);
}

TEST_F(ViewTest, ClosingAWindowWithItsCloseBox) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "W", 1);
    desk()->Insert(w);
    click(TPoint{3, 1});
    key(kbAltX);
    app->Run();
    EXPECT_EQ(desk()->IndexOf(w), -1);
}

TEST_F(ViewTest, DraggingTheTopRowMovesTheWindow) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "W", 1);
    desk()->Insert(w);
    push_mouse(evMouseDown, mbLeftButton, {10, 1});
    push_mouse(evMouseMove, mbLeftButton, {15, 4});
    push_mouse(evMouseUp, 0, {15, 4});
    key(kbAltX);
    app->Run();
    EXPECT_EQ(w->origin, (TPoint{5, 3}));
    EXPECT_EQ(row(4).substr(5, 1), std::string("\xC9"));
    // the place it left shows the background again, and the new shadow falls on it
    EXPECT_EQ(row(1).substr(0, 30), std::string(30, '\xB0'));
    EXPECT_EQ(attr(0, 1), 0x71);
    EXPECT_EQ(attr(35, 5), ShadowAttr);
    EXPECT_EQ(attr(4, 5), 0x71);
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

TEST_F(ViewTest, OneRowFrameIsARuleAcrossItsOwner) {
    start();
    auto* d = new TDialog(TRect(0, 0, 40, 10), "D");
    auto* rule = new TFrame(TRect(0, 2, 40, 3));
    d->Insert(rule);
    desk()->Insert(d);
    EXPECT_EQ(row(1 + 2).substr(0, 40), std::string("\xC7") + std::string(38, '\xC4') + "\xB6");
    EXPECT_EQ(row(1 + 1).substr(0, 1), std::string("\xBA"));
}

TEST_F(ViewTest, ZoomFillsTheOwnerAndRestores) {
    start();
    auto* w = new TWindow(TRect(5, 3, 35, 13), "W", 1);
    auto* inner = new TView(TRect(1, 1, 29, 9));
    inner->growMode = gfGrowHiX | gfGrowHiY;
    w->Insert(inner);
    desk()->Insert(w);
    TEvent e;
    e.what = evCommand;
    e.message.command = cmZoom;
    w->HandleEvent(e);
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(inner->GetBounds(), TRect(1, 1, 79, 22));  // follows the window's lower right
    EXPECT_EQ(w->frame->size, (TPoint{80, 23}));
    w->Zoom();
    EXPECT_EQ(w->GetBounds(), TRect(5, 3, 35, 13));
    EXPECT_EQ(inner->GetBounds(), TRect(1, 1, 29, 9));
}

TEST_F(ViewTest, CenteredViewsArePlacedOnInsertion) {
    start();
    auto* d = new TDialog(TRect(0, 0, 40, 11), "D");
    d->options |= ofCentered;
    desk()->Insert(d);
    EXPECT_EQ(d->origin, (TPoint{20, 6}));
}

TEST_F(ViewTest, RightButtonOnTheStatusLineDoesNothing) {
    start();
    push_mouse(evMouseDown, mbRightButton, {3, 24});
    push_mouse(evMouseUp, 0, {3, 24});
    TEvent e;
    app->GetEvent(e);
    EXPECT_EQ(e.what, evMouseDown);  // left for the program's own filter
    app->GetEvent(e);
    click({3, 24});
    app->GetEvent(e);
    EXPECT_EQ(e.what, evNothing);  // the line took it and queued its command
    app->GetEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmQuit);
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

TEST_F(ViewTest, DraggingTheCornerGrowsTheWindowWithinItsLimits) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    desk()->Insert(w);
    push_mouse(evMouseDown, mbLeftButton, {29, 10});
    push_mouse(evMouseMove, mbLeftButton, {39, 15});
    push_mouse(evMouseUp, 0, {39, 15});
    push_mouse(evMouseDown, mbLeftButton, {39, 15});
    push_mouse(evMouseMove, mbLeftButton, {2, 2});  // below the smallest window
    push_mouse(evMouseUp, 0, {2, 2});
    TEvent e;
    for (int i = 0; i < 2; ++i) {
        app->GetEvent(e);
        app->HandleEvent(e);
        if (i == 0) {
            EXPECT_EQ(w->size, (TPoint{40, 15}));
        }
    }
    EXPECT_EQ(w->size, MinWinSize);
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

TEST_F(ViewTest, LockedGroupReachesTheScreenOnlyWhenUnlocked) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "W", 1);
    auto* f = new TField(TRect(2, 2, 6, 3), "f");
    w->Insert(f);
    desk()->Insert(w);
    ASSERT_EQ(screen().char_at(2, 3), ' ');
    w->Lock();
    w->Lock();
    TDrawBuffer b;
    b.MoveChar(0, 'Q', f->MapColor(1), 4);
    f->WriteLine(0, 0, 4, 1, b);
    f->Hide();
    w->Unlock();
    EXPECT_EQ(screen().char_at(2, 3), ' ');  // still locked once
    w->title = "Changed";
    w->Unlock();
    EXPECT_NE(row(1).find("Changed"), std::string::npos);
    EXPECT_EQ(screen().char_at(2, 3), ' ');  // the hidden field is not drawn
}

}  // namespace
}  // namespace kv::tv::testing
