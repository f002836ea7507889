// DOS error codes and the last one of the directory search and program calls.
#pragma once

namespace kv::dos {

enum : int {
    dosOk = 0,
    dosFileNotFound = 2,
    dosPathNotFound = 3,
    dosAccessDenied = 5,
    dosNotEnoughMemory = 8,
    dosBadEnvironment = 10,
    dosBadFormat = 11,
    dosNoMoreFiles = 18,
};

// Set by FindFirst, FindNext and Exec.
inline int DosError = dosOk;

// The DOS code nearest to a failed system call's errno.
int dos_error_of_errno(int err);

}  // namespace kv::dos
