// Real-time playback of the default quarter mile with its engine sound on the ALSA
// "default" device, headless: the CPU share of the whole process, the bytes of sound
// the device was given, and how far the run clock was past the time of the run's last
// step when playback stopped (under a timer tick, 6.87 ms, when the run kept pace).
//
// Two sinks, each set up through a configuration file of its own in ALSA_CONFIG_PATH:
// a file behind the null device, which takes every write at once and so never paces
// the writer, and no device at all. Each iteration takes the run's real time, about
// 16.7 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/vehicle.h"
#include "platform/pc/alsa_tone.h"
#include "platform/pc/speaker.h"
#include "run/kv_run.h"
#include "run/playback.h"
#include "run/run_output.h"
#include "run/run_state.h"
#include "ui/app_hooks.h"
#include "headless_main.h"

namespace {

namespace fs = std::filesystem;
using namespace kv;

double seconds_of(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A scratch directory with an ALSA configuration of its own: "default" is a file behind
// the null device, or there is no "default".
class TAlsaSetup {
public:
    TAlsaSetup(const std::string& name, bool file_sink)
        : dir_(fs::temp_directory_path() / ("kvbench-sound-" + std::to_string(::getpid()) + "-" + name)) {
        fs::create_directories(dir_);
        std::ofstream conf(dir_ / "alsa.conf");
        conf << "pcm.null { type null }\n";
        if (file_sink)
            conf << "pcm.!default { type file slave.pcm \"null\" file \"" << sound_file().string()
                 << "\" format \"raw\" }\n";
        conf.close();
        ::setenv("ALSA_CONFIG_PATH", (dir_ / "alsa.conf").c_str(), 1);
    }
    ~TAlsaSetup() {
        ::unsetenv("ALSA_CONFIG_PATH");
        fs::remove_all(dir_);
    }
    TAlsaSetup(const TAlsaSetup&) = delete;
    TAlsaSetup& operator=(const TAlsaSetup&) = delete;
    fs::path sound_file() const { return dir_ / "sound.raw"; }

private:
    fs::path dir_;
};

void play_default_run(benchmark::State& state, const TAlsaSetup& alsa) {
    ui::install_app_hooks();
    run::install_playback(&run::real_time_playback());
    run::set_run_parameter_defaults();
    run::run_parameters.sound_enabled = true;
    run::TMemoryChronology chronology;
    run::run_outputs = {&chronology, nullptr, nullptr, nullptr};
    double cpu = 0, wall = 0, lag = 0, frames = 0;
    for (auto _ : state) {
        pc::TAlsaTone tone("default");
        pc::install_speaker_output(&tone);
        model::TVehicle v;
        v.Init("");
        chronology.clear();
        const double wall0 = seconds_of(CLOCK_MONOTONIC), cpu0 = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
        run::TRun r(v, chronology);
        r.run();
        wall += seconds_of(CLOCK_MONOTONIC) - wall0;
        cpu += seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        // The last step waited for run_time - dt; the clock stopped with the run.
        lag = static_cast<double>(
            to_long_double(run::run_globals.run_clock - (r.s.run_time - run::run_parameters.time_step)));
        pc::install_speaker_output(nullptr);
        frames += static_cast<double>(tone.frames_written());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_share_pct"] = 100 * cpu / wall;
    state.counters["sound_MB"] = frames * sizeof(std::int16_t) / n / 1e6;
    state.counters["sound_s"] = frames / pc::TAlsaTone::sample_rate / n;
    state.counters["run_s"] = wall / n;
    state.counters["end_lag_ms"] = 1000 * lag;
    std::error_code ec;
    const auto file = fs::file_size(alsa.sound_file(), ec);
    state.counters["file_MB"] = ec ? 0 : static_cast<double>(file) / 1e6 / n;
    run::run_outputs = {};
    run::install_playback(nullptr);
}

void BM_PlaybackIntoAFileSink(benchmark::State& state) {
    TAlsaSetup alsa("file", true);
    play_default_run(state, alsa);
}

void BM_PlaybackWithoutADevice(benchmark::State& state) {
    TAlsaSetup alsa("none", false);
    play_default_run(state, alsa);
}

}  // namespace

BENCHMARK(BM_PlaybackIntoAFileSink)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PlaybackWithoutADevice)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return headless_benchmark_main(argc, argv); }
