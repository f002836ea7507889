// The label of a control: a click or its hot key focuses the control, and it is
// highlighted while the control has the focus.
#pragma once

#include "platform/tv/controls/static_text.h"

namespace kv::tv {

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view text, TView* aLink);
    explicit TLabel(TStream& s);
    void Store(TStream& s) const;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    TView* link;
    bool light = false;

private:
    void FocusLink(TEvent& event);
};

}  // namespace kv::tv
