// A pipe that a signal's handler writes a byte to, and that every wait for the terminal
// watches along with it: a signal that lands after the program last looked at its flags,
// just before a wait begins, still ends that wait at once.
#pragma once

namespace kv::term {

// Makes the pipe, once; before any handler that wakes may run.
void prepare_signal_wake();
// From a signal's handler: async-signal-safe, errno left as it was.
void wake_from_signal();
// The end a wait watches for reading; -1 without a pipe.
int signal_wake_fd();
// Takes out what the handlers wrote, before the flags are looked at.
void clear_signal_wake();

}  // namespace kv::term
