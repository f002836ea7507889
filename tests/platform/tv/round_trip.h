// Puts an object on a file stream and gets it back, as a resource file would.
#pragma once

#include <memory>

#include "platform/tv/objects/dos_stream.h"
#include "temp_dir.h"

namespace kv::test {

// nullptr when the object did not come back as a T or the stream failed.
template <class T>
std::unique_ptr<T> round_trip(const kv::tv::TObject& obj) {
    TempDir dir;
    const std::string name = dir.file("round.bin");
    {
        kv::tv::TBufStream out(name, kv::tv::stCreate, 512);
        out.Put(&obj);
        if (out.status != kv::tv::stOk) return nullptr;
    }
    kv::tv::TBufStream in(name, kv::tv::stOpenRead, 512);
    std::unique_ptr<T> back(in.Get<T>());
    if (in.status != kv::tv::stOk || in.GetPos() != in.GetSize()) return nullptr;
    return back;
}

}  // namespace kv::test
