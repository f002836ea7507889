// Reading and judging run chronologies: the golden comparison, exact in both builds
// (KV_UPDATE_GOLDEN=1 rewrites the goldens from the hardware build: see expect_golden),
// and the reading of event lines for checks of format and physical sense.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/real.h"

namespace kv::run::test {

// An event line of 53 columns (54 with its "*"): a 15-column label, then time,
// distance, mph, G's and rpm.
struct TEventLine {
    std::string label;
    double time = 0, distance = 0, mph = 0, gs = 0, rpm = 0;
    bool marked = false;
};

inline bool is_event_line(const std::string& l) {
    return (l.size() == 53 || (l.size() == 54 && l.back() == '*')) && l.rfind("** Rev Limiter", 0) != 0 &&
           l.rfind("Launch", 0) != 0;
}

inline TEventLine parse_event_line(const std::string& l) {
    TEventLine e;
    e.label = l.substr(0, 15);
    e.time = std::stod(l.substr(15, 8));
    e.distance = std::stod(l.substr(23, 7));
    e.mph = std::stod(l.substr(30, 10));
    e.gs = std::stod(l.substr(40, 7));
    e.rpm = std::stod(l.substr(47, 6));
    e.marked = l.size() == 54;
    return e;
}

inline std::filesystem::path golden_path(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

inline std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The lines of a run against its golden: empty when they are the same lines byte for
// byte, else one text per line that differs.
inline std::vector<std::string> golden_differences(const std::string& name, const std::vector<std::string>& lines,
                                                   const std::vector<std::string>& golden) {
    std::vector<std::string> out;
    const auto text = [](const std::vector<std::string>& v, std::size_t i) {
        return i < v.size() ? "[" + v[i] + "]" : std::string("(none)");
    };
    for (std::size_t i = 0; i < std::max(lines.size(), golden.size()); ++i)
        if (i >= lines.size() || i >= golden.size() || lines[i] != golden[i])
            out.push_back(name + " line " + std::to_string(i) + "\n  run:    " + text(lines, i) +
                          "\n  golden: " + text(golden, i));
    return out;
}

// Compares a run's lines with tests/run/golden/NAME.txt, the program's own output, in
// both builds: the software build's arithmetic gives the same bytes in every golden.
// KV_UPDATE_GOLDEN=1 in the environment makes the hardware build write the file from
// this run instead, after a deliberate change of the output (review its diff before
// committing it); the software build only ever compares.
inline void expect_golden(const std::string& name, const std::vector<std::string>& lines) {
    const auto path = golden_path(name);
    if (std::getenv("KV_UPDATE_GOLDEN") && !soft_float_build) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines) out << l << '\n';
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    for (const auto& d : golden_differences(name, lines, read_lines(path))) ADD_FAILURE() << d;
}

}  // namespace kv::run::test
