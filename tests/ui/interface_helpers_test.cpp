#include "ui/app_hooks.h"
#include "ui/interface_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/tv/app_fixture.h"
#include "platform/tv/views/keys.h"
#include "temp_dir.h"

namespace kv::ui {
namespace {

// Worked examples, with "/" as the directory separator.
TEST(ForceExtension, Examples) {
    struct Case {
        const char* name;
        const char* ext;
        bool force;
        const char* result;
    } cases[] = {
        {"c/out/run1", ".OUT", false, "C/OUT/RUN1.OUT"},
        {"run1.txt", ".OUT", false, "RUN1.TXT"},
        {"run1.txt", ".OUT", true, "RUN1.OUT"},
        {"longfilename", ".OUT", true, "LONGFILE.OUT"},
        {"run1", ".out", false, "RUN1.out"},
        {"run1", ".OUTPUT", true, "RUN1.OUT"},
        {"my.dir/run1", ".OUT", false, "MY.DIR/RUN1.OUT"},
        {"/data/reports/run1.text", ".OUT", false, "/DATA/REPORTS/RUN1.TEXT"},
        {"/data/reports/run1.text", ".OUT", true, "/DATA/REPORTS/RUN1.OUT"},
        {"run1.", ".OUT", false, "RUN1."},
        {"", ".OUT", false, ".OUT"},
    };
    for (const auto& c : cases) EXPECT_EQ(force_extension(c.name, c.ext, c.force), c.result) << c.name;
}

TEST(StoredProfileName, FileNamePartKeepingItsExtension) {
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"/home/r/CAR.PRO", "CAR.PRO"},
        {"CAR.PRO", "CAR.PRO"},
        {"/d/ABCDEFGHIJKLMNOP.PRO", "ABCDEFGHIJKLMNOP.PRO"},   // 20: whole
        {"/d/LONGVEHICLENAMEXYZ.PRO", "LONGVEHICLENAMEX.PRO"},  // 22: the base loses its end
        {"/d/NOEXTENSIONBUTVERYLONG", "NOEXTENSIONBUTVERYLO"},
        {"/d/A.VERYLONGEXTENSIONXYZ", "A.VERYLONGEXTENSIONX"},
    };
    for (const auto& c : cases) EXPECT_EQ(stored_profile_name(c.path, 20), c.stored) << c.path;
}

