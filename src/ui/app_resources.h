// The resource file KESTRELV.TVR of the current directory: open from start-up to
// shut-down, read-only but for the start counter's write-back.
#pragma once

#include <string>

#include "platform/tv/objects/resource_file.h"
#include "ui/stream_views.h"

namespace kv::ui {

inline constexpr const char* resource_file_name = "KESTRELV.TVR";

// Opens the file read-only over a buffered stream; a failure is a stream error.
void open_resource_file();
void close_resource_file();
// The open resource file; open_resource_file must have been called.
tv::TResourceFile& resource_file();

// An object the program cannot start without: a missing key is a stream error.
template <class T>
T* required_resource(const std::string& key) {
    T* p = resource_file().Get<T>(key);
    if (p == nullptr && resource_file().stream->status == tv::stOk) resource_file().stream->Error(tv::stError, 0);
    return p;
}

// Writes the counter back under "USEFLAG" and reopens the file read-only. A file that
// cannot be written (read-only, a full disk) keeps its old count: false, and the program
// goes on.
bool write_start_counter(const TUseCounter& counter);

}  // namespace kv::ui
