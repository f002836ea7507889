/*
 * Checks that strings collected by a maker and stored in a stream are read back as a list that
 * finds them by number. The second test writes such a list by hand, with a repeated number, to
 * show that the reader refuses it.
 */
#include "platform/tv/objects/string_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/stream_error_recorder.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

TEST(StringList, AMakerIsReadBackAsAListByNumber) {
    RegisterType(RStringList);
    RegisterType(RStrListMaker);
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    const std::string name = dir.file("s.bin");
    {
        TStrListMaker m;
        m.Put(8461, "Not a profile");
        m.Put(1100, "Desktop");
        // Replaces the string put under 1100 just before, so the four calls leave three entries.
        m.Put(1100, "The desktop");
        m.Put(0, "");
        TBufStream s(name, stCreate, 64);
        s.Put(&m);
    }
    TBufStream s(name, stOpenRead, 64);
    std::unique_ptr<TStringList> list(s.Get<TStringList>());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Get(1100), "The desktop");
    EXPECT_EQ(list->Get(8461), "Not a profile");
    // A number that was not stored gives an empty string, just like number 0, which was stored
    // empty.
    EXPECT_EQ(list->Get(8462), "");
    EXPECT_EQ(list->size(), 3u);
    EXPECT_TRUE(errors.statuses.empty());
}

TEST(StringList, KeysOutOfOrderAreAStreamError) {
    test::TempDir dir;
    test::StreamErrorRecorder errors;
    const std::string name = dir.file("s.bin");
    {
        TBufStream s(name, stCreate, 64);
        // The layout is a count, then number and string pairs. Numbers must rise strictly, so the
        // second 5 is an error.
        s.write_u16(2);
        s.write_u16(5), s.WriteStr("b");
        s.write_u16(5), s.WriteStr("a");
    }
    TBufStream s(name, stOpenRead, 64);
    TStringList list(s);
    EXPECT_EQ(s.status, stError);
}

}  // namespace
}  // namespace kv::tv
