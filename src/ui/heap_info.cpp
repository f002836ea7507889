#include "ui/heap_info.h"

#include <malloc.h>
#include <unistd.h>

#include "platform/tv/views/format_str.h"

namespace kv::ui {

THeapFigures heap_figures() {
    const struct mallinfo2 mi = ::mallinfo2();
    THeapFigures f;
    const long top = reinterpret_cast<long>(::sbrk(0));
    f.heap_end = top;
    f.heap_org = top - static_cast<long>(mi.arena);
    f.max_avail = static_cast<long>(mi.keepcost);
    f.heap_ptr = top - f.max_avail;
    f.mem_avail = static_cast<long>(mi.fordblks);
    // ordblks counts the top area, which is no block of the free list.
    f.free_entries = static_cast<long>((mi.ordblks > 0 ? mi.ordblks - 1 : 0) + mi.smblks);
    f.free_bytes = f.mem_avail - f.max_avail;
    // The allocator does not tell where its first free block lies, only that free blocks
    // lie between the heap's start and its top.
    f.free_list = f.free_entries > 0 ? f.heap_org : f.heap_ptr;
    return f;
}

std::string heap_info_text(const THeapFigures& f, long use_count) {
    return tv::FormatStr(
        "Memory Available   = %d\r"
        "Maximum Block      = %d\r"
        "HeapPtr  = %x\r"
        "FreeList = %x\r"
        "HeapOrg  = %x\r"
        "HeapEnd  = %x\r"
        "The Freelist has %d entries -\r"
        "    occupying %d bytes.\r"
        "Maxavail+ FreelistBytes = %d\r"
        "UseCount = %d",
        {f.mem_avail, f.max_avail, f.heap_ptr, f.free_list, f.heap_org, f.heap_end, f.free_entries, f.free_bytes,
         f.max_avail + f.free_bytes, use_count});
}

}  // namespace kv::ui
