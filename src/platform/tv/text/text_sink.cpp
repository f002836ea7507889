/*
 * Routes characters from an ostream to the bound sink: blocks arrive in xsputn and single
 * characters in overflow, and both hand them on at once.
 */
#include "platform/tv/text/text_sink.h"

namespace kv::tv {

TTextSinkBuf::int_type TTextSinkBuf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (!sink_) return traits_type::eof();
    const char c = traits_type::to_char_type(ch);
    sink_->write_text(std::string_view(&c, 1));
    return ch;
}

std::streamsize TTextSinkBuf::xsputn(const char* s, std::streamsize n) {
    if (!sink_) return 0;
    // The sink gets a view of the caller's own characters, not a copy.
    sink_->write_text(std::string_view(s, static_cast<std::size_t>(n)));
    return n;
}

void AssignDevice(std::ostream& out, TTextSinkBuf& buf, TTextSink* sink) {
    buf.bind(sink);
    out.rdbuf(&buf);
    out.clear();
}

}  // namespace kv::tv
