/*
 * Keeps all history lists in one queue ordered by age. Lookups walk it and count the entries with
 * the wanted id, while eviction takes the front entry whatever its list.
 */
#include "platform/tv/controls/history_list.h"

#include <algorithm>
#include <deque>

namespace kv::tv {

namespace {

struct TEntry {
    std::uint8_t id;
    std::string text;
};

// Oldest first, across all lists.
std::deque<TEntry>& entries() {
    static std::deque<TEntry> list;
    return list;
}

std::size_t used() {
    std::size_t bytes = 0;
    for (const auto& e : entries()) bytes += e.text.size() + 2;
    return bytes;
}

}  // namespace

void HistoryAdd(std::uint8_t id, std::string_view text) {
    if (text.empty()) return;
    auto& list = entries();
    std::erase_if(list, [&](const TEntry& e) { return e.id == id && e.text == text; });
    // The size check spares the last entry, so a text larger than HistorySize on its own is still
    // kept.
    list.push_back({id, std::string(text)});
    while (list.size() > 1 && used() > HistorySize) list.pop_front();
}

int HistoryCount(std::uint8_t id) {
    return static_cast<int>(std::count_if(entries().begin(), entries().end(), [&](const TEntry& e) { return e.id == id; }));
}

std::string HistoryStr(std::uint8_t id, int index) {
    if (index < 0) return {};
    // The index drops only on entries of this list: with ids 1, 2, 1, index 1 of list 1 is the
    // third entry.
    for (const auto& e : entries())
        if (e.id == id && index-- == 0) return e.text;
    return {};
}

void ClearHistory() { entries().clear(); }

}  // namespace kv::tv
