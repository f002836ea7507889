/*
 * Builds scalars, strings and whole objects on a stream's own Read and Write. An object is stored
 * as a 16-bit type number followed by its data: writing finds the number by the object's dynamic
 * type, reading finds the loader by the number. Both look in one registry, so a type must be
 * registered before its objects are read or written. Errors are kept in the stream's status and
 * handed to StreamError if it is set.
 */
#include "platform/tv/objects/stream.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace kv::tv {

TStreamErrorProc StreamError;

namespace {

// Views nest a few levels deep; a corrupt stream must not recurse without bound.
constexpr int max_get_depth = 32;

// Two maps, because a number can belong to two types: TStringList and TStrListMaker are both
// written as 52, but the maker has no Load and so is left out of by_number.
struct Registry {
    std::map<std::uint16_t, TStreamRec> by_number;
    std::map<std::type_index, TStreamRec> by_type;
};

Registry& registry() {
    // Built on the first call, so registration works even from static initialisers, whatever their
    // order.
    static Registry r;
    return r;
}

}  // namespace

void RegisterType(const TStreamRec& rec) {
    if (rec.ObjType == 0) throw std::logic_error("stream type 0 is reserved for nil");
    Registry& r = registry();
    auto t = r.by_type.find(rec.type);
    if (t != r.by_type.end()) {
        if (t->second.ObjType != rec.ObjType) throw std::logic_error("type registered under two stream numbers");
        // The first record stays in force.
        return;
    }
    if (rec.Load) {
        auto n = r.by_number.find(rec.ObjType);
        if (n != r.by_number.end() && n->second.type != rec.type)
            throw std::logic_error("stream type number registered twice");
        r.by_number.emplace(rec.ObjType, rec);
    }
    r.by_type.emplace(rec.type, rec);
}

const TStreamRec* find_stream_rec(std::uint16_t obj_type) {
    auto& m = registry().by_number;
    auto it = m.find(obj_type);
    return it == m.end() ? nullptr : &it->second;
}

const TStreamRec* find_stream_rec(const std::type_info& type) {
    auto& m = registry().by_type;
    auto it = m.find(std::type_index(type));
    return it == m.end() ? nullptr : &it->second;
}

void TStream::Error(int code, int info) {
    // Both fields are set before the call so that the procedure can read them; a later error
    // overwrites an earlier one.
    status = code;
    errorInfo = info;
    if (StreamError) StreamError(*this);
}

std::uint8_t TStream::read_u8() {
    std::uint8_t b = 0;
    Read(&b, 1);
    return b;
}

std::uint16_t TStream::read_u16() {
    std::uint8_t b[2] = {};
    Read(b, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t TStream::read_u32() {
    std::uint8_t b[4] = {};
    Read(b, 4);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void TStream::write_u16(std::uint16_t v) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Write(b, 2);
}

void TStream::write_u32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Write(b, 4);
}

std::string TStream::ReadStr() {
    std::string s(read_u8(), '\0');
    if (!s.empty()) Read(s.data(), s.size());
    // A string cut off by the end of the stream comes back empty, not padded with zeros.
    if (status != stOk) s.clear();
    return s;
}

void TStream::WriteStr(std::string_view s) {
    // The length must fit its byte: a 300-byte string is written as 255 and its first 255 bytes.
    s = s.substr(0, 255);
    write_u8(static_cast<std::uint8_t>(s.size()));
    Write(s.data(), s.size());
}

TObject* TStream::Get() {
    const std::uint16_t type = read_u16();
    // nullptr alone does not mean failure: for a stored null pointer the status stays stOk.
    if (status != stOk || type == 0) return nullptr;
    const TStreamRec* rec = find_stream_rec(type);
    if (!rec) {
        Error(stGetError, type);
        return nullptr;
    }
    // A loader that reads child objects from this stream comes back here, one level deeper.
    // Objects nested 32 deep load; the 33rd is an error.
    if (get_depth_ >= max_get_depth) {
        Error(stError, type);
        return nullptr;
    }
    ++get_depth_;
    std::unique_ptr<TObject> obj(rec->Load(*this));
    --get_depth_;
    // A child's failure sets the same status, so the parent being loaded is discarded as well.
    return status == stOk ? obj.release() : nullptr;
}

void TStream::Put(const TObject* obj) {
    if (!obj) {
        write_u16(0);
        return;
    }
    // The exact dynamic type counts: an unregistered class derived from a registered one is an
    // error, reported before anything is written.
    const TStreamRec* rec = find_stream_rec(typeid(*obj));
    if (!rec) {
        // There is no type number to report: the type's identity stands in for it.
        Error(stPutError, static_cast<int>(typeid(*obj).hash_code() & 0x7FFFFFFF));
        return;
    }
    write_u16(rec->ObjType);
    rec->Store(*obj, *this);
}

std::string_view stream_error_text(int status) {
    switch (status) {
        case stError: return "Stream access error.\r\n";
        case stInitError: return "Cannot initialize stream.\r\n";
        case stReadError: return "Read beyond end of stream.\r\n";
        case stWriteError: return "Cannot expand stream.\r\n";
        case stGetError: return "Unregistered type read from stream.\r\n";
        case stPutError: return "Unregistered type written to stream.\r\n";
        default: return "";
    }
}

std::string stream_error_report(const TStream& s) {
    std::string out = "Error: ";
    out += stream_error_text(s.status);
    if (s.status == stPutError) {
        out += "The VMT data segment field (the VmtLink Field of a TStreamRec) of the \r\n";
        out += "unregistered object type = " + std::to_string(s.errorInfo);
    }
    return out;
}

// stReadError, -3, gives exit code 3.
int stream_error_exit_code(int status) { return status < 0 ? -status : status; }

}  // namespace kv::tv