TEST(StoredNameProposal, OnlyTheFileNamePart) {
    const struct {
        const char* stored;
        const char* proposal;
    } cases[] = {
        {"CAR.PRO", "CAR.PRO"}, {"../EVIL.PRO", "EVIL.PRO"}, {"/etc/X", "X"},
        {"..", ""},             {".", ""},                   {"a/..", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stored_name_proposal(c.stored), c.proposal) << c.stored;
}

TEST(UpperCase, OnlyAsciiLetters) {
    EXPECT_EQ(upper_case("abz AZ 09 !~\x82\x84\xe1"), "ABZ AZ 09 !~\x82\x84\xe1");
}

TEST(DialogArrowKeys, OnlyPlainUpAndDown) {
    struct Case {
        std::uint16_t what, key, expected;
    } cases[] = {
        {tv::evKeyDown, tv::kbDown, tv::kbTab},     {tv::evKeyDown, tv::kbUp, tv::kbShiftTab},
        {tv::evKeyDown, tv::kbLeft, tv::kbLeft},    {tv::evKeyDown, tv::kbRight, tv::kbRight},
        {tv::evKeyDown, tv::kbCtrlDown, tv::kbCtrlDown}, {tv::evKeyDown, tv::kbEnter, tv::kbEnter},
        {tv::evMouseDown, tv::kbDown, tv::kbDown},  {tv::evCommand, tv::kbUp, tv::kbUp},
    };
    for (const auto& c : cases) {
        tv::TEvent e;
        e.what = c.what;
        e.keyDown.keyCode = c.key;
        dialog_arrow_keys(e);
        EXPECT_EQ(e.what, c.what);
        EXPECT_EQ(e.keyDown.keyCode, c.expected) << std::hex << c.key;
    }
}

TEST(FileExists, PresentMissingAndAttributes) {
    kv::test::TempDir dir;
    const std::string present = dir.file("CAR.PRO");
    kv::test::write_file(present, "x");
    const std::string locked = dir.file("LOCKED.PRO");
    kv::test::write_file(locked, "x");
    ::chmod(locked.c_str(), 0);  // cannot be opened (by anyone but root): still present

    EXPECT_TRUE(file_exists(present));
    EXPECT_EQ(file_attr_error, 0);
    EXPECT_TRUE(file_exists(locked));
    EXPECT_TRUE(file_exists(dir.path().string()));

    EXPECT_FALSE(file_exists(dir.file("NONE.PRO")));
    EXPECT_EQ(file_attr_error, 2);
    EXPECT_FALSE(file_exists(dir.file("NODIR/CAR.PRO")));
    EXPECT_EQ(file_attr_error, 3);
    EXPECT_FALSE(file_exists(""));

    std::uint16_t attr = 0xFFFF;
    get_file_attr(dir.file("NONE.PRO"), attr);
    EXPECT_EQ(attr, 0);
    get_file_attr(dir.path().string(), attr);
    EXPECT_EQ(attr & 0x10, 0x10);
    get_file_attr(present, attr);
    EXPECT_EQ(attr & 0x10, 0);
    EXPECT_EQ(file_attr_error, 0);
}

// Long names are not cut: a file deep in a long path is found.
TEST(FileExists, LongNames) {
    kv::test::TempDir dir;
    const std::string sub = dir.file(std::string(90, 'd'));
    std::filesystem::create_directories(sub);
    const std::string name = sub + "/CAR.PRO";
    kv::test::write_file(name, "x");
    EXPECT_TRUE(file_exists(name));
    EXPECT_FALSE(file_exists(name.substr(0, 79)));
}

class MessageBoxHelp : public tv::testing::AppTest {};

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

// A plain box from a lower layer (the fit's "Illegal Torque Curve Type.") keeps the
// desktop's context while it is open.
TEST_F(MessageBoxHelp, APlainBoxThroughTheHooksKeepsTheDesktopContext) {
    start();
    install_app_hooks();
    desk()->helpCtx = 1100;
    std::uint16_t during = 0;
    bool first = true;
    tv::set_headless_idle([&] {
        if (!first) throw tv::testing::InputExhausted();
        first = false;
        during = app->GetHelpCtx();
        tv::push_key(tv::kbEnter);
    });
    EXPECT_EQ(kv::hooks::message_box("\x03" "Error:Illegal Torque Curve Type.", {}, tv::mfError | tv::mfOKButton),
              tv::cmOK);
    EXPECT_EQ(during, 1100);
    EXPECT_EQ(desk()->helpCtx, 1100);
    kv::hooks::install(nullptr);
}

TEST_F(MessageBoxHelp, RepaintRedrawsTheViewsFromTheirState) {
    start();
    struct Title : tv::TView {
        using TView::TView;
        void Draw() override { WriteStr(0, 0, "TITLE", 0x1F); }
    };
    auto* title = new Title(tv::TRect(40, 0, 45, 1));
    app->Insert(title);
    set_title_view(title);
    const std::string menu = row(0), status = row(24), middle = row(12);
    tv::screen().clear(0x07);
    repaint_screen();
    EXPECT_EQ(row(12), middle);
    EXPECT_EQ(row(24), status);
    EXPECT_EQ(row(0).substr(40, 5), "TITLE");
    EXPECT_EQ(row(0).substr(0, 40), menu.substr(0, 40));
    set_title_view(nullptr);
}

}  // namespace
}  // namespace kv::ui
