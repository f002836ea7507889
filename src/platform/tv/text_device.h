// A text device: a sink of characters that a C++ output stream can be bound to, as a
// text file is assigned to a view that shows what is written to it.
#pragma once

#include <ostream>
#include <streambuf>
#include <string_view>

namespace kv::tv {

class TTextDevice {
public:
    virtual ~TTextDevice() = default;
    virtual void write_text(std::string_view text) = 0;
};

// Passes everything written through an ostream on to a device, unbuffered, so that the
// device shows each write as it happens.
class TTextDeviceBuf final : public std::streambuf {
public:
    explicit TTextDeviceBuf(TTextDevice* device = nullptr) : device_(device) {}
    void bind(TTextDevice* device) { device_ = device; }
    TTextDevice* device() const { return device_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    TTextDevice* device_;
};

// Binds out to device (nullptr unbinds: writes then fail). buf must outlive the binding.
void AssignDevice(std::ostream& out, TTextDeviceBuf& buf, TTextDevice* device);

}  // namespace kv::tv
