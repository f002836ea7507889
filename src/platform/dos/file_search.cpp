/*
 * Lists directories, matches wildcards and resolves paths on a POSIX file system, with results in
 * DOS form. FindFirst reads a whole directory at once, filters and sorts it into a list held in
 * shared state; FindNext only hands out the next entry of that list and does not see later changes
 * on disk. Both report through the global DosError, to be read before another search replaces it,
 * and disk_spelling runs such a search too. The remaining functions work on path text or explain
 * why a folder, above all a deleted working folder, cannot be used.
 */
#include "platform/dos/file_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/dos/disk_names.h"

namespace kv::dos {

// One search's results and the index of the next to deliver. Copies of a TSearchRec share it, so
// FindNext on one copy advances the others too.
struct TSearchRec::TState {
    std::vector<TSearchRec> entries;
    std::size_t next = 0;
};

namespace {

// Folds ASCII letters only; bytes from 0x80 up must match exactly.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Attributes of an entry (full: its name on disk), following symbolic links; false when
// it cannot be examined.
bool entry_attributes(const std::string& full, std::string_view name, TSearchRec& rec) {
    struct stat st {};
    // Since stat follows links, a dangling link fails here, and FindFirst leaves it out.
    if (::stat(full.c_str(), &st) != 0) return false;
    std::uint8_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr = faDirectory;
    else if (S_ISREG(st.st_mode))
        attr = faArchive;
    else
        attr = faSysFile;
    if (!name.empty() && name[0] == '.') attr |= faHidden;
    if (::access(full.c_str(), W_OK) != 0) attr |= faReadOnly;
    rec.attr = attr;
    rec.time = st.st_mtime;
    rec.size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
    rec.name = std::string(name);
    return true;
}

// Read-only and archive bits never exclude an entry. A hidden directory (0x12) searched with
// faDirectory (0x10) leaves 0x12 & 0x16 & ~0x10 = 0x02, so it is refused.
bool allowed(std::uint8_t entry, std::uint8_t wanted) {
    const std::uint8_t special = faHidden | faSysFile | faDirectory;
    return (entry & special & ~wanted) == 0;
}

void deliver(TSearchRec& rec) {
    auto& st = *rec.state;
    if (st.next >= st.entries.size()) {
        DosError = dosNoMoreFiles;
        return;
    }
    // Stored entries have a null state, so the assignment below clears rec.state. This extra
    // reference keeps the list alive while an entry is copied out of it, and is then put back for
    // the next call.
    auto state = rec.state;
    rec = st.entries[st.next++];
    rec.state = std::move(state);
    DosError = dosOk;
}

// Only * and ?; the DOS reading of ".*" is wildcard_match's.
bool match_stars(std::string_view pattern, std::string_view name) {
    // On a mismatch the latest star takes one more character and matching resumes after it;
    // earlier stars need no second try. "A*C" against "abcbc" first ends at the c in the middle
    // with text left over, then goes back and succeeds at the last c.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

// "*.*" fails on "README" in the first try for want of a dot; the second drops the ".*" and
// matches "*".
bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (match_stars(pattern, name)) return true;
    // A name without an extension has an empty one, which ".*" matches as DOS does.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos && match_stars(pattern.substr(0, pattern.size() - 2), name);
}

std::string_view file_name_part(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool has_wildcards(std::string_view path) { return file_name_part(path).find_first_of("*?") != std::string_view::npos; }

void FindFirst(std::string_view path, std::uint8_t attr, TSearchRec& rec) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
    const std::string_view pattern = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The pattern is still a view into path, so path must not refer to a string inside rec, which
    // is reset here.
    rec = TSearchRec{};
    rec.state = std::make_shared<TSearchRec::TState>();
    // A folder on the way takes no wildcards: one shown with "?" is that folder.
    const std::string disk_dir = disk_name(dir);
    DIR* d = ::opendir(disk_dir.empty() ? "." : disk_dir.c_str());
    if (d == nullptr) {
        DosError = dosPathNotFound;
        return;
    }
    // The names are collected first because shown_entries takes the whole list; its result is used
    // by the same index as on_disk below.
    std::vector<std::string> on_disk;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") on_disk.emplace_back(name);
    }
    ::closedir(d);
    // Patterns match the names as shown, one character of the code page for each "?".
    const std::vector<std::string> shown = shown_entries(disk_dir, on_disk);
    auto& entries = rec.state->entries;
    for (std::size_t i = 0; i < on_disk.size(); ++i) {
        if (!wildcard_match(pattern, shown[i])) continue;
        TSearchRec entry;
        entry.disk_name = on_disk[i];
        if (entry_attributes(disk_dir + on_disk[i], shown[i], entry) && allowed(entry.attr, attr))
            entries.push_back(std::move(entry));
    }
    // Sorted by the bytes of the shown name, since readdir promises no order.
    std::sort(entries.begin(), entries.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.name < b.name; });
    deliver(rec);
    // An empty first search is "file not found"; "no more files" is left for FindNext.
    if (DosError == dosNoMoreFiles) DosError = dosFileNotFound;
}

