// Stream forms of the controls and validators: each writes its base form first, then
// its own fields.
#include <cstring>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/controls/picture_validator.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/view_stream.h"

namespace kv::tv {

namespace {

// Numbers that must stay inside the screen's range of a line.
bool fits(int v) { return v >= 0 && v <= 255; }

}  // namespace

// Static text: the view, the text.
TStaticText::TStaticText(TStream& s) : TView(s), text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(text);
}

// Parameter text: the static text, the number of parameters (16 bits).
TParamText::TParamText(TStream& s) : TStaticText(s), paramCount(s.read_u16()) {}

void TParamText::Store(TStream& s) const {
    TStaticText::Store(s);
    s.write_u16(static_cast<std::uint16_t>(paramCount));
}

// Label: the static text, the place of its link.
TLabel::TLabel(TStream& s) : TStaticText(s), link(nullptr) { GetPeerViewPtr(s, link); }

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    PutPeerViewPtr(s, link);
}

// Button: the view, the title, the command (16 bits), the flags and the default role (8 bits).
TButton::TButton(TStream& s)
    : TView(s), title(s.ReadStr()), command(s.read_u16()), flags(s.read_u8()), amDefault(s.read_u8() != 0) {
    if (!CommandEnabled(command))
        state |= sfDisabled;
    else
        state &= static_cast<std::uint16_t>(~sfDisabled);
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(title);
    s.write_u16(command);
    s.write_u8(flags);
    s.write_u8(amDefault ? 1 : 0);
}

// Cluster: the view, the value and the current item (16 bits), the number of items and
// their texts.
TCluster::TCluster(TStream& s) : TView(s) {
    value = s.read_u16();
    sel = s.read_u16();
    const std::uint16_t count = s.read_u16();
    for (std::uint16_t i = 0; i < count && s.status == stOk; ++i) strings.push_back(s.ReadStr());
}

void TCluster::Store(TStream& s) const {
    TView::Store(s);
    s.write_u16(value);
    s.write_u16(static_cast<std::uint16_t>(sel));
    s.write_u16(static_cast<std::uint16_t>(strings.size()));
    for (const std::string& t : strings) s.WriteStr(t);
}

// Input line: the view, the maximum length (16 bits), the text, the cursor, first shown
// and selection positions (16 bits each), the validator (an object or none).
TInputLine::TInputLine(TStream& s) : TView(s) {
    maxLen = s.read_u16();
    data = s.ReadStr();
    curPos = s.read_u16();
    firstPos = s.read_u16();
    selStart = s.read_u16();
    selEnd = s.read_u16();
    if (s.status != stOk) return;
    const int len = static_cast<int>(data.size());
    if (!fits(maxLen) || len > maxLen || curPos > len || firstPos > len || selStart > selEnd || selEnd > len) {
        s.Error(stError, 0);
        return;
    }
    validator.reset(s.Get<TValidator>());
}

void TInputLine::Store(TStream& s) const {
    TView::Store(s);
    s.write_u16(static_cast<std::uint16_t>(maxLen));
    s.WriteStr(data);
    for (int v : {curPos, firstPos, selStart, selEnd}) s.write_u16(static_cast<std::uint16_t>(v));
    s.Put(validator.get());
}

// Scroll bar: the view, value, minimum, maximum, page and arrow steps (16 bits each),
// the five characters.
TScrollBar::TScrollBar(TStream& s) : TView(s) {
    value = s.read_i16();
    minVal = s.read_i16();
    maxVal = s.read_i16();
    pgStep = s.read_i16();
    arStep = s.read_i16();
    s.Read(chars.data(), chars.size());
    // A bar is one row or one column, and its value lies in its range.
    if (s.status == stOk && ((size.x != 1 && size.y != 1) || minVal > maxVal || value < minVal || value > maxVal))
        s.Error(stError, 0);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    for (int v : {value, minVal, maxVal, pgStep, arStep}) s.write_i16(static_cast<std::int16_t>(v));
    s.Write(chars.data(), chars.size());
}

// List viewer: the view, the places of its two scroll bars, the number of columns, the
// top and focused items and the range (16 bits each).
TListViewer::TListViewer(TStream& s) : TView(s), hScrollBar(nullptr), vScrollBar(nullptr) {
    GetPeerViewPtr(s, hScrollBar);
    GetPeerViewPtr(s, vScrollBar);
    numCols = s.read_i16();
    topItem = s.read_i16();
    focused = s.read_i16();
    range = s.read_i16();
    if (s.status == stOk && (numCols < 1 || !fits(numCols))) s.Error(stError, 0);
}

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, hScrollBar);
    PutPeerViewPtr(s, vScrollBar);
    for (int v : {numCols, topItem, focused, range}) s.write_i16(static_cast<std::int16_t>(v));
}

// List box: the list viewer, then its strings: a count (16 bits) and each text, or a
// count of 0xFFFF for no list.
TListBox::TListBox(TStream& s) : TListViewer(s) {
    const std::uint16_t count = s.read_u16();
    if (count != 0xFFFF && s.status == stOk) {
        auto* strings = new TStringCollection(count, 10);
        for (std::uint16_t i = 0; i < count && s.status == stOk; ++i) strings->AtInsert(i, new std::string(s.ReadStr()));
        list = strings;
    }
    range = list != nullptr ? list->Count() : 0;
    if (focused >= range) focused = 0;
}

void TListBox::Store(TStream& s) const {
    TListViewer::Store(s);
    if (list == nullptr) {
        s.write_u16(0xFFFF);
        return;
    }
    s.write_u16(static_cast<std::uint16_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        const void* p = list->At(i);
        if (const auto* sorted = dynamic_cast<const TSortedCollection*>(list)) p = sorted->KeyOf(p);
        s.WriteStr(*static_cast<const std::string*>(p));
    }
}

// Validator: the options (16 bits).
TValidator::TValidator(TStream& s) : Options(s.read_u16()) {}

void TValidator::Store(TStream& s) const { s.write_u16(Options); }

// Filter validator: the validator, the set of characters (32 bytes, bit c of byte c / 8).
TFilterValidator::TFilterValidator(TStream& s) : TValidator(s) {
    std::uint8_t bits[32] = {};
    s.Read(bits, sizeof bits);
    for (int c = 0; c < 256; ++c)
        if (bits[c / 8] & (1u << (c % 8))) ValidChars.set(static_cast<std::size_t>(c));
}

void TFilterValidator::Store(TStream& s) const {
    TValidator::Store(s);
    std::uint8_t bits[32] = {};
    for (int c = 0; c < 256; ++c)
        if (ValidChars.test(static_cast<std::size_t>(c))) bits[c / 8] |= static_cast<std::uint8_t>(1u << (c % 8));
    s.Write(bits, sizeof bits);
}

// Range validator: the filter validator, the minimum and the maximum (32 bits each).
TRangeValidator::TRangeValidator(TStream& s) : TFilterValidator(s), Min(s.read_i32()), Max(s.read_i32()) {}

void TRangeValidator::Store(TStream& s) const {
    TFilterValidator::Store(s);
    s.write_i32(Min);
    s.write_i32(Max);
}

// Picture validator: the validator, the picture. Its syntax is checked again.
TPXPictureValidator::TPXPictureValidator(TStream& s) : TValidator(s), Pic(s.ReadStr()) {
    std::string empty;
    if (match_picture(Pic, empty, false) != prEmpty) Status = vsSyntax;
}

void TPXPictureValidator::Store(TStream& s) const {
    TValidator::Store(s);
    s.WriteStr(Pic);
}

}  // namespace kv::tv
