// The terminal that shows the screen and delivers input. Without a terminal (tests,
// output redirected) the program runs headless: the screen is only the buffer and input
// comes from the injection queue.
#pragma once

#include <functional>
#include <string>

#include "platform/term/geometry.h"
#include "platform/term/renderer.h"

namespace kv::term {

// Why the program cannot run full-screen on these descriptors with this terminal type
// (not terminals, no type, an unknown one, one that cannot place the cursor); empty when
// it can.
std::string terminal_problem(int in_fd, int out_fd, const char* term_name);
// The same for the standard input and output and $TERM.
std::string terminal_problem();

// Takes over the terminal when standard input and output are one; otherwise stays
// headless. Calling it again after DoneVideo takes the terminal back and redraws.
void InitVideo();
// Gives the terminal back as it was (also on exit, std::terminate and fatal signals).
void DoneVideo();

// SIGTERM, SIGHUP, SIGINT and SIGQUIT end the program from its own loops: the handler
// only notes the signal and wakes the wait under way, and the next look at the input
// (every wait for the user takes one) or at a program run by dos::Exec kills that
// program first, with its process group, gives the terminal back, runs the clean-up and
// ends the program with that signal.
// A second such signal before then ends it at once, with the first one's status, after
// what its handler can do safely: the program being waited for killed, the files noted
// with dos::note_temporary_file deleted, the terminal's modes given back.
// Caught from InitVideo on.
void catch_end_signals();
// What the program does before it ends so: the exit's own clean-up. nullptr: none.
void set_end_clean_up(std::function<void()> clean_up);
// Ends the program now if such a signal has come.
void end_if_signalled();

// SIGTSTP suspends the program from the same loops: the handler only notes it (and wakes
// the wait under way, as the end signals do). To stop,
// the program gives the terminal back as it found it (every mode it set, the line modes
// as before the start), silences the speaker and stops the timer's clock; continued, it
// takes the terminal back, draws it whole and goes on where it was. Caught from
// InitVideo on, unless it was ignored at the start. Ctrl+Z is a key, not this signal.
void catch_suspend_signal();
// Any other continue (after SIGSTOP from outside, SIGTTIN or SIGTTOU) is noted in the
// same way and takes the terminal again at the same look, as after a suspend: the line
// modes, every mode, the screen drawn whole; in the background, that take stops the
// program (SIGTTOU) until it is brought to the foreground. A read of the terminal never
// waits: it takes what has come, whatever a stop let the shell do meanwhile.
// Suspends the program now if SIGTSTP has come, and returns once it goes on; or takes
// the terminal again after such a continue.
void suspend_if_signalled();
// What stops the program for a suspend; nullptr: SIGTSTP at its default action. Tests
// put their own.
void set_stop_for_suspend(void (*stop)());
// The terminal is taken over now.
bool terminal_active();
// The terminal was taken over and has been given back: console text goes to the
// standard output from then on.
bool video_done();

// Shows the screen's changes on the terminal; nothing when headless.
void flush_screen();

// The terminal's size in cells; 0 x 0 when headless.
TPoint terminal_size();
// Characters outside code page 437 reach the terminal (a UTF-8 locale).
bool terminal_utf8();

// What the terminal shows in place of the screen while graphics are on.
class TPictureSource {
public:
    virtual ~TPictureSource() = default;
    // Brings the picture up to date; called whenever the terminal is shown.
    virtual void update(TPicture& picture) = 0;
};
// The source's picture instead of the screen from now on; nullptr shows the screen
// again, redrawn whole.
void show_picture(TPictureSource* source);

// The terminal's own pointer stands for the mouse cursor: nothing to show.
void ShowMouse();

// The bell; headless, counted.
void beep();
int beep_count();

}  // namespace kv::term
