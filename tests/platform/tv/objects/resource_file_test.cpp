/*
 * Stores a small counter and a string list under keys in a resource file, reopens the file and
 * checks that both come back unchanged. Further tests rewrite the counter in place, cut the
 * writing short at every possible byte, damage the file, or open it empty or read-only. Objects go
 * through the type registry, so setup registers their types before any file is made. The recorder
 * collects stream errors, and tests that expect some clear or inspect its list at fixed points.
 */
#include "platform/tv/objects/resource_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/tv/damaged_files.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/stream_error_recorder.h"
#include "platform/tv/objects/string_list.h"
#include "temp_dir.h"

namespace kv::tv {
namespace {

struct TCount : TObject {
    std::int16_t n = 0;
    explicit TCount(std::int16_t v) : n(v) {}
    // Reads the same single 16-bit value that Store writes. The two must stay in step, or whatever
    // follows in the stream is misread.
    explicit TCount(TStream& s) : n(s.read_i16()) {}
    void Store(TStream& s) const { s.write_i16(n); }
};

class ResourceFileTest : public ::testing::Test {
protected:
    // Runs before each test. Registering the same type under the same number again is accepted.
    void SetUp() override {
        RegisterType(stream_rec<TCount>(9101));
        RegisterType(RStringList);
        RegisterType(RStrListMaker);
    }
    // A file with a counter and a string list.
    std::string make_file() {
        const std::string name = dir.file("R.TVR");
        TResourceFile rf(new TBufStream(name, stCreate, 1024));
        // A local object is enough: Put is given its address, and the file is read later through
        // new objects.
        TCount c(2);
        rf.Put(&c, "USEFLAG");
        TStrListMaker m;
        for (std::uint16_t k = 1000; k < 1040; ++k) m.Put(k, "hint " + std::to_string(k));
        rf.Put(&m, "Strings");
        return name;
    }
    test::TempDir dir;
    test::StreamErrorRecorder errors;
};

TEST_F(ResourceFileTest, ObjectsAreFoundByKeyAfterReopening) {
    const std::string name = make_file();
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    ASSERT_EQ(rf.Count(), 2);
    // Keys come back in sorted order, not in the order they were stored: "USEFLAG" was put first
    // but follows "Strings".
    EXPECT_EQ(rf.KeyAt(0), "Strings");
    EXPECT_EQ(rf.KeyAt(1), "USEFLAG");
    // An index past the last key gives an empty string, not an exception.
    EXPECT_EQ(rf.KeyAt(2), "");
    std::unique_ptr<TCount> c(rf.Get<TCount>("USEFLAG"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->n, 2);
    std::unique_ptr<TStringList> s(rf.Get<TStringList>("Strings"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Get(1039), "hint 1039");
    EXPECT_EQ(rf.Get("ABOUTBOX"), nullptr);
    EXPECT_TRUE(errors.statuses.empty());
}

// A stream over bytes in memory whose writes fail once the file has grown by a budget of
// bytes, as on a full disk; what was written before the failure stays.
class TBudgetStream final : public TStream {
public:
    // Keeps a reference to the caller's bytes, which must outlive the stream. They can then be
    // examined after the stream is gone.
    TBudgetStream(std::string& bytes, std::size_t budget) : bytes_(bytes), budget_(budget) {}
    void Read(void* buf, std::size_t count) override {
        // Beyond the end the unsigned subtraction wraps to a huge number and passes the first
        // test, so the position is compared as well.
        if (status != stOk || bytes_.size() - pos_ < count || pos_ > bytes_.size()) {
            if (status == stOk) Error(stReadError, 0);
            // A failed read hands back zeros, so the caller does not work with uninitialised
            // memory.
            std::memset(buf, 0, count);
            return;
        }
        std::memcpy(buf, bytes_.data() + pos_, count);
        pos_ += count;
    }
    void Write(const void* buf, std::size_t count) override {
        if (status != stOk) return;
        // Overwriting bytes the file already has needs no space; only growth uses the budget.
        const std::size_t inside = bytes_.size() > pos_ ? std::min(count, bytes_.size() - pos_) : 0;
        // With 10 bytes, position 8, a count of 5 and a budget of 1, two bytes overwrite and one
        // extends: n is 3, the size becomes 11 and the budget 0. As 3 is less than 5, the write
        // error follows.
        const std::size_t n = inside + std::min(count - inside, budget_);
        if (bytes_.size() < pos_ + n) bytes_.resize(pos_ + n);
        std::memcpy(bytes_.data() + pos_, buf, n);
        pos_ += n;
        // Only the growth is charged; overwritten bytes cost nothing.
        budget_ -= n - inside;
        if (n < count) Error(stWriteError, 0);
    }
    void Seek(std::int32_t pos) override { pos_ = static_cast<std::size_t>(pos); }
    std::int32_t GetPos() override { return static_cast<std::int32_t>(pos_); }
    std::int32_t GetSize() override { return static_cast<std::int32_t>(bytes_.size()); }
    void Truncate() override {
        // Once the budget is used up, the length stays as it is and no error is raised.
        if (budget_ > 0) bytes_.resize(pos_);
    }
    bool writable() const override { return true; }

private:
    std::string& bytes_;
    std::size_t pos_ = 0;
    std::size_t budget_;
};

// The counter's write-back failing at any byte leaves a file that opens and holds either
// the old or the new counter, with everything else intact.
TEST_F(ResourceFileTest, AWriteBackThatFailsOnTheWayLeavesTheOldFileSound) {
    const std::string original = test::read_file(make_file());
    // Has no upper bound: it ends with the first budget that lets the whole write-back through
    // without an error.
    for (std::size_t budget = 0;; ++budget) {
        std::string bytes = original;
        {
            // The inner scope makes the resource file finish its work, including anything its
            // destructor writes, before the bytes are judged.
            TResourceFile rf(new TBudgetStream(bytes, budget));
            TCount c(3);
            rf.Put(&c, "USEFLAG");
        }
        // Must be taken before the list is cleared, and the clearing must come before the
        // reopening, so that the later check sees only errors from reading.
        const bool complete = errors.statuses.empty();
        errors.statuses.clear();
        const std::string name = dir.file("W.TVR");
        test::write_file(name, bytes);
        TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
        std::unique_ptr<TCount> c(rf.Get<TCount>("USEFLAG"));
        ASSERT_TRUE(c) << "budget " << budget;
        std::unique_ptr<TStringList> s(rf.Get<TStringList>("Strings"));
        ASSERT_TRUE(s) << "budget " << budget;
        EXPECT_EQ(s->Get(1020), "hint 1020");
        EXPECT_TRUE(errors.statuses.empty()) << "budget " << budget;
        if (complete) {
            EXPECT_EQ(c->n, 3);
            break;
        }
        // After a recorded failure the old count of 2 has to be there still.
        EXPECT_EQ(c->n, 2) << "budget " << budget;
    }
}

TEST_F(ResourceFileTest, AnObjectWrittenBackUnderItsKeySurvivesAReopen) {
    const std::string name = make_file();
    for (int round = 0; round < 3; ++round) {
        TResourceFile rf(new TBufStream(name, stOpen, 1024));
        std::unique_ptr<TCount> c(rf.Get<TCount>("USEFLAG"));
        ASSERT_TRUE(c);
        // Rounds 0, 1 and 2 find 2, 3 and 4, and each writes back one more, which leaves 5 for the
        // final check. The file is closed at the end of each round.
        EXPECT_EQ(c->n, 2 + round);
        ++c->n;
        rf.Put(c.get(), "USEFLAG");
    }
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    std::unique_ptr<TCount> c(rf.Get<TCount>("USEFLAG"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->n, 5);
    EXPECT_EQ(rf.Count(), 2);
    std::unique_ptr<TStringList> s(rf.Get<TStringList>("Strings"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Get(1000), "hint 1000");
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(ResourceFileTest, AnEmptyFileIsNewOnlyWhenWritable) {
    const std::string name = dir.file("E.TVR");
    test::write_file(name, "");
    {
        TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
        // An empty file has no resource header to read, and a read-only stream cannot be given
        // one.
        EXPECT_EQ(rf.stream->status, stReadError);
    }
    {
        // Opening for writing turns the empty file into a valid one with no entries, which the
        // read-only opening below confirms.
        TResourceFile rf(new TBufStream(name, stOpen, 1024));
        EXPECT_EQ(rf.stream->status, stOk);
    }
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    EXPECT_EQ(rf.stream->status, stOk);
    EXPECT_EQ(rf.Count(), 0);
}

TEST_F(ResourceFileTest, AReadOnlyFileCannotTakeAnObject) {
    const std::string name = make_file();
    TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
    TCount c(9);
    rf.Put(&c, "USEFLAG");
    // Makes any write still pending happen now, so the error must have shown itself by the next
    // line.
    rf.Flush();
    EXPECT_NE(rf.stream->status, stOk);
    ASSERT_FALSE(errors.statuses.empty());
}

// Every damaged file ends in the stream error path: no crash, no hang, no object that
// differs from what was stored.
TEST_F(ResourceFileTest, DamagedFilesAreStreamErrors) {
    const std::string good = test::read_file(make_file());
    const std::vector<std::string> damaged = test::damaged_copies(good, 12345);
    const std::string name = dir.file("D.TVR");
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        test::write_file(name, damaged[i]);
        errors.statuses.clear();
        TResourceFile rf(new TBufStream(name, stOpenRead, 1024));
        // Both objects are fetched because the damage may lie in the bytes of just one of them.
        std::unique_ptr<TObject> a(rf.Get("USEFLAG"));
        std::unique_ptr<TObject> b(rf.Get("Strings"));
        ASSERT_FALSE(errors.statuses.empty()) << "case " << i;
        // The first error reported is also the one the stream keeps; later failures do not replace
        // it.
        EXPECT_EQ(errors.statuses.front(), rf.stream->status);
        EXPECT_LT(rf.stream->status, stOk);
    }
}

}  // namespace
}  // namespace kv::tv
