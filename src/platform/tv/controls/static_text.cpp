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

void TStaticText::Draw() {
    const std::uint8_t color = static_cast<std::uint8_t>(GetColor(1));
    std::string s;
    GetText(s);
    const int l = static_cast<int>(s.size());
    const int width = size.x;
    int p = 0;
    bool center = false;
    auto at = [&](int k) { return s[static_cast<std::size_t>(k)]; };
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, width);
        if (p < l) {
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
            const int indent = center ? (width - p + start) / 2 : 0;
            b.MoveStr(indent, std::string_view(s).substr(static_cast<std::size_t>(start),
                                                          static_cast<std::size_t>(p - start)),
                      color);
            while (p < l && at(p) == ' ') ++p;
            if (p < l && at(p) == 13) {
                center = false;
                ++p;
                if (p < l && at(p) == 10) ++p;
            }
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
