/*
 * Exercises the streams from the bottom up: the byte layout of scalars and strings, buffered
 * access against a model in memory, error states that stay until reset, and objects written and
 * rebuilt through the type registry. The fixture registers two object types, supplies a temporary
 * directory and records every reported error. Most tests write in an inner scope so that the
 * stream is destroyed, and its buffer written out, before the file is read. Failures are judged by
 * the stream's status and often by the recorded list too.
 */
#include "platform/tv/objects/stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/stream_error_recorder.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

using test::StreamErrorRecorder;
using test::TempDir;

struct TPoint3 : TObject {
    std::int32_t x = 0, y = 0, z = 0;
    TPoint3(std::int32_t a, std::int32_t b, std::int32_t c) : x(a), y(b), z(c) {}
    // Members are initialised in the order of their declaration, x, y, z, so these reads match the
    // order in Store.
    explicit TPoint3(TStream& s) : x(s.read_i32()), y(s.read_i32()), z(s.read_i32()) {}
    void Store(TStream& s) const { s.write_i32(x), s.write_i32(y), s.write_i32(z); }
};

// Holds another object, to nest Get within Get.
struct TBox : TObject {
    std::unique_ptr<TObject> inner;
    explicit TBox(TObject* o) : inner(o) {}
    // Reading a box calls Get again from within Get, one level deeper for each nested box. The box
    // owns the result, which may be null.
    explicit TBox(TStream& s) : inner(s.Get()) {}
    void Store(TStream& s) const { s.Put(inner.get()); }
};

struct TUnregistered : TObject {
    // Has the constructor and Store that a registry record needs, so the lack of a registration is
    // all that makes it fail.
    TUnregistered() = default;
    explicit TUnregistered(TStream&) {}
    void Store(TStream&) const {}
};

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterType(stream_rec<TPoint3>(9001));
        RegisterType(stream_rec<TBox>(9002));
    }
    TempDir dir;
    StreamErrorRecorder errors;
};

