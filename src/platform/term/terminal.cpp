#include "platform/term/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <langinfo.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/end_clean_up.h"
#include "platform/dos/exec.h"
#include "platform/dos/signal_mask.h"
#include "platform/pc/speaker.h"
#include "platform/pc/timer.h"
#include "platform/term/attr_map.h"
#include "platform/term/input.h"
#include "platform/term/key_decoder.h"
#include "platform/term/mouse_decoder.h"
#include "platform/term/renderer.h"
#include "platform/term/screen.h"
#include "platform/term/signal_wake.h"

// Last: term.h defines macros with common names (buttons, lines...), and without
// NCURSES_NOMACROS curses.h would rename our members (move, erase...).
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace kv::term {

namespace {

// Button-event mouse tracking: motion is reported while a button is held; and reports in
// the SGR form where the terminal has them, which the library asks for only where the
// description says so (the X10 form cannot tell a cell beyond 223).
constexpr const char* mouse_motion_on = "\033[?1002h\033[?1006h";
constexpr const char* mouse_motion_off = "\033[?1002l\033[?1006l";

class TCursesSink final : public TCellSink {
public:
    int colours = 0;  // 16, 8 or 0 (see map_attribute)

    void put(int x, int y, char32_t glyph, std::uint8_t attr) override {
        wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
        cchar_t cell;
        const TTermStyle s = map_attribute(attr, colours);
        setcchar(&cell, text, style_attrs(s), pair_of(s), nullptr);
        mvadd_wch(y, x, &cell);  // the bottom-right corner reports an error yet is drawn
    }

    void set_cursor(const TCursor& c) override {
        const bool on = c.visible && c.where.x >= 0 && c.where.x < ScreenWidth && c.where.y >= 0 &&
                        c.where.y < ScreenHeight;
        if (on) {
            ::move(c.where.y, c.where.x);
            if (shape_ != (c.insert ? 2 : 1)) {
                shape_ = c.insert ? 2 : 1;
                set_shape(c.insert);
            }
        }
        curs_set(on ? 1 : 0);
    }

    void erase() override {
        wbkgdset(stdscr, ' ' | COLOR_PAIR(0));
        werase(stdscr);
        // What the terminal shows is unknown: the next refresh paints every cell.
        clearok(curscr, TRUE);
    }

    void notice(std::string_view text) override {
        const TTermStyle s = map_attribute(0x07, colours);
        attr_set(style_attrs(s), pair_of(s), nullptr);
        mvaddnstr(0, 0, text.data(), std::min<int>(static_cast<int>(text.size()), COLS));
        attr_set(A_NORMAL, 0, nullptr);
    }

    void commit() override { ::refresh(); }

    void forget_shape() { shape_ = 0; }

private:
    static attr_t style_attrs(const TTermStyle& s) {
        return (s.bold ? A_BOLD : A_NORMAL) | (s.reverse ? A_REVERSE : A_NORMAL);
    }
    short pair_of(const TTermStyle& s) const {
        if (colours >= 16) return static_cast<short>(s.fg + s.bg * 16);
        if (colours >= 8) return static_cast<short>(s.fg + s.bg * 8);
        return 0;
    }
    static void set_shape(bool block) {
        // DECSCUSR where the terminal has it: 2 steady block, 4 steady underline.
        // putp writes through stdio, which the library's own output bypasses: flushed at
        // once, the shape does not wait in the buffer until the program ends.
        char* ss = tigetstr(const_cast<char*>("Ss"));
        if (ss && ss != reinterpret_cast<char*>(-1)) {
            putp(tiparm(ss, block ? 2 : 4));
            std::fflush(stdout);
        }
    }

    int shape_ = 0;
};

struct TTerminal final : TInputSource {
    bool active = false;
    bool done = false;
    bool handlers_installed = false;
    SCREEN* term = nullptr;
    TCursesSink sink;
    TScreenRenderer renderer;
    TPictureSource* picture_source = nullptr;
    TPicture picture;
    TPictureRenderer picture_renderer;
    int beeps = 0;

    void show() override {
        if (!active) return;
        sync_size();
        if (picture_source) {
            picture_source->update(picture);
            picture_renderer.render(picture, sink, COLS, LINES);
            return;
        }
        renderer.render(kv::term::screen(), sink, COLS, LINES);
    }

    void invalidate() {
        renderer.invalidate();
        picture_renderer.invalidate();
    }

    // Draws whole what was shown last (the picture is always its source's).
    void show_again() {
        sync_size();
        if (picture_source) return show();
        renderer.redraw(sink, COLS, LINES);
    }

    // The terminal library learns a new size from SIGWINCH, as it reads the keys; when that
    // signal went astray, the size the terminal reports tells, on every show.
    void sync_size() {
        winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
        if (ws.ws_row != LINES || ws.ws_col != COLS) resize_term(ws.ws_row, ws.ws_col);
    }

    void read(int timeout_ms, TKeyDecoder& keys, TMouseDecoder& mouse) override;
    bool read_until_resized(int& n, TKeyDecoder& keys, TMouseDecoder& mouse);
    bool notice_shown() const override {
        return picture_source ? picture_renderer.notice_shown() : renderer.notice_shown();
    }

private:
    // The last read stopped at its cap, with input still there: the next one waits not.
    bool more_input_ = false;
};

TTerminal& terminal() {
    static TTerminal t;
    return t;
}

// What the signal handlers write: no allocation, no library state, only write(2).
struct TRestore {
    termios saved{};
    bool have_saved = false;
    int input_flags = -1;  // the terminal's open file's status flags at the start
    char bytes[512] = {};
    std::size_t length = 0;
    volatile std::sig_atomic_t armed = 0;

    void append(const char* s) {
        if (!s || s == reinterpret_cast<char*>(-1)) return;
        const std::size_t n = std::strlen(s);
        if (length + n >= sizeof bytes) return;
        std::memcpy(bytes + length, s, n);
        length += n;
    }
};

TRestore restore;

// The terminal's open file is the shell's too: non-blocking only while the program reads
// it, so that a read finds what has come or returns at once. A stop in the middle lets
// the shell read the input and set its line modes; a blocking read would then wait for a
// whole line, past every signal's wake. Also from a handler.
volatile std::sig_atomic_t reading_input = 0;

void set_input_non_blocking() {
    if (restore.input_flags < 0) return;
    ::fcntl(STDIN_FILENO, F_SETFL, restore.input_flags | O_NONBLOCK);
}
void set_input_blocking_as_found() {
    if (restore.input_flags < 0) return;
    ::fcntl(STDIN_FILENO, F_SETFL, restore.input_flags);
}

class TNonBlockingInput {
public:
    TNonBlockingInput() {
        reading_input = 1;
        set_input_non_blocking();
    }
    ~TNonBlockingInput() {
        reading_input = 0;
        set_input_blocking_as_found();
    }
    TNonBlockingInput(const TNonBlockingInput&) = delete;
    TNonBlockingInput& operator=(const TNonBlockingInput&) = delete;
};

void restore_from_signal() {
    set_input_blocking_as_found();
    if (!restore.armed) return;
    restore.armed = 0;
    if (restore.length > 0) {
        [[maybe_unused]] auto n = ::write(STDOUT_FILENO, restore.bytes, restore.length);
    }
    if (restore.have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &restore.saved);
}

void on_fatal_signal(int sig) {
    dos::kill_running_program_from_signal();
    restore_from_signal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

volatile std::sig_atomic_t end_signal = 0;
volatile std::sig_atomic_t suspend_signal = 0;
volatile std::sig_atomic_t continue_signal = 0;
std::function<void()> end_clean_up;
void (*stop_for_suspend)() = nullptr;

// The handler for the signal. SA_RESTART: reads, writes and waits for a child go on; the
// wait for input returns early, woken by the handler.
void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// Raises the signal at its default action, unblocked; what was installed before goes to
// previous. Also from a handler.
void raise_at_default(int sig, struct sigaction* previous) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, previous);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
}

// Ends the program with the signal's own status. Also from a handler.
[[noreturn]] void end_with(int sig) {
    raise_at_default(sig, nullptr);
    _exit(128 + sig);
}

// The first end signal is only noted. A second one may come while the program cannot
// act on the first (a long computed run) or while it does: what the clean-up must not
// leave behind (the program being waited for, the temporary files, the terminal's modes)
// is done here, and the program ends with the first signal's status.
void on_end_signal(int sig) {
    const int first = end_signal;
    if (first == 0) {
        end_signal = sig;
        wake_from_signal();
        return;
    }
    dos::clean_up_from_signal();
    restore_from_signal();
    end_with(first);
}

void on_suspend_signal(int) {
    suspend_signal = 1;
    wake_from_signal();
}

// Any continue, after a stop of the program's own or not (SIGSTOP from outside, SIGTTIN,
// SIGTTOU): the next look at the input takes the terminal again. A read under way stays
// non-blocking, whatever the shell made of the open file meanwhile.
void on_continue_signal(int) {
    const int saved = errno;
    continue_signal = 1;
    if (reading_input) set_input_non_blocking();
    errno = saved;
    wake_from_signal();
}

// SIGTSTP at its default action, as job control expects; in an orphaned process group,
// which nobody could continue, the system discards it and the program goes on at once.
void stop_by_default() {
    struct sigaction ours {};
    raise_at_default(SIGTSTP, &ours);
    sigaction(SIGTSTP, &ours, nullptr);
}

std::terminate_handler previous_terminate = nullptr;

void on_terminate() {
    DoneVideo();
    if (previous_terminate) previous_terminate();
    std::abort();
}

void install_handlers() {
    auto& t = terminal();
    if (t.handlers_installed) return;
    t.handlers_installed = true;
    std::atexit([] { DoneVideo(); });
    previous_terminate = std::set_terminate(on_terminate);
    struct sigaction fatal {};
    fatal.sa_handler = on_fatal_signal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (const int sig : dos::fault_signals) sigaction(sig, &fatal, nullptr);
    sigaction(SIGABRT, &fatal, nullptr);
    catch_end_signals();
    catch_suspend_signal();
    catch_signal(SIGCONT, on_continue_signal);
}

// The escape sequences that undo what start_terminal set, for the signal path.
void prepare_restore() {
    restore.length = 0;
    restore.append(mouse_motion_off);
    restore.append("\033[?1000l");
    restore.append(tigetstr(const_cast<char*>("sgr0")));
    restore.append(tigetstr(const_cast<char*>("cnorm")));
    restore.append(tigetstr(const_cast<char*>("Se")));
    restore.append(tigetstr(const_cast<char*>("rmkx")));
    restore.append(tigetstr(const_cast<char*>("rmcup")));
}

bool utf8_locale() {
    const char* set = nl_langinfo(CODESET);
    return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

void set_colours(TCursesSink& sink) {
    sink.colours = 0;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 256) sink.colours = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64) sink.colours = 8;
    else return;
    // Pair 0 is black on black like every other pair: the screen paints all its cells.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    const int n = sink.colours;
    for (int bg = 0; bg < n; ++bg)
        for (int fg = 0; fg < n; ++fg)
            if (fg + bg * n > 0) init_pair(static_cast<short>(fg + bg * n), static_cast<short>(fg), static_cast<short>(bg));
}

