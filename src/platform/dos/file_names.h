// Name helpers for the files the program proposes and writes: upper case, a forced
// extension in the DOS manner, and the short name a profile stores for its file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::dos {

// Only 'a' to 'z' change.
std::string upper_case(std::string_view s);

// The name in upper case with ext (kept as given, cut to 4 characters) as its
// extension when force is set or the name has none; the base name is cut to 8
// characters then. "/" separates directories.
std::string force_extension(std::string_view name, std::string_view ext, bool force);

// A profile's stored name as a file-dialog proposal: its file-name part only, since the
// name comes from the profile file and a directory in it would move the dialog; empty
// for an empty name, "." or "..".
std::string stored_name_proposal(std::string_view stored);

// The name a profile stores for the file it is saved as (a string of at most max_len
// characters): the file-name part of path; one too long keeps its extension and loses
// the end of its base name.
std::string stored_profile_name(std::string_view path, std::size_t max_len);

}  // namespace kv::dos
