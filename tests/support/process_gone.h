// Whether a process has ended, by its pid: no such process, or a zombie that whoever
// adopted it has yet to reap (kill(pid, 0) still answers for those); and a program that
// leaves a process of its own behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace kv::test {

inline bool process_ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t name_end = stat.rfind(')');
    if (stat.empty() || name_end == std::string::npos || name_end + 2 >= stat.size()) return true;
    const char state = stat[name_end + 2];
    return state == 'Z' || state == 'X';
}

// A killed process takes a moment to end: true once it has, within two seconds.
inline bool process_ends(pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!process_ended(pid)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A shell script that starts `sleep 30` in the background, as a wrapper or a filter
// does, puts its pid in child_file, runs the commands then and waits for it.
inline std::string script_with_a_child(const std::string& child_file, const std::string& then = "") {
    return "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 30 &\necho $! > '" + child_file + ".new'\nmv '" + child_file +
           ".new' '" + child_file + "'\n" + then + "wait\n";
}

}  // namespace kv::test
