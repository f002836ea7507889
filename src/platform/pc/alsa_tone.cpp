#include "platform/pc/alsa_tone.h"

#include <alsa/asoundlib.h>

#include <array>

namespace kv::pc {

namespace {

// ALSA writes its diagnostics to stderr, which is the terminal the interface draws on.
void quiet(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned latency_us = 30000;   // what the device may buffer: the delay of a tone change
constexpr unsigned chunk_frames = 240;   // 5 ms per write
constexpr std::int16_t amplitude = 6000;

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
        return snd_pcm_nonblock(pcm_, 0) >= 0 &&
               snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                  TAlsaTone::sample_rate, 1, latency_us) >= 0;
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
    void stop() { snd_pcm_drop(pcm_); }
    bool restart() { return snd_pcm_prepare(pcm_) >= 0; }

private:
    snd_pcm_t* pcm_ = nullptr;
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
        if (hz != 0 && !thread_.joinable() && !failed_.load()) thread_ = std::thread([this] { play(); });
    }
    changed_.notify_all();
}

void TAlsaTone::play() {
    static std::once_flag quieted;
    std::call_once(quieted, [] { snd_lib_error_set_handler(quiet); });
    TPcm pcm;
    if (!pcm.open(device_name_)) {
        failed_ = true;
        return;
    }
    std::array<std::int16_t, chunk_frames> chunk{};
    // Phase in 1/(2 sample_rate) of a cycle, so that a half period is exact; it carries
    // over tone changes, so the wave never jumps.
    std::uint64_t phase = 0;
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
        }
        if (!running) {
            if (!pcm.restart()) break;
            running = true;
        }
        const std::uint64_t cycle = 2ull * sample_rate;
        for (auto& s : chunk) {
            s = phase < sample_rate ? amplitude : static_cast<std::int16_t>(-amplitude);
            phase = (phase + 2ull * hz) % cycle;
        }
        if (!pcm.write(chunk.data(), chunk.size())) break;
        frames_ += chunk.size();
    }
    failed_ = true;
}

}  // namespace kv::pc