void FindNext(TSearchRec& rec) {
    if (!rec.state) {
        DosError = dosNoMoreFiles;
        return;
    }
    deliver(rec);
}

void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
    const auto slash = path.rfind('/');
    const std::size_t file_start = slash == std::string_view::npos ? 0 : slash + 1;
    dir = std::string(path.substr(0, file_start));
    const std::string_view file = path.substr(file_start);
    // The last dot counts: "x.tar.gz" gives "x.tar" and ".gz", and ".profile" gives an empty name
    // with the whole as extension.
    const auto dot = file.rfind('.');
    if (dot == std::string_view::npos || file == "." || file == "..") {
        name = std::string(file);
        ext.clear();
    } else {
        name = std::string(file.substr(0, dot));
        ext = std::string(file.substr(dot));
    }
}

std::string FExpand(std::string_view path) {
    std::string full;
    if (path.empty() || path[0] != '/') {
        const std::optional<std::string> cwd = working_folder();
        // Without a working folder a relative name stays relative: it names nothing else.
        if (!cwd) return std::string(path);
        full = *cwd;
        full += '/';
    }
    full += path;
    const bool trailing = !full.empty() && full.back() == '/';

    // The steps are views into full, which must stay unchanged until out is built. With working
    // folder "/a/b", "../c/" becomes "/a/b/../c/", the ".." removes b, and the result is "/a/c/".
    std::vector<std::string_view> steps;
    std::string_view rest(full);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            // A ".." at the root is dropped, so the result cannot climb above "/".
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    std::string out;
    for (const auto& s : steps) {
        out += '/';
        out += s;
    }
    if (out.empty() || trailing) out += '/';
    return out;
}

bool directory_exists(std::string_view path) {
    struct stat st {};
    return stat_file(path, st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The working folder as the system names it; none when it cannot (errno tells why).
std::optional<std::string> disk_working_folder() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        if (::getcwd(buf.data(), buf.size()) != nullptr) return std::string(buf.data());
        // ERANGE only means the buffer is too small; it is doubled and the call repeated.
        if (errno != ERANGE) return std::nullopt;
        buf.resize(buf.size() * 2);
    }
}

// The name the working folder had when it was deleted: the system still shows it with
// " (deleted)" appended. None while it exists or when the name is not to be had.
std::optional<std::string> lost_working_folder() {
    // errno is meaningful only after the failed call, which the order of this test ensures.
    if (disk_working_folder() || errno != ENOENT) return std::nullopt;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/cwd", buf, sizeof buf);
    // readlink neither ends the text with a zero nor reports a cut, so a result that fills the
    // buffer is taken as incomplete.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return std::nullopt;
    std::string name(buf, static_cast<std::size_t>(n));
    constexpr std::string_view deleted = " (deleted)";
    if (name.size() <= deleted.size() || name.compare(name.size() - deleted.size(), deleted.size(), deleted) != 0)
        return std::nullopt;
    name.resize(name.size() - deleted.size());
    return name;
}

std::string without_trailing_slash(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

}  // namespace

std::optional<std::string> working_folder() {
    std::optional<std::string> disk = disk_working_folder();
    if (!disk) return std::nullopt;
    return shown_name(*disk);
}

std::string working_folder_problem() {
    if (disk_working_folder()) return {};
    // Saved at once, before a later call can change errno.
    const int err = errno;
    return err == ENOENT ? std::string(working_folder_gone) : std::string(std::strerror(err));
}

bool in_lost_working_folder(std::string_view dir) {
    // For a relative dir any failure to name the working folder counts, not just its deletion.
    if (dir.empty() || dir[0] != '/') return !disk_working_folder();
    const std::optional<std::string> lost = lost_working_folder();
    return lost && without_trailing_slash(dir) == without_trailing_slash(shown_name(*lost));
}

std::string directory_problem(std::string_view dir) {
    // Asked before opendir, because on Linux "." can still be opened in a deleted working folder.
    if (in_lost_working_folder(dir)) return working_folder_problem();
    const std::string disk = disk_name(dir);
    DIR* d = ::opendir(disk.empty() ? "." : disk.c_str());
    if (d == nullptr) return std::strerror(errno);
    ::closedir(d);
    return {};
}

std::string disk_spelling(const std::string& path) {
    TSearchRec rec;
    // This mask leaves out directories, hidden and system entries, so a path that matches only
    // those comes back unchanged.
    FindFirst(path, faReadOnly | faArchive, rec);
    if (DosError != dosOk) return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    const bool exact = rec.name == path.substr(name_at);
    // Copied before FindNext overwrites rec; its DosError then tells whether a second candidate
    // exists. "/d/KEY.TXT" becomes "/d/key.txt" when that is the sole match, but stays as given if
    // "Key.txt" is there too.
    const std::string found = rec.name;
    FindNext(rec);
    // Only one candidate, or the exact spelling among several.
    if (!exact && DosError != dosOk) return path.substr(0, name_at) + found;
    return path;
}

}  // namespace kv::dos
