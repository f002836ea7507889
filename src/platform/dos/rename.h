// Renaming a file the DOS way: a file that already has the new name is never replaced.
#pragma once

#include <string>

namespace kv::dos {

// Returns 0, or the DOS error (2 no such file, 3 path not found, 5 access denied,
// which is also the answer when the new name is taken).
int rename_file(const std::string& from, const std::string& to);

}  // namespace kv::dos
