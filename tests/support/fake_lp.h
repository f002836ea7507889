// A stand-in `lp` for printing tests: a script first on PATH that records its
// arguments, the job read from its standard input and the name of the process that
// started it, writes a chosen text on its standard error, then exits with a chosen
// status. PATH is restored afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kv::test {

class FakeLp {
public:
    // exit_status: none leaves no `lp` on PATH at all.
    explicit FakeLp(std::optional<int> exit_status = 0, const std::string& error_text = "") {
        const char* old = std::getenv("PATH");
        if (old) old_path_ = old;
        const std::string bin = dir_.file("bin");
        std::filesystem::create_directories(bin);
        if (exit_status) {
            const std::string lp = bin + "/lp";
            write_file(dir_.file("stderr"), error_text);
            std::ofstream(lp) << "#!/bin/sh\n"
                                 "PATH=/usr/bin:/bin\n"
                                 "d='" << dir_.path().string() << "'\n"
                                 "printf '%s\\n' \"$@\" > \"$d/args\"\n"
                                 "cat > \"$d/job\"\n"
                                 "cat /proc/$PPID/comm > \"$d/parent\"\n"
                                 "cat \"$d/stderr\" >&2\n"
                                 "exit " << *exit_status << "\n";
            ::chmod(lp.c_str(), 0755);
        }
        ::setenv("PATH", bin.c_str(), 1);
    }
    ~FakeLp() {
        if (old_path_)
            ::setenv("PATH", old_path_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    FakeLp(const FakeLp&) = delete;
    FakeLp& operator=(const FakeLp&) = delete;

    bool ran() const { return std::filesystem::exists(dir_.file("args")); }
    std::vector<std::string> args() const {
        std::vector<std::string> out;
        std::istringstream in(read_file(dir_.file("args")));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string job() const { return read_file(dir_.file("job")); }
    std::string parent() const {
        std::string p = read_file(dir_.file("parent"));
        if (!p.empty() && p.back() == '\n') p.pop_back();
        return p;
    }
    // Where further programs may be put on the PATH the fake set.
    std::string bin() const { return dir_.file("bin"); }

private:
    TempDir dir_;
    std::optional<std::string> old_path_;
};

}  // namespace kv::test
