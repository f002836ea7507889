#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/history_list.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

using testing::AppTest;

class FileDialogTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ClearHistory();
        start();
        dir = std::filesystem::canonical(tmp.path()).string() + "/";
        test::write_file(dir + "CAR.PRO", std::string(2048, '\0'));
        test::write_file(dir + "truck.pro", "");
        test::write_file(dir + "notes.TXT", "");
        std::filesystem::create_directory(dir + "sub");
        test::write_file(dir + "sub/inner.pro", "");
    }
    void TearDown() override {
        ClearHistory();
        AppTest::TearDown();
    }
    std::vector<std::string> listed(TFileDialog* d) {
        std::vector<std::string> out;
        for (int i = 0; i < d->fileList->range; ++i) out.push_back(d->fileList->GetText(i, 80));
        return out;
    }

    test::TempDir tmp;
    std::string dir;
};

TEST_F(FileDialogTest, ListsTheMatchingFilesThenTheDirectories) {
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    EXPECT_EQ(d.directory, dir);
    EXPECT_EQ(d.wildCard, "*.pro");
    EXPECT_EQ(listed(&d), (std::vector<std::string>{"CAR.PRO", "truck.pro", "sub/", "../"}));
}

TEST_F(FileDialogTest, TheNameIsCompletedToAFullPath) {
    TFileDialog d(dir + "*.pro", "Save Profile", "~V~ehicle Profile name", fdOKButton, 1);
    struct Case {
        std::string typed, path;
    };
    const Case cases[] = {
        {"car", dir + "CAR.PRO"},          // spelt as on disk
        {"car.pro", dir + "CAR.PRO"},
        {"NEW", dir + "NEW.pro"},          // the wildcard's extension
        {"  NEW.TXT ", dir + "NEW.TXT"},
        {"sub/../sub/x", dir + "sub/x.pro"},
        {"/elsewhere/A.PRO", "/elsewhere/A.PRO"},
        {"", dir + "*.pro"},
        {"sub", dir + "sub"},              // a directory stays one
        {"a-very-long-profile-name-beyond-eight.profile", dir + "a-very-long-profile-name-beyond-eight.profile"},
    };
    for (const auto& c : cases) {
        d.fileName->data = c.typed;
        EXPECT_EQ(d.GetFileName(), c.path) << c.typed;
    }
}

TEST_F(FileDialogTest, ALongPathIsNotCut) {
    std::string deep = dir;
    for (int i = 0; i < 12; ++i) deep += "directory-of-twenty-" + std::to_string(i) + "/";
    std::filesystem::create_directories(deep);
    test::write_file(deep + "CAR.PRO", "");
    ASSERT_GT(deep.size(), 255u);
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    const std::string name = deep + "CAR.PRO";
    d.SetData(&name);
    std::string back;
    d.GetData(&back);
    EXPECT_EQ(back, name);
}

TEST_F(FileDialogTest, AnEmptyWildcardAndAnEmptyNameGiveTheDirectory) {
    TFileDialog d(dir, "Open", "~N~ame", fdOpenButton, 4);
    EXPECT_EQ(d.wildCard, "");
    d.fileName->data = "";
    EXPECT_EQ(d.GetFileName(), dir);
    EXPECT_FALSE(d.Valid(cmFileOpen));  // a directory: listed again, not returned
    EXPECT_EQ(d.directory, dir);
}

TEST_F(FileDialogTest, TypedWildcardsAndDirectoriesChangeTheListNotTheResult) {
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    d.fileName->data = "*.TXT";
    EXPECT_FALSE(d.Valid(cmFileOpen));
    EXPECT_EQ(listed(&d), (std::vector<std::string>{"notes.TXT", "sub/", "../"}));

    d.fileName->data = "sub/*.PRO";
    EXPECT_FALSE(d.Valid(cmFileOpen));
    EXPECT_EQ(d.directory, dir + "sub/");
    EXPECT_EQ(listed(&d), (std::vector<std::string>{"inner.pro", "../"}));

    d.fileName->data = "..";
    EXPECT_FALSE(d.Valid(cmFileOpen));
    EXPECT_EQ(d.directory, dir);
    EXPECT_EQ(d.wildCard, "*.PRO");
    EXPECT_EQ(listed(&d), (std::vector<std::string>{"CAR.PRO", "truck.pro", "sub/", "../"}));

    d.fileName->data = "CAR.PRO";
    EXPECT_TRUE(d.Valid(cmFileOpen));
    EXPECT_TRUE(d.Valid(cmCancel));
}

