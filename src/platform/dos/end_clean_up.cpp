#include "platform/dos/end_clean_up.h"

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

void clean_up_from_signal() {
    kill_running_program_from_signal();
    const std::size_t n = noted_count.load();
    for (std::size_t i = 0; i < n; ++i) {
        struct stat st {};
        // lstat: a link named like the file is left alone, as is its target.
        if (::lstat(noted[i], &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0) ::unlink(noted[i]);
    }
}

}  // namespace kv::dos
