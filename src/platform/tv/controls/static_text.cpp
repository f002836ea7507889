#include "platform/tv/controls/static_text.h"

#include <cstring>

#include "platform/tv/views/format_str.h"

namespace kv::tv {

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), text(aText) {
    growMode |= gfGrowHiX;
}

const TPalette* TStaticText::GetPalette() const {
    static const TPalette palette{6};
    return &palette;
}

void TStaticText::GetText(std::string& s) { s = text.substr(0, 255); }

namespace {

// A line of a static text: s[start, end), centred or not.
struct TTextLine {
    int start, end;
    bool center;
};

// The line that starts at p in a static text width wide; p moves on to where the next
// one starts, and center carries over to it unless the line ends at a character 13.
TTextLine next_line(std::string_view s, int& p, bool& center, int width) {
    const int l = static_cast<int>(s.size());
    auto at = [&](int k) { return s[static_cast<std::size_t>(k)]; };
    if (at(p) == 3) {
        center = true;
        ++p;
    }
    const int start = p;
    int word_start;
    // Take whole words while they fit; a word longer than the line is cut.
    do {
        word_start = p;
        while (p < l && at(p) == ' ') ++p;
        while (p < l && at(p) != ' ' && at(p) != 13) ++p;
    } while (p < l && p < start + width && at(p) != 13);
    if (p > start + width) p = word_start > start ? word_start : start + width;
    const TTextLine line{start, p, center};
    while (p < l && at(p) == ' ') ++p;
    if (p < l && at(p) == 13) {
        center = false;
        ++p;
        if (p < l && at(p) == 10) ++p;
    }
    return line;
}

}  // namespace

bool text_fits(std::string_view s, TPoint size) {
    if (s.size() > 255) return false;
    int p = 0;
    bool center = false;
    for (int y = 0; y < size.y && p < static_cast<int>(s.size()); ++y) next_line(s, p, center, size.x);
    return p >= static_cast<int>(s.size());
}

void TStaticText::Draw() {
    const std::uint8_t color = static_cast<std::uint8_t>(GetColor(1));
    std::string s;
    GetText(s);
    const int width = size.x;
    int p = 0;
    bool center = false;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, width);
        if (p < static_cast<int>(s.size())) {
            const TTextLine line = next_line(s, p, center, width);
            const int indent = line.center ? (width - line.end + line.start) / 2 : 0;
            b.MoveStr(indent, std::string_view(s).substr(static_cast<std::size_t>(line.start),
                                                          static_cast<std::size_t>(line.end - line.start)),
                      color);
        }
        WriteLine(0, y, width, 1, b);
    }
}

TParamText::TParamText(const TRect& bounds, std::string_view aText, int count)
    : TStaticText(bounds, aText), paramCount(count) {}

void TParamText::GetText(std::string& s) {
    if (paramList == nullptr) {
        s.clear();
        return;
    }
    FormatArgs args;
    for (int i = 0; i < paramCount; ++i) {
        const FormatArg* p = nullptr;
        std::memcpy(&p, paramList + static_cast<std::size_t>(i) * sizeof p, sizeof p);
        args.push_back(p != nullptr ? *p : FormatArg(std::string()));
    }
    s = FormatStr(text, args);
}

std::size_t TParamText::DataSize() {
    return static_cast<std::size_t>(paramCount) * sizeof(const FormatArg*);
}

void TParamText::SetData(const void* rec) {
    paramList = static_cast<const std::uint8_t*>(rec);
    DrawView();
}

}  // namespace kv::tv
