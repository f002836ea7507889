#include "platform/dos/print_spooler.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/dos_error.h"
#include "platform/dos/exec.h"
#include "platform/dos/cp437.h"

namespace kv::dos {

namespace {

constexpr std::string_view spooler_program = "lp";
// lp only queues the job; a client that has not answered by then will not.
constexpr std::chrono::seconds submit_time_limit{60};

// The report's characters are screen cells: each prints as its glyph, the zoom
// icon's arrow as well as a box line; only the line ends are controls.
std::string job_text(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 2);
    for (const char c : cp437) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (c == '\r' || c == '\n')
            out.push_back(c);
        else
            dos::append_utf8(out, dos::cp437_to_unicode(ch));
    }
    return out;
}

// The job as a file of its own in memory, read from its start.
int job_file(const std::string& bytes) {
    const int fd = ::memfd_create("kv-print-job", MFD_CLOEXEC);
    if (fd < 0) return -1;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const ssize_t w = ::write(fd, rest.data(), rest.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ::close(fd);
            return -1;
        }
        rest.remove_prefix(static_cast<std::size_t>(w));
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool spooler_resident() { return !find_program(spooler_program).empty(); }

int install_spooler() { return spooler_resident() ? dosOk : dosFileNotFound; }

TSpoolerAnswer submit_print_file(const std::string& path) {
    auto code = [](int c) { return TSpoolerAnswer{static_cast<std::uint16_t>(c), {}}; };
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return code(errno != 0 ? dos_error_of_errno(errno) : dosFileNotFound);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return code(dosAccessDenied);
    const std::string lp = find_program(spooler_program);
    if (lp.empty()) return code(dosFileNotFound);
    const int fd = job_file(job_text(text));
    if (fd < 0) return code(dosNotEnoughMemory);
    const std::string title = std::filesystem::path(path).filename().string();
    const TExecResult r = Exec(lp, {std::string(spooler_program), "-t", job_text(title)}, fd,
                               submit_time_limit);
    ::close(fd);
    if (r.dos_error != dosOk) return code(r.dos_error);
    return {static_cast<std::uint16_t>(r.exit_code), dos::utf8_to_cp437(r.error_line)};
}

}  // namespace kv::dos
