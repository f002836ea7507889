// The working folder deleted from under the process, as another shell would do it:
// a fresh folder becomes the working folder and is removed; the old working folder is
// back when the object goes.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kv::test {

class TLostWorkingFolder {
public:
    TLostWorkingFolder() {
        char buf[PATH_MAX];
        if (::getcwd(buf, sizeof buf) != nullptr) saved_ = buf;
        static int serial = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("kvgone-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        path_ = std::filesystem::canonical(path_).string();  // as the system names it
        ok_ = ::chdir(path_.c_str()) == 0 && ::rmdir(path_.c_str()) == 0;
    }
    ~TLostWorkingFolder() {
        if (!saved_.empty() && ::chdir(saved_.c_str()) != 0) std::abort();
        std::filesystem::remove_all(path_);
    }
    TLostWorkingFolder(const TLostWorkingFolder&) = delete;
    TLostWorkingFolder& operator=(const TLostWorkingFolder&) = delete;

    bool ok() const { return ok_; }
    // Where the working folder was, without a trailing "/".
    const std::string& path() const { return path_; }

private:
    std::string saved_;
    std::string path_;
    bool ok_ = false;
};

}  // namespace kv::test
