// TFileDialog: the conventional dialog for choosing a file: a name input line with its
// label and history, the list of the files that match the wildcard followed by the
// subdirectories and "..", an information pane, and buttons by option. Typing a
// wildcard re-filters the list, a directory (or "..") moves into it; the result is the
// full path (GetFileName). The dialog's data is a std::string: SetData reads the
// name or wildcard to start with, GetData writes the full path.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/file_search.h"
#include "platform/tv/objects/collection.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/list_viewer.h"

namespace kv::tv {

enum : std::uint16_t {
    cmFileOpen = 800,
    cmFileReplace = 801,
    cmFileClear = 802,
    cmFileInit = 803,
    cmFileFocused = 102,        // broadcast: a file list entry got the focus (info: its TSearchRec)
    cmFileDoubleClicked = 103,  // broadcast: an entry was chosen
};

// Options: which buttons the dialog has.
enum : std::uint16_t {
    fdOKButton = 0x0001,       // "O~K~", sends cmFileOpen, default
    fdOpenButton = 0x0002,     // "~O~pen", sends cmFileOpen, default
    fdReplaceButton = 0x0004,  // "~R~eplace", sends cmFileReplace
    fdClearButton = 0x0008,    // "~C~lear", sends cmFileClear
    fdHelpButton = 0x0010,     // "Help", sends cmHelp
    fdNoLoadDir = 0x0100,      // the list is read when the data arrives, not at once
};

// Files first, then directories, ".." last; names compared without regard to case.
class TFileCollection : public TSortedCollection {
public:
    TFileCollection() : TSortedCollection(16, 16) {}
    ~TFileCollection() override;

    int Compare(const void* key1, const void* key2) const override;
    void FreeItem(void* item) override;
    const dos::TSearchRec* At(int index) const { return static_cast<const dos::TSearchRec*>(TCollection::At(index)); }
};

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);
    // Takes over the focused list entry's name while the user is not typing here.
    void HandleEvent(TEvent& event) override;
};

// Typing a name's first letters focuses the first entry that begins with them.
class TFileList : public TListBox {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    void FocusItem(int item) override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void SelectItem(int item) override;
    // Directories carry a trailing "/".
    std::string GetText(int item, int maxLen) override;
    // Lists the entries of the directory of wildCard (an absolute pattern).
    void ReadDirectory(const std::string& wildCard);
    const dos::TSearchRec* Entry(int item) const;

private:
    // The letters typed so far, and the entry they led to.
    bool Search(const TKeyDownEvent& key);
    std::string searchText;
    int searchItem = -1;
};

// The directory and wildcard, and the name, size and date of the focused entry.
class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    dos::TSearchRec file;
};

class TFileDialog : public TDialog {
public:
    TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                std::uint16_t aOptions, std::uint8_t histId);

    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;
    // The input line's name made absolute against the dialog's directory, completed
    // from the wildcard's extension, and spelt as on disk when only the case differs.
    std::string GetFileName();

    std::string wildCard;   // the file part, such as "*.pro"
    std::string directory;  // absolute, with a trailing "/"; "" when the working folder cannot be named
    std::string directoryProblem;  // why the directory cannot be listed, shown in the info pane; "" when it can
    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;

private:
    void ReadDirectory();
    bool CheckDirectory(const std::string& dir);
};

}  // namespace kv::tv
