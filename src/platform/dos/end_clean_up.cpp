#include "platform/dos/end_clean_up.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/dos/exec.h"

namespace kv::dos {

namespace {

// A handler runs on the thread that notes and forgets (the others block the signals), so
// it sees a slot either free or whole: a name is written while its slot is free, and the
// slot is shown to the handler only once it is.
struct TNotedSlot {
    std::atomic<bool> used{false};
    char name[max_noted_name];
};
TNotedSlot noted[max_noted_files];
// The slots ever taken; a freed slot among them is taken again first.
std::atomic<std::size_t> noted_count{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

TNotedSlot* find_noted(std::string_view disk_name) {
    const std::size_t n = noted_count.load();
    for (std::size_t i = 0; i < n; ++i)
        if (noted[i].used.load() && disk_name == noted[i].name) return &noted[i];
    return nullptr;
}

}  // namespace

void note_temporary_file(std::string_view disk_name) {
    if (disk_name.empty() || disk_name.size() >= max_noted_name ||
        disk_name.find('\0') != std::string_view::npos || find_noted(disk_name))
        return;
    const std::size_t n = noted_count.load();
    std::size_t i = 0;
    while (i < n && noted[i].used.load()) ++i;
    if (i == max_noted_files) return;
    std::memcpy(noted[i].name, disk_name.data(), disk_name.size());
    noted[i].name[disk_name.size()] = '\0';
    if (i == n) noted_count.store(n + 1);
    noted[i].used.store(true);
}

void forget_temporary_file(std::string_view disk_name) {
    if (TNotedSlot* slot = find_noted(disk_name)) slot->used.store(false);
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
    for (std::size_t i = 0; i < n; ++i)
        if (noted[i].used.load()) delete_temporary_file(noted[i].name);
}

}  // namespace kv::dos
