#include "ui/heap_info.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(HeapInfo, ReportLines) {
    THeapFigures f;
    f.mem_avail = 1500;
    f.max_avail = 1000;
    f.heap_ptr = 0x5000;
    f.free_list = 0x4000;
    f.heap_org = 0x4000;
    f.heap_end = 0x53E8;
    f.free_entries = 3;
    f.free_bytes = 500;
    EXPECT_EQ(heap_info_text(f, 2),
              "Memory Available   = 1500\r"
              "Maximum Block      = 1000\r"
              "HeapPtr  = 5000\r"
              "FreeList = 4000\r"
              "HeapOrg  = 4000\r"
              "HeapEnd  = 53E8\r"
              "The Freelist has 3 entries -\r"
              "    occupying 500 bytes.\r"
              "Maxavail+ FreelistBytes = 1500\r"
              "UseCount = 2");
}

// The allocator's figures hang together: the heap's start before its top, the free
// blocks and the top area adding up to the free memory.
TEST(HeapInfo, FiguresFromTheAllocator) {
    const THeapFigures f = heap_figures();
    EXPECT_LE(f.heap_org, f.heap_ptr);
    EXPECT_LE(f.heap_ptr, f.heap_end);
    EXPECT_EQ(f.max_avail + f.free_bytes, f.mem_avail);
    EXPECT_GE(f.free_entries, 0);
}

}  // namespace
}  // namespace kv::ui
