#include <algorithm>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/view_stream.h"

namespace kv::tv {

// Static text: the view, then the text after a 16-bit length.
TStaticText::TStaticText(TStream& s) : TView(s), text(s.StrRead()) {}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.StrWrite(text);
}

// Parameter text: the static text, then the number of parameters (16 bits).
TParamText::TParamText(TStream& s) : TStaticText(s), paramCount(s.read_i16()) {}

void TParamText::Store(TStream& s) const {
    TStaticText::Store(s);
    s.write_i16(static_cast<std::int16_t>(paramCount));
}

// Label: the static text, then the place of the control it names.
TLabel::TLabel(TStream& s) : TStaticText(s), link(nullptr) { GetPeerViewPtr(s, link); }

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    PutPeerViewPtr(s, link);
}

// Button: the view, the title after a length byte, the command (16 bits), the flags and
// whether it is the default now (8 bits each).
TButton::TButton(TStream& s) : TView(s), title(s.ReadStr()), command(s.read_u16()), flags(s.read_u8()) {
    amDefault = s.read_u8() != 0;
    // Command states belong to the running program, not to the stream.
    if (CommandEnabled(command)) state &= ~sfDisabled;
    else state |= sfDisabled;
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(title);
    s.write_u16(command);
    s.write_u8(flags);
    s.write_u8(amDefault ? 1 : 0);
}

// Cluster: the view, the value (16 bits), the selected item (16 bits), the number of
// items (16 bits) and each item after a length byte.
TCluster::TCluster(TStream& s) : TView(s) {
    value = s.read_u16();
    sel = s.read_i16();
    const std::uint16_t n = s.read_u16();
    for (std::uint16_t i = 0; i < n && s.status == stOk; ++i) strings.push_back(s.ReadStr());
    if (s.status == stOk && (strings.empty() ? sel != 0 : (sel < 0 || sel >= static_cast<int>(strings.size()))))
        s.Error(stError, 0);
}

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.write_u16(value);
    s.write_i16(static_cast<std::int16_t>(sel));
    s.write_u16(static_cast<std::uint16_t>(strings.size()));
    for (const std::string& t : strings) s.WriteStr(t);
}


// Input line: the view, the longest text (16 bits) and the text after a length byte.
// The text is cut to the longest one; no validator is stored.
TInputLine::TInputLine(TStream& s) : TView(s) {
    maxLen = std::clamp<int>(s.read_i16(), 0, 255);
    data = s.ReadStr();
    if (static_cast<int>(data.size()) > maxLen) data.resize(static_cast<std::size_t>(maxLen));
}

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    s.write_i16(static_cast<std::int16_t>(maxLen));
    s.WriteStr(data);
}

// Scroll bar: the view, value, minimum, maximum, page and arrow step (16 bits each) and
// its five characters.
TScrollBar::TScrollBar(TStream& s) : TView(s) {
    value = s.read_i16();
    minVal = s.read_i16();
    maxVal = s.read_i16();
    pgStep = s.read_i16();
    arStep = s.read_i16();
    s.Read(chars.data(), chars.size());
    if (s.status == stOk && (minVal > maxVal || value < minVal || value > maxVal)) s.Error(stError, 0);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    for (int v : {value, minVal, maxVal, pgStep, arStep}) s.write_i16(static_cast<std::int16_t>(v));
    s.Write(chars.data(), chars.size());
}

}  // namespace kv::tv
