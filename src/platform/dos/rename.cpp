#include "platform/dos/rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/disk_names.h"
#include "platform/dos/dos_error.h"

namespace kv::dos {

int rename_file(const std::string& from_name, const std::string& to_name) {
    const std::string from = disk_name(from_name), to = disk_name(to_name);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return dosOk;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the exclusive rename: a hard link is just as exclusive.
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0) return dosOk;
            err = errno;
            ::unlink(to.c_str());
        } else {
            err = errno;
        }
    }
    return dos_error_of_errno(err);
}

}  // namespace kv::dos
