// Object streams: a byte stream with a sticky error status, little-endian scalars,
// length-prefixed strings and registered objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/tv/objects/objects.h"

namespace kv::tv {

// Stream status; the absolute value of an error is the program's exit code after it.
enum : int {
    stOk = 0,
    stError = -1,       // access error
    stInitError = -2,   // cannot open or create
    stReadError = -3,   // read beyond the end
    stWriteError = -4,  // cannot expand
    stGetError = -5,    // unregistered type read
    stPutError = -6,    // unregistered type written
};

// Open modes of the file streams.
enum : std::uint16_t {
    stCreate = 0x3C00,     // create or truncate, read and write
    stOpenRead = 0x3D00,   // existing file, read only
    stOpenWrite = 0x3D01,  // existing file, write only
    stOpen = 0x3D02,       // existing file, read and write
};

class TStream;

// A stream registration: the type number written in front of the object, how to build
// one from a stream and how to write one.
struct TStreamRec {
    std::uint16_t ObjType = 0;
    std::type_index type = typeid(void);
    TObject* (*Load)(TStream&) = nullptr;  // nullptr: written under ObjType, never read
    void (*Store)(const TObject&, TStream&) = nullptr;
};

// The registration of T: loaded by its stream constructor T(TStream&), stored by T::Store.
template <class T>
TStreamRec stream_rec(std::uint16_t obj_type) {
    return {obj_type, typeid(T), [](TStream& s) -> TObject* { return new T(s); },
            [](const TObject& o, TStream& s) { static_cast<const T&>(o).Store(s); }};
}

// A type written under obj_type but read back as another registered type.
template <class T>
TStreamRec store_only_rec(std::uint16_t obj_type) {
    return {obj_type, typeid(T), nullptr, [](const TObject& o, TStream& s) { static_cast<const T&>(o).Store(s); }};
}

// Registering the same record twice is harmless; another type under a taken number, or a
// type under two numbers, is a programming error (std::logic_error).
void RegisterType(const TStreamRec& rec);
const TStreamRec* find_stream_rec(std::uint16_t obj_type);
const TStreamRec* find_stream_rec(const std::type_info& type);

class TStream {
public:
    int status = stOk;
    int errorInfo = 0;

    virtual ~TStream() = default;

    // Failed or refused operations leave the stream unchanged; reads then yield zeros.
    virtual void Read(void* buf, std::size_t count) = 0;
    virtual void Write(const void* buf, std::size_t count) = 0;
    virtual void Seek(std::int32_t pos) = 0;
    virtual std::int32_t GetPos() = 0;
    virtual std::int32_t GetSize() = 0;
    virtual void Truncate() = 0;
    virtual void Flush() {}
    // Whether the stream was opened for writing.
    virtual bool writable() const = 0;

    // Records the error and calls the stream error procedure.
    virtual void Error(int code, int info);
    void Reset() { status = stOk, errorInfo = 0; }

    std::uint8_t read_u8();
    std::uint16_t read_u16();
    std::int16_t read_i16() { return static_cast<std::int16_t>(read_u16()); }
    std::uint32_t read_u32();
    std::int32_t read_i32() { return static_cast<std::int32_t>(read_u32()); }
    void write_u8(std::uint8_t v) { Write(&v, 1); }
    void write_u16(std::uint16_t v);
    void write_i16(std::int16_t v) { write_u16(static_cast<std::uint16_t>(v)); }
    void write_u32(std::uint32_t v);
    void write_i32(std::int32_t v) { write_u32(static_cast<std::uint32_t>(v)); }

    // A string of at most 255 bytes after a length byte.
    std::string ReadStr();
    void WriteStr(std::string_view s);  // cut to 255 bytes

    // A registered object after its type word; type 0 is a null pointer. An object whose
    // loading failed is disposed of and nullptr returned.
    TObject* Get();
    void Put(const TObject* obj);

    // Get of an object that must be a T: another type is a get error.
    template <class T>
    T* Get() {
        TObject* o = Get();
        if (!o) return nullptr;
        if (T* t = dynamic_cast<T*>(o)) return t;
        delete o;
        Error(stGetError, 0);
        return nullptr;
    }

private:
    int get_depth_ = 0;
};

// Called on every stream failure with the failing stream. The application ends the
// program here; a procedure that returns lets the failed operation finish harmlessly.
using TStreamErrorProc = std::function<void(TStream&)>;
extern TStreamErrorProc StreamError;

// Keeps the stream error procedure away while it lives, for streams whose failures are
// reported by their status alone (the help file).
class TStreamErrorSuspension {
public:
    TStreamErrorSuspension() : saved_(std::move(StreamError)) { StreamError = nullptr; }
    ~TStreamErrorSuspension() { StreamError = std::move(saved_); }
    TStreamErrorSuspension(const TStreamErrorSuspension&) = delete;
    TStreamErrorSuspension& operator=(const TStreamErrorSuspension&) = delete;

private:
    TStreamErrorProc saved_;
};

// The text of a stream error status, ending in a line end ("" for a status without one).
std::string_view stream_error_text(int status);
// The report of a stream error that the program writes before it ends.
std::string stream_error_report(const TStream& s);
// The program's exit code after a stream error: the status without its sign.
int stream_error_exit_code(int status);

}  // namespace kv::tv
