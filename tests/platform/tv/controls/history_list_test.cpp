/*
 * Checks the history lists, which share one block of limited size and are told apart by an id.
 * State is global, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/controls/history_list.h"

namespace kv::tv {
namespace {

// Collects a whole list, from index 0, the oldest entry, to the newest.
std::vector<std::string> list(std::uint8_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < HistoryCount(id); ++i) out.push_back(HistoryStr(id, i));
    return out;
}

class HistoryList : public ::testing::Test {
protected:
    void SetUp() override { ClearHistory(); }
    void TearDown() override {
        ClearHistory();
        // One test shrinks the block; later tests need the usual size back.
        HistorySize = 1024;
    }
};

TEST_F(HistoryList, ListsAreKeptApartAndRecalledOldestFirst) {
    HistoryAdd(1, "/p/CAR.PRO");
    HistoryAdd(2, "*.pro");
    HistoryAdd(1, "/p/TRUCK.PRO");
    // An empty string is not recorded.
    HistoryAdd(1, "");
    EXPECT_EQ(list(1), (std::vector<std::string>{"/p/CAR.PRO", "/p/TRUCK.PRO"}));
    EXPECT_EQ(list(2), std::vector<std::string>{"*.pro"});
    EXPECT_EQ(list(3), std::vector<std::string>{});
    // List 1 has indexes 0 and 1; outside them the result is empty.
    EXPECT_EQ(HistoryStr(1, 2), "");
    EXPECT_EQ(HistoryStr(1, -1), "");
}

TEST_F(HistoryList, ARepeatedEntryMovesToTheNewestPlace) {
    HistoryAdd(1, "A");
    HistoryAdd(1, "B");
    HistoryAdd(2, "A");
    HistoryAdd(1, "A");
    EXPECT_EQ(list(1), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list(2), std::vector<std::string>{"A"});
}

TEST_F(HistoryList, TheOldestEntriesOfAnyListGiveWayWhenTheBlockIsFull) {
    HistorySize = 20;  // each entry of 3 characters costs 5 bytes
    HistoryAdd(1, "one");
    HistoryAdd(2, "two");
    HistoryAdd(1, "six");
    HistoryAdd(2, "ten");
    // Four entries fill 4 * 5 = 20 bytes, so the fifth pushes out "one", the oldest.
    HistoryAdd(1, "new");
    EXPECT_EQ(list(1), (std::vector<std::string>{"six", "new"}));
    EXPECT_EQ(list(2), (std::vector<std::string>{"two", "ten"}));
}

}  // namespace
}  // namespace kv::tv
