// The help window: the topic of a help context, scrolled, with its cross references
// selected by Tab and Shift+Tab and followed with Enter or a click.
#pragma once

#include <memory>

#include "platform/tv/help/help_file.h"
#include "platform/tv/controls/scroller.h"
#include "platform/tv/views/window.h"

namespace kv::tv {

class THelpViewer : public TScroller {
public:
    // The viewer reads from the window's help file; it does not own it.
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* aHelpFile,
                std::uint16_t context);

    void Draw() override;
    const TPalette* GetPalette() const override;  // text, cross reference, selected one
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

    // Shows the topic of the context, scrolled to its top, its first reference selected.
    void SwitchToTopic(std::uint16_t context);

    THelpFile* hFile;
    std::unique_ptr<THelpTopic> topic;
    int selected = -1;  // index into topic->crossRefs, -1 when it has none

private:
    void MakeSelectVisible();
    int RefAt(TPoint local) const;
};

class THelpWindow : public TWindow {
public:
    // Takes the help file over; shows the topic of the context (the "no help" topic
    // when the file has none for it).
    THelpWindow(THelpFile* hFile, std::uint16_t context);
    ~THelpWindow() override;

    const TPalette* GetPalette() const override;  // entries 128 to 135 of the application
    void HandleEvent(TEvent& event) override;

    THelpFile* helpFile;
    THelpViewer* viewer;
};

}  // namespace kv::tv
