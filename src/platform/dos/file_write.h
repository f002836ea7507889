// Writing a whole file so that a failure never leaves half of it.
#pragma once

#include <string>
#include <string_view>

namespace kv::dos {

// Makes bytes the content of the file name (code page 437, disk_names.h), through a
// temporary file in the same directory that is renamed over it at the end: on failure
// the old file, if any, is as it was and nothing new is left behind, also when a second
// end signal's handler ends the program meanwhile (the temporary file is noted for it,
// end_clean_up.h, while it exists). A file without write permission is not replaced
// (EACCES); a replaced file keeps its permission bits.
// Returns 0 or the errno of the failure, the one the write itself got where the write
// fails (EROFS on a read-only file system, whether the file is new or not).
int write_file_atomically(const std::string& name, std::string_view bytes);

}  // namespace kv::dos
