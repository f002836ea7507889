// The file-attribute call of DOS over the Linux file system, and the existence test
// built on it.
#pragma once

#include <cstdint>
#include <string>

namespace kv::dos {

// The error code of the last get_file_attr: 0 after success, else the DOS code
// (2 file not found, 3 path not found, 5 access denied).
extern std::uint16_t file_attr_error;

// The attributes of the named file in the DOS form (read-only 0x01, directory 0x10,
// archive 0x20); 0 on failure. Never opens the file.
void get_file_attr(const std::string& name, std::uint16_t& attr);
// True when the named file or directory is present, whatever its attributes.
bool file_exists(const std::string& name);

}  // namespace kv::dos
