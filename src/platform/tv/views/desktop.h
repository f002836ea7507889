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

    TBackground* background = nullptr;
    static char defaultBkgrnd;
};

}  // namespace kv::tv
