// Directory search and file-name services in the manner of DOS, over the Linux file
// system: "/" separates directories, wildcards match without regard to case (profiles
// come from DOS in upper case), and no part of a name is cut to 8.3 or 79 characters.
// Names are the program's, in code page 437 (disk_names.h converts them).
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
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
    std::string name;        // without directory, in code page 437 as shown

    // The entries still to be returned by FindNext.
    struct TState;
    std::shared_ptr<TState> state;

    std::string disk_name;   // name as the file system has it (disk_names.h)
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
// Whether the file part of path (after its last "/") holds * or ?: a folder on the way
// takes none, and one shown with "?" (disk_names.h) is that folder.
bool has_wildcards(std::string_view path);

// What follows the last "/" of path; the whole path without one.
std::string_view file_name_part(std::string_view path);

// dir keeps its trailing "/", ext its "." (the last one of the file part).
void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext);

// The absolute form of path, relative to the current directory, with "." and ".." steps
// resolved textually; a trailing "/" is kept. While the working folder cannot be named
// (it has been deleted) a relative path is returned as it is: it must not come out as
// a name in some other folder.
std::string FExpand(std::string_view path);

bool directory_exists(std::string_view path);

// The working folder's name; none when the system cannot name it.
std::optional<std::string> working_folder();
// Why the working folder cannot be named: "" while it can, working_folder_gone once it
// has been deleted, else the system's error text.
inline constexpr std::string_view working_folder_gone = "The working folder no longer exists.";
std::string working_folder_problem();
// True when dir is relative and the working folder cannot be named, or dir is the
// working folder that has been deleted (with or without its trailing "/").
bool in_lost_working_folder(std::string_view dir);
// Why the directory dir cannot be listed: "" when it can; working_folder_problem() for
// one in the lost working folder; else the system's error text.
std::string directory_problem(std::string_view dir);

// Profiles come from DOS in upper case: a file name (absolute, without wildcards) that
// differs from the one ordinary file on disk only in case means that file, and is
// returned spelt as on disk; otherwise, or with several candidates, it is returned as it is.
std::string disk_spelling(const std::string& path);

}  // namespace kv::dos
