/*
 * Drives a help window over a small real help file and judges it by the characters and colours on
 * the screen and by the viewer's scroll offset and selected reference. Setup starts the
 * application and writes two topics that link to each other, a short one and one too long for the
 * window. Tests then send keys or clicks and look for the topic they should lead to.
 */
#include "platform/tv/help/help_window.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/objects/dos_stream.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

class HelpWindowTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        const std::string name = dir.file("KVHELP.HLP");
        {
            // The inner scope destroys the writer, so the file is finished before a window opens
            // it.
            THelpFile f(new TBufStream(name, stCreate, 1024));
            THelpTopic start;
            start.lines = {" Start", "", " See Engine and Tires."};
            start.crossRefs = {{2, 5, 6, 2000}, {2, 16, 5, 2001}};
            f.PutTopic(start, {1002});
            THelpTopic engine;
            for (int i = 0; i < 40; ++i) engine.lines.push_back(" Engine line " + std::to_string(i));
            engine.lines.push_back(" Back to Start.");
            engine.crossRefs = {{40, 9, 5, 1002}};
            f.PutTopic(engine, {2000, 2001});
        }
        help_file_name = name;
    }
    // Opens a fresh THelpFile for each window, so nothing read by one window carries over to
    // another.
    THelpWindow* open(std::uint16_t ctx) {
        auto* w = new THelpWindow(new THelpFile(help_file_name), ctx);
        desk()->Insert(w);
        return w;
    }
    static void press(TView* v, std::uint16_t code) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        v->HandleEvent(e);
    }
    // The viewer's text row y (from 0), screen columns of the viewer.
    std::string viewer_row(const THelpWindow* w, int y) {
        // The screen row is found from the viewer's own origin, so the tests need not know where
        // the window or its frame lies.
        const TPoint at = w->viewer->MakeGlobal({0, y});
        return row(at.y).substr(static_cast<std::size_t>(at.x), static_cast<std::size_t>(w->viewer->size.x));
    }
    std::uint8_t viewer_attr(const THelpWindow* w, int x, int y) {
        const TPoint at = w->viewer->MakeGlobal({x, y});
        return attr(at.x, at.y);
    }
    test::TempDir dir;
    std::string help_file_name;
};

TEST_F(HelpWindowTest, ShowsTheTopicInTheHelpColoursWithTheFirstReferenceSelected) {
    THelpWindow* w = open(1002);
    // The bounds are 50 columns by 18 rows in desktop coordinates. Their top row 2 is therefore
    // screen row 3, which the next check reads.
    EXPECT_EQ(w->GetBounds(), TRect(15, 2, 65, 20));  // centred in the desktop
    EXPECT_NE(row(3).find(" Help "), std::string::npos);  // the desktop starts on row 1
    EXPECT_EQ(viewer_row(w, 2).substr(0, 22), " See Engine and Tires.");
    const TPalette& app_palette = ColorAppPalette();
    EXPECT_EQ(viewer_attr(w, 1, 2), app_palette[133]);   // text
    EXPECT_EQ(viewer_attr(w, 5, 2), app_palette[135]);   // the selected reference
    EXPECT_EQ(viewer_attr(w, 16, 2), app_palette[134]);  // another reference
    EXPECT_EQ(w->viewer->selected, 0);
}

TEST_F(HelpWindowTest, TabAndShiftTabSelectReferencesAndEnterFollowsOne) {
    THelpWindow* w = open(1002);
    press(w, kbTab);
    EXPECT_EQ(w->viewer->selected, 1);
    EXPECT_EQ(viewer_attr(w, 16, 2), ColorAppPalette()[135]);
    press(w, kbTab);
    EXPECT_EQ(w->viewer->selected, 0);  // wraps
    press(w, kbShiftTab);
    EXPECT_EQ(w->viewer->selected, 1);
    press(w, kbEnter);
    EXPECT_EQ(viewer_row(w, 0).substr(0, 14), " Engine line 0");
    // The one reference lies below the window: selecting it scrolls it into view.
    press(w, kbTab);
    EXPECT_EQ(w->viewer->delta.y, 41 - w->viewer->size.y);
    EXPECT_EQ(viewer_row(w, w->viewer->size.y - 1).substr(0, 15), " Back to Start.");
    press(w, kbEnter);
    EXPECT_EQ(viewer_row(w, 0).substr(0, 6), " Start");
    // Following a reference starts the new topic at its top, although the old one was scrolled
    // down.
    EXPECT_EQ(w->viewer->delta.y, 0);
}

TEST_F(HelpWindowTest, AClickOnAReferenceFollowsIt) {
    THelpWindow* w = open(1002);
    TEvent e;
    e.what = evMouseDown;
    e.mouse.buttons = mbLeftButton;
    e.mouse.where = w->viewer->MakeGlobal({17, 2});  // inside "Tires"
    w->viewer->HandleEvent(e);
    EXPECT_EQ(viewer_row(w, 0).substr(0, 14), " Engine line 0");
}

TEST_F(HelpWindowTest, TheScrollBarMovesTheTopicWithTheKeys) {
    THelpWindow* w = open(2000);
    w->Select();
    press(w, kbPgDn);
    // A page is one line less than the viewer's height, so the old bottom line becomes the new top
    // line.
    EXPECT_EQ(w->viewer->delta.y, w->viewer->size.y - 1);
    EXPECT_EQ(viewer_row(w, 0).substr(0, 15), " Engine line " + std::to_string(w->viewer->size.y - 1));
    press(w, kbUp);
    EXPECT_EQ(w->viewer->delta.y, w->viewer->size.y - 2);
}

TEST_F(HelpWindowTest, AContextWithoutATopicAndABadFileShowTheNoHelpTopic) {
    THelpWindow* w = open(4242);
    EXPECT_EQ(viewer_row(w, 1).substr(0, 26), " No help for this context.");
    // With no references in the topic, the selection is -1 and Enter has to cope with that.
    EXPECT_EQ(w->viewer->selected, -1);
    press(w, kbEnter);  // nothing to follow
    delete w;
    auto* bad = new THelpWindow(new THelpFile(dir.file("NONE.HLP")), 1002);
    desk()->Insert(bad);
    EXPECT_EQ(viewer_row(bad, 1).substr(0, 26), " No help for this context.");
}

TEST_F(HelpWindowTest, EscapeEndsTheModalWindow) {
    auto* w = new THelpWindow(new THelpFile(help_file_name), 1002);
    // The keys are queued first because ExecView returns only when the window ends. Tab comes
    // before Esc to show that the modal window passes keys on to its viewer.
    push_key(kbTab);
    push_key(kbEsc);
    EXPECT_EQ(desk()->ExecView(w), cmCancel);
    EXPECT_EQ(w->viewer->selected, 1);
    delete w;
}

}  // namespace
}  // namespace kv::tv
