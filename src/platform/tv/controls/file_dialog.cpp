/*
 * Lets the user pick a file by typing a name or wildcard or by walking through folders. The dialog
 * holds directory and wildCard, and ReadDirectory fills the list from them. Whenever the list
 * focuses an entry it broadcasts cmFileFocused, which the input line and the info pane copy from.
 * On an ending command Valid resolves the typed text through GetFileName: a wildcard or folder
 * changes what is listed and refuses the command, while a file name is accepted.
 */
#include "platform/tv/controls/file_dialog.h"

#include <algorithm>
#include <ctime>

#include "platform/dos/file_attr.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/term/keys.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

using dos::TSearchRec;

namespace {

// Compares without regard to case, then by length, and last by exact bytes. The last step makes
// "README" and "readme" differ, so 0 comes back for identical names only and both can stand in a
// sorted list.
int compare_names(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = UpCase(a[i]), y = UpCase(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool is_dir(const TSearchRec& r) { return (r.attr & dos::faDirectory) != 0; }

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// An empty directory is the working folder that could not be named: it stays empty.
std::string with_slash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// An extension of the wildcard without its wildcard characters ("*.pro" gives ".pro").
std::string plain_extension(const std::string& ext) {
    std::string out;
    for (char c : ext)
        if (c != '*' && c != '?') out += c;
    // A wildcard extension of ".*" leaves a bare dot, which is dropped so that a typed "notes"
    // does not become "notes.".
    return out == "." ? std::string() : out;
}

// Broadcast in place of an entry when nothing is focused; its empty name makes the info pane blank
// its details row.
const TSearchRec no_file{};

// An entry without the search it came from.
TSearchRec* entry_of(const TSearchRec& rec) {
    auto* entry = new TSearchRec(rec);
    entry->state = nullptr;
    return entry;
}

// A listed name shown with "?" for a character without a glyph names its file.
bool is_wildcard(const std::string& name) { return dos::has_wildcards(name) && !dos::file_exists(name); }

}  // namespace

// TFileCollection -----------------------------------------------------------------

TFileCollection::~TFileCollection() { FreeAll(); }

// The cast restores the real type, without which the record's strings would not be destroyed. The
// destructor calls FreeAll itself because this override is no longer reachable once the base
// destructor runs.
void TFileCollection::FreeItem(void* item) { delete static_cast<TSearchRec*>(item); }

// Orders files before directories and puts ".." last, so "b.txt", "src", ".." is a sorted list
// even though ".." would come first by its characters.
int TFileCollection::Compare(const void* key1, const void* key2) const {
    const auto& a = *static_cast<const TSearchRec*>(key1);
    const auto& b = *static_cast<const TSearchRec*>(key2);
    if (a.name == b.name) return 0;
    if (a.name == "..") return 1;
    if (b.name == "..") return -1;
    if (is_dir(a) != is_dir(b)) return is_dir(a) ? 1 : -1;
    return compare_names(a.name, b.name);
}

// TFileInputLine ------------------------------------------------------------------

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    // cmFileFocused arrives as a broadcast, so the line has to ask for that event class.
    eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected) &&
        event.message.infoPtr != nullptr) {
        const auto& rec = *static_cast<const TSearchRec*>(event.message.infoPtr);
        const auto* dialog = dynamic_cast<const TFileDialog*>(owner);
        if (is_dir(rec))
            data = rec.name + "/" + (dialog != nullptr ? dialog->wildCard : std::string());
        else
            data = rec.name;
        if (static_cast<int>(data.size()) > maxLen) data.resize(static_cast<std::size_t>(maxLen));
        // The old positions could lie beyond the end of the new, shorter text.
        curPos = firstPos = selStart = selEnd = 0;
        DrawView();
    }
}

// TFileList -----------------------------------------------------------------------

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListBox(bounds, 2, aScrollBar) {}

// Gives null for a missing list, another kind of collection or an index out of range, so callers
// need only the one test.
const TSearchRec* TFileList::Entry(int item) const {
    auto* files = dynamic_cast<TFileCollection*>(list);
    if (files == nullptr || item < 0 || item >= files->Count()) return nullptr;
    return files->At(item);
}

void TFileList::FocusItem(int item) {
    TListBox::FocusItem(item);
    const TSearchRec* rec = Entry(item);
    // The receivers get a pointer to the list's own record, or to the shared empty one. The
    // const_cast only fits the message's pointer type: receivers must not write through it, and
    // must copy what they want to keep.
    Message(owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(rec != nullptr ? rec : &no_file));
}

