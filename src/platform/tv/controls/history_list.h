// The history lists that input lines with a history button remember, by list number.
// All lists share one block of HistorySize bytes (each entry costs its length plus two);
// when it is full the oldest entries of any list go first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::tv {

inline std::size_t HistorySize = 1024;

// Adds text as the newest entry of list id; an equal older entry of that list is moved
// up instead of kept twice. Empty texts are not remembered.
void HistoryAdd(std::uint8_t id, std::string_view text);
int HistoryCount(std::uint8_t id);
// Entry index of list id, 0 the oldest; empty outside the list.
std::string HistoryStr(std::uint8_t id, int index);
void ClearHistory();

}  // namespace kv::tv
