/*
 * Forwards stream output to the bound device, whole blocks through xsputn and single characters
 * through overflow as views of length one.
 */
#include "platform/tv/text_device.h"

namespace kv::tv {

TTextDeviceBuf::int_type TTextDeviceBuf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    // Returning eof makes the stream go bad, so output without a device is reported as failed.
    if (!device_) return traits_type::eof();
    const char c = traits_type::to_char_type(ch);
    device_->write_text(std::string_view(&c, 1));
    return ch;
}

std::streamsize TTextDeviceBuf::xsputn(const char* s, std::streamsize n) {
    if (!device_) return 0;
    device_->write_text(std::string_view(s, static_cast<std::size_t>(n)));
    return n;
}

void AssignDevice(std::ostream& out, TTextDeviceBuf& buf, TTextDevice* device) {
    buf.bind(device);
    out.rdbuf(&buf);
    out.clear();
}

}  // namespace kv::tv