// Extends or shortens the typed prefix and focuses the first entry that begins with it, ignoring
// case. With "makefile" and "module.c", typing "mo" focuses "module.c"; a following "x" matches
// nothing, so the prefix stays "mo". True means that the key was used up, even if nothing matched;
// false leaves it to the list.
bool TFileList::Search(const TKeyDownEvent& key) {
    // The prefix belongs to the entry it found; if the focus has moved since, typing starts
    // afresh.
    if (focused != searchItem) searchText.clear();
    const auto ch = static_cast<char>(key.charCode());
    std::string text = searchText;
    if (key.keyCode == kbBack) {
        if (text.empty()) return false;
        text.pop_back();
    } else if (static_cast<unsigned char>(ch) > ' ' && ch != '\x7F') {  // the space bar chooses
        text += ch;
    } else {
        return false;
    }
    auto begins_with_text = [&](int item) {
        // GetText adds "/" to directories, so a typed slash can match too.
        const std::string name = GetText(item, 255);
        if (name.size() < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (UpCase(name[i]) != UpCase(text[i])) return false;
        return true;
    };
    int found = -1;
    for (int i = 0; i < range && !text.empty(); ++i)
        if (begins_with_text(i)) {
            found = i;
            break;
        }
    // Letters that lead nowhere are dropped; the entry found last stays focused.
    if (found >= 0 || text.size() < searchText.size()) searchText = text;
    if (found >= 0 && found != focused) {
        FocusItemNum(found);
        DrawView();
    }
    // Recorded after the focus may have moved, or the next key would take the move for someone
    // else's and drop the prefix.
    searchItem = focused;
    return true;
}

void TFileList::HandleEvent(TEvent& event) {
    // The search sees keys before the list box does. Keys it declines, and mouse clicks, end the
    // prefix and go on to the normal list handling.
    if (event.what == evKeyDown && (state & sfSelected) && Search(event.keyDown)) {
        ClearEvent(event);
        return;
    }
    if (event.what == evKeyDown || event.what == evMouseDown) searchText.clear();
    TListBox::HandleEvent(event);
}

void TFileList::SetState(std::uint16_t aState, bool enable) {
    TListBox::SetState(aState, enable);
    if (aState == sfFocused) searchText.clear();
}

// Choosing an entry only announces it; the dialog's HandleEvent turns the broadcast into cmOK.
void TFileList::SelectItem(int item) {
    const TSearchRec* rec = Entry(item);
    if (rec != nullptr) Message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TSearchRec*>(rec));
}

std::string TFileList::GetText(int item, int) {
    const TSearchRec* rec = Entry(item);
    if (rec == nullptr) return {};
    return is_dir(*rec) ? rec->name + "/" : rec->name;
}

void TFileList::ReadDirectory(const std::string& wildCard) {
    std::string dir, name, ext;
    dos::FSplit(wildCard, dir, name, ext);
    auto* files = new TFileCollection;
    TSearchRec rec;
    dos::FindFirst(wildCard, dos::faReadOnly | dos::faArchive, rec);
    while (dos::DosError == dos::dosOk) {
        files->Insert(entry_of(rec));
        dos::FindNext(rec);
    }
    dos::FindFirst(dir + "*", dos::faDirectory | dos::faReadOnly, rec);
    while (dos::DosError == dos::dosOk) {
        if (is_dir(rec)) files->Insert(entry_of(rec));
        dos::FindNext(rec);
    }
    // Every folder but the root gets a way up. The zero time makes the info pane leave out a date
    // for it.
    if (dir != "/") files->Insert(new TSearchRec(TSearchRec{dos::faDirectory, 0, 0, "..", nullptr, ".."}));
    NewList(files);
    // Focusing the first entry sends the broadcast that updates the other views; an empty list has
    // no entry to focus, so the empty record is sent by hand.
    if (files->Count() > 0)
        FocusItem(0);
    else
        Message(owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(&no_file));
    DrawView();
}

// TFileInfoPane -------------------------------------------------------------------

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

const TPalette* TFileInfoPane::GetPalette() const {
    static const TPalette palette{30};
    return &palette;
}

