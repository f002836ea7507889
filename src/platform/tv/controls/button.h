// Push buttons. A press sends the button's command to the program (or broadcasts it to
// the owner with bfBroadcast). The default button answers Enter (the cmDefault
// broadcast); a focused plain button takes the default role while it has the focus. A
// click focuses the button before it presses it; hot keys press without moving the focus.
#pragma once

#include <string>
#include <string_view>

#include "platform/tv/views/view.h"

namespace kv::tv {

enum : std::uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
};

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags);
    explicit TButton(TStream& s);
    void Store(TStream& s) const;

    void Draw() override;
    void DrawState(bool down);
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void MakeDefault(bool enable);
    virtual void Press();
    void SetState(std::uint16_t aState, bool enable) override;

    std::string title;
    std::uint16_t command;
    std::uint8_t flags;
    bool amDefault;
};

}  // namespace kv::tv
