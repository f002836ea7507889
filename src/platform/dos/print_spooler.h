// The print spooler of this platform: the CUPS client `lp`. The spooler counts as
// resident while an `lp` is found on PATH; a job is `lp` run by its file with an
// argument list (no shell), the text on its standard input in UTF-8 (every character
// as its glyph, carriage return and line feed alone as controls), its output kept off
// the screen, and its exit status the spooler's answer.
#pragma once

#include <cstdint>
#include <string>

namespace kv::dos {

bool spooler_resident();

// Nothing here can install a spooler: the DOS error of the attempt, 0 when an `lp`
// is there after all, else 2 (the installer's file not found).
int install_spooler();

// Hands the file, code page 437 text, to the spooler as one job titled with its file
// name. Returns 0 when `lp` took it, else the spooler's error code: the DOS error when
// the file cannot be read or `lp` cannot be started, else `lp`'s exit status (128 +
// the signal when a signal ended it). The file itself is left where it is.
std::uint16_t submit_print_file(const std::string& path);

}  // namespace kv::dos
