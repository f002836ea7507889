// Shared by the plotting tests: a scripted plot console and a fresh working directory,
// since the display file lives in the current directory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plot/display_file.h"
#include "plot/plot_console.h"
#include "temp_dir.h"

namespace kv::plot::test {

// Replies and keys are taken in order; when they run out, input has ended.
class TScriptedConsole final : public TPlotConsole {
public:
    TScriptedConsole() { install_plot_console(this); }
    ~TScriptedConsole() override { install_plot_console(nullptr); }

    void write_line(std::string_view text) override { lines.emplace_back(text); }
    std::optional<std::string> read_line(std::size_t max_length) override {
        if (replies.empty()) return std::nullopt;
        auto r = replies.front();
        replies.pop_front();
        if (r && r->size() > max_length) r->resize(max_length);
        return r;
    }
    std::optional<char> bell_and_read_key() override {
        ++bells;
        if (keys.empty()) return std::nullopt;
        const char k = keys.front();
        keys.pop_front();
        return k;
    }
    bool escape_waiting() override {
        ++escape_polls;
        return escape;
    }

    std::vector<std::string> lines;
    std::deque<std::optional<std::string>> replies;  // nullopt: Escape
    std::deque<char> keys;
    int bells = 0;
    int escape_polls = 0;
    bool escape = false;
};

using kv::test::TWorkDir;

// Runs in a temporary directory of its own; the display file is closed afterwards.
class PlotTest : public ::testing::Test {
protected:
    ~PlotTest() override { display_file_discard(); }

    TWorkDir dir;
    TScriptedConsole console;
};

inline TDisplayRecord rec(int op, const Float& x, const Float& y) {
    return TDisplayRecord{static_cast<std::int16_t>(op), Real(x), Real(y)};
}

// Every record from 1 up to and including the end record.
inline std::vector<TDisplayRecord> records_until_end() {
    std::vector<TDisplayRecord> out;
    for (int n = 1; n <= max_display_records; ++n) {
        out.push_back(display_file_read(n));
        if (out.back().op == opEnd) break;
    }
    return out;
}

}  // namespace kv::plot::test
