// The print spooler of this platform: the CUPS client `lp`. The spooler counts as
// resident while an `lp` is found on PATH; a job is `lp` run by its file with an
// argument list (no shell), the text on its standard input in UTF-8 (every character
// as its glyph, carriage return and line feed alone as controls), its output kept off
// the screen, and its exit status the spooler's answer, with the first line it wrote
// on its standard error as the reason.
#pragma once

#include <cstdint>
#include <string>

namespace kv::dos {

bool spooler_resident();

// Nothing here can install a spooler: the DOS error of the attempt, 0 when an `lp`
// is there after all, else 2 (the installer's file not found).
int install_spooler();

struct TSpoolerAnswer {
    // 0 when `lp` took the job, else the spooler's error code: the DOS error when the
    // file cannot be read or `lp` cannot be started, else `lp`'s exit status (128 + the
    // signal when a signal ended it).
    std::uint16_t code = 0;
    // The first line `lp` wrote on its standard error, in code page 437; empty when it
    // did not run or wrote none.
    std::string reason;
};

// Hands the file, code page 437 text, to the spooler as one job titled with its file
// name. The file itself is left where it is.
TSpoolerAnswer submit_print_file(const std::string& path);

}  // namespace kv::dos
