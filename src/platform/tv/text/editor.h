// The editor views: TEditor (a scrolling text editor over TEditText), TMemo (an editor
// inside a dialog whose data is a 16-bit length and its buffer), TEditWindow (a window
// around an editor) and the clipboard (an editor that cut and copy fill and paste reads).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tv/text/editor_text.h"
#include "platform/tv/controls/scroller.h"
#include "platform/tv/views/window.h"

namespace kv::tv {

enum : std::uint16_t {
    cmCut = 20,
    cmCopy = 21,
    cmPaste = 22,
    cmUndo = 23,
    cmClear = 24,
};

// Notices an editor asks its user about, through EditorDialog.
enum : int {
    edOutOfMemory = 0,  // the text does not fit in the buffer
};

// Shows a notice and returns the user's answer; the default one shows nothing and
// answers cmCancel, StdEditorDialog shows message boxes.
using TEditorDialog = std::function<std::uint16_t(int dialog, const void* info)>;
std::uint16_t DefEditorDialog(int dialog, const void* info);
std::uint16_t StdEditorDialog(int dialog, const void* info);
inline TEditorDialog EditorDialog = DefEditorDialog;

class TEditor : public TScroller {
public:
    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize);
    // The stream form keeps the settings, not the text (a memo adds its text).
    explicit TEditor(TStream& s);
    void Store(TStream& s) const;
    ~TEditor() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    const TPalette* GetPalette() const override;

    // Clipboard transfers; false when there is no clipboard or nothing to transfer.
    bool ClipCopy();
    void ClipCut();
    void ClipPaste();
    // Replaces the selection by text, reporting edOutOfMemory when it does not fit.
    bool InsertText(std::string_view s, bool selectText);
    // Updates the view after the text or the cursor changed.
    void TextChanged();

    TEditText text;
    bool overwrite = false;
    // Columns between tab stops; Tab inserts blanks up to the next one.
    static constexpr int tabSize = 8;

protected:
    // A key the editor acts on; false leaves the event to the others.
    virtual bool HandleKey(const TKeyDownEvent& key);
    void TrackCursor();
};

// A TEditor in a dialog: Tab moves on to the next control, and its data record is the
// length (16 bits, little-endian) and then the buffer of aBufSize bytes.
class TMemo : public TEditor {
public:
    TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize);
    explicit TMemo(TStream& s);
    void Store(TStream& s) const;

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    const TPalette* GetPalette() const override;

protected:
    bool HandleKey(const TKeyDownEvent& key) override;
};

class TEditWindow : public TWindow {
public:
    // The file name is the title; an empty one reads "Clipboard" for the clipboard's
    // window and "Untitled" otherwise. Windows of the clipboard close by hiding.
    TEditWindow(const TRect& bounds, std::string_view fileName, int aNumber);
    explicit TEditWindow(TStream& s);
    void Store(TStream& s) const;

    void Close() override;
    std::string GetTitle(int maxSize) override;

    TEditor* editor = nullptr;
};

// Registers TEditor, TMemo and TEditWindow.
void RegisterEditors();

// The clipboard editor (nullptr: no clipboard, cut, copy and paste do nothing).
inline TEditor* Clipboard = nullptr;

}  // namespace kv::tv
