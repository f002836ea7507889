#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

TEST(AlsaTone, DestroyedWhileSoundingOrNeverUsed) {
    { TAlsaTone unused("default"); }
    TAlsaTone tone("null");
    tone.tone(1000);
}

}  // namespace
}  // namespace kv::pc
