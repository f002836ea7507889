#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/dos/disk_names.h"
#include "platform/tv/controls/history_list.h"
#include "support/lost_working_folder.h"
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

    // Whether the dialog refuses the typed name with a box that shows the text.
    static bool refused_with(TFileDialog& d, const std::string& typed, const std::string& text) {
        std::vector<std::string> box;
        set_headless_idle([&] {
            for (int y = 0; y < 25; ++y) box.push_back(screen().row_text(y));
            push_key(kbEnter);
            set_headless_idle([] { throw testing::InputExhausted(); });
        });
        d.fileName->data = typed;
        if (d.Valid(cmFileOpen)) return false;
        for (const auto& row : box)
            if (row.find(text) != std::string::npos) return true;
        return false;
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

// The info pane's top line shows the folder and the wildcard in its 45 columns; a longer
// path keeps its end, where the names are, behind "...".
TEST_F(FileDialogTest, TheInfoPaneKeepsTheEndOfALongPath) {
    const std::string wide = dir + std::string(60, 'd') + "/*.pro";
    const struct {
        const char* what;
        std::string wildcard, shown;
    } cases[] = {
        {"fits", "/*.pro", "/*.pro"},
        {"too long", wide, "..." + wide.substr(wide.size() - 42)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* d = new TFileDialog(c.wildcard, "Open Profile", "~V~ehicle Profile name", fdOKButton | fdNoLoadDir, 2);
        desk()->Insert(d);
        EXPECT_EQ(row(19).substr(16, 47), " " + c.shown + std::string(46 - c.shown.size(), ' '));
        delete d;
    }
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
    EXPECT_TRUE(refused_with(d, "nowhere/CAR.PRO", "Invalid directory."));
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

// Names on disk are UTF-8; the list shows them in the code page, "?" for a character
// without a glyph, and a name so shown still names its file.
TEST_F(FileDialogTest, NamesOnDiskAreListedInTheCodePage) {
    test::write_file(dir + "Über.PRO", std::string(2048, '\0'));
    test::write_file(dir + "Jørgen.PRO", "");
    std::filesystem::create_directory(dir + "Dø");
    TFileDialog d(dir + "*.pro", "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
    EXPECT_EQ(listed(&d), (std::vector<std::string>{"CAR.PRO", "J?rgen.PRO", "truck.pro", "\x9A" "ber.PRO", "D?/",
                                                    "sub/", "../"}));
    // Typed (the keyboard gives the code page's 0x9A for Ü), it is found.
    d.fileName->data = "\x9A" "ber";
    EXPECT_EQ(d.GetFileName(), dir + "\x9A" "ber.PRO");
    EXPECT_TRUE(d.Valid(cmFileOpen));
    // Chosen from the list, the name with "?" is a file, not a wildcard.
    d.fileName->data = "J?rgen.PRO";
    EXPECT_TRUE(d.Valid(cmFileOpen));
    EXPECT_EQ(d.fileName->data, dir + "J?rgen.PRO");
    EXPECT_EQ(dos::disk_name(d.fileName->data), dir + "Jørgen.PRO");
    // Proposed again (Save proposes the file a window was opened from), it is that file.
    TFileDialog again(dir + "J?rgen.PRO", "Save Profile", "~V~ehicle Profile name", fdOKButton, 1);
    const std::string proposal = dir + "J?rgen.PRO";
    again.SetData(&proposal);
    EXPECT_EQ(HistoryCount(1), 0);  // not taken as chosen
    EXPECT_EQ(again.GetFileName(), proposal);
    // A new file in a folder shown with "?" is a name there, not a wildcard.
    d.fileName->data = "D?/new";
    EXPECT_TRUE(d.Valid(cmFileOpen));
    EXPECT_EQ(dos::disk_name(d.fileName->data), dir + "Dø/new.pro");
}

// With the working folder deleted a dialog on a relative wildcard lists nothing and
// says why, instead of listing another folder; a relative name is refused with a box
// that says so, an absolute one is taken.
TEST_F(FileDialogTest, AWorkingFolderThatIsGone) {
    test::TLostWorkingFolder lost;
    ASSERT_TRUE(lost.ok());
    std::string name = "*.pro";
    std::vector<std::string> shown, box;
    int step = 0;
    TFileDialog* d = nullptr;
    set_headless_idle([&] {
        if (step == 0 || step == 1)
            for (int y = 0; y < 25; ++y) (step == 0 ? shown : box).push_back(screen().row_text(y));
        if (step == 0) push_text("X");
        if (step == 2) d->fileName->data = dir + "X";
        if (step == 3) throw testing::InputExhausted();
        push_key(kbEnter);  // OK in the dialog, OK in the box, OK in the dialog
        ++step;
    });
    d = new TFileDialog(name, "Save Profile", "~V~ehicle Profile name", fdOKButton, 1);
    EXPECT_EQ(d->directory, "");
    EXPECT_EQ(listed(d), std::vector<std::string>{});
    EXPECT_EQ(d->directoryProblem, "The working folder no longer exists.");
    EXPECT_NE(app->ExecuteDialog(d, &name), cmCancel);
    auto has = [](const std::vector<std::string>& rows, const std::string& text) {
        for (const auto& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has(shown, "The working folder no longer exists.")) << "the info pane";
    EXPECT_FALSE(has(shown, "/*.pro"));
    EXPECT_TRUE(has(box, " Error ")) << "the box";
    EXPECT_TRUE(has(box, "The working folder no longer")) << "the box";
    EXPECT_EQ(name, dir + "X.pro");
}

// The folder of a profile opened there, once deleted: its name in the dialog is refused
// with the same words, and not taken elsewhere.
TEST_F(FileDialogTest, TheDeletedWorkingFolderByItsName) {
    test::TLostWorkingFolder lost;
    ASSERT_TRUE(lost.ok());
    TFileDialog d(lost.path() + "/CAR.PRO", "Save Profile", "~V~ehicle Profile name", fdOKButton, 1);
    EXPECT_EQ(d.directory, lost.path() + "/");
    EXPECT_EQ(d.directoryProblem, "The working folder no longer exists.");
    EXPECT_TRUE(refused_with(d, "X", "The working folder no longer"));
}

}  // namespace
}  // namespace kv::tv
