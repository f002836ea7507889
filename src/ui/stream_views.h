// The program's own stream types: the hint status line stored under "STATUS", the start
// counter under "USEFLAG", the title on the menu line and the page indicator.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/controls/static_text.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/objects/stream.h"
#include "platform/tv/objects/string_list.h"
#include "platform/tv/views/view.h"

namespace kv::ui {

// The status-line hints by help context, loaded from "Strings"; nullptr when the resource
// file has none. Set by the application's start-up.
extern tv::TStringList* hint_strings;

class THintStatusLine : public tv::TStatusLine {
public:
    // The program only loads one; the resource builder makes the one it stores.
    THintStatusLine(const tv::TRect& bounds, tv::TStatusDef* aDefs) : TStatusLine(bounds, aDefs) {}
    explicit THintStatusLine(tv::TStream& s) : TStatusLine(s) {}
    // Stored as the framework's status line.
    std::string Hint(std::uint16_t aHelpCtx) override;
};

class TUseCounter : public tv::TObject {
public:
    explicit TUseCounter(std::int16_t count = 0) : UseCount(count) {}
    // Stream form: the count, 16 bits signed, little-endian.
    explicit TUseCounter(tv::TStream& s) : UseCount(s.read_i16()) {}
    void Store(tv::TStream& s) const { s.write_i16(UseCount); }

    std::int16_t UseCount;
};

// The title on the menu line, drawn in entry 13 of the application's palette.
class TTitleText : public tv::TStaticText {
public:
    TTitleText(const tv::TRect& bounds, std::string_view aText) : TStaticText(bounds, aText) {}
    // Stored as the framework's static text.
    explicit TTitleText(tv::TStream& s) : TStaticText(s) {}
    // The screen's repaint draws it no more.
    ~TTitleText() override;
    const tv::TPalette* GetPalette() const override;
};

// " 3 of 5 " at the left end of a double line.
class TPageIndicator : public tv::TView {
public:
    TPageIndicator(const tv::TRect& bounds, std::int32_t current, std::int32_t total)
        : TView(bounds), Current(current), Total(total) {}
    // Stream form: the view, then Current and Total (32 bits signed, little-endian).
    explicit TPageIndicator(tv::TStream& s);
    void Store(tv::TStream& s) const;
    void Draw() override;
    const tv::TPalette* GetPalette() const override;

    std::int32_t Current;
    std::int32_t Total;
};

void register_page_indicator();

inline constexpr std::uint16_t stHintStatusLine = 15002;
inline constexpr std::uint16_t stTitleText = 15003;
inline constexpr std::uint16_t stUseCounter = 15004;
inline constexpr std::uint16_t stPageIndicator = 992;

extern const tv::TStreamRec RHintStatusLine, RTitleText, RUseCounter, RPageIndicator;

}  // namespace kv::ui
