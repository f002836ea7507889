#include "ui/stream_error.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/tv/objects/dos_stream.h"
#include "temp_dir.h"

namespace kv::ui {
namespace {

// "Error: " and the text on the standard output, the status without its sign as the
// exit code.
TEST(StreamErrorHandler, ReportsAndEndsWithTheStatus) {
    test::TempDir dir;
    const std::string out = dir.file("stdout.txt");
    struct Case {
        int status;
        const char* text;
    } cases[] = {
        {tv::stError, "Error: Stream access error.\r\n"},
        {tv::stInitError, "Error: Cannot initialize stream.\r\n"},
        {tv::stReadError, "Error: Read beyond end of stream.\r\n"},
        {tv::stWriteError, "Error: Cannot expand stream.\r\n"},
        {tv::stGetError, "Error: Unregistered type read from stream.\r\n"},
        {tv::stPutError, "Error: Unregistered type written to stream.\r\nThe VMT data segment field (the VmtLink "
                         "Field of a TStreamRec) of the \r\nunregistered object type = 15001"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
                tv::TDosStream s(dir.file("none"), tv::stOpenRead);
                s.status = c.status;
                s.errorInfo = 15001;
                stream_error_handler(s);
            },
            ::testing::ExitedWithCode(-c.status), "");
        EXPECT_EQ(test::read_file(out), c.text);
    }
}

}  // namespace
}  // namespace kv::ui
