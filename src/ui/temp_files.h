// The temporary files the program leaves in the current directory until it ends (print
// files, the report's intermediate file), deleted at shut-down.
#pragma once

#include <string>

namespace kv::ui {

// Deletes every ordinary file matching "~KV*.*" in the current directory. A symbolic
// link is never followed: neither the link nor its target is touched.
void delete_temp_files();
// Deletes the file (its name in code page 437, as the directory search gives it) only
// when it can be opened for reading and writing; every failure is ignored.
void delete_file_quiet(const std::string& name);

}  // namespace kv::ui
