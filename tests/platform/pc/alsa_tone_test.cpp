#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "platform/pc/alsa_tone.h"

namespace kv::pc {
namespace {

bool within_5_s(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(AlsaTone, NoSuchDeviceRunsSilentAndNeverFails) {
    TAlsaTone tone("kv_no_such_pcm_device");
    tone.tone(440);
    ASSERT_TRUE(within_5_s([&] { return tone.failed(); }));
    tone.tone(880);  // further tones are ignored
    tone.tone(0);
    EXPECT_EQ(tone.frames_written(), 0u);
}

TEST(AlsaTone, PlaysOnADeviceAndStopsOnSilence) {
    TAlsaTone tone("null");  // the device that discards what it is given
    tone.tone(400);
    ASSERT_TRUE(within_5_s([&] { return tone.frames_written() > 0 || tone.failed(); }));
    ASSERT_FALSE(tone.failed());
    tone.tone(167);
    tone.tone(0);
    tone.tone(300);  // sounds again after silence
    std::uint64_t before = tone.frames_written();
    ASSERT_TRUE(within_5_s([&] { return tone.frames_written() > before || tone.failed(); }));
    EXPECT_FALSE(tone.failed());
}

double process_cpu_s() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The null device takes every write at once: the thread paces itself, writing about the
// real time's worth of sound and sleeping in between.
TEST(AlsaTone, ADeviceThatNeverBlocksGetsRealTimeWorthOfSoundWithoutABusyThread) {
    TAlsaTone tone("null");
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = process_cpu_s();
    tone.tone(400);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tone.tone(5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double cpu = process_cpu_s() - cpu0;
    const std::uint64_t frames = tone.frames_written();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(tone.failed());
    EXPECT_LE(static_cast<double>(frames), (elapsed + 0.1) * TAlsaTone::sample_rate);  // the buffer's worth ahead
    EXPECT_GE(static_cast<double>(frames), 0.25 * elapsed * TAlsaTone::sample_rate);
    EXPECT_LT(cpu, 0.1 * elapsed) << cpu << " s of CPU";
}

std::set<std::string> thread_ids() {
    std::set<std::string> ids;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(e.path().filename());
    return ids;
}

// A thread's blocked signals, bit n - 1 for signal n, from the system's own account.
std::uint64_t blocked_signals(const std::string& id) {
    std::ifstream in("/proc/self/task/" + id + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

// Signals from outside are for the main thread; a fault of the sound thread's own still
// reaches the fatal-signal path, which gives the terminal back.
TEST(AlsaTone, TheSoundThreadBlocksTheSignalsFromOutsideOnly) {
    const std::set<std::string> before = thread_ids();
    TAlsaTone tone("null");
    tone.tone(400);
    ASSERT_TRUE(within_5_s([&] { return tone.frames_written() > 0 || tone.failed(); }));
    ASSERT_FALSE(tone.failed());
    std::string sound;
    for (const std::string& id : thread_ids())
        if (!before.count(id)) sound = id;
    ASSERT_FALSE(sound.empty());
    const std::uint64_t blocked = blocked_signals(sound);
    auto bit = [](int sig) { return std::uint64_t{1} << (sig - 1); };
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) EXPECT_EQ(blocked & bit(sig), 0u) << sig;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGWINCH, SIGCHLD, SIGCONT})
        EXPECT_NE(blocked & bit(sig), 0u) << sig;
}

TEST(AlsaTone, DestroyedWhileSoundingOrNeverUsed) {
    { TAlsaTone unused("default"); }
    TAlsaTone tone("null");
    tone.tone(1000);
}

}  // namespace
}  // namespace kv::pc
