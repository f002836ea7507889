// The engine graph of the default vehicle: recording it into the display file, replaying
// the file onto the framebuffer, and presenting the framebuffer as terminal cells (with
// and without sending every cell to a device).
#include <benchmark/benchmark.h>

#include "platform/bgi/graph.h"
#include "platform/bgi/presenter.h"
#include "graph_scene.h"

namespace {

using namespace kv;
using bench::TGraphScene;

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
