// The memory report (Ctrl+F8): the C library allocator's figures in the labels of the
// report, and the start count.
#pragma once

#include <cstdint>
#include <string>

namespace kv::ui {

struct THeapFigures {
    long mem_avail = 0;        // bytes free in the heap, the top included
    long max_avail = 0;        // bytes of the free area at the heap's top
    long heap_ptr = 0;         // address where the used part of the heap ends
    long free_list = 0;        // the heap's start while it has free blocks, else the heap top
    long heap_org = 0;         // address where the heap starts
    long heap_end = 0;         // address where the heap ends
    long free_entries = 0;     // free blocks below the top
    long free_bytes = 0;       // their bytes
};

// The figures now, from mallinfo2 and sbrk.
THeapFigures heap_figures();
// The ten lines of the report, each started by character 13 but the first.
std::string heap_info_text(const THeapFigures& f, long use_count);

}  // namespace kv::ui
