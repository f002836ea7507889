// What the resource file and the help file share: a signed header, objects put on the
// stream one after another, and an index of them by key at the end, with a CRC-32 of
// every object and of the index. Format: file_formats.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/tv/objects/stream.h"

namespace kv::tv::detail {

template <class Key>  // std::string (at most 255 bytes, not empty) or std::uint16_t
class IndexedFile {
public:
    struct Entry {
        std::uint32_t pos = 0;
        std::uint32_t size = 0;
        std::uint32_t crc = 0;
    };

    // Takes the stream over.
    IndexedFile(TStream* stream, const char* signature) : stream(stream), signature_(signature) {}
    // An empty stream opened for writing starts a new file; any other stream that is not
    // a sound file of this signature is a stream error.
    void open();
    ~IndexedFile();
    IndexedFile(const IndexedFile&) = delete;
    IndexedFile& operator=(const IndexedFile&) = delete;

    // nullptr for a missing key or after a stream error.
    TObject* get(const Key& key);
    void put(const TObject* obj, const Key& key);
    // Makes other_key name the object of key (nothing when key is missing).
    void alias(const Key& key, const Key& other_key);
    void flush();

    TStream* stream;
    std::map<Key, Entry> index;

private:
    void read_index();

    const char* signature_;
    std::uint32_t index_pos_ = 0;
    // Where the next object and then the next index go: the end of the file as it was
    // opened, so that the index in force stays intact until the header names the new one.
    std::uint32_t end_pos_ = 0;
    bool modified_ = false;
};

}  // namespace kv::tv::detail
