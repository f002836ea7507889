// Directory search and file-name services in the manner of DOS, over the Linux file
// system: "/" separates directories, wildcards match without regard to case (profiles
// come from DOS in upper case), and no part of a name is cut to 8.3 or 79 characters.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace kv::dos {

// File attributes as DOS reports them.
enum : std::uint8_t {
    faReadOnly = 0x01,
    faHidden = 0x02,   // here: a name that starts with "."
    faSysFile = 0x04,  // here: neither an ordinary file nor a directory (device, socket, ...)
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,  // every ordinary file
    faAnyFile = 0x3F,
};


struct TSearchRec {
    std::uint8_t attr = 0;
    std::time_t time = 0;    // last modification
    std::int64_t size = 0;   // bytes
    std::string name;        // without directory

    // The entries still to be returned by FindNext.
    struct TState;
    std::shared_ptr<TState> state;
};

// The first entry of the directory named by path (its file part a pattern with * and ?)
// whose attributes are allowed by attr: ordinary files are always allowed, hidden,
// system and directory entries only when attr has their bit. Entries come in name order;
// "." and ".." are never returned. DosError tells the result.
void FindFirst(std::string_view path, std::uint8_t attr, TSearchRec& rec);
void FindNext(TSearchRec& rec);

// A name matched against a pattern of * (any run of characters) and ? (one character),
// ignoring case; a pattern ending in ".*" also matches a name without an extension,
// so "*.*" matches every name.
bool wildcard_match(std::string_view pattern, std::string_view name);
bool has_wildcards(std::string_view path);

// dir keeps its trailing "/", ext its "." (the last one of the file part).
void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext);

// The absolute form of path, relative to the current directory, with "." and ".." steps
// resolved textually; a trailing "/" is kept.
std::string FExpand(std::string_view path);

bool directory_exists(std::string_view path);

// Profiles come from DOS in upper case: a file name (absolute, without wildcards) that
// differs from the one ordinary file on disk only in case means that file, and is
// returned spelt as on disk; otherwise, or with several candidates, it is returned as it is.
std::string disk_spelling(const std::string& path);

}  // namespace kv::dos
