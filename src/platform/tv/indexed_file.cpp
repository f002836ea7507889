/*
 * Keeps objects in one stream behind a header, with an index at the end that maps each key to a
 * position, size and CRC. open starts an empty file or loads the index; get and put then work
 * through the index in memory, and flush writes it back. Objects fill the space from the header up
 * to index_pos_, and put moves that mark forward. After a stream error get, put and flush do
 * nothing, so the first failure stays visible in the stream's status.
 */
#include "platform/tv/indexed_file.h"

#include <cstring>
#include <vector>

#include "platform/tv/crc32.h"

namespace kv::tv::detail {

namespace {

constexpr std::uint16_t version = 1;
// Signature 8 bytes, version 2, flags 2 and index position 4.
constexpr std::uint32_t header_size = 16;
constexpr std::size_t signature_size = 8;

// The index is assembled and checked in memory, so that its CRC covers exactly its bytes.
struct Bytes {
    std::vector<std::uint8_t> b;
    void u8(std::uint8_t v) { b.push_back(v); }
    void u16(std::uint16_t v) { u8(static_cast<std::uint8_t>(v)), u8(static_cast<std::uint8_t>(v >> 8)); }
    void u32(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)), u16(static_cast<std::uint16_t>(v >> 16)); }
};

void write_key(Bytes& out, const std::string& key) {
    out.u8(static_cast<std::uint8_t>(key.size()));
    out.b.insert(out.b.end(), key.begin(), key.end());
}
void write_key(Bytes& out, std::uint16_t key) { out.u16(key); }

