#include "platform/dos/file_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kv::dos {

namespace fs = std::filesystem;

struct TSearchRec::TState {
    std::vector<TSearchRec> entries;
    std::size_t next = 0;
};

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Attributes of an entry, following symbolic links; false when it cannot be examined.
bool entry_attributes(const std::string& full, std::string_view name, TSearchRec& rec) {
    struct stat st {};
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
    auto state = rec.state;
    rec = st.entries[st.next++];
    rec.state = std::move(state);
    DosError = dosOk;
}

// Only * and ?; the DOS reading of ".*" is wildcard_match's.
bool match_stars(std::string_view pattern, std::string_view name) {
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

bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (match_stars(pattern, name)) return true;
    // A name without an extension has an empty one, which ".*" matches as DOS does.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos && match_stars(pattern.substr(0, pattern.size() - 2), name);
}

bool has_wildcards(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

void FindFirst(std::string_view path, std::uint8_t attr, TSearchRec& rec) {
    const auto slash = path.rfind('/');
    std::string dir = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
    const std::string_view pattern = slash == std::string_view::npos ? path : path.substr(slash + 1);
    rec = TSearchRec{};
    rec.state = std::make_shared<TSearchRec::TState>();
    const std::string where = dir.empty() ? std::string(".") : dir;
    if (has_wildcards(dir) || !directory_exists(where)) {
        DosError = dosPathNotFound;
        return;
    }
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    if (ec) {
        DosError = dosPathNotFound;
        return;
    }
    auto& entries = rec.state->entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (!wildcard_match(pattern, name)) continue;
        TSearchRec entry;
        if (entry_attributes(dir + name, name, entry) && allowed(entry.attr, attr)) entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.name < b.name; });
    deliver(rec);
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
        std::error_code ec;
        full = fs::current_path(ec).string();
        full += '/';
    }
    full += path;
    const bool trailing = !full.empty() && full.back() == '/';

    std::vector<std::string_view> steps;
    std::string_view rest(full);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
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
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string disk_spelling(const std::string& path) {
    TSearchRec rec;
    FindFirst(path, faReadOnly | faArchive, rec);
    if (DosError != dosOk) return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    const bool exact = rec.name == path.substr(name_at);
    const std::string found = rec.name;
    FindNext(rec);
    // Only one candidate, or the exact spelling among several.
    if (!exact && DosError != dosOk) return path.substr(0, name_at) + found;
    return path;
}

}  // namespace kv::dos