void enable_mouse() {
    // Where the terminal library knows no mouse for the terminal, reports would arrive as
    // typed text: no mouse then. Every button is asked for: the library waits on the
    // terminal for another event after one it was not asked for.
    if (mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) == 0) return;
    // The terminal's own reports are left to the key decoder: the library reads the rest
    // of a report it has recognised without a time limit, however long that is in coming.
    // Only a mouse of the console's own (not a terminal report) still comes from it.
    define_key(nullptr, KEY_MOUSE);
    mouseinterval(0);
    std::fputs(mouse_motion_on, stdout);
    std::fflush(stdout);
}

void disable_mouse() {
    std::fputs(mouse_motion_off, stdout);
    std::fflush(stdout);
    mousemask(0, nullptr);
}

void read_mouse(TMouseDecoder& mouse, std::int64_t now) {
    // ncurses hands out the events of one read newest first: a press and its release
    // that arrive together must reach the decoder in the order they happened.
    std::vector<MEVENT> events;
    for (MEVENT me; getmouse(&me) == OK;) events.push_back(me);
    constexpr mmask_t used = BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON1_RELEASED | BUTTON3_RELEASED;
    constexpr mmask_t other_buttons = ALL_MOUSE_EVENTS & ~(used | BUTTON_SHIFT | BUTTON_CTRL | BUTTON_ALT);
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const auto b = it->bstate;
        TMouseReport r;
        r.where = {it->x, it->y};
        r.at_ms = now;
        auto send = [&](TMouseReport::Kind kind, std::uint8_t button) {
            r.kind = kind;
            r.button = button;
            mouse.report(r);
        };
        if (b & BUTTON1_PRESSED) send(TMouseReport::Kind::press, mbLeftButton);
        if (b & BUTTON3_PRESSED) send(TMouseReport::Kind::press, mbRightButton);
        if (b & BUTTON1_RELEASED) send(TMouseReport::Kind::release, mbLeftButton);
        if (b & BUTTON3_RELEASED) send(TMouseReport::Kind::release, mbRightButton);
        // Other buttons do nothing; what is left is a move.
        if (!(b & (used | other_buttons))) send(TMouseReport::Kind::move, 0);
    }
}

