// A resource file: objects stored by key (at most 255 bytes) in a stream, found through an
// index written at the end of the stream on Flush and on destruction. Format: file_formats.md.
#pragma once

#include <string>

#include "platform/tv/objects/indexed_file.h"

namespace kv::tv {

class TResourceFile {
    detail::IndexedFile<std::string> file_;

public:
    // Takes the stream over. An empty stream opened for writing becomes a new resource
    // file; anything that is not a sound resource file is reported as a stream error.
    explicit TResourceFile(TStream* stream);

    int Count() const { return static_cast<int>(file_.index.size()); }
    // Keys in ascending order; "" out of range.
    std::string KeyAt(int i) const;
    // nullptr for a missing key or after a stream error.
    TObject* Get(const std::string& key) { return file_.get(key); }
    // Get of an object that must be a T: another type is a get error.
    template <class T>
    T* Get(const std::string& key) {
        TObject* o = Get(key);
        if (!o) return nullptr;
        if (T* t = dynamic_cast<T*>(o)) return t;
        delete o;
        stream->Error(stGetError, 0);
        return nullptr;
    }
    // Stores the object under the key, replacing an earlier one.
    void Put(const TObject* obj, const std::string& key);
    // Writes the index and the header if anything changed.
    void Flush() { file_.flush(); }

    TStream* const& stream = file_.stream;
};

}  // namespace kv::tv
