/*
 * Writes help topics through a creating stream, reads them back by context number, and checks that
 * an unknown context, a missing file or a damaged one yields the shared no-help topic. The fixture
 * holds two topics that refer to each other and records calls of the stream error procedure, so
 * that a test can demand there were none. Each writer is destroyed before its file is opened
 * again.
 */
#include "platform/tv/help/help_file.h"

#include <gtest/gtest.h>

#include "platform/tv/damaged_files.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/stream_error_recorder.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

THelpTopic topic(std::vector<std::string> lines, std::vector<THelpCrossRef> refs = {}) {
    THelpTopic t;
    t.lines = std::move(lines);
    t.crossRefs = std::move(refs);
    return t;
}

class HelpFileTest : public ::testing::Test {
protected:
    std::string make_file() {
        const std::string name = dir.file("H.HLP");
        THelpFile f(new TBufStream(name, stCreate, 512));
        f.PutTopic(first, {1002});
        f.PutTopic(second, {2000, 2001, 8461});
        return name;
    }
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    // A reference is line, column, length and target context, with line and column counted from 0:
    // in "See Engine here." the six letters of "Engine" start at column 4.
    THelpTopic first = topic({"Start", "See Engine here."}, {{1, 4, 6, 2000}});
    THelpTopic second = topic({"Engine", "", "Back to Start."}, {{2, 8, 5, 1002}});
};

TEST_F(HelpFileTest, TopicsAreReadByContextAndSharedContextsGiveTheSameTopic) {
    const std::string name = make_file();
    THelpFile f(name);
    ASSERT_EQ(f.status(), stOk);
    EXPECT_EQ(f.contexts(), (std::vector<std::uint16_t>{1002, 2000, 2001, 8461}));
    EXPECT_EQ(*f.GetTopic(1002), first);
    for (std::uint16_t ctx : {2000, 2001, 8461}) EXPECT_EQ(*f.GetTopic(ctx), second) << ctx;
    EXPECT_TRUE(f.HasTopic(2001));
    EXPECT_FALSE(f.HasTopic(1100));
    EXPECT_EQ(*f.GetTopic(1100), *no_help_topic());
    EXPECT_EQ(no_help_topic()->lines.at(1), " No help for this context.");
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(HelpFileTest, AMissingFileIsAnErrorStatusWithoutTheStreamErrorProcedure) {
    THelpFile f(dir.file("NONE.HLP"));
    EXPECT_EQ(f.status(), stInitError);
    EXPECT_EQ(*f.GetTopic(1002), *no_help_topic());
    EXPECT_TRUE(errors.statuses.empty());
    ASSERT_TRUE(StreamError);  // the recorder is back in place
}

TEST_F(HelpFileTest, ACrossReferenceOutsideItsLineIsAnError) {
    const std::string name = dir.file("X.HLP");
    {
        THelpFile f(new TBufStream(name, stCreate, 512));
        // The reference starts at column 2 and is 2 long, so it ends at 4 in a line of 3
        // characters. It is refused when the topic is read.
        f.PutTopic(topic({"abc"}, {{0, 2, 2, 5}}), {5});
    }
    THelpFile f(name);
    EXPECT_EQ(*f.GetTopic(5), *no_help_topic());
    EXPECT_EQ(f.status(), stError);
}

// Every damaged file ends in an error status (at the latest when its topics are read),
// never in a crash, a hang or a call of the stream error procedure.
TEST_F(HelpFileTest, DamagedFilesEndInAnErrorStatus) {
    const std::string good = test::read_file(make_file());
    const std::string name = dir.file("D.HLP");
    const auto damaged = test::damaged_copies(good, 99);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string& bytes = damaged[i];
        test::write_file(name, bytes);
        THelpFile f(name);
        // Taken before any topic is read: a file that opened cleanly must have turned to an error
        // by the end of the loop below.
        const bool opened = f.status() == stOk;
        for (std::uint16_t ctx : {1002, 2000, 8461}) {
            const auto t = f.GetTopic(ctx);
            // Topics the damage did not touch may still be read whole, but a topic with altered
            // content must not come out.
            EXPECT_TRUE(*t == *no_help_topic() || *t == first || *t == second);
        }
        EXPECT_TRUE(!opened || f.status() != stOk) << "case " << i;
    }
    EXPECT_TRUE(errors.statuses.empty());
}

}  // namespace
}  // namespace kv::tv
