// A square-wave tone on an ALSA PCM device, played by a thread of its own. The thread
// keeps the device's buffer (about 30 ms) filled and sleeps while it drains, reckoned by
// the device's count of queued frames, or by the clock for a device that takes every
// write at once (a file, the null device).
//
// The device is opened by that thread on the first tone. Any ALSA failure (no such
// device, no sound card, a write that cannot be recovered) closes the device for
// good and the tone goes silent; nothing is ever reported, and no ALSA message is
// printed over the screen.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/pc/speaker.h"

namespace kv::pc {

class TAlsaTone final : public TSpeakerOutput {
public:
    explicit TAlsaTone(std::string device_name);
    ~TAlsaTone() override;
    TAlsaTone(const TAlsaTone&) = delete;
    TAlsaTone& operator=(const TAlsaTone&) = delete;

    void tone(std::uint32_t hz) override;

    // For tests: the device has failed and stays silent; frames handed to the device.
    bool failed() const { return failed_.load(); }
    std::uint64_t frames_written() const { return frames_.load(); }

    static constexpr unsigned sample_rate = 48000;  // Hz

private:
    void play();

    std::string device_name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint32_t hz_ = 0;  // guarded by mutex_
    bool quit_ = false;     // guarded by mutex_
    std::atomic<bool> failed_{false};
    std::atomic<std::uint64_t> frames_{0};
    std::thread thread_;
};

}  // namespace kv::pc