// Row 0 shows the path and wildcard, row 1 the reason for a failed listing or else the focused
// entry, and the remaining rows are blanked.
void TFileInfoPane::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    const auto* dialog = dynamic_cast<const TFileDialog*>(owner);
    std::string path = dialog != nullptr ? dialog->directory + dialog->wildCard : std::string();
    const int width = std::max(size.x - 2, 0);
    // A long path keeps its end, where the names are.
    path = shortened_path(path, width);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    b.MoveStr(1, path, color);
    WriteLine(0, 0, size.x, 1, b);

    b.MoveChar(0, ' ', color, size.x);
    if (dialog != nullptr && !dialog->directoryProblem.empty()) {
        // The list is empty or holds only "..": why, in place of an entry's details.
        b.MoveStr(1, dialog->directoryProblem.substr(0, static_cast<std::size_t>(width)), color);
    } else if (!file.name.empty()) {
        b.MoveStr(1, file.name, color);
        if (file.attr & dos::faDirectory) {
            b.MoveStr(std::max(size.x - 31, 1), "Directory", color);
        } else {
            const std::string bytes = std::to_string(file.size);
            // Subtracting the digit count aligns sizes on the right, ending before cell size.x -
            // 21. In a pane 47 wide, 5 digits fill cells 21 to 25 and the date starts at 28. The
            // lower limit of 1 keeps the text inside a narrow pane.
            b.MoveStr(std::max(size.x - 21 - static_cast<int>(bytes.size()), 1), bytes, color);
        }
        if (file.time != 0) {
            std::tm t{};
            localtime_r(&file.time, &t);
            char when[32];
            std::strftime(when, sizeof when, "%b %d, %Y %H:%M", &t);
            b.MoveStr(std::max(size.x - 19, 1), when, color);
        }
    }
    WriteLine(0, 1, size.x, 1, b);
    for (int y = 2; y < size.y; ++y) {
        b.MoveChar(0, ' ', color, size.x);
        WriteLine(0, y, size.x, 1, b);
    }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr != nullptr) {
        const auto& rec = *static_cast<const TSearchRec*>(event.message.infoPtr);
        // A copy of the record, so the pane can still redraw after the list has been replaced.
        file = rec;
        file.state = nullptr;
        DrawView();
    }
}

// TFileDialog ---------------------------------------------------------------------

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                         std::uint16_t aOptions, std::uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), aTitle) {
    options |= ofCentered;
    std::string dir, name, ext;
    dos::FSplit(aWildCard, dir, name, ext);
    // directory is kept expanded and ending in a slash, or empty, so that the other methods can
    // simply put a name or wildcard after it.
    directory = with_slash(dos::FExpand(dir));
    wildCard = name + ext;

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), 255);
    fileName->data = wildCard;
    Insert(fileName);
    Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
    Insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    auto* scrollBar = new TScrollBar(TRect(3, 14, 34, 15));
    Insert(scrollBar);
    fileList = new TFileList(TRect(3, 6, 34, 14), scrollBar);
    Insert(fileList);
    Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

    int y = 3;
    // Each call places one button and moves y down 3 rows, so the order of the calls is the order
    // on screen: the first button is at row 3, the second at row 6.
    auto button = [&](std::string_view title, std::uint16_t command, std::uint8_t flags) {
        Insert(new TButton(TRect(35, y, 46, y + 2), title, command, flags));
        y += 3;
    };
    // The first button among the requested options takes the default role and resets the flag, so
    // at most one button has it.
    std::uint8_t defaultFlag = bfDefault;
    if (aOptions & fdOpenButton) {
        button("~O~pen", cmFileOpen, defaultFlag);
        defaultFlag = bfNormal;
    }
    if (aOptions & fdOKButton) {
        button("O~K~", cmFileOpen, defaultFlag);
        defaultFlag = bfNormal;
    }
    if (aOptions & fdReplaceButton) {
        button("~R~eplace", cmFileReplace, defaultFlag);
        defaultFlag = bfNormal;
    }
    if (aOptions & fdClearButton) {
        button("~C~lear", cmFileClear, defaultFlag);
        defaultFlag = bfNormal;
    }
    button("Cancel", cmCancel, bfNormal);
    if (aOptions & fdHelpButton) button("Help", cmHelp, bfNormal);

    Insert(new TFileInfoPane(TRect(1, 16, 48, 18)));
    // The order matters: the input line must be selected before the folder is read, or the
    // broadcast for the first entry would replace the wildcard in it. The info pane must already
    // be inserted to receive that broadcast.
    fileName->Select();
    if (!(aOptions & fdNoLoadDir)) ReadDirectory();
}

void TFileDialog::ReadDirectory() {
    // Set before any broadcast, because the info pane redraws on cmFileFocused and shows this
    // text.
    directoryProblem = dos::directory_problem(directory);
    if (directory.empty() || directory[0] != '/') {
        // No folder to list: not the one a relative name would otherwise be taken in.
        fileList->NewList(new TFileCollection);
        Message(this, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(&no_file));
        fileList->DrawView();
        return;
    }
    fileList->ReadDirectory(directory + wildCard);
}

