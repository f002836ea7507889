// A sink of characters that a C++ output stream can be bound to, as a
// text file is assigned to a view that shows what is written to it.
#pragma once

#include <ostream>
#include <streambuf>
#include <string_view>

namespace kv::tv {

class TTextSink {
public:
    virtual ~TTextSink() = default;
    virtual void write_text(std::string_view text) = 0;
};

// Passes everything written through an ostream on to a sink, unbuffered, so that the
// sink shows each write as it happens.
class TTextSinkBuf final : public std::streambuf {
public:
    explicit TTextSinkBuf(TTextSink* sink = nullptr) : sink_(sink) {}
    void bind(TTextSink* sink) { sink_ = sink; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    TTextSink* sink_;
};

// Binds out to sink (nullptr unbinds: writes then fail). buf must outlive the binding.
void AssignDevice(std::ostream& out, TTextSinkBuf& buf, TTextSink* sink);

}  // namespace kv::tv
