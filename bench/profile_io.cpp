// Opening and saving a profile.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "model/vehicle.h"

namespace {

using kv::model::TVehicle;

// Load and save share this one path, so each of them removes the file once its loop is done.
std::string bench_path() { return (std::filesystem::temp_directory_path() / "kv_bench_profile.PRO").string(); }

void BM_ProfileLoad(benchmark::State& state) {
    TVehicle v;
    v.Init("");
    const std::string path = bench_path();
    // The file has to exist before the loop, because each pass reads it back through Init(path).
    v.write_profile(path);
    for (auto _ : state) {
        TVehicle loaded;
        loaded.Init(path);
        benchmark::DoNotOptimize(loaded.data.bytes.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ProfileLoad);

void BM_ProfileSave(benchmark::State& state) {
    TVehicle v;
    v.Init("");
    const std::string path = bench_path();
    // From the second pass on, the write goes over the file that the pass before left there.
    for (auto _ : state) v.write_profile(path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ProfileSave);

void BM_NewVehicle(benchmark::State& state) {
    for (auto _ : state) {
        // Construction, Init and destruction all fall inside the timed loop.
        TVehicle v;
        v.Init("");
        benchmark::DoNotOptimize(v.data.bytes.data());
    }
}
BENCHMARK(BM_NewVehicle);

}  // namespace

BENCHMARK_MAIN();