// The bytes the terminal library made a key of, fed as they came; false when it knows none.
bool feed_bytes_of_key(int code, TKeyDecoder& keys, std::int64_t now) {
    char* bytes = keybound(code, 0);
    if (!bytes) return false;
    for (const char* b = bytes; *b; ++b) keys.feed_char(static_cast<unsigned char>(*b), now);
    std::free(bytes);
    return true;
}

// Waits up to timeout_ms for the terminal's input or a signal, here rather than inside
// the terminal library, which would not wake for a signal that came just before it began.
void wait_for_terminal_or_signal(int timeout_ms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
    if (n > 0 && (fds[1].revents & POLLIN)) clear_signal_wake();
}

// Takes what the terminal has delivered, up to the cap, with its open file non-blocking;
// stops at a resize, which is then drawn with the file blocking again: it is the
// output's too, and no write may fail on a full terminal. Also drawn before the next
// read, which would draw the library's own resized screen.
bool TTerminal::read_until_resized(int& n, TKeyDecoder& keys, TMouseDecoder& mouse) {
    const TNonBlockingInput non_blocking;
    for (; n < 256; ++n) {
        // Inside an X10 mouse report a byte is read, whatever its value: as a character,
        // 127 would be Backspace and one above 127 no UTF-8.
        const bool bytes = keys.wants_bytes();
        wint_t ch = 0;
        int r = 0;
        if (bytes) {
            const int b = ::wgetch(stdscr);
            r = b == ERR ? ERR : b >= KEY_MIN ? KEY_CODE_YES : OK;
            ch = static_cast<wint_t>(b);
        } else {
            r = wget_wch(stdscr, &ch);
        }
        if (r == ERR) return false;
        const auto now = now_ms();
        // A byte of the report that the library took for a key (127 for Backspace).
        if (r == KEY_CODE_YES && bytes && feed_bytes_of_key(static_cast<int>(ch), keys, now)) continue;
        if (r == KEY_CODE_YES) {
            if (ch == KEY_MOUSE) {
                read_mouse(mouse, now);
            } else if (ch == KEY_RESIZE) {
                ++n;
                return true;
            } else if (const char* name = keyname(static_cast<int>(ch))) {
                keys.feed_key(name, now);
            }
        } else {
            keys.feed_char(static_cast<char32_t>(ch), now);
        }
    }
    return false;
}

