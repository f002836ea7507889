/*
 * Answers DOS attribute queries with stat and access and leaves the outcome in the global
 * file_attr_error. A failed stat has its errno turned into a DOS code. file_exists runs the same
 * query, so it overwrites the code an earlier get_file_attr left.
 */
#include "platform/dos/file_attr.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_search.h"

namespace kv::dos {

std::uint16_t file_attr_error = 0;

namespace {

// A missing file in a missing directory is "path not found", as DOS has it.
bool parent_directory_exists(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return true;  // the current directory
    // For "/x" the slash is at 0 and the part before it is empty, so the root is named outright.
    return directory_exists(slash == 0 ? "/" : name.substr(0, slash));
}

std::uint16_t attr_error(int err, const std::string& name) {
    switch (err) {
    case ENOENT:
        return parent_directory_exists(name) ? dosFileNotFound : dosPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return dosPathNotFound;
    case EACCES:
        return dosAccessDenied;
    default:
        return dosFileNotFound;
    }
}

}  // namespace

void get_file_attr(const std::string& name, std::uint16_t& attr) {
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0) {
        attr = 0;
        // An empty name skips stat, so errno would be left from some earlier call and is not
        // consulted.
        file_attr_error = name.empty() ? std::uint16_t{dosFileNotFound} : attr_error(errno, name);
        return;
    }
    attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if (::access(name.c_str(), W_OK) != 0) attr |= faReadOnly;
    file_attr_error = 0;
}

bool file_exists(const std::string& name) {
    std::uint16_t attr = 0;
    get_file_attr(name, attr);
    return file_attr_error == 0;
}

}  // namespace kv::dos
