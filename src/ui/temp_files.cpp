#include "ui/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/dos/disk_names.h"
#include "platform/dos/file_search.h"

namespace kv::ui {

namespace {

// The file by the name the file system has for it.
void delete_disk_file_quiet(const std::string& disk) {
    // O_NOFOLLOW: a link named like a temporary file is left alone, and so is its target.
    const int fd = ::open(disk.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // A file without write permission is read-only, as DOS would refuse to open it so,
    // also for a user whom the system lets open it anyway.
    const bool deletable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
    ::close(fd);
    // unlink removes a name, never what a link points to, should the name change meanwhile.
    if (deletable) ::unlink(disk.c_str());
}

}  // namespace

void delete_file_quiet(const std::string& name) { delete_disk_file_quiet(dos::disk_name(name)); }

void delete_temp_files() {
    // By their names on disk: two shown alike (with "?") are still two files.
    std::vector<std::string> names;
    dos::TSearchRec rec;
    dos::FindFirst("~KV*.*", 0, rec);
    while (dos::DosError == dos::dosOk) {
        names.push_back(rec.disk_name);
        dos::FindNext(rec);
    }
    for (const std::string& name : names) delete_disk_file_quiet(name);
}

}  // namespace kv::ui