void TTerminal::read(int timeout_ms, TKeyDecoder& keys, TMouseDecoder& mouse) {
    if (!active) return;
    // Wait for the first unit only; then take what has already arrived.
    if (timeout_ms > 0 && !more_input_) wait_for_terminal_or_signal(timeout_ms);
    ::timeout(0);
    int n = 0;
    while (read_until_resized(n, keys, mouse)) {
        invalidate();
        show();
    }
    more_input_ = n == 256;
}

bool start_terminal(TTerminal& t) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    const char* term_name = std::getenv("TERM");
    if (!term_name || !*term_name) return false;
    // Only the character type: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    if (!utf8_locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
    restore.have_saved = tcgetattr(STDIN_FILENO, &restore.saved) == 0;
    restore.input_flags = ::fcntl(STDIN_FILENO, F_GETFL);
    install_handlers();
    t.term = newterm(nullptr, stdout, stdin);
    if (!t.term) return false;
    set_term(t.term);
    // Until it has once been left with endwin, the library flushes its output at every
    // cursor motion: one write(2) per run of changed cells. Left and resumed before
    // anything is drawn, it sends an update of the screen in one write (a few when the
    // update is larger than its buffer, about 2 KB at 80 x 25).
    endwin();
    refresh();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // The application keypad ("SS3 j" to "SS3 y") reaches the key decoder raw, which
    // knows each key by its sequence: terminal descriptions name these inconsistently,
    // and some digits not at all.
    for (char c = 'j'; c <= 'y'; ++c) {
        const char sequence[] = {'\033', 'O', c, 0};
        define_key(sequence, 0);
    }
    meta(stdscr, TRUE);
    set_escdelay(25);
    set_colours(t.sink);
    // Without colours the framework takes its monochrome palettes.
    kv::term::screen().screen_mode = t.sink.colours == 0 ? smMono : smCO80;
    prepare_restore();
    restore.armed = 1;
    return true;
}