// The data record is a std::string object, not raw characters: GetData and SetData need a pointer
// to a constructed string.
std::size_t TFileDialog::DataSize() { return sizeof(std::string); }

void TFileDialog::GetData(void* rec) { *static_cast<std::string*>(rec) = GetFileName(); }

void TFileDialog::SetData(const void* rec) {
    const std::string& s = *static_cast<const std::string*>(rec);
    fileName->data = s;
    // A path too long for the line moves its directory into the dialog's directory
    // rather than being cut.
    if (static_cast<int>(s.size()) > fileName->maxLen) {
        std::string dir, name, ext;
        dos::FSplit(dos::FExpand(s.empty() || s[0] == '/' ? s : directory + s), dir, name, ext);
        if (dos::directory_exists(dir)) {
            directory = dir;
            fileName->data = name + ext;
        }
        // Still needed after the split: the directory may not exist, or the name alone may be
        // longer than the line.
        if (static_cast<int>(fileName->data.size()) > fileName->maxLen)
            fileName->data.resize(static_cast<std::size_t>(fileName->maxLen));
    }
    fileName->SelectAll(true);
    if (!s.empty() && is_wildcard(s[0] == '/' ? s : directory + s)) {
        // Called for its effect of listing the wildcard's folder, so the result is ignored. It
        // reads the text back from fileName, which is why data is set first.
        Valid(cmFileInit);
        fileName->Select();
    }
    fileName->DrawView();
}

std::string TFileDialog::GetFileName() {
    std::string s = trim(fileName->data);
    if (s.empty()) s = wildCard;
    if (s.empty() || s[0] != '/') s = directory + s;
    s = dos::FExpand(s);
    std::string path, name, ext;
    dos::FSplit(s, path, name, ext);
    // An existing directory is left as it is, or "lib" would turn into "lib.cpp" and could not be
    // entered.
    if ((name.empty() || ext.empty()) && !dos::directory_exists(s)) {
        std::string tpath, tname, text;
        dos::FSplit(wildCard, tpath, tname, text);
        if (name.empty() && ext.empty())
            s = path + tname + text;
        else if (name.empty())
            s = path + tname + ext;
        else if (ext.empty())
            s = path + name + (dos::has_wildcards(name) ? text : plain_extension(text));
    }
    if (!dos::has_wildcards(s) && !dos::directory_exists(s)) s = dos::disk_spelling(s);
    return s;
}

// On false the user has already been told and the name line selected, so callers just return.
bool TFileDialog::CheckDirectory(const std::string& dir) {
    // A relative name while the working folder cannot be named would be taken elsewhere.
    const bool lost = dos::in_lost_working_folder(dir);
    if (!lost && dos::directory_exists(dir)) return true;
    MessageBox(lost ? dos::working_folder_problem() : std::string("Invalid directory."), {}, mfError | mfOKButton);
    fileName->Select();
    return false;
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            EndModal(event.message.command);
            ClearEvent(event);
            break;
        default: break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // Queued as cmOK rather than ending the dialog here, so a double click takes the same path
        // through TDialog as an OK command.
        event.what = evCommand;
        event.message.command = cmOK;
        event.message.infoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
    }
}

bool TFileDialog::Valid(std::uint16_t command) {
    if (!TDialog::Valid(command)) return false;
    if (command == cmValid || command == cmCancel || command == cmFileClear) return true;
    const std::string name = GetFileName();
    std::string dir, base, ext;
    dos::FSplit(name, dir, base, ext);
    if (is_wildcard(name)) {
        // As the dialog starts, its info pane says why a lost working folder lists nothing.
        if ((command == cmFileInit && dos::in_lost_working_folder(dir)) || CheckDirectory(dir)) {
            directory = dir;
            wildCard = base + ext;
            // Selecting the list first takes the selection from the input line, which then follows
            // the first entry of the new folder. During cmFileInit the selection stays put and the
            // typed wildcard survives.
            if (command != cmFileInit) fileList->Select();
            ReadDirectory();
            Redraw();
        }
        return false;
    }
    if (dos::directory_exists(name)) {
        directory = with_slash(name);
        if (command != cmFileInit) fileList->Select();
        ReadDirectory();
        Redraw();
        return false;
    }
    if (!CheckDirectory(dir)) return false;
    if (base.empty() && ext.empty()) {
        MessageBox("Invalid file name.", {}, mfError | mfOKButton);
        fileName->Select();
        return false;
    }
    // The full path has to be in the line before the broadcast, since the history takes its entry
    // from there.
    fileName->data = name;
    Message(this, evBroadcast, cmRecordHistory, nullptr);
    return true;
}

}  // namespace kv::tv
