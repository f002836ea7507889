#include "platform/dos/end_clean_up.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/dos/exec.h"

namespace kv::dos {

namespace {

// A slot is written whole before the count that shows it to a handler grows.
char noted[max_noted_files][max_noted_name];
std::atomic<std::size_t> noted_count{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free);

}  // namespace

void note_temporary_file(std::string_view disk_name) {
    if (disk_name.empty() || disk_name.size() >= max_noted_name ||
        disk_name.find('\0') != std::string_view::npos)
        return;
    const std::size_t n = noted_count.load();
    for (std::size_t i = 0; i < n; ++i)
        if (disk_name == noted[i]) return;
    if (n == max_noted_files) return;
    std::memcpy(noted[n], disk_name.data(), disk_name.size());
    noted[n][disk_name.size()] = '\0';
    noted_count.store(n + 1);
}

void delete_temporary_file(const char* disk_name) {
    // O_NOFOLLOW: a link named like a temporary file is left alone, and so is its target.
    const int fd = ::open(disk_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // A file without write permission is read-only, as DOS would refuse to open it so,
    // also for a user whom the system lets open it anyway.
    const bool deletable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
    ::close(fd);
    // unlink removes a name, never what a link points to, should the name change meanwhile.
    if (deletable) ::unlink(disk_name);
}

void clean_up_from_signal() {
    kill_running_program_from_signal();
    const std::size_t n = noted_count.load();
    for (std::size_t i = 0; i < n; ++i) delete_temporary_file(noted[i]);
}

}  // namespace kv::dos
