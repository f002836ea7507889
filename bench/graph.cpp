// The engine graph of the default vehicle: recording it into the display file, replaying
// the file onto the framebuffer, and presenting the framebuffer as terminal cells (with
// and without sending every cell to a device).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "model/defaults.h"
#include "model/vehicle.h"
#include "platform/bgi/graph.h"
#include "platform/bgi/presenter.h"
#include "plot/display_file.h"
#include "plot/plotting.h"
#include "plot/replay.h"
#include "plot/torque_graph.h"

namespace {

using namespace kv;

// A scratch directory as the current one, holding the recorded graph.
struct TGraphScene {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kv-bench-graph";
    model::TVehicle vehicle;

    TGraphScene() {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        model::fill_new_vehicle_defaults(vehicle);
        int driver = bgi::Detect, mode = 0;
        bgi::InitGraph(driver, mode, "");
        record();
    }
    ~TGraphScene() {
        bgi::CloseGraph();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    void record() const {
        plot::plot_init();
        plot::display_file_open("kv1temp.tmp", true);
        plot::plot_reset_transform();
        plot::record_torque_graph(vehicle);
        plot::display_file_close();
    }
    static void replay() {
        plot::display_file_open("kv1temp.tmp", false);
        bgi::SetGraphMode(bgi::GetGraphMode());
        bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
        plot::display_file_play(1);
        plot::display_file_discard();
    }
};

void BM_RecordDefaultGraph(benchmark::State& state) {
    TGraphScene scene;
    for (auto _ : state) scene.record();
}
BENCHMARK(BM_RecordDefaultGraph);

void BM_ReplayDefaultGraph(benchmark::State& state) {
    TGraphScene scene;
    for (auto _ : state) scene.replay();
}
BENCHMARK(BM_ReplayDefaultGraph);

void BM_PresentFramebuffer(benchmark::State& state) {
    TGraphScene scene;
    scene.replay();
    term::TPicture picture;
    for (auto _ : state) {
        bgi::present(bgi::framebuffer(), picture);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_PresentFramebuffer);

// Every cell to a device that only counts them: what the terminal gets when the graph
// first shows.
struct TCountingSink final : term::TCellSink {
    long cells = 0;
    void put(int, int, char32_t, std::uint8_t) override { ++cells; }
    void set_cursor(const term::TCursor&) override {}
    void erase() override {}
    void notice(std::string_view) override {}
    void commit() override {}
};

void BM_PresentAndRenderFramebuffer(benchmark::State& state) {
    TGraphScene scene;
    scene.replay();
    term::TPicture picture;
    term::TPictureRenderer renderer;
    TCountingSink sink;
    for (auto _ : state) {
        bgi::present(bgi::framebuffer(), picture);
        renderer.invalidate();
        renderer.render(picture, sink, term::ScreenWidth, term::ScreenHeight);
    }
    benchmark::DoNotOptimize(sink.cells);
}
BENCHMARK(BM_PresentAndRenderFramebuffer);

}  // namespace

BENCHMARK_MAIN();