// Takes the terminal; false when it cannot be had. Nothing is drawn yet.
bool take_terminal(TTerminal& t) {
    if (t.term) {
        // Back from DoneVideo: the library remembers its state, but would send the
        // keypad's mode only at the next read.
        reset_prog_mode();
        keypad(stdscr, TRUE);
        refresh();
        restore.armed = 1;
    } else if (!start_terminal(t)) {
        return false;
    }
    enable_mouse();
    t.active = true;
    t.done = false;
    t.sink.forget_shape();
    t.invalidate();
    set_input_source(&t);
    return true;
}

}  // namespace

std::string terminal_problem(int in_fd, int out_fd, const char* term_name) {
    if (!isatty(in_fd) || !isatty(out_fd)) return "Kestrelvane runs in a terminal: its standard input and output must be one.";
    if (!term_name || !*term_name) return "TERM is not set: it names the terminal's type (xterm-256color, for example).";
    // Looked up aside: the terminal library's own description, if any, stays current.
    TERMINAL* const previous = cur_term;
    int status = 0;
    const bool known = setupterm(const_cast<char*>(term_name), out_fd, &status) == OK;
    bool addressable = false;
    if (known) {
        const char* cup = tigetstr(const_cast<char*>("cup"));
        addressable = cup && cup != reinterpret_cast<char*>(-1);
    }
    if (cur_term != previous) {
        TERMINAL* const looked_up = cur_term;
        set_curterm(previous);
        del_curterm(looked_up);
    }
    const std::string quoted = std::string("\"") + term_name + "\"";
    if (!known) return "Unknown terminal type " + quoted + ": TERM must name the terminal's type.";
    if (!addressable) return "The terminal type " + quoted + " cannot place the cursor: a full-screen terminal is needed.";
    return {};
}

