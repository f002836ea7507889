// Where the help file is found: KVHELP.HLP in the current directory, else in the
// directory of the program's own executable.
#pragma once

#include <string>
#include <string_view>

namespace kv::ui {

inline constexpr const char* help_file_base_name = "KVHELP.HLP";

// The first of the bare name and the name in program_dir that is an ordinary file (a
// directory does not count); empty when neither is.
std::string search_help_file(std::string_view program_dir);
// search_help_file in the directory of the running executable. Not cut.
std::string help_file_name();

}  // namespace kv::ui
