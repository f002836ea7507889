/*
 * Translates errno values into the smaller set of DOS codes; several share one code, and a value
 * without its own case becomes dosAccessDenied.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

namespace kv::dos {

int dos_error_of_errno(int err) {
    switch (err) {
        case 0: return dosOk;
        case ENOENT: return dosFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return dosPathNotFound;
        case ENOMEM:
        case E2BIG: return dosNotEnoughMemory;
        case ENOEXEC: return dosBadFormat;
        default: return dosAccessDenied;
    }
}

}  // namespace kv::dos
