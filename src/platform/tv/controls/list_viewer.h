// Lists of items in columns with a focused item, kept in step with their scroll bars.
// TListBox shows a collection of strings; its data is the collection pointer and the
// focused index (16 bits), packed.
#pragma once

#include <string>

#include "platform/tv/objects/collection.h"
#include "platform/tv/views/view.h"

namespace kv::tv {

class TScrollBar;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
    explicit TListViewer(TStream& s);
    void Store(TStream& s) const;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    virtual void FocusItem(int item);
    void FocusItemNum(int item);
    const TPalette* GetPalette() const override;
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item);
    void HandleEvent(TEvent& event) override;
    // Broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int item);
    void SetRange(int aRange);
    void SetState(std::uint16_t aState, bool enable) override;

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
    explicit TListBox(TStream& s);
    void Store(TStream& s) const;
    ~TListBox() override;  // disposes of the list

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    // The item's text: the collection's key of it (for a sorted collection) or the item,
    // a std::string either way.
    std::string GetText(int item, int maxLen) override;
    // Disposes of the previous list; focuses the first item.
    virtual void NewList(TCollection* aList);

    TCollection* list = nullptr;
};

// The data record of a list box: the list's pointer, then the selection as a Word.
constexpr std::size_t list_box_rec_size = sizeof(TCollection*) + sizeof(std::uint16_t);

}  // namespace kv::tv
