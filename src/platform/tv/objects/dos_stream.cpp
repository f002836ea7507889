/*
 * Implements file streams over POSIX descriptors. TDosStream keeps its own position and passes it
 * to pread and pwrite, so the descriptor's offset plays no part. TBufStream puts one buffer over
 * the same read_at and write_at and moves it along the file, writing changed bytes back before the
 * buffer is used for another place. Operations check status first, and a failed read hands back
 * zeros rather than partial data.
 */
#include "platform/tv/objects/dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kv::tv {

namespace {

int open_flags(std::uint16_t mode) {
    switch (mode) {
        case stCreate: return O_RDWR | O_CREAT | O_TRUNC;
        case stOpenRead: return O_RDONLY;
        case stOpenWrite: return O_WRONLY;
        case stOpen: return O_RDWR;
        default: return -1;
    }
}

}  // namespace

TDosStream::TDosStream(const std::string& file_name, std::uint16_t mode) : mode_(mode) {
    const int flags = open_flags(mode);
    if (flags == -1) {
        Error(stInitError, EINVAL);
        return;
    }
    // Without O_NONBLOCK a pipe under the name would wait for a writer.
    fd_ = ::open(file_name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) {
        Error(stInitError, errno);
        return;
    }
    // Only a regular file is a stream: a directory cannot be read, a pipe or device never ends.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        // st starts zeroed, so a failed fstat does not look like a directory and reports EINVAL.
        Error(stInitError, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

TDosStream::~TDosStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool TDosStream::read_at(std::int32_t pos, void* buf, std::size_t count, std::size_t* got) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, static_cast<char*>(buf) + done, count - done, pos + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            Error(stError, errno);
            return false;
        }
        // End of file is no error here; the caller sees it as got being less than count.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    *got = done;
    return true;
}

bool TDosStream::write_at(std::int32_t pos, const void* buf, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(fd_, static_cast<const char*>(buf) + done, count - done, pos + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that makes no progress counts as a full disk; otherwise the loop would never
            // end.
            Error(stWriteError, n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::int32_t TDosStream::file_size() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        Error(stError, errno);
        return 0;
    }
    // Positions are 32-bit, so a larger file reports INT32_MAX.
    return static_cast<std::int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
}

void TDosStream::truncate_at(std::int32_t pos) {
    if (::ftruncate(fd_, pos) != 0) Error(stError, errno);
}

void TDosStream::Read(void* buf, std::size_t count) {
    std::size_t got = 0;
    if (status == stOk && read_at(pos_, buf, count, &got)) {
        pos_ += static_cast<std::int32_t>(got);
        if (got == count) return;
        Error(stReadError, 0);
    }
    // The whole buffer is cleared, including bytes that did arrive before the end of the file.
    std::memset(buf, 0, count);
}

void TDosStream::Write(const void* buf, std::size_t count) {
    if (status != stOk) return;
    if (write_at(pos_, buf, count)) pos_ += static_cast<std::int32_t>(count);
}

void TDosStream::Seek(std::int32_t pos) {
    if (status != stOk) return;
    // Only the number changes. A place past the end is accepted: reading there fails, writing
    // there extends the file.
    if (pos < 0) Error(stError, 0);
    else pos_ = pos;
}

std::int32_t TDosStream::GetPos() { return status == stOk ? pos_ : -1; }

std::int32_t TDosStream::GetSize() { return status == stOk ? file_size() : -1; }

void TDosStream::Truncate() {
    if (status == stOk) truncate_at(pos_);
}

TBufStream::TBufStream(const std::string& file_name, std::uint16_t mode, std::size_t buf_size)
    : TDosStream(file_name, mode), buf_(std::max<std::size_t>(buf_size, 1)) {}

// Must happen here, because the base destructor closes the descriptor.
TBufStream::~TBufStream() { Flush(); }

void TBufStream::Flush() {
    if (status != stOk || !dirty_) return;
    if (write_at(base_, buf_.data(), len_)) dirty_ = false;
}

void TBufStream::Read(void* buf, std::size_t count) {
    char* out = static_cast<char*>(buf);
    std::size_t done = 0;
    while (status == stOk && done < count) {
        if (cur_ < len_) {
            const std::size_t n = std::min(len_ - cur_, count - done);
            std::memcpy(out + done, buf_.data() + cur_, n);
            cur_ += n;
            done += n;
            continue;
        }
        Flush();
        if (status != stOk) break;
        // The buffer is used up, so the next one starts at the current position. With a 4-byte
        // buffer, reading 6 bytes from 0 takes 4, moves base_ to 4 and takes 2 more, leaving cur_
        // at 2.
        base_ += static_cast<std::int32_t>(cur_);
        cur_ = len_ = 0;
        if (!read_at(base_, buf_.data(), buf_.size(), &len_)) break;
        if (len_ == 0) Error(stReadError, 0);
    }
    if (done < count) std::memset(out, 0, count);
}

void TBufStream::Write(const void* buf, std::size_t count) {
    const char* in = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (status == stOk && done < count) {
        if (cur_ == buf_.size()) {
            Flush();
            if (status != stOk) break;
            base_ += static_cast<std::int32_t>(cur_);
            cur_ = len_ = 0;
        }
        const std::size_t n = std::min(buf_.size() - cur_, count - done);
        std::memcpy(buf_.data() + cur_, in + done, n);
        cur_ += n;
        done += n;
        // Overwriting the middle of loaded bytes keeps the rest valid; only writing past them
        // lengthens the buffer.
        len_ = std::max(len_, cur_);
        dirty_ = true;
    }
}

void TBufStream::Seek(std::int32_t pos) {
    if (status != stOk) return;
    if (pos < 0) {
        Error(stError, 0);
        return;
    }
    // Inside the buffer only cur_ moves, and nothing is written. The end counts as inside, so that
    // appending can go on: with base_ 100 and len_ 20, position 120 stays and 121 starts a new
    // buffer.
    if (pos >= base_ && pos <= base_ + static_cast<std::int32_t>(len_)) {
        cur_ = static_cast<std::size_t>(pos - base_);
        return;
    }
    Flush();
    base_ = pos;
    cur_ = len_ = 0;
}

std::int32_t TBufStream::GetSize() {
    Flush();
    if (status != stOk) return -1;
    return std::max(file_size(), base_ + static_cast<std::int32_t>(len_));
}

void TBufStream::Truncate() {
    // Pending bytes before the cut must reach the file first, as truncate_at works on the file
    // alone.
    Flush();
    if (status != stOk) return;
    truncate_at(GetPos());
    // Drops the bytes after the cut from the buffer too, or a later Flush would write them back.
    len_ = cur_;
}

}  // namespace kv::tv
