// THistory: the small button to the right of an input line that opens the line's
// history list (history_list.h) for picking an earlier entry. The line's text becomes an
// entry when the line releases the focus and when its dialog broadcasts
// cmRecordHistory on ending.
#pragma once

#include <cstdint>

#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/views/window.h"

namespace kv::tv {

class TInputLine;

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::uint8_t aHistoryId);

    const TPalette* GetPalette() const override;
    // Newest first.
    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;

    std::uint8_t historyId;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, std::uint8_t historyId);

    const TPalette* GetPalette() const override;
    // The entry picked, or empty.
    std::string GetSelection();

    THistoryViewer* viewer = nullptr;
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId);
    explicit THistory(TStream& s);
    void Store(TStream& s) const;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
    void RecordHistory();

    TInputLine* link;
    std::uint8_t historyId;

private:
    void OpenList();
};

}  // namespace kv::tv
