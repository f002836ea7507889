#include "platform/pc/alsa_tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/dos/signal_mask.h"

namespace kv::pc {

namespace {

// ALSA writes its diagnostics to stderr, which is the terminal the interface draws on.
void quiet(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned latency_us = 30000;  // what the device may buffer: the delay of a tone change
constexpr unsigned chunk_frames = 240;  // 5 ms per write
constexpr std::int16_t amplitude = 6000;

using Clock = std::chrono::steady_clock;

constexpr Clock::duration frames_time(snd_pcm_uframes_t frames) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        static_cast<std::int64_t>(frames) * 1'000'000'000 / TAlsaTone::sample_rate));
}

class TPcm {
public:
    ~TPcm() {
        if (pcm_) snd_pcm_close(pcm_);
    }
    bool open(const std::string& name) {
        // Non-blocking open, so that a busy device fails instead of hanging; writes block.
        if (snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        if (snd_pcm_nonblock(pcm_, 0) < 0 ||
            snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, TAlsaTone::sample_rate, 1,
                               latency_us) < 0)
            return false;
        snd_pcm_uframes_t period = 0;
        if (snd_pcm_get_params(pcm_, &buffer_frames_, &period) < 0 || buffer_frames_ < chunk_frames)
            buffer_frames_ = TAlsaTone::sample_rate * (latency_us / 1000) / 1000;
        return true;
    }
    // Writes every frame or fails.
    bool write(const std::int16_t* frames, snd_pcm_uframes_t count) {
        while (count > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm_, frames, count);
            if (n < 0) {
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
                continue;
            }
            frames += n;
            count -= static_cast<snd_pcm_uframes_t>(n);
        }
        return true;
    }
    // The frames the device has yet to play, where it counts them; 0 where it does not
    // (a sink that takes every write at once) and after an underrun.
    snd_pcm_uframes_t queued() {
        snd_pcm_sframes_t d = 0;
        if (snd_pcm_delay(pcm_, &d) < 0 || d < 0) return 0;
        return static_cast<snd_pcm_uframes_t>(d);
    }
    // What the device buffers: as much is kept queued.
    snd_pcm_uframes_t buffer_frames() const { return buffer_frames_; }
    void stop() { snd_pcm_drop(pcm_); }
    bool restart() { return snd_pcm_prepare(pcm_) >= 0; }

private:
    snd_pcm_t* pcm_ = nullptr;
    snd_pcm_uframes_t buffer_frames_ = 0;
};

// A square wave: the phase counts in 1/(2 sample_rate) of a cycle, so that a half period
// is exact; it carries over tone changes, so the wave never jumps.
class TSquareWave {
public:
    void fill(std::int16_t* samples, std::size_t count, std::uint32_t hz) {
        constexpr std::uint32_t cycle = 2 * TAlsaTone::sample_rate;
        const std::uint32_t step = static_cast<std::uint32_t>(2ull * hz % cycle);
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = phase_ < TAlsaTone::sample_rate ? amplitude : static_cast<std::int16_t>(-amplitude);
            phase_ += step;
            if (phase_ >= cycle) phase_ -= cycle;
        }
    }

private:
    std::uint32_t phase_ = 0;
};

}  // namespace

TAlsaTone::TAlsaTone(std::string device_name) : device_name_(std::move(device_name)) {}

TAlsaTone::~TAlsaTone() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TAlsaTone::tone(std::uint32_t hz) {
    {
        std::lock_guard lock(mutex_);
        hz_ = hz;
        if (hz != 0 && !thread_.joinable() && !failed_.load()) {
            // Signals from outside are for the main thread, whose waits they cut short;
            // a fault of the sound thread's own still reaches the fatal-signal path.
            const dos::TAsynchronousSignalsBlocked blocked;
            thread_ = std::thread([this] { play(); });
        }
    }
    changed_.notify_all();
}

// The thread keeps the device's buffer full and sleeps while it drains: a device that
// never blocks (a file, the null device) is paced by the clock instead of by its writes.
void TAlsaTone::play() {
    static std::once_flag quieted;
    std::call_once(quieted, [] { snd_lib_error_set_handler(quiet); });
    TPcm pcm;
    if (!pcm.open(device_name_)) {
        failed_ = true;
        return;
    }
    const Clock::duration target = frames_time(pcm.buffer_frames());
    const Clock::duration chunk_time = frames_time(chunk_frames);
    std::array<std::int16_t, chunk_frames> chunk{};
    TSquareWave wave;
    // When what has been written will have played, by the device's count where it keeps
    // one, else by the clock.
    Clock::time_point drained = Clock::now();
    bool running = true;
    for (;;) {
        std::uint32_t hz;
        {
            std::unique_lock lock(mutex_);
            if (hz_ == 0 && !quit_ && running) {
                lock.unlock();
                pcm.stop();  // silence at once, not after the buffered samples
                running = false;
                lock.lock();
            }
            changed_.wait(lock, [this] { return hz_ != 0 || quit_; });
            if (quit_) return;
            hz = hz_;
            if (running) {
                const Clock::time_point now = Clock::now();
                if (const snd_pcm_uframes_t queued = pcm.queued(); queued > 0) drained = now + frames_time(queued);
                else drained = std::max(drained, now);
                // Full: sleep until a chunk has room, or the tone changes.
                if (drained - now >= target) {
                    changed_.wait_for(lock, drained - now - target + chunk_time,
                                      [this, hz] { return hz_ != hz || quit_; });
                    continue;
                }
            }
        }
        if (!running) {
            if (!pcm.restart()) break;
            running = true;
            drained = Clock::now();
        }
        wave.fill(chunk.data(), chunk.size(), hz);
        if (!pcm.write(chunk.data(), chunk.size())) break;
        drained += chunk_time;
        frames_ += chunk.size();
    }
    failed_ = true;
}

}  // namespace kv::pc
