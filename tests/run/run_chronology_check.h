// Reading and judging run chronologies: the golden comparison with tolerances in
// the last digits, and checks of format and physical sense.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

inline std::vector<std::string> tokens(const std::string& l) {
    std::istringstream in(l);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    return t;
}

inline bool numeric(const std::string& w, double& value, int& decimals) {
    char* end = nullptr;
    value = std::strtod(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0') return false;
    const auto dot = w.find('.');
    decimals = dot == std::string::npos ? 0 : static_cast<int>(w.size() - dot - 1);
    return true;
}

inline std::filesystem::path golden_path(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

// Compares lines with a golden file: the same lines and columns, numbers within
// `units` of their last digit; in the Top Speed line time and distance within
// top_speed_rel (relative). KV_UPDATE_GOLDEN=1 in the hardware build writes the
// file instead.
inline void expect_golden(const std::string& name, const std::vector<std::string>& lines, double units = 2,
                          double top_speed_rel = 0.02) {
    const auto path = golden_path(name);
    if (std::getenv("KV_UPDATE_GOLDEN") && !soft_float_build) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines) out << l << '\n';
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<std::string> golden;
    for (std::string l; std::getline(in, l);) golden.push_back(l);
    ASSERT_EQ(lines.size(), golden.size()) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& a = lines[i];
        const std::string& g = golden[i];
        EXPECT_EQ(a.size(), g.size()) << name << " line " << i << "\n" << a << "\n" << g;
        const auto ta = tokens(a), tg = tokens(g);
        ASSERT_EQ(ta.size(), tg.size()) << name << " line " << i << "\n" << a << "\n" << g;
        const bool top = g.rfind("Top Speed", 0) == 0;
        int number = 0;
        for (std::size_t k = 0; k < ta.size(); ++k) {
            double va, vg;
            int da, dg;
            if (numeric(ta[k], va, da) && numeric(tg[k], vg, dg)) {
                ++number;
                double tol = units * std::pow(10.0, -dg) + 1e-9;
                if (top && number <= 2) tol = std::max(tol, std::abs(vg) * top_speed_rel);
                EXPECT_EQ(da, dg) << name << " line " << i;
                EXPECT_NEAR(va, vg, tol) << name << " line " << i << "\n" << a << "\n" << g;
            } else {
                EXPECT_EQ(ta[k], tg[k]) << name << " line " << i << "\n" << a << "\n" << g;
            }
        }
    }
}

}  // namespace kv::run::test
