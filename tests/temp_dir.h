// A fresh directory under the system's temporary folder, removed with its contents.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <unistd.h>

namespace kv::test {

class TempDir {
public:
    TempDir() {
        static int serial = 0;
        // The pid keeps test processes that run at once apart, and the serial keeps objects within
        // one process apart: process 812 gets kvtest-812-0, then kvtest-812-1.
        path_ = std::filesystem::temp_directory_path() /
                ("kvtest-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // A process that ended without its destructors may have left a folder of this name, as
        // pids are reused; clearing it first makes the new one start empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would name the same folder, and whichever object went first would delete it under the
    // other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The current directory is a fresh temporary one while it lives.
class TWorkDir {
public:
    TWorkDir() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
    // Runs before dir_ is destroyed, so the process has left the folder by the time it is removed.
    ~TWorkDir() { std::filesystem::current_path(previous_); }
    TWorkDir(const TWorkDir&) = delete;
    TWorkDir& operator=(const TWorkDir&) = delete;

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kv::test
