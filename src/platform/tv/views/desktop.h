// The desktop that holds the windows, over its patterned background.
#pragma once

#include "platform/tv/views/group.h"

namespace kv::tv {

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char aPattern);
    void Draw() override;
    const TPalette* GetPalette() const override;

    char pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    virtual void InitBackground();
    // cmNext brings the window at the back to the front, cmPrev sends the front one to
    // the back.
    void HandleEvent(TEvent& event) override;

    TBackground* background = nullptr;
    static char defaultBkgrnd;
};

}  // namespace kv::tv
