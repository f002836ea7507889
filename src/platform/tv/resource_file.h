// A resource file: objects stored by key in a stream, found through an index that is
// written at the end of the stream on Flush and on destruction. Format: resource_formats.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/tv/stream.h"

namespace kv::tv {

class TResourceFile {
public:
    // Takes the stream over. An empty stream opened for writing becomes a new resource
    // file; anything that is not a sound resource file is reported as a stream error.
    explicit TResourceFile(TStream* stream);
    ~TResourceFile();
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    int Count() const { return static_cast<int>(index_.size()); }
    // Keys in ascending order; "" out of range.
    std::string KeyAt(int i) const;
    // nullptr for a missing key or after a stream error.
    TObject* Get(const std::string& key);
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
    void Flush();

    TStream* stream;

private:
    struct Entry {
        std::uint32_t pos = 0;
        std::uint32_t size = 0;
        std::uint32_t crc = 0;
    };
    void read_index();
    bool check_entry(const Entry& e);

    std::map<std::string, Entry> index_;
    std::uint32_t index_pos_ = 0;
    bool modified_ = false;
};

}  // namespace kv::tv
