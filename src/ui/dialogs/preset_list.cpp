/*
 * Runs a sorted list of constant presets as a small dialog: the collection supplies the names, the
 * list box shows them, and chosen points to the picked record afterwards or stays null.
 */
#include "ui/dialogs/preset_list.h"

#include "platform/tv/controls/scroll_bar.h"

namespace kv::ui {

// Emptied here because, once the base destructor runs, a call of FreeItem no longer reaches the
// empty override below.
TPresetList::~TPresetList() { DeleteAll(); }

const void* TPresetList::KeyOf(const void* item) const { return &static_cast<const TPreset*>(item)->name; }

void TPresetList::FreeItem(void*) {}

TPresetListDialog::TPresetListDialog(const tv::TRect& bounds, std::uint16_t aHelpCtx, TPresetList* aList)
    : TDialog(bounds, "") {
    helpCtx = aHelpCtx;
    const tv::TRect extent = GetExtent();
    auto* bar = new tv::TScrollBar(tv::TRect(extent.b.x - 1, 1, extent.b.x, extent.b.y - 1));
    Insert(bar);
    list_box = new tv::TListBox(tv::TRect(1, 1, extent.b.x - 1, extent.b.y - 1), 1, bar);
    Insert(list_box);
    list_box->NewList(aList);
}

TPresetListDialog::~TPresetListDialog() { list_box->NewList(nullptr); }

const tv::TPalette* TPresetListDialog::GetPalette() const { return nullptr; }

void TPresetListDialog::HandleEvent(tv::TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what != tv::evBroadcast) return;
    const std::uint16_t command = event.message.command;
    if (command != tv::cmDefault && command != tv::cmListItemSelected) return;
    const tv::TCollection* list = list_box->list;
    // With an empty list or no focused item nothing is chosen and the dialog stays open.
    if (list == nullptr || list_box->focused < 0 || list_box->focused >= list->Count()) return;
    chosen = static_cast<const TPreset*>(list->At(list_box->focused));
    if (state & tv::sfModal) {
        // The run ends with the broadcast's own command, so a choice does not come back as cmOK.
        EndModal(command);
        ClearEvent(event);
    }
}

}  // namespace kv::ui
