// Scroll bars, vertical (one column wide) or horizontal. A change of value is broadcast
// to the owner (cmScrollBarChanged); a click first announces itself (cmScrollBarClicked).
#pragma once

#include <array>

#include "platform/tv/views/view.h"

namespace kv::tv {

// Parts of a scroll bar.
enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

// Options of a window's standard scroll bar.
enum : std::uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,
};

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);
    explicit TScrollBar(TStream& s);
    void Store(TStream& s) const;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    virtual void ScrollDraw();
    virtual int ScrollStep(int part);
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }
    void SetStep(int aPgStep, int aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }
    void SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;
    // Back arrow, forward arrow, page area, indicator, the area when there is no range.
    std::array<char, 5> chars;

private:
    void DrawPos(int pos);
    int GetPos() const;
    int GetSize() const;
};

}  // namespace kv::tv