std::string terminal_problem() { return terminal_problem(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM")); }

void InitVideo() {
    auto& t = terminal();
    if (t.active || !take_terminal(t)) return;
    t.show();
}

void DoneVideo() {
    auto& t = terminal();
    if (!t.active) return;
    t.active = false;
    t.done = true;
    set_input_source(nullptr);
    disable_mouse();
    char* se = tigetstr(const_cast<char*>("Se"));
    if (se && se != reinterpret_cast<char*>(-1)) putp(se);
    curs_set(1);
    endwin();
    restore.armed = 0;
}

void catch_end_signals() {
    prepare_signal_wake();
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) catch_signal(sig, on_end_signal);
    // A wait for another program ends on them too, and suspends.
    dos::set_end_check({[] { return end_signal != 0; }, end_if_signalled, suspend_if_signalled});
}

void set_end_clean_up(std::function<void()> clean_up) { end_clean_up = std::move(clean_up); }

void end_if_signalled() {
    const int sig = end_signal;
    if (sig == 0) return;
    // Also when the end comes inside the wait for another program (from a suspend there).
    dos::stop_running_program();
    DoneVideo();
    if (auto clean_up = std::exchange(end_clean_up, nullptr)) clean_up();
    end_with(sig);
}

void catch_suspend_signal() {
    struct sigaction old {};
    // Ignored from the start (no job control there): left so.
    if (sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    prepare_signal_wake();
    catch_signal(SIGTSTP, on_suspend_signal);
}

namespace {

// A continue that was not this program's own suspend's: the terminal is as whoever had
// it meanwhile left it (the shell's line modes, its lines over the screen). It is given
// back and taken again, as around a suspend, and drawn whole.
void take_again_if_continued() {
    if (continue_signal == 0) return;
    continue_signal = 0;
    auto& t = terminal();
    if (!t.active) return;
    DoneVideo();
    if (take_terminal(t)) t.show_again();
}

}  // namespace

void set_stop_for_suspend(void (*stop)()) { stop_for_suspend = stop; }

void suspend_if_signalled() {
    if (suspend_signal == 0) return take_again_if_continued();
    const bool shown = terminal().active;
    pc::pause_speaker();
    pc::pause_clock();
    if (shown) DoneVideo();
    // Every suspend that has come by now is this one.
    suspend_signal = 0;
    (stop_for_suspend ? stop_for_suspend : stop_by_default)();
    // An end that came while stopped (a hang-up comes with the continue) ends it now.
    end_if_signalled();
    // The continue was this suspend's: the take follows. One that comes during the take
    // (a stop at it in the background) takes again at the next look.
    continue_signal = 0;
    // What the terminal showed before, whole: a screen drawn meanwhile and not yet shown
    // (a report's listing while lp runs) stays unshown, as it would have.
    if (auto& t = terminal(); shown && take_terminal(t)) t.show_again();
    pc::resume_clock();
    pc::resume_speaker();
}

bool terminal_active() { return terminal().active; }
bool video_done() { return terminal().done; }

void flush_screen() { terminal().show(); }

TPoint terminal_size() {
    auto& t = terminal();
    if (!t.active) return {0, 0};
    t.sync_size();
    return {COLS, LINES};
}

bool terminal_utf8() { return utf8_locale(); }

void show_picture(TPictureSource* source) {
    auto& t = terminal();
    t.picture_source = source;
    t.invalidate();
}

void ShowMouse() {}

void beep() {
    auto& t = terminal();
    ++t.beeps;
    if (t.active) ::beep();
}

int beep_count() { return terminal().beeps; }

}  // namespace kv::term
