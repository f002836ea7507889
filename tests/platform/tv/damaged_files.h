// Damaged copies of a good file: empty, cut short at many lengths, single bits flipped,
// random bytes (some behind the good file's header). Seeded, so every run tests the same.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kv::test {

inline std::vector<std::string> damaged_copies(const std::string& good, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> out{"", good.substr(0, 5)};
    for (std::size_t n = 1; n < good.size(); n += 1 + n / 8) out.push_back(good.substr(0, good.size() - n));
    for (std::size_t bit = 0; bit < good.size() * 8; bit += 1 + rng() % 5) {
        std::string f = good;
        f[bit / 8] = static_cast<char>(f[bit / 8] ^ (1 << (bit % 8)));
        out.push_back(f);
    }
    for (int i = 0; i < 200; ++i) {
        std::string f(rng() % 600, '\0');
        for (char& ch : f) ch = static_cast<char>(rng());
        if (i % 2) f.replace(0, std::min<std::size_t>(16, f.size()), good.substr(0, 16));
        out.push_back(f);
    }
    return out;
}

}  // namespace kv::test