TEST_F(StreamTest, ScalarsAndStringsAreLittleEndianAndLengthPrefixed) {
    const std::string name = dir.file("a.bin");
    {
        // The buffer is far smaller than the output, so the long string has to pass through it in
        // pieces.
        TBufStream s(name, stCreate, 16);
        s.write_u8(0xAB);
        s.write_u16(0x1234);
        s.write_i16(-2);
        s.write_u32(0xDEADBEEF);
        s.write_i32(-5);
        s.WriteStr("Hi");
        // The length prefix is a single byte, so a string of 300 characters is cut to 255.
        s.WriteStr(std::string(300, 'x'));
        EXPECT_EQ(s.status, stOk);
    }
    const std::string bytes = test::read_file(name);
    // The explicit length states how many bytes count: 13 for the scalars, 3 for "Hi" with its
    // prefix, and the FF that starts the long string. Adding its 255 characters gives the file
    // size.
    const std::string head("\xAB\x34\x12\xFE\xFF\xEF\xBE\xAD\xDE\xFB\xFF\xFF\xFF\x02Hi\xFF", 17);
    EXPECT_EQ(bytes.substr(0, 17), head);
    EXPECT_EQ(bytes.size(), 17u + 255u);

    TDosStream s(name, stOpenRead);
    EXPECT_EQ(s.read_u8(), 0xAB);
    EXPECT_EQ(s.read_u16(), 0x1234);
    EXPECT_EQ(s.read_i16(), -2);
    EXPECT_EQ(s.read_u32(), 0xDEADBEEFu);
    EXPECT_EQ(s.read_i32(), -5);
    EXPECT_EQ(s.ReadStr(), "Hi");
    EXPECT_EQ(s.ReadStr(), std::string(255, 'x'));
    EXPECT_EQ(s.GetPos(), s.GetSize());
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(StreamTest, BufferedStreamAgreesWithAModelUnderMixedSeeksReadsAndWrites) {
    // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    // Buffers of 1 and 3 bytes are smaller than most transfers, and 64 and 1024 are larger than
    // the longest, 39 bytes. That covers transfers that cross buffer edges as well as those that
    // stay inside.
    for (std::size_t buf_size : {1u, 3u, 64u, 1024u}) {
        const std::string name = dir.file("m" + std::to_string(buf_size));
        std::string model;
        TBufStream s(name, stCreate, buf_size);
        std::int32_t pos = 0;
        for (int step = 0; step < 2000; ++step) {
            const int op = static_cast<int>(rng() % 4);
            if (op == 0) {
                std::string data(rng() % 40, '\0');
                for (char& c : data) c = static_cast<char>(rng());
                s.Write(data.data(), data.size());
                if (model.size() < pos + data.size()) model.resize(pos + data.size());
                model.replace(static_cast<std::size_t>(pos), data.size(), data);
                pos += static_cast<std::int32_t>(data.size());
            } else if (op == 1 && !model.empty()) {
                // Positions run from 0 to the size itself, so the end is reached but not passed.
                pos = static_cast<std::int32_t>(rng() % (model.size() + 1));
                s.Seek(pos);
            } else if (op == 2) {
                // Clipped to what is left in the model, because reading past the end would raise
                // an error and stop the stream.
                const std::size_t n = std::min<std::size_t>(rng() % 40, model.size() - pos);
                std::string got(n, '\0');
                s.Read(got.data(), n);
                ASSERT_EQ(got, model.substr(static_cast<std::size_t>(pos), n)) << buf_size << " step " << step;
                pos += static_cast<std::int32_t>(n);
            } else if (rng() % 20 == 0) {
                // Truncation cuts at the current position. It is kept rare, one time in twenty on
                // this branch, so that the file can grow in between.
                s.Truncate();
                model.resize(static_cast<std::size_t>(pos));
            }
            ASSERT_EQ(s.GetPos(), pos);
        }
        // Asked before the flush, so the size must already include bytes that are still in the
        // buffer.
        EXPECT_EQ(s.GetSize(), static_cast<std::int32_t>(model.size()));
        s.Flush();
        EXPECT_EQ(test::read_file(name), model);
    }
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(StreamTest, ReadingBeyondTheEndIsAReadErrorThatSticks) {
    const std::string name = dir.file("short.bin");
    test::write_file(name, "ab");
    for (int buffered = 0; buffered < 2; ++buffered) {
        std::unique_ptr<TStream> s(buffered ? static_cast<TStream*>(new TBufStream(name, stOpenRead, 8))
                                            : new TDosStream(name, stOpenRead));
        EXPECT_EQ(s->read_u32(), 0u);  // zeros, not the two bytes and garbage
        EXPECT_EQ(s->status, stReadError);
        EXPECT_EQ(s->read_u8(), 0);  // refused after the error
        // Reset clears the error but does not promise a position, so the test seeks to the start
        // before reading again.
        s->Reset();
        s->Seek(0);
        EXPECT_EQ(s->read_u8(), 'a');
    }
    // One entry for each of the two streams: the read refused after the error is not reported a
    // second time.
    EXPECT_EQ(errors.statuses, (std::vector<int>{stReadError, stReadError}));
}

TEST_F(StreamTest, OpeningFailuresAreInitErrors) {
    const std::string name = dir.file("ro.bin");
    test::write_file(name, "x");
    // The cases are a missing file in both opening modes, a file to be created in a directory that
    // does not exist, and a directory in place of a file.
    struct Case {
        std::string file;
        std::uint16_t mode;
    } cases[] = {{dir.file("missing"), stOpenRead}, {dir.file("missing"), stOpen},
                 {dir.file("nodir/x"), stCreate},  {dir.path().string(), stOpenRead}};
    for (const auto& c : cases) {
        TBufStream s(c.file, c.mode, 64);
        EXPECT_EQ(s.status, stInitError) << c.file;
    }
    EXPECT_EQ(errors.statuses.size(), std::size(cases));
    TDosStream ro(name, stOpenRead);
    ro.write_u8(1);
    EXPECT_EQ(ro.status, stWriteError);
}

// A pipe or device under the file's name is refused at once: opening a pipe without a
// writer would wait for one.
TEST_F(StreamTest, APipeUnderTheNameIsAnInitErrorWithoutWaiting) {
    const std::string name = dir.file("KVHELP.HLP");
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    // Should the open wait, a writer appears after a while and the time shows it.
    std::thread writer([&] {
        // An open that waits would be released by this writer after 700 ms and miss the 500 ms
        // limit below, so the test fails instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // Without a reader, a non-blocking open for writing fails at once, so the thread cannot
        // get stuck itself when the streams have already refused the pipe.
        const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    for (std::uint16_t mode : {stOpenRead, stOpen}) {
        TDosStream s(name, mode);
        EXPECT_EQ(s.status, stInitError);
    }
    // Measured before the join, which would otherwise add the writer's sleep.
    const auto waited = std::chrono::steady_clock::now() - start;
    writer.join();
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    TDosStream dev("/dev/zero", stOpenRead);
    EXPECT_EQ(dev.status, stInitError);
}

TEST_F(StreamTest, RegisteredObjectsRoundTripAndNilIsTypeZero) {
    const std::string name = dir.file("obj.bin");
    {
        TBufStream s(name, stCreate, 32);
        // Two boxes around a point, so reading back needs three nested Get calls.
        TBox box(new TBox(new TPoint3(1, -2, 3)));
        s.Put(&box);
        s.Put(nullptr);
    }
    TBufStream s(name, stOpenRead, 32);
    std::unique_ptr<TBox> box(s.Get<TBox>());
    ASSERT_TRUE(box);
    auto* inner = dynamic_cast<TBox*>(box->inner.get());
    ASSERT_TRUE(inner);
    auto* p = dynamic_cast<TPoint3*>(inner->inner.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(std::tie(p->x, p->y, p->z), std::make_tuple(1, -2, 3));
    // A stored nil and a failed Get both return null; only the status tells them apart.
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.status, stOk);
}

TEST_F(StreamTest, UnregisteredTypesAreGetAndPutErrors) {
    const std::string name = dir.file("bad.bin");
    {
        TBufStream s(name, stCreate, 32);
        TUnregistered u;
        s.Put(&u);
        EXPECT_EQ(s.status, stPutError);
        // The error would make the stream refuse further writes, so it is cleared before a type
        // number with no registration is written by hand.
        s.Reset();
        s.write_u16(4242);
    }
    TBufStream s(name, stOpenRead, 32);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.status, stGetError);
    // The number of the unknown type is kept for the error report. That it is 4242 also shows that
    // the failed Put left nothing in front of it.
    EXPECT_EQ(s.errorInfo, 4242);
    ASSERT_EQ(errors.statuses, (std::vector<int>{stPutError, stGetError}));
}

TEST_F(StreamTest, AnObjectOfTheWrongTypeIsAGetError) {
    const std::string name = dir.file("p.bin");
    {
        TBufStream s(name, stCreate, 32);
        TPoint3 p(1, 2, 3);
        s.Put(&p);
    }
    TBufStream s(name, stOpenRead, 32);
    // The stored type is registered and readable, but it is not the one asked for, so null is
    // returned and not a wrongly cast pointer.
    EXPECT_EQ(s.Get<TBox>(), nullptr);
    EXPECT_EQ(s.status, stGetError);
}

TEST_F(StreamTest, EndlesslyNestedObjectsEndInAnErrorNotAStackOverflow) {
    const std::string name = dir.file("deep.bin");
    {
        TBufStream s(name, stCreate, 1024);
        // Each number announces a box whose content is the next box, so a reader without a depth
        // limit would recurse 100000 times.
        for (int i = 0; i < 100000; ++i) s.write_u16(9002);
    }
    TBufStream s(name, stOpenRead, 1024);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_NE(s.status, stOk);
}

TEST_F(StreamTest, ErrorReportsAndExitCodes) {
    struct Case {
        int status;
        const char* text;
    } cases[] = {
        {stError, "Error: Stream access error.\r\n"},
        {stInitError, "Error: Cannot initialize stream.\r\n"},
        {stReadError, "Error: Read beyond end of stream.\r\n"},
        {stWriteError, "Error: Cannot expand stream.\r\n"},
        {stGetError, "Error: Unregistered type read from stream.\r\n"},
        {stPutError,
         "Error: Unregistered type written to stream.\r\n"
         "The VMT data segment field (the VmtLink Field of a TStreamRec) of the \r\n"
         "unregistered object type = 77"},
    };
    for (const auto& c : cases) {
        // The file need not exist: the stream only carries the status and error information that
        // are set by hand below.
        TDosStream s(dir.file("missing"), stOpenRead);
        s.status = c.status;
        s.errorInfo = 77;
        EXPECT_EQ(stream_error_report(s), c.text);
        EXPECT_EQ(stream_error_exit_code(c.status), -c.status);
    }
}

// The registry is shared by the whole process and ties one type to one number. Repeating a pair is
// harmless, but a second number for a type, a second type for a number, and number 0, which stands
// for nil, are refused.
TEST(StreamRegistry, ConflictingRegistrationsAreRefused) {
    RegisterType(stream_rec<TPoint3>(9001));
    EXPECT_NO_THROW(RegisterType(stream_rec<TPoint3>(9001)));
    EXPECT_THROW(RegisterType(stream_rec<TPoint3>(9003)), std::logic_error);
    EXPECT_THROW(RegisterType(stream_rec<TUnregistered>(9001)), std::logic_error);
    EXPECT_THROW(RegisterType(stream_rec<TUnregistered>(0)), std::logic_error);
}

}  // namespace
}  // namespace kv::tv
