// What a signal's handler can still do when the program cannot run its own clean-up (a
// second end signal during a long computed run): async-signal-safe work on names and
// pids kept ready beforehand.
#pragma once

#include <cstddef>
#include <string_view>

namespace kv::dos {

inline constexpr std::size_t max_noted_files = 32;
inline constexpr std::size_t max_noted_name = 4096;

// A temporary file of this program's, deleted at its end: its name (as the file system
// has it, relative to the current directory or not) is kept ready for a handler. A name
// noted before is kept once; a name too long, or one beyond max_noted_files kept at
// once, is not kept.
void note_temporary_file(std::string_view disk_name);
// The file is no longer this program's to delete (renamed or deleted by the program
// itself): its name is dropped, and its room serves another.
void forget_temporary_file(std::string_view disk_name);

// The exit's rule for a temporary file, by its name on disk: deleted only when it is a
// regular file that this program may open for reading and writing and that is not
// read-only; a symbolic link is never followed, neither it nor its target is touched.
// Every failure is ignored. Async-signal-safe.
void delete_temporary_file(const char* disk_name);

// From a signal handler: kills the program that Exec waits for, with its process group,
// and deletes the noted files by the exit's rule. Only system calls that a handler may
// make.
void clean_up_from_signal();

}  // namespace kv::dos
