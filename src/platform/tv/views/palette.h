// A palette maps a view's colour numbers (1-based) to entries of its owner's palette,
// or, for the application, to attribute bytes. An empty palette maps nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv::tv {

class TPalette {
public:
    TPalette() = default;
    TPalette(std::initializer_list<std::uint8_t> entries) : data_(entries.begin(), entries.end()) {}
    explicit TPalette(std::basic_string_view<std::uint8_t> entries) : data_(entries) {}

    int size() const { return static_cast<int>(data_.size()); }
    bool empty() const { return data_.empty(); }
    // Entry i, 1-based; 0 outside the palette.
    std::uint8_t operator[](int i) const {
        return i >= 1 && i <= size() ? data_[static_cast<std::size_t>(i - 1)] : 0;
    }

private:
    std::basic_string<std::uint8_t> data_;
};

}  // namespace kv::tv
