#include "platform/dos/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/dos/disk_names.h"
#include "platform/dos/end_clean_up.h"

namespace kv::dos {

namespace {

// A name beside the target that no other writer uses at the same time.
std::string temp_name_for(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path p(path);
    const std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(counter.fetch_add(1)) + ".tmp";
    return (p.parent_path() / name).string();
}

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::write(fd, bytes.data(), bytes.size());
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(w));
    }
    return 0;
}

}  // namespace

int write_file_atomically(const std::string& name, std::string_view bytes) {
    if (name.empty()) return ENOENT;
    const std::string path = disk_name(name);
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // The write comes first, so that a failure is reported as the write itself got it
    // (a read-only file system says so, whether the file is new or not).
    std::string temp;
    int fd = -1, open_error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temp_name_for(path);
        // Noted before it exists, so that a second end signal's handler deletes it
        // whenever it comes before the rename.
        note_temporary_file(temp);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) break;
        open_error = errno;
        forget_temporary_file(temp);
        if (open_error != EEXIST) break;
    }
    if (fd < 0) return open_error;
    int err = 0;
    // The rename would replace a file that may not be written, as DOS never lets a
    // read-only file be overwritten; a file that is replaced keeps its permissions.
    if (replacing) {
        if ((old.st_mode & 0222) == 0)
            err = EACCES;
        else if (::access(path.c_str(), W_OK) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0)
            err = errno;
    }
    if (err == 0) err = write_all(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    forget_temporary_file(temp);
    return err;
}

}  // namespace kv::dos