TEST_F(FileDialogTest, AMissingDirectoryIsReportedAndRefused) {
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    std::vector<std::string> box;
    set_headless_idle([&] {
        for (int y = 0; y < 25; ++y) box.push_back(screen().row_text(y));
        push_key(kbEnter);
        set_headless_idle([] { throw testing::InputExhausted(); });
    });
    d.fileName->data = "nowhere/CAR.PRO";
    EXPECT_FALSE(d.Valid(cmFileOpen));
    bool seen = false;
    for (const auto& row : box) seen = seen || row.find("Invalid directory.") != std::string::npos;
    EXPECT_TRUE(seen);
}

TEST_F(FileDialogTest, ExecutedOnANameItReturnsTheFullPathAndRemembersIt) {
    std::string name = "*.pro";
    push_text("truck");
    push_key(kbEnter);
    auto* d = new TFileDialog(name, "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    d->directory = dir;  // as if started in the temporary directory
    EXPECT_NE(app->ExecuteDialog(d, &name), cmCancel);
    EXPECT_EQ(name, dir + "truck.pro");
    ASSERT_GE(HistoryCount(2), 1);
    EXPECT_EQ(HistoryStr(2, HistoryCount(2) - 1), dir + "truck.pro");

    push_key(kbEsc);
    std::string kept = name;
    EXPECT_EQ(app->ExecuteDialog(new TFileDialog(name, "Open Profile", "~V~ehicle Profile name", fdOKButton, 2), &name),
              cmCancel);
    EXPECT_EQ(name, kept);
}

// Typing in the list focuses the first entry that begins with what was typed, in any
// case; a letter that matches nothing is taken all the same (it must not reach a
// button's hot key), Backspace takes the last letter back, and any other key starts a
// new search.
TEST_F(FileDialogTest, TypingInTheListJumpsToTheEntry) {
    test::write_file(dir + "CARBON.PRO", std::string(2048, '\0'));
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    ASSERT_EQ(listed(&d), (std::vector<std::string>{"CAR.PRO", "CARBON.PRO", "truck.pro", "sub/", "../"}));
    d.fileList->Select();
    auto type = [&](std::uint16_t code) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        d.fileList->HandleEvent(e);
        return e.what == evNothing;
    };
    struct Step {
        std::uint16_t key;
        int focused;
    };
    const Step steps[] = {
        {'T', 2}, {kbUp, 1}, {'s', 3}, {'U', 3}, {'x', 3}, {kbBack, 3}, {kbBack, 3}, {'c', 0},
        {'a', 0}, {'r', 0}, {'b', 1}, {kbBack, 0}, {'.', 0}, {kbHome, 0}, {'.', 4},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(type(step.key)) << step.key;
        EXPECT_EQ(d.fileList->focused, step.focused) << step.key;
    }
    EXPECT_EQ(d.fileName->data, "../*.pro");
}

TEST_F(FileDialogTest, ALetterInTheListNeverPressesAButton) {
    std::string name = "*.pro";
    push_key(kbTab);
    push_text("kt");  // "O~K~" has the hot key K; no entry begins with it
    push_key(kbEnter);
    auto* d = new TFileDialog(name, "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    d->directory = dir;
    d->fileList->ReadDirectory(dir + "*.pro");
    EXPECT_NE(app->ExecuteDialog(d, &name), cmCancel);
    EXPECT_EQ(name, dir + "truck.pro");
}

}  // namespace
}  // namespace kv::tv
