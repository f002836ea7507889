/*
 * Stores objects one after another in a stream and finds them by key through an index that is kept
 * in memory and saved with a CRC. Opening reads the header and the index it points to, or prepares
 * an empty writable stream; this has to happen before the first get or put, because it sets the
 * write position. Adding an object appends its bytes and changes the map in memory, and flushing
 * then writes a new index and points the header at it. The stream's status is shared by all steps:
 * while it holds an error, get, put and flush do nothing.
 */
#include "platform/tv/objects/indexed_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/tv/objects/crc32.h"

namespace kv::tv::detail {

namespace {

constexpr std::uint16_t version = 1;
// 8 signature bytes, a 16-bit version, 16-bit flags and the 32-bit index position make 16; the
// first object of a new file starts here.
constexpr std::uint32_t header_size = 16;
constexpr std::size_t signature_size = 8;

// The index is assembled and checked in memory, so that its CRC covers exactly its bytes.
struct Bytes {
    std::vector<std::uint8_t> b;
    void u8(std::uint8_t v) { b.push_back(v); }
    // Low byte first, as Reader::u16 expects: 0x1234 is stored as 34 12.
    void u16(std::uint16_t v) { u8(static_cast<std::uint8_t>(v)), u8(static_cast<std::uint8_t>(v >> 8)); }
    void u32(std::uint32_t v) { u16(static_cast<std::uint16_t>(v)), u16(static_cast<std::uint16_t>(v >> 16)); }
};

void write_key(Bytes& out, const std::string& key) {
    // The length has one byte, so a key may have at most 255 bytes.
    out.u8(static_cast<std::uint8_t>(key.size()));
    out.b.insert(out.b.end(), key.begin(), key.end());
}
void write_key(Bytes& out, std::uint16_t key) { out.u16(key); }

// Parses bytes read in one piece; reading past their end marks the reader bad.
struct Reader {
    const std::vector<std::uint8_t>& raw;
    std::size_t at = 0;
    bool bad = false;
    const std::uint8_t* take(std::size_t n) {
        // Callers use the returned bytes without looking at bad first, so a failed take must still
        // give n readable bytes. The longest request is a 255-byte key.
        static const std::uint8_t zeros[256] = {};
        // at never passes raw.size(), so the subtraction cannot wrap, whereas at + n could.
        if (bad || raw.size() - at < n) {
            bad = true;
            return zeros;
        }
        at += n;
        return raw.data() + at - n;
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

// An object's bytes, already read and checked, loaded from memory.
class TObjectBytes : public TStream {
public:
    explicit TObjectBytes(std::vector<char> bytes) : bytes_(std::move(bytes)) {}
    void Read(void* buf, std::size_t count) override {
        // All or nothing: a read that does not fit moves no position, zeroes the buffer and sets
        // stReadError, after which further reads give zeros too.
        if (status == stOk && bytes_.size() - pos_ >= count) {
            std::memcpy(buf, bytes_.data() + pos_, count);
            pos_ += count;
            return;
        }
        if (status == stOk) status = stReadError;
        std::memset(buf, 0, count);
    }
    void Write(const void*, std::size_t) override { status = stWriteError; }
    // A negative position turns into a huge unsigned number and so lands at the end, which keeps
    // pos_ within the bytes as Read needs.
    void Seek(std::int32_t pos) override { pos_ = std::min(static_cast<std::size_t>(pos), bytes_.size()); }
    std::int32_t GetPos() override { return static_cast<std::int32_t>(pos_); }
    std::int32_t GetSize() override { return static_cast<std::int32_t>(bytes_.size()); }
    void Truncate() override {}
    bool writable() const override { return false; }
    // The file's stream reports the error, once, when loading has ended.
    void Error(int code, int info) override {
        if (status == stOk) status = code, errorInfo = info;
    }

private:
    std::vector<char> bytes_;
    std::size_t pos_ = 0;
};

bool read_key(Reader& in, std::string& key) {
    const std::uint8_t len = *in.take(1);
    const std::uint8_t* k = in.take(len);
    key.assign(reinterpret_cast<const char*>(k), len);
    // An empty key makes the whole index unsound.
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
            index_pos_ = end_pos_ = header_size;
            // Set although no object exists yet, so that a file closed without a put still gets
            // its header and an empty index.
            modified_ = true;
        } else {
            stream->Error(stReadError, 0);
        }
        return;
    }
    read_index();
    end_pos_ = static_cast<std::uint32_t>(size);
}

template <class Key>
IndexedFile<Key>::~IndexedFile() {
    // Must come before the delete, since it writes through the stream.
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
    // Keeps size - index_pos_ below from wrapping.
    if (index_pos_ > static_cast<std::uint32_t>(size)) {
        stream->Error(stReadError, 0);
        return;
    }
    // No index is larger than 65535 entries of the longest key: a huge file is not read whole.
    constexpr std::size_t max_index_bytes = 2 + 65535 * (1 + 255 + 12) + 4;
    // Takes the bytes from the index to the end of the stream. Some may follow the index's CRC,
    // such as objects put but never flushed; they are not looked at.
    std::vector<std::uint8_t> raw(std::min<std::size_t>(static_cast<std::size_t>(size) - index_pos_, max_index_bytes));
    stream->Seek(static_cast<std::int32_t>(index_pos_));
    stream->Read(raw.data(), raw.size());
    if (stream->status != stOk) return;
    Reader in{raw};
    const std::uint16_t count = in.u16();
    bool sound = true;
    for (std::uint16_t i = 0; i < count && !in.bad; ++i) {
        Key key{};
        const bool key_ok = read_key(in, key);
        Entry e;
        e.pos = in.u32();
        e.size = in.u32();
        e.crc = in.u32();
        // Strictly ascending keys also rule out duplicates, which emplace would silently drop.
        const bool ascending = index.empty() || index.rbegin()->first < key;
        // An object lies between the header and the index and has at least its 2-byte type word.
        // With index_pos_ 100 and pos 90, size 10 passes and 11 does not; comparing with the
        // difference avoids a sum that could wrap.
        const bool inside = e.pos >= header_size && e.pos <= index_pos_ && e.size >= 2 && e.size <= index_pos_ - e.pos;
        // Parsing goes on after a bad entry, so that an index that is cut short can still be told
        // from one that is wrong: stReadError against stError below.
        if (!key_ok || !ascending || !inside) sound = false;
        index.emplace(key, e);
    }
    // Taken before the stored CRC is read, while in.at still marks the end of the entries.
    const std::uint32_t want = crc32(raw.data(), in.at);
    const std::uint32_t got = in.u32();
    if (in.bad) {
        index.clear();
        stream->Error(stReadError, 0);
    } else if (!sound || got != want) {
        index.clear();
        stream->Error(stError, 0);
    }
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
    // Checked before loading, so that no loader runs on damaged bytes.
    if (crc32(bytes.data(), bytes.size()) != e.crc) {
        stream->Error(stError, 0);
        return nullptr;
    }
    // Loading from a copy of just these bytes keeps a loader from running on into the next object.
    TObjectBytes object(std::move(bytes));
    std::unique_ptr<TObject> obj(object.Get());
    if (object.status != stOk) {
        stream->Error(object.status, object.errorInfo);
        return nullptr;
    }
    // The loader must use up the entry exactly. A stored null pointer, two zero bytes, passes this
    // test and returns nullptr with the status still stOk.
    if (object.GetPos() != object.GetSize()) {
        stream->Error(stError, 0);
        return nullptr;
    }
    return obj.release();
}

template <class Key>
void IndexedFile<Key>::put(const TObject* obj, const Key& key) {
    if (stream->status != stOk) return;
    stream->Seek(static_cast<std::int32_t>(end_pos_));
    stream->Put(obj);
    const std::int32_t end = stream->GetPos();
    if (stream->status != stOk) return;
    // With end_pos_ 16 and the stream at 46 after writing, the entry is pos 16, size 30.
    Entry e{end_pos_, static_cast<std::uint32_t>(end) - end_pos_, 0};
    std::vector<char> bytes(e.size);
    stream->Seek(static_cast<std::int32_t>(e.pos));
    // The bytes are read back for the CRC, so the stream must be readable as well as writable.
    stream->Read(bytes.data(), bytes.size());
    if (stream->status != stOk) return;
    e.crc = crc32(bytes.data(), bytes.size());
    // A replaced object's bytes stay in the file; just the map forgets them.
    index[key] = e;
    end_pos_ = static_cast<std::uint32_t>(end);
    modified_ = true;
}

template <class Key>
void IndexedFile<Key>::alias(const Key& key, const Key& other_key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    // Both keys now share one stored object; a later put under either key leaves the other as it
    // is.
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
    // The new index goes after everything the header's index still names; only the header
    // written last switches to it, so a write that fails on the way leaves the old file sound.
    stream->Seek(static_cast<std::int32_t>(end_pos_));
    stream->Write(w.b.data(), w.b.size());
    stream->Truncate();
    stream->Flush();
    if (stream->status != stOk) return;
    const std::uint32_t new_index = end_pos_;
    stream->Seek(0);
    stream->Write(signature_, signature_size);
    stream->write_u16(version);
    stream->write_u16(0);
    stream->write_u32(new_index);
    stream->Flush();
    if (stream->status != stOk) return;
    index_pos_ = new_index;
    // Later objects go behind the index just written: one at 46 with a single one-letter key takes
    // 2 + 14 + 4 = 20 bytes, so end_pos_ becomes 66.
    end_pos_ = new_index + static_cast<std::uint32_t>(w.b.size());
    modified_ = false;
}

// The member templates are defined in this file, so a further key type needs its own line here,
// besides write_key and read_key overloads.
template class IndexedFile<std::string>;
template class IndexedFile<std::uint16_t>;

}  // namespace kv::tv::detail
