// The engine graph of the default vehicle, recorded into the display file in a scratch
// directory and replayed onto the framebuffer: shared by the graph's benchmarks.
#pragma once

#include <filesystem>

#include "model/defaults.h"
#include "model/vehicle.h"
#include "platform/bgi/graph.h"
#include "plot/display_file.h"
#include "plot/plotting.h"
#include "plot/replay.h"
#include "plot/torque_graph.h"

namespace kv::bench {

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

}  // namespace kv::bench
