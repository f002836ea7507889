// Fixed texts in a dialog. Character 3 centres the line it starts, 13 starts a new line
// (a following 10 is skipped); lines wrap at word boundaries.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/views/format_str.h"
#include "platform/tv/views/view.h"

namespace kv::tv {

// Whether s shows whole, its lines laid out as above, in a static text of this size:
// every character within the view and within the 255 that a static text holds.
bool text_fits(std::string_view s, TPoint size);

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    explicit TStaticText(TStream& s);
    void Store(TStream& s) const;

    void Draw() override;
    const TPalette* GetPalette() const override;
    virtual void GetText(std::string& s);

    std::string text;
};

// A static text whose format (FormatStr) is filled from its parameters. Its data is
// paramCount parameter references (const FormatArg*, nullptr for an empty text) packed
// one after another; SetData keeps the address of the first, so the references are read
// from the caller's block whenever the text is drawn. A group hands each parameter text
// its part of one block, in insertion order.
class TParamText : public TStaticText {
public:
    TParamText(const TRect& bounds, std::string_view text, int paramCount);
    explicit TParamText(TStream& s);
    void Store(TStream& s) const;

    void GetText(std::string& s) override;
    std::size_t DataSize() override;
    void SetData(const void* rec) override;

    int paramCount;
    const std::uint8_t* paramList = nullptr;
};

}  // namespace kv::tv
