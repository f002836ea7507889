/*
 * Runs message boxes and a full repaint in a headless application. The idle hook, called when the
 * event loop has no input left, serves as the place to look at the program while a box is open and
 * to supply the key that closes it.
 */
#include "platform/tv/controls/app_services.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/term/keys.h"

namespace kv::tv {
namespace {

class MessageBoxHelp : public testing::AppTest {};

// While the box is open the desktop carries the message's context (help and the hint
// follow it); afterwards its own again, whichever button closed the box.
TEST_F(MessageBoxHelp, SetsAndRestoresTheDesktopContext) {
    start();
    desk()->helpCtx = 1100;
    const std::uint16_t keys[] = {tv::kbEnter, tv::kbAltN, tv::kbEsc};
    const std::uint16_t results[] = {tv::cmYes, tv::cmNo, tv::cmCancel};
    for (int i = 0; i < 3; ++i) {
        std::uint16_t during = 0;
        std::uint16_t focus_ctx = 0;
        bool first = true;
        // The first call records the contexts and queues this round's key. A second call means the
        // key did not close the box, so it throws instead of looping for ever.
        tv::set_headless_idle([&] {
            if (!first) throw tv::testing::InputExhausted();
            first = false;
            during = desk()->helpCtx;
            focus_ctx = app->GetHelpCtx();
            tv::push_key(keys[i]);
        });
        EXPECT_EQ(message_box_help("%s Already exists.  Overwite?", {std::string("CAR.PRO")},
                                   tv::mfInformation | tv::mfYesNoCancel, 8456),
                  results[i]);
        EXPECT_EQ(during, 8456);
        EXPECT_EQ(focus_ctx, 8456);
        EXPECT_EQ(desk()->helpCtx, 1100);
    }
}

TEST_F(MessageBoxHelp, RepaintRedrawsTheViewsFromTheirState) {
    start();
    struct Title : tv::TView {
        using TView::TView;
        void Draw() override {
            tv::TDrawBuffer b;
            b.MoveStr(0, "TITLE", 0x1F);
            WriteLine(0, 0, 5, 1, b);
        }
    };
    auto* title = new Title(tv::TRect(40, 0, 45, 1));
    app->Insert(title);
    set_title_view(title);
    // Saved after the title is inserted, as the picture the repaint must bring back.
    const std::string menu = row(0), status = row(24), middle = row(12);
    // Wipes the cells behind the views' backs, so whatever shows up afterwards was drawn again.
    tv::screen().clear(0x07);
    repaint_screen();
    EXPECT_EQ(row(12), middle);
    EXPECT_EQ(row(24), status);
    EXPECT_EQ(row(0).substr(40, 5), "TITLE");
    EXPECT_EQ(row(0).substr(0, 40), menu.substr(0, 40));
    // The application owns the title and is deleted in TearDown, so the pointer to it must not
    // outlive this test.
    set_title_view(nullptr);
}

}  // namespace
}  // namespace kv::tv
