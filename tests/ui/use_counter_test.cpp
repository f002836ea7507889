/*
 * Stores a use counter in a resource file, looks for its raw bytes there, then reopens the file
 * five times to read the counter, raise it and put it back. Each round starts from what the round
 * before left on disk, so a lost write shows as a wrong count.
 */
#include "ui/use_counter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/dos_stream.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/temp_dir.h"

namespace kv::ui {
namespace {

using namespace kv::tv;

TEST(UseCounter, IsTwoSignedBytesAfterItsTypeAndSurvivesAWriteBack) {
    RegisterType(RUseCounter);
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    const std::string name = dir.file("KESTRELV.TVR");
    {
        TResourceFile rf(new TBufStream(name, stCreate, 1024));
        TUseCounter c(-2);
        rf.Put(&c, "USEFLAG");
    }
    // The object in the file: type 15004, then -2.
    EXPECT_NE(test::read_file(name).find(std::string("\x9C\x3A\xFE\xFF", 4)), std::string::npos);
    // Start-up's write-back while the count is below 3.
    for (int expected : {-2, -1, 0, 1, 2}) {
        TResourceFile rf(new TBufStream(name, stOpen, 1024));
        std::unique_ptr<TUseCounter> c(rf.Get<TUseCounter>("USEFLAG"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->UseCount, expected);
        ++c->UseCount;
        // Replaces the entry under the same key: the round that read -2 leaves -1 for the next,
        // and the one that read 2 leaves the 3 checked last.
        rf.Put(c.get(), "USEFLAG");
    }
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    std::unique_ptr<TUseCounter> c(rf.Get<TUseCounter>("USEFLAG"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->UseCount, 3);
    EXPECT_TRUE(errors.statuses.empty());
}

}  // namespace
}  // namespace kv::ui
