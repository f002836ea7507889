/*
 * Provides the console that the plotting code talks to, with a text console in use until another
 * is installed. Line input is built from single keys, echoed and edited here, and every key read
 * goes through read_key, which turns the end of input into an empty result.
 */
#include "plot/plot_console.h"

#include <stdexcept>

#include "platform/crt/crt.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"

namespace kv::plot {

namespace {

constexpr char escape = 27;
constexpr char enter = 13;
constexpr char backspace = 8;

class TTextConsole final : public TPlotConsole {
public:
    void write_line(std::string_view text) override { crt::Writeln(text); }

    std::optional<std::string> read_line(std::size_t max_length) override {
        std::string line;
        for (;;) {
            const auto key = read_key();
            if (!key || *key == escape) {
                crt::Writeln();
                return std::nullopt;
            }
            if (*key == 0) {  // an extended key: its scan code follows and means nothing here
                read_key();
                continue;
            }
            if (*key == enter) break;
            if (*key == backspace) {
                if (!line.empty()) {
                    line.pop_back();
                    // Steps back, blanks the character and steps back again.
                    crt::Write("\b \b");
                }
                continue;
            }
            // Without the cast, characters above 127 would be negative where char is signed and be
            // dropped as control codes. At full length further characters are ignored, while Enter
            // and Backspace still work.
            if (static_cast<unsigned char>(*key) < 0x20 || line.size() >= max_length) continue;
            line.push_back(*key);
            crt::Write(*key);
        }
        crt::Writeln();
        return line;
    }

    std::optional<char> bell_and_read_key() override {
        crt::Write('\a');
        return read_key();
    }

    bool escape_waiting() override {
        term::TEvent e;
        // This takes the key from the queue, so an Escape found here is used up.
        term::GetKeyEvent(e);
        if (e.what != term::evKeyDown) return false;
        if (e.keyDown.keyCode == term::kbEsc) return true;
        term::push_key(e.keyDown.keyCode, e.keyDown.shiftState);  // back for its reader
        return false;
    }

private:
    static std::optional<char> read_key() {
        try {
            return crt::ReadKey();
        } catch (const std::runtime_error&) {  // no terminal and no key left
            return std::nullopt;
        }
    }
};

TTextConsole text_console;
TPlotConsole* installed = &text_console;

}  // namespace

// The pointer is kept without ownership, so an installed console must live until it is replaced.
void install_plot_console(TPlotConsole* console) { installed = console ? console : &text_console; }

TPlotConsole& plot_console() { return *installed; }

}  // namespace kv::plot
