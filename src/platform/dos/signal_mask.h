// Which signals a thread may hold back. A fault (a bad address, a bad instruction, a
// division by zero) is raised in the thread that made it and must reach the program's
// fatal-signal path at once, whichever thread that is; every other signal comes from
// outside (an end, a suspend, a resize, a child's end) and may wait.
#pragma once

#include <signal.h>

namespace kv::dos {

inline constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Every signal but the faults.
sigset_t asynchronous_signals();

// Holds the asynchronous signals back in the calling thread for its lifetime; what was
// blocked before is blocked again after. A thread started meanwhile keeps them blocked.
class TAsynchronousSignalsBlocked {
public:
    TAsynchronousSignalsBlocked();
    ~TAsynchronousSignalsBlocked();
    TAsynchronousSignalsBlocked(const TAsynchronousSignalsBlocked&) = delete;
    TAsynchronousSignalsBlocked& operator=(const TAsynchronousSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace kv::dos
