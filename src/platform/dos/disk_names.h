// File names between the program and the file system. The program holds a name in code
// page 437, one byte a character, as it was typed and as the screen shows it; the file
// system holds UTF-8. Every file operation of the DOS services hands the system
// disk_name of the name it is given, and every name read from the system reaches the
// program through shown_name or shown_entries.
//
// A name on disk whose characters all have a glyph in code page 437 converts both ways
// exactly. A character without one (and each byte that is not UTF-8) is shown as "?";
// the real name is remembered, so that the shown name still opens that file, unless it
// would stand for two names of one folder: then it stands for neither, and never opens
// the wrong one. (The directory search also hands out each entry's name on disk.)
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace kv::dos {

// The bytes the file system knows the named file by: a name of code page 437 in UTF-8,
// with each remembered component (one shown with "?") as it is on disk.
std::string disk_name(std::string_view name);

// The name in code page 437 of a path as the file system gives it; its components that
// do not convert back exactly are remembered under their folder.
std::string shown_name(std::string_view disk);

// The shown names of the entries of one folder (disk_dir as handed to the system, with
// its trailing "/", or "" for the working folder), in their order. The listing replaces
// what an earlier one of the folder left remembered.
std::vector<std::string> shown_entries(std::string_view disk_dir, const std::vector<std::string>& entries);

// The system calls on a name of the program: open(2) and stat(2).
int open_file(std::string_view name, int flags, mode_t mode = 0);
int stat_file(std::string_view name, struct stat& st);

}  // namespace kv::dos
