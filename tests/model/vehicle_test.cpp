/*
 * Checks that a vehicle survives storage byte for byte, as a 2048-byte profile file and as an
 * object in a stream. The profile tests share a fixture that supplies a directory, raw file access
 * and repeatable random records. They save with write_profile and load with Init, then compare
 * whole records, so nothing may be recalculated or normalised on the way. The failure tests
 * require a ProfileError and then look at what was left behind, in the vehicle or in the
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "model/vehicle.h"
#include "support/read_only_mount.h"
#include "temp_dir.h"
#include "platform/tv/objects/dos_stream.h"

namespace kv::model {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so each has its own dir_. The tests that count
// directory entries rely on that.
class ProfileFile : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_.file(name); }

    static void write_raw(const std::string& p, const std::vector<char>& content) {
        // The stream is a temporary, closed at the end of the statement, so the content is
        // complete before anyone reads the file.
        std::ofstream(p, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    static std::vector<char> read_raw(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static TVehicleData random_record(unsigned seed) {
        std::mt19937 gen(seed);
        TVehicleData d;
        // The cast keeps the low 8 bits of each draw. A fixed seed gives the same record on every
        // run, so a failure can be repeated.
        for (auto& b : d.bytes) b = static_cast<std::uint8_t>(gen());
        return d;
    }

    test::TempDir dir_;
};

TEST(Vehicle, DefaultConstructedIsAllZero) {
    TVehicle v;
    EXPECT_EQ(v.data, TVehicleData{});
}

TEST_F(ProfileFile, RandomRecordRoundTripsByteForByte) {
    TVehicle v;
    v.data = random_record(7);
    const std::string p = path("RANDOM.PRO");
    v.write_profile(p);
    EXPECT_EQ(fs::file_size(p), 2048u);

    const auto raw = read_raw(p);
    // char may be signed, in which case 0xFF reads as -1; the cast makes both sides unsigned
    // before they are compared.
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), v.data.bytes.begin(),
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    TVehicle back;
    back.Init(p);
    EXPECT_EQ(back.data, v.data);

    // Saving over an existing profile replaces it and leaves no temporary file.
    v.data = random_record(8);
    v.write_profile(p);
    back.Init(p);
    EXPECT_EQ(back.data, v.data);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator{}), 1);
}

TEST_F(ProfileFile, StoredDerivedValuesAreKeptOnOpen) {
    TVehicle v;
    v.data.set_car_weight(3450);
    v.data.set_tq_rpm(1, 3200);
    v.data.set_tq_torque(1, 300);
    // The stored values contradict their inputs on purpose: the table's torque is 300 and the
    // stored peak is 1. If Init recalculated anything, these checks would fail.
    v.data.set_peak_torque(1);        // disagrees with the table
    v.data.set_effective_mass(1, 2);  // disagrees with the weight
    v.data.set_torque_coef(1, 3);
    v.data.set_curve_valid(true);
    v.write_profile(path("STORED.PRO"));
    TVehicle back;
    back.Init(path("STORED.PRO"));
    EXPECT_EQ(back.data.peak_torque(), 1);
    EXPECT_EQ(back.data.effective_mass(1), 2);
    EXPECT_EQ(back.data.torque_coef(1), 3);
    EXPECT_TRUE(back.data.curve_valid());
}

TEST_F(ProfileFile, OnlyTheFirst2048BytesAreRead) {
    std::vector<char> content(3000);
    // The period 251 does not divide the usual block sizes, so data shifted by a block shows up:
    // byte 256 holds 5, not 0.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
    write_raw(path("LONG.PRO"), content);
    TVehicle v;
    v.Init(path("LONG.PRO"));
    for (std::size_t i = 0; i < 2048; ++i) ASSERT_EQ(v.data.bytes[i], i % 251) << i;
}

TEST_F(ProfileFile, UnreadableProfilesThrowAndLeaveTheVehicleEmpty) {
    write_raw(path("SHORT.PRO"), std::vector<char>(2047, 'x'));
    // One byte too few, no file at all, and a directory in place of a file.
    const std::string cases[] = {path("SHORT.PRO"), path("MISSING.PRO"), dir_.path().string()};
    for (const auto& p : cases) {
        TVehicle v;
        // Filled beforehand, so the all-zero check proves that a failed Init clears the old
        // contents.
        v.data = random_record(1);
        EXPECT_THROW(v.Init(p), ProfileError) << p;
        EXPECT_EQ(v.data, TVehicleData{}) << p;
    }
    try {
        TVehicle v;
        v.Init(path("MISSING.PRO"));
    } catch (const ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find("MISSING.PRO"), std::string::npos);
    }
}

TEST_F(ProfileFile, FailedSaveThrowsAndLeavesNoTrace) {
    TVehicle v;
    v.data = random_record(3);
    EXPECT_THROW(v.write_profile(path("NO_SUCH_DIR/X.PRO")), ProfileError);

    // The target is a directory: the rename fails, the temporary is removed.
    fs::create_directories(dir_.path() / "TAKEN.PRO" / "inside");
    EXPECT_THROW(v.write_profile(path("TAKEN.PRO")), ProfileError);
    // The one entry is TAKEN.PRO itself; a temporary left behind would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator{}), 1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "TAKEN.PRO" / "inside"));
}

// Saved over an old profile or as a new one on a read-only file system, the reason is
// the same: the one the write got.
TEST_F(ProfileFile, ASaveOnAReadOnlyFileSystemSaysSo) {
    TVehicle v;
    v.data = random_record(4);
    // The old profile has to exist before the directory turns read-only.
    v.write_profile(path("OLD.PRO"));
    const std::vector<char> before = read_raw(path("OLD.PRO"));
    const test::TReadOnlyRun run = test::run_in_read_only_mount(dir_.path().string(), [&] {
        // Outcomes are gathered as text and compared after the run, so a save that wrongly
        // succeeds appears as "written;" in the mismatch.
        std::string texts;
        for (const char* name : {"OLD.PRO", "NEW.PRO"}) {
            try {
                v.write_profile(path(name));
                texts += "written;";
            } catch (const ProfileError& e) {
                texts += std::string(e.what()) + ";";
            }
        }
        return texts;
    });
    if (!run.ran) GTEST_SKIP() << "no read-only mount: " << run.text;
    EXPECT_EQ(run.text, "Cannot write " + path("OLD.PRO") + ": Read-only file system;Cannot write " + path("NEW.PRO") +
                            ": Read-only file system;");
    EXPECT_EQ(read_raw(path("OLD.PRO")), before);
}

}  // namespace
}  // namespace kv::model

namespace kv::model {
namespace {

// The stream form: the type word 15000 and the 2048 bytes, nothing else.
TEST(VehicleStream, PutAndGetCarryTheRecordOnly) {
    // Has to come before Put and Get, which find the class through its registered type word.
    tv::RegisterType(RVehicle());
    const test::TempDir dir;
    const std::filesystem::path p = dir.file("VEHICLE.STM");
    TVehicle v;
    std::mt19937 gen(3);
    for (auto& b : v.data.bytes) b = static_cast<std::uint8_t>(gen());
    {
        // The inner block ends the stream's life, so its buffer is written out before the file is
        // opened again.
        tv::TBufStream s(p.string(), tv::stCreate, 1024);
        s.Put(&v);
        EXPECT_EQ(s.status, tv::stOk);
        EXPECT_EQ(s.GetSize(), 2 + 2048);
    }
    tv::TBufStream s(p.string(), tv::stOpenRead, 1024);
    EXPECT_EQ(s.read_u16(), vehicle_obj_type);
    // Get reads the type word itself, so the stream goes back to the start after the manual look
    // at it.
    s.Seek(0);
    auto* back = s.Get<TVehicle>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, v.data);
    // Get hands over a new object, which the caller has to delete.
    delete back;
}

}  // namespace
}  // namespace kv::model