// Reads through the stream, keeping the bytes for the CRC.
struct Reader {
    TStream& s;
    std::vector<std::uint8_t> raw;
    // The pointer is good only until the next take, which may move the buffer; callers copy the
    // values out first.
    const std::uint8_t* take(std::size_t n) {
        const std::size_t at = raw.size();
        raw.resize(at + n);
        s.Read(raw.data() + at, n);
        return raw.data() + at;
    }
    std::uint16_t u16() {
        const std::uint8_t* p = take(2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    std::uint32_t u32() {
        const std::uint8_t* p = take(4);
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
};

// A length byte and then the characters. An empty key is reported as bad, so keys have 1 to 255
// bytes.
bool read_key(Reader& in, std::string& key) {
    const std::uint8_t len = *in.take(1);
    const std::uint8_t* k = in.take(len);
    key.assign(reinterpret_cast<const char*>(k), len);
    return len > 0;
}
bool read_key(Reader& in, std::uint16_t& key) {
    key = in.u16();
    return true;
}

}  // namespace

template <class Key>
void IndexedFile<Key>::open() {
    const std::int32_t size = stream->GetSize();
    if (stream->status != stOk) return;
    if (size == 0) {
        if (stream->writable()) {
            index_pos_ = header_size;
            // Marked modified so that flush writes a header and an empty index even if nothing is
            // ever put.
            modified_ = true;
        } else {
            stream->Error(stReadError, 0);
        }
        return;
    }
    read_index();
}

template <class Key>
IndexedFile<Key>::~IndexedFile() {
    flush();
    delete stream;
}

template <class Key>
void IndexedFile<Key>::read_index() {
    const std::int32_t size = stream->GetSize();
    stream->Seek(0);
    char sig[signature_size];
    stream->Read(sig, sizeof sig);
    const std::uint16_t ver = stream->read_u16();
    const std::uint16_t flags = stream->read_u16();
    index_pos_ = stream->read_u32();
    if (stream->status != stOk) return;
    if (std::memcmp(sig, signature_, signature_size) != 0 || ver != version || flags != 0 ||
        index_pos_ < header_size) {
        stream->Error(stError, 0);
        return;
    }
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    Reader in{*stream, {}};
    const std::uint16_t count = in.u16();
    bool sound = true;
    for (std::uint16_t i = 0; i < count && stream->status == stOk; ++i) {
        Key key{};
        const bool key_ok = read_key(in, key);
        Entry e;
        e.pos = in.u32();
        e.size = in.u32();
        e.crc = in.u32();
        // Strictly ascending keys also rule out duplicates, which emplace would drop silently.
        const bool ascending = index.empty() || index.rbegin()->first < key;
        // The position is checked first so that the subtraction cannot wrap. With the index at
        // 100, an object at 40 may have 60 bytes but not 61.
        const bool inside = e.pos >= header_size && e.pos <= index_pos_ && e.size >= 2 && e.size <= index_pos_ - e.pos;
        if (!key_ok || !ascending || !inside) sound = false;
        index.emplace(key, e);
    }
    const std::uint32_t want = crc32(in.raw.data(), in.raw.size());
    // Read past the Reader, because the stored CRC is not among the bytes it covers. It must also
    // be the last thing in the stream.
    const std::uint32_t got = stream->read_u32();
    if (stream->status == stOk && (!sound || got != want || stream->GetPos() != size)) stream->Error(stError, 0);
    if (stream->status != stOk) index.clear();
}

template <class Key>
TObject* IndexedFile<Key>::get(const Key& key) {
    if (stream->status != stOk) return nullptr;
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    const Entry e = it->second;
    std::vector<char> bytes(e.size);
    stream->Seek(static_cast<std::int32_t>(e.pos));
    stream->Read(bytes.data(), bytes.size());
    if (stream->status != stOk) return nullptr;
    if (crc32(bytes.data(), bytes.size()) != e.crc) {
        stream->Error(stError, 0);
        return nullptr;
    }
    // The bytes were read once for the CRC; now the object is built from the same place and must
    // use up exactly e.size bytes.
    stream->Seek(static_cast<std::int32_t>(e.pos));
    TObject* obj = stream->Get();
    if (stream->status == stOk && stream->GetPos() != static_cast<std::int32_t>(e.pos + e.size)) {
        delete obj;
        stream->Error(stError, 0);
        return nullptr;
    }
    return obj;
}

template <class Key>
void IndexedFile<Key>::put(const TObject* obj, const Key& key) {
    if (stream->status != stOk) return;
    // The object goes over the old index, which lives on in memory until flush writes it behind
    // the object. An earlier object under the same key keeps its bytes in the file, but the key no
    // longer leads to it.
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    stream->Put(obj);
    const std::int32_t end = stream->GetPos();
    if (stream->status != stOk) return;
    Entry e{index_pos_, static_cast<std::uint32_t>(end) - index_pos_, 0};
    std::vector<char> bytes(e.size);
    // The CRC is taken from the bytes read back, so the stream must be open for reading as well as
    // writing.
    stream->Seek(static_cast<std::int32_t>(e.pos));
    stream->Read(bytes.data(), bytes.size());
    if (stream->status != stOk) return;
    e.crc = crc32(bytes.data(), bytes.size());
    index[key] = e;
    index_pos_ = static_cast<std::uint32_t>(end);
    modified_ = true;
}

template <class Key>
void IndexedFile<Key>::alias(const Key& key, const Key& other_key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    // The entry is copied: a later put under key leaves other_key at the old object.
    index[other_key] = it->second;
    modified_ = true;
}

template <class Key>
void IndexedFile<Key>::flush() {
    if (!modified_ || stream->status != stOk) return;
    Bytes w;
    w.u16(static_cast<std::uint16_t>(index.size()));
    for (const auto& [key, e] : index) {
        write_key(w, key);
        w.u32(e.pos);
        w.u32(e.size);
        w.u32(e.crc);
    }
    w.u32(crc32(w.b.data(), w.b.size()));
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    stream->Write(w.b.data(), w.b.size());
    // Cuts off what is left of a longer file, since read_index wants the CRC at the very end. It
    // cuts at the current position, so it must follow the write directly.
    stream->Truncate();
    stream->Seek(0);
    stream->Write(signature_, signature_size);
    stream->write_u16(version);
    stream->write_u16(0);
    stream->write_u32(index_pos_);
    stream->Flush();
    if (stream->status == stOk) modified_ = false;
}

// The member templates are defined in this source file, so each key type in use needs its
// instantiation here.
template class IndexedFile<std::string>;
template class IndexedFile<std::uint16_t>;

}  // namespace kv::tv::detail
