// Rendering the logical screen: a full redraw and a diff, to a memory device.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/term/renderer.h"
#include "platform/term/screen.h"

namespace {

using namespace kv::term;

// A device that keeps the glyphs and attributes it is sent.
struct TMemorySink final : TCellSink {
    std::array<char32_t, ScreenWidth * ScreenHeight> glyphs{};
    std::array<std::uint8_t, ScreenWidth * ScreenHeight> attrs{};
    void put(int x, int y, char32_t glyph, std::uint8_t attr) override {
        // Cells are stored row by row: with 80 columns, x = 10 and y = 4 give index 330. There is
        // no range check, so the renderer must stay within the screen's size.
        glyphs[static_cast<std::size_t>(y * ScreenWidth + x)] = glyph;
        attrs[static_cast<std::size_t>(y * ScreenWidth + x)] = attr;
    }
    void set_cursor(const TCursor&) override {}
    void erase() override {}
    void notice(std::string_view) override {}
    void commit() override {}
};

// Later fills cover earlier ones, so the order matters: background, top row, window, then the
// window's upper edge. Right and bottom bounds are exclusive, so the window takes columns 10 to 69
// and rows 4 to 19.
void fill_desktop(TScreen& s) {
    s.fill(TRect(0, 0, 80, 25), 0xB1, 0x71);
    s.fill(TRect(0, 0, 80, 1), ' ', 0x70);
    s.fill(TRect(10, 4, 70, 20), ' ', 0x1F);
    for (int x = 10; x < 70; ++x) s.put(x, 4, 0xCD, 0x1F);
}

void BM_FullRedraw(benchmark::State& state) {
    TScreen s;
    fill_desktop(s);
    TScreenRenderer r;
    TMemorySink sink;
    for (auto _ : state) {
        // Makes the renderer forget the last frame. Without this, passes after the first would
        // find nothing changed.
        r.invalidate();
        benchmark::DoNotOptimize(r.render(s, sink, 80, 25));
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}
BENCHMARK(BM_FullRedraw);

void BM_DiffEveryCellChanged(benchmark::State& state) {
    TScreen s;
    TScreenRenderer r;
    TMemorySink sink;
    std::uint8_t attr = 0x17;
    for (auto _ : state) {
        // Flipping one bit alternates 0x1F and 0x17, so each frame differs from the one before in
        // every cell.
        attr ^= 0x08;
        s.clear(attr);
        benchmark::DoNotOptimize(r.render(s, sink, 80, 25));
    }
}
BENCHMARK(BM_DiffEveryCellChanged);

void BM_DiffOneRowChanged(benchmark::State& state) {
    TScreen s;
    fill_desktop(s);
    TScreenRenderer r;
    TMemorySink sink;
    // Brings the renderer up to date before timing, so that the first timed diff finds only row 12
    // changed.
    r.render(s, sink, 80, 25);
    std::uint8_t attr = 0x1F;
    for (auto _ : state) {
        attr ^= 0x08;
        // After the first pass the glyphs stay the same and only the attribute changes.
        s.fill(TRect(0, 12, 80, 13), 'x', attr);
        benchmark::DoNotOptimize(r.render(s, sink, 80, 25));
    }
}
BENCHMARK(BM_DiffOneRowChanged);

void BM_DiffUnchanged(benchmark::State& state) {
    TScreen s;
    fill_desktop(s);
    TScreenRenderer r;
    TMemorySink sink;
    r.render(s, sink, 80, 25);
    // Nothing touches the screen after the render above, so this times the search for changes
    // alone.
    for (auto _ : state) benchmark::DoNotOptimize(r.render(s, sink, 80, 25));
}
BENCHMARK(BM_DiffUnchanged);

}  // namespace

BENCHMARK_MAIN();
