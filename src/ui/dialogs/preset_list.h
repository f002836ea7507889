// The untitled pick lists of stored presets that a dialog runs inside itself: a sorted
// list of names over constant records, with a vertical scroll bar. Enter, a double
// click or Space chooses the focused name; Escape, Cancel and the close box choose
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/objects/collection.h"

namespace kv::ui {

// A stored preset begins with its name; the rest is the preset's own record.
struct TPreset {
    std::string name;
};

// Presets by reference, sorted by name (character codes, then length), no duplicates.
// The presets are constants: the list never frees them.
class TPresetList : public tv::TStringCollection {
public:
    TPresetList() : TStringCollection(10, 10) {}
    ~TPresetList() override;

    const void* KeyOf(const void* item) const override;
    void FreeItem(void* item) override;
};

class TPresetListDialog : public tv::TDialog {
public:
    // bounds in the owning dialog; aList becomes the list box's list.
    TPresetListDialog(const tv::TRect& bounds, std::uint16_t aHelpCtx, TPresetList* aList);
    ~TPresetListDialog() override;

    // No palette of its own: the list draws in the colours of the dialog around it.
    const tv::TPalette* GetPalette() const override;
    void HandleEvent(tv::TEvent& event) override;

    const TPreset* chosen = nullptr;
    tv::TListBox* list_box;
};

}  // namespace kv::ui
