#include "ui/stream_error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/tv/objects/dos_stream.h"
#include "temp_dir.h"

namespace kv::ui {
namespace {

// The handler as the program meets it: run in `folder`, standard output and error to
// files; the exit code is checked by the caller through EXPECT_EXIT.
[[noreturn]] void handle_in(const std::string& folder, const test::TempDir& dir, int status) {
    if (std::freopen(dir.file("stdout.txt").c_str(), "w", stdout) == nullptr) std::_Exit(99);
    if (std::freopen(dir.file("stderr.txt").c_str(), "w", stderr) == nullptr) std::_Exit(99);
    if (::chdir(folder.c_str()) != 0) std::_Exit(98);
    tv::TDosStream s(dir.file("none"), tv::stOpenRead);
    s.status = status;
    s.errorInfo = 15001;
    stream_error_handler(s);
}

// "Error: " and the text, then the line naming the resource file and its folder, all
// on the standard error; the status without its sign as the exit code.
TEST(StreamErrorHandler, ReportsAndEndsWithTheStatus) {
    test::TempDir dir;
    const std::string folder = dir.file("run folder");
    std::filesystem::create_directory(folder);
    const std::string advice = "The resource file KESTRELV.TVR in " + std::filesystem::canonical(folder).string() +
                               " is missing, unreadable or damaged: restore it in that folder.\n";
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
                         "Field of a TStreamRec) of the \r\nunregistered object type = 15001\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EXIT(handle_in(folder, dir, c.status), ::testing::ExitedWithCode(-c.status), "");
        EXPECT_EQ(test::read_file(dir.file("stderr.txt")), c.text + advice);
        EXPECT_EQ(test::read_file(dir.file("stdout.txt")), "");
    }
}

// A working folder removed since the start cannot be named by its path.
TEST(StreamErrorHandler, WorkingFolderGone) {
    test::TempDir dir;
    EXPECT_EXIT(
        {
            const std::string gone = dir.file("gone");
            std::filesystem::create_directory(gone);
            if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) std::_Exit(98);
            handle_in(".", dir, tv::stInitError);
        },
        ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(test::read_file(dir.file("stderr.txt")),
              "Error: Cannot initialize stream.\r\nThe resource file KESTRELV.TVR in the working folder is missing, "
              "unreadable or damaged: restore it in that folder.\n");
}

}  // namespace
}  // namespace kv::ui
