// The status line: key items chosen by help-context range, then the hint of the context.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/views/view.h"

namespace kv::tv {

// An item: a key and its command, shown when it has a text (otherwise a hidden key).
struct TStatusItem {
    TStatusItem* next = nullptr;
    std::string text;
    std::uint16_t keyCode = 0;
    std::uint16_t command = 0;
};

// The items shown while the help context lies in min..max.
struct TStatusDef {
    TStatusDef* next = nullptr;
    std::uint16_t min = 0;
    std::uint16_t max = 0;
    TStatusItem* items = nullptr;
};

TStatusItem* NewStatusKey(std::string_view text, std::uint16_t keyCode, std::uint16_t command, TStatusItem* next);
TStatusDef* NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items, TStatusDef* next);

class TStatusLine : public TView {
public:
    // The line owns its definitions and their items.
    TStatusLine(const TRect& bounds, TStatusDef* aDefs);
    explicit TStatusLine(TStream& s);  // menu_stream.cpp
    void Store(TStream& s) const;
    ~TStatusLine() override;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The text shown after the items for a help context.
    virtual std::string Hint(std::uint16_t aHelpCtx);
    // Follows the help context of the modal view; redraws when it or the modal view
    // changed. Drawing may give a modal view without a context of its own one (a Hint
    // can): the line is then drawn again for it at once.
    void Update();

    TStatusItem* items = nullptr;
    TStatusDef* defs = nullptr;

private:
    void DrawSelect(const TStatusItem* selected);
    void FindItems();
    TStatusItem* ItemMouseIsIn(TPoint local);

    const TView* updated_for_ = nullptr;  // the modal view of the last update, only compared
};

}  // namespace kv::tv
