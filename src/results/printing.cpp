#include "results/printing.h"

#include <sys/stat.h>

#include <optional>

#include "platform/crt/crt.h"
#include "platform/dos/disk_names.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/end_clean_up.h"
#include "platform/dos/print_spooler.h"
#include "platform/dos/rename.h"
#include "results/console_helpers.h"

namespace kv::results {

TPrintFiles print_files;

namespace {

constexpr int max_survivor_tries = 100;

bool name_taken(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

// The print file under a name the shut-down's clean-up leaves alone: without the "~"
// its file part starts with, or with a number added while that name is taken. The
// name it has afterwards; none when it could not be renamed.
std::optional<std::string> keep_print_file(const std::string& name) {
    const std::size_t part = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
    if (name.compare(part, 1, "~") != 0) return name;
    const std::string dir = name.substr(0, part);
    const std::string file = name.substr(part + 1);
    const std::size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
    for (int n = 0; n < max_survivor_tries; ++n) {
        const std::string target = dir + (n == 0 ? file : stem + "-" + std::to_string(n) + ext);
        if (dos::rename_file(name, target) == dos::dosOk) return target;
        if (!name_taken(target)) return std::nullopt;
    }
    return std::nullopt;
}

void show_install_failure(const std::string& name, int dos_error) {
    crt::ClrScr();
    const std::optional<std::string> kept = keep_print_file(name);
    crt::Write("\r\n\n");
    crt::Write("Unable to install the resident portion of the DOS ");
    crt::Write("print spooler.");
    crt::Write("\r\n");
    crt::Writeln();
    crt::Write("DosError = " + std::to_string(dos_error));
    crt::Write(": " + std::string(describe_dos_error(dos_error)) + "\r\n");
    crt::Writeln();
    if (kept) {
        crt::Write("\r\n\n\n");
        crt::Write("The output data has been saved in file ");
        inverse_video();
        crt::Write(*kept);
        normal_video();
        crt::Write(".");
    }
    press_any_key();
}

void show_refused_job(const std::string& name, const dos::TSpoolerAnswer& answer) {
    crt::ClrScr();
    crt::Writeln("The fCarry bit is set.  An error occurred.");
    crt::Writeln();
    crt::Writeln("  Regsiter AH = " + std::to_string(answer.code >> 8));
    crt::Writeln("  Regsiter AL = " + std::to_string(answer.code & 0xFF));
    // The registers cannot tell a missing printer from a missing service; lp's own
    // words can. One row of them: a line that fills the row ends it by wrapping.
    if (!answer.reason.empty()) {
        const crt::TTextWindow w = crt::text_window();
        crt::Writeln();
        crt::Write(std::string_view(answer.reason).substr(0, static_cast<std::size_t>(w.x2 - w.x1 + 1)));
        if (crt::WhereX() != 1) crt::Writeln();
    }
    if (const std::optional<std::string> kept = keep_print_file(name)) {
        crt::Write("\r\n\n\n");
        crt::Write("The output data has been saved in file ");
        crt::LowVideo();
        crt::Write(*kept + ".");
    }
    press_any_key();
}

}  // namespace

std::string next_print_file_name() {
    const std::string name(print_file_names[print_files.print_counter % print_file_names.size()]);
    // Deleted at the end, also by a second end signal's handler.
    dos::note_temporary_file(dos::disk_name(name));
    print_files.print_counter = static_cast<std::uint16_t>((print_files.print_counter + 1) % print_file_names.size());
    return name;
}

void print_file(const std::string& file_name) {
    if (!dos::spooler_resident()) {
        dos::DosError = dos::install_spooler();
        if (dos::DosError != dos::dosOk) {
            show_install_failure(file_name, dos::DosError);
            return;
        }
    }
    const dos::TSpoolerAnswer answer = dos::submit_print_file(file_name);
    if (answer.code != 0) show_refused_job(file_name, answer);
}

std::string_view describe_dos_error(int code) {
    switch (code & 0xFF) {
        case 2: return "Files not found.";
        case 3: return "Path not found.";
        case 5: return "Access denied.";
        case 6: return "Invalid file handle.";
        case 8: return "Not enough Free memory.";
        case 10: return "Invalid Environment.";
        case 11: return "Invalid format.";
        case 18: return "No more files.";
        default: return "No DOS error translation found.";
    }
}

}  // namespace kv::results
