// Printing a report through the print spooler, and the texts of the DOS error codes
// its messages use. Problems are shown on the console over the interface, followed by
// the console pause; the caller repaints.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::results {

// The print files, used in turn; the shut-down deletes them with every "~KV*.*" file.
inline constexpr std::array<std::string_view, 10> print_file_names{
    "~KVTEMP0.OUT", "~KVTEMP1.OUT", "~KVTEMP2.OUT", "~KVTEMP3.OUT", "~KVTEMP4.OUT",
    "~KVTEMP5.OUT", "~KVTEMP6.OUT", "~KVTEMP7.OUT", "~KVTEMP8.OUT", "~KVTEMP9.OUT"};

struct TPrintFiles {
    std::uint16_t print_counter = 0;  // the next of print_file_names
};
extern TPrintFiles print_files;

// The next print file name; the eleventh print uses the first again. The name is noted
// for a signal's handler to delete (dos::note_temporary_file).
std::string next_print_file_name();

// Submits the file to the spooler. When there is none, or it does not take the job,
// the file is given the name without the "~" of its file part, never replacing a
// file (a number is added until the name is free), so that the shut-down keeps it,
// and the console says so, with the spooler's reason where it gave one.
void print_file(const std::string& file_name);

// The text of a DOS error code, looked up by its low byte.
std::string_view describe_dos_error(int code);

}  // namespace kv::results
