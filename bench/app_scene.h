// The program in a scratch working directory, on the built KESTRELV.TVR and KVHELP.HLP
// (taken from the directory of the benchmark's executable), and its commands as the menu
// gives them: shared by the benchmarks that drive the application.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ui/app_help.h"
#include "ui/app_resources.h"
#include "ui/kestrelvane_app.h"

namespace kv::bench {

// A working directory holding copies of the two files, the start count at 3 so that no
// About box waits for a key; the previous directory is current again at the end.
class TWorkDir {
public:
    TWorkDir()
        : saved_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / ("kvbench-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        const fs::path built = fs::read_symlink("/proc/self/exe").parent_path();
        fs::create_directories(path_);
        for (const char* name : {ui::resource_file_name, ui::help_file_base_name})
            fs::copy_file(built / name, path_ / name, fs::copy_options::overwrite_existing);
        fs::current_path(path_);
        ui::register_app_types();
        ui::open_resource_file();
        ui::write_start_counter(ui::TUseCounter(3));
        ui::close_resource_file();
    }
    ~TWorkDir() {
        std::filesystem::current_path(saved_);
        std::filesystem::remove_all(path_);
    }
    TWorkDir(const TWorkDir&) = delete;
    TWorkDir& operator=(const TWorkDir&) = delete;

private:
    std::filesystem::path saved_, path_;
};

inline void command(ui::TKestrelvaneApp& app, std::uint16_t c) {
    tv::TEvent e;
    e.what = tv::evCommand;
    e.message.command = c;
    app.HandleEvent(e);
}

}  // namespace kv::bench
