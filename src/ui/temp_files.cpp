#include "ui/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/dos/file_search.h"

namespace kv::ui {

void delete_file_quiet(const std::string& name) {
    // O_NOFOLLOW: a link named like a temporary file is left alone, and so is its target.
    const int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // A file without write permission is read-only, as DOS would refuse to open it so,
    // also for a user whom the system lets open it anyway.
    const bool deletable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
    ::close(fd);
    // unlink removes a name, never what a link points to, should the name change meanwhile.
    if (deletable) ::unlink(name.c_str());
}

void delete_temp_files() {
    std::vector<std::string> names;
    dos::TSearchRec rec;
    dos::FindFirst("~KV*.*", 0, rec);
    while (dos::DosError == dos::dosOk) {
        names.push_back(rec.name);
        dos::FindNext(rec);
    }
    for (const std::string& name : names) delete_file_quiet(name);
}

}  // namespace kv::ui
