/*
 * Turns resource text into a binary resource file in a temporary directory and reads it back
 * through the stream classes the program uses. The small sample is compared object by object,
 * while the shipped source is only checked for three resources the program loads. The last test
 * loads damaged copies of the sample's file and expects each to report a stream error. The fixture
 * supplies the directory and the record of stream errors.
 */
#include "resource_builder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/controls/button.h"
#include "platform/tv/damaged_files.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/objects/string_list.h"
#include "temp_dir.h"
#include "tools/sample_resources.h"
#include "ui/stream_views.h"

namespace kv::tools {
namespace {

using namespace kv::tv;

class ResourceBuilderTest : public ::testing::Test {
protected:
    // Parses and writes in one step and returns the path. The name is fixed, so a second build in
    // the same test goes to the same path.
    std::string build(const Source& src) {
        const std::string name = dir.file("KESTRELV.TVR");
        write_resource_file(parse_resource_source(src), name);
        return name;
    }
    test::TempDir dir;
    // Tests that read an intact file expect this list to stay empty to the end.
    test::StreamErrorRecorder errors;
};

TEST_F(ResourceBuilderTest, TheFileLoadsItsMenuBarStatusLineDialogStringsAndCounter) {
    TResourceFile rf(new TBufStream(build(Source("r.txt", sample)), stOpenRead, 1024));
    ASSERT_EQ(rf.Count(), 5);

    // Get hands over a new object that the caller must delete, hence the unique_ptr around each
    // one.
    std::unique_ptr<TMenuBar> bar(rf.Get<TMenuBar>("MAINMENU"));
    ASSERT_TRUE(bar && bar->menu && bar->menu->items);
    const TMenuItem* file = bar->menu->items;
    EXPECT_EQ(file->name, "~F~ile");
    ASSERT_TRUE(file->subMenu && file->subMenu->items);
    EXPECT_EQ(file->subMenu->items->command, 152);
    EXPECT_EQ(file->subMenu->items->param, "F3");
    ASSERT_TRUE(file->next);
    EXPECT_EQ(file->next->command, 159);

    std::unique_ptr<ui::THintStatusLine> status(rf.Get<ui::THintStatusLine>("STATUS"));
    ASSERT_TRUE(status && status->defs && status->defs->items);
    EXPECT_EQ(status->defs->items->text, "~Alt+X~ Exit");
    // The source says key=Alt+X; the file holds the key code, with 2Dh in the high byte and 0 in
    // the low byte.
    EXPECT_EQ(status->defs->items->keyCode, 0x2D00);

    std::unique_ptr<TDialog> about(rf.Get<TDialog>("ABOUTBOX"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title, "About");
    EXPECT_EQ(about->GetBounds(), TRect(15, 5, 65, 18));
    const auto& subs = about->Subviews();
    // The frame is subs[0], so control n of the source, counted from 0, is subs[n + 1].
    ASSERT_EQ(subs.size(), 6u);  // the frame and five controls
    EXPECT_EQ(dynamic_cast<TStaticText*>(subs[1])->text, "\x03Kestrelvane\x0D\x03v3");
    auto* label = dynamic_cast<TLabel*>(subs[2]);
    ASSERT_TRUE(label);
    // The sample's label names no target. It is linked to the control that follows it, the input
    // line, which is control 2 and so subs[3].
    EXPECT_EQ(label->link, subs[3]);
    EXPECT_EQ(dynamic_cast<TInputLine*>(subs[3])->maxLen, 20);
    EXPECT_EQ(subs[3]->helpCtx, 2001);
    EXPECT_EQ(dynamic_cast<TRadioButtons*>(subs[4])->strings.size(), 2u);
    auto* ok = dynamic_cast<TButton*>(subs[5]);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->command, cmOK);
    EXPECT_TRUE(ok->amDefault);
    EXPECT_EQ(about->current, subs[3]);  // the first control that takes the focus

    std::unique_ptr<TStringList> strings(rf.Get<TStringList>("Strings"));
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->Get(1100), "The desktop \"here\"");
    // A number that is not in the list gives an empty string, not an error.
    EXPECT_EQ(strings->Get(1), "");

    std::unique_ptr<ui::TUseCounter> counter(rf.Get<ui::TUseCounter>("USEFLAG"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->UseCount, -1);
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(ResourceBuilderTest, TheShippedSourceHasTheKeysTheProgramNeeds) {
    TResourceFile rf(new TBufStream(build(Source::from_file(KV_SOURCE_DIR "/resources/kestrelv.txt")), stOpenRead, 1024));
    std::unique_ptr<TMenuBar> bar(rf.Get<TMenuBar>("MAINMENU"));
    std::unique_ptr<ui::THintStatusLine> status(rf.Get<ui::THintStatusLine>("STATUS"));
    std::unique_ptr<ui::TUseCounter> counter(rf.Get<ui::TUseCounter>("USEFLAG"));
    EXPECT_TRUE(bar && status && counter);
    EXPECT_TRUE(errors.statuses.empty());
}

// Whatever the damage, reading the file the way start-up does ends in the stream error
// path with one of its messages and exit codes, never in a crash or a hang.
TEST_F(ResourceBuilderTest, DamagedFilesEndInTheStreamErrorPath) {
    const std::string good = test::read_file(build(Source("r.txt", sample)));
    const std::string name = dir.file("D.TVR");
    const auto damaged = test::damaged_copies(good, 2026);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        test::write_file(name, damaged[i]);
        errors.statuses.clear();
        int reported = stOk;
        std::string report;
        // The handler only notes the error and returns, so reading goes on after it and may report
        // more errors; the first one is kept.
        StreamError = [&](TStream& s) {
            if (reported != stOk) return;  // the first error ends the program
            reported = s.status;
            report = stream_error_report(s);
        };
        {
            // The inner block destroys the file while the handler is still set, so an error raised
            // on closing is noted too.
            TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
            // The keys are fetched without naming a type. Get may give null for a damaged entry,
            // and deleting null does nothing.
            for (const char* key : {"MAINMENU", "STATUS", "ABOUTBOX", "Strings", "USEFLAG"}) delete rf.Get(key);
        }
        // The handler refers to locals of this round, so it must be gone before they are.
        StreamError = nullptr;
        ASSERT_NE(reported, stOk) << "case " << i;
        EXPECT_GE(stream_error_exit_code(reported), 1);
        EXPECT_LE(stream_error_exit_code(reported), 6);
        // rfind from position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(report.rfind("Error: ", 0), 0u);
    }
}

}  // namespace
}  // namespace kv::tools
