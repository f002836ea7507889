/*
 * Keeps objects in a stream under string keys, with an index after the last object and a header
 * that says where the index starts. Construction loads the index into memory or prepares an empty
 * writable stream. Get checks an object's CRC and then loads it from the stream itself. Put writes
 * from index_pos_ on, over the index stored there, and moves index_pos_ past the new object; Flush
 * then has to write the index again from memory, which the destructor also does.
 */
#include "platform/tv/resource_file.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "platform/tv/crc32.h"

namespace kv::tv {

namespace {

constexpr char signature[8] = {'K', 'V', 'R', 'E', 'S', '\r', '\n', '\x1A'};
constexpr std::uint16_t version = 1;
constexpr std::uint32_t header_size = 16;

// Index bytes are checked against their CRC as they are read.
struct IndexWriter {
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) { u8(static_cast<std::uint8_t>(v)), u8(static_cast<std::uint8_t>(v >> 8)); }
    void u32(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)), u16(static_cast<std::uint16_t>(v >> 16)); }
};

}  // namespace

TResourceFile::TResourceFile(TStream* s) : stream(s) {
    const std::int32_t size = stream->GetSize();
    if (stream->status != stOk) return;
    if (size == 0) {
        if (stream->writable()) {
            // The first object goes right behind the header, whose 16 bytes are not written until
            // Flush.
            index_pos_ = header_size;
            modified_ = true;
        } else {
            stream->Error(stReadError, 0);
        }
        return;
    }
    read_index();
}

TResourceFile::~TResourceFile() {
    // Needs the stream, so it runs before the delete.
    Flush();
    delete stream;
}

void TResourceFile::read_index() {
    const std::int32_t size = stream->GetSize();
    stream->Seek(0);
    char sig[sizeof signature];
    stream->Read(sig, sizeof sig);
    const std::uint16_t ver = stream->read_u16();
    const std::uint16_t flags = stream->read_u16();
    index_pos_ = stream->read_u32();
    if (stream->status != stOk) return;
    if (std::memcmp(sig, signature, sizeof sig) != 0 || ver != version || flags != 0 || index_pos_ < header_size) {
        stream->Error(stError, 0);
        return;
    }
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    std::vector<std::uint8_t> raw;
    // Collects what it reads in raw, so that the CRC can be taken over all of it. The returned
    // pointer holds only until the next call, since growing raw may move its bytes.
    auto take = [&](std::size_t n) {
        const std::size_t at = raw.size();
        raw.resize(at + n);
        stream->Read(raw.data() + at, n);
        return raw.data() + at;
    };
    auto u32 = [](const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    const std::uint8_t* c = take(2);
    const int count = c[0] | c[1] << 8;
    std::string last;
    bool sound = true;
    for (int i = 0; i < count && stream->status == stOk; ++i) {
        const std::uint8_t len = *take(1);
        const std::uint8_t* k = take(len);
        // Copied out now because the next take may move the bytes k points to.
        std::string key(reinterpret_cast<const char*>(k), len);
        const std::uint8_t* e = take(12);
        const Entry entry{u32(e), u32(e + 4), u32(e + 8)};
        // Keys must rise strictly, which also excludes duplicates; the first one has no
        // predecessor to compare with.
        if (key.empty() || (i > 0 && key <= last) || !check_entry(entry)) sound = false;
        index_.emplace(key, entry);
        last = std::move(key);
    }
    const std::uint32_t want = crc32(raw.data(), raw.size());
    // Read directly and not through take, because the CRC does not cover itself.
    const std::uint32_t got = stream->read_u32();
    if (stream->status != stOk) {
        index_.clear();
        return;
    }
    // The index must also end exactly where the stream does, so extra bytes behind it make the
    // file unsound.
    if (!sound || got != want || stream->GetPos() != size) {
        index_.clear();
        stream->Error(stError, 0);
    }
}

bool TResourceFile::check_entry(const Entry& e) {
    // The size is compared with the room left before the index, as pos + size could wrap. With
    // index_pos_ 60 and pos 40, size 20 passes and 21 fails; below 2 there is no room for the type
    // word.
    return e.pos >= header_size && e.pos <= index_pos_ && e.size <= index_pos_ - e.pos && e.size >= 2;
}

std::string TResourceFile::KeyAt(int i) const {
    if (i < 0 || i >= Count()) return "";
    return std::next(index_.begin(), i)->first;
}

TObject* TResourceFile::Get(const std::string& key) {
    if (stream->status != stOk) return nullptr;
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    const Entry e = it->second;
    std::vector<char> bytes(e.size);
    stream->Seek(static_cast<std::int32_t>(e.pos));
    stream->Read(bytes.data(), bytes.size());
    if (stream->status != stOk) return nullptr;
    if (crc32(bytes.data(), bytes.size()) != e.crc) {
        stream->Error(stError, 0);
        return nullptr;
    }
    // The CRC pass has moved the position past the object, so go back to its type word.
    stream->Seek(static_cast<std::int32_t>(e.pos));
    TObject* obj = stream->Get();
    // An object at 16 with size 30 must leave the stream at 46; a loader that reads less or more
    // does not match the stored data.
    if (stream->status == stOk && stream->GetPos() != static_cast<std::int32_t>(e.pos + e.size)) {
        delete obj;
        stream->Error(stError, 0);
        return nullptr;
    }
    return obj;
}

void TResourceFile::Put(const TObject* obj, const std::string& key) {
    if (stream->status != stOk || key.empty()) return;
    const std::string k = key.substr(0, 255);
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    stream->Put(obj);
    const std::int32_t end = stream->GetPos();
    // After a failed write the map and index_pos_ still describe the objects stored before.
    if (stream->status != stOk) return;
    Entry e{index_pos_, static_cast<std::uint32_t>(end) - index_pos_, 0};
    // The CRC is computed from the bytes read back, so the stream must allow reading too.
    std::vector<char> bytes(e.size);
    stream->Seek(static_cast<std::int32_t>(e.pos));
    stream->Read(bytes.data(), bytes.size());
    if (stream->status != stOk) return;
    e.crc = crc32(bytes.data(), bytes.size());
    // An earlier object under this key stays in the file, but no entry names it any more.
    index_[k] = e;
    index_pos_ = static_cast<std::uint32_t>(end);
    modified_ = true;
}

void TResourceFile::Flush() {
    if (!modified_ || stream->status != stOk) return;
    IndexWriter w;
    w.u16(static_cast<std::uint16_t>(index_.size()));
    for (const auto& [key, e] : index_) {
        w.u8(static_cast<std::uint8_t>(key.size()));
        w.bytes.insert(w.bytes.end(), key.begin(), key.end());
        w.u32(e.pos);
        w.u32(e.size);
        w.u32(e.crc);
    }
    // Computed before it is appended, so it covers the count and the entries but not itself.
    w.u32(crc32(w.bytes.data(), w.bytes.size()));
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    stream->Write(w.bytes.data(), w.bytes.size());
    // Nothing may remain behind the index, since read_index refuses a stream that goes on after
    // it.
    stream->Truncate();
    stream->Seek(0);
    stream->Write(signature, sizeof signature);
    stream->write_u16(version);
    stream->write_u16(0);
    stream->write_u32(index_pos_);
    stream->Flush();
    // After a failure the flag stays set, so another Flush writes everything again once the status
    // has been reset.
    if (stream->status == stOk) modified_ = false;
}

}  // namespace kv::tv
