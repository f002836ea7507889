// File streams: TDosStream reads and writes the file directly, TBufStream through a
// buffer of a given size.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/objects/stream.h"

namespace kv::tv {

class TDosStream : public TStream {
public:
    // A file that cannot be opened in the mode is an init error (errorInfo = errno).
    TDosStream(const std::string& file_name, std::uint16_t mode);
    ~TDosStream() override;
    TDosStream(const TDosStream&) = delete;
    TDosStream& operator=(const TDosStream&) = delete;

    void Read(void* buf, std::size_t count) override;
    void Write(const void* buf, std::size_t count) override;
    void Seek(std::int32_t pos) override;
    std::int32_t GetPos() override;
    std::int32_t GetSize() override;
    void Truncate() override;
    bool writable() const override { return mode_ != stOpenRead; }

protected:
    // Whole transfers at a file offset; false after reporting the error.
    bool read_at(std::int32_t pos, void* buf, std::size_t count, std::size_t* got);
    bool write_at(std::int32_t pos, const void* buf, std::size_t count);
    std::int32_t file_size();
    void truncate_at(std::int32_t pos);

    int fd_ = -1;

private:
    std::uint16_t mode_;
    std::int32_t pos_ = 0;
};

class TBufStream : public TDosStream {
public:
    TBufStream(const std::string& file_name, std::uint16_t mode, std::size_t buf_size);
    ~TBufStream() override;

    void Read(void* buf, std::size_t count) override;
    void Write(const void* buf, std::size_t count) override;
    void Seek(std::int32_t pos) override;
    std::int32_t GetPos() override { return base_ + static_cast<std::int32_t>(cur_); }
    std::int32_t GetSize() override;
    void Truncate() override;
    void Flush() override;

private:
    // The buffer holds the bytes [base_, base_ + len_) of the file; the position is
    // base_ + cur_; dirty_ when the buffer must be written back.
    std::vector<char> buf_;
    std::int32_t base_ = 0;
    std::size_t len_ = 0;
    std::size_t cur_ = 0;
    bool dirty_ = false;
};

}  // namespace kv::tv
