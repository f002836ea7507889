// The strings that parameter texts show, owned by the view that holds them, and the
// block of references handed to those texts with SetData. The block stays where it is
// for the life of its owner, because the texts keep its address and read it whenever
// they draw.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/hooks.h"

namespace kv::results {

template <std::size_t N>
class TParamBlock {
public:
    TParamBlock() = default;
    TParamBlock(const TParamBlock&) = delete;
    TParamBlock& operator=(const TParamBlock&) = delete;

    // Entry i (from 0) := a new string holding text; the old one is disposed of.
    void set(std::size_t i, std::string text) {
        owned_.at(i) = std::make_unique<kv::hooks::FormatArg>(std::move(text));
        refs_[i] = owned_[i].get();
    }
    // Entry i := no string: a parameter text shows nothing in its place.
    void clear(std::size_t i) {
        owned_.at(i).reset();
        refs_[i] = nullptr;
    }
    // The string of entry i, nullptr when there is none.
    const kv::hooks::FormatArg* operator[](std::size_t i) const { return refs_.at(i); }
    // What SetData takes: N references packed one after another.
    const void* data() const { return refs_.data(); }

private:
    std::array<std::unique_ptr<kv::hooks::FormatArg>, N> owned_;
    std::array<const kv::hooks::FormatArg*, N> refs_{};
};

}  // namespace kv::results
