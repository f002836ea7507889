// The console through which the display file asks for names, the plotting library
// writes its warnings and the replay pauses: the text console over the interface
// screen, unless a test installs a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::plot {

class TPlotConsole {
public:
    virtual ~TPlotConsole() = default;
    // One line, ended by a line break.
    virtual void write_line(std::string_view text) = 0;
    // A typed line of at most max_length characters; nothing when the user gives up
    // (Escape) or input has ended.
    virtual std::optional<std::string> read_line(std::size_t max_length) = 0;
    // The bell, then one key; nothing when input has ended.
    virtual std::optional<char> bell_and_read_key() = 0;
    // True when Escape has been pressed; any other key waiting stays for its reader.
    virtual bool escape_waiting() = 0;
};

// nullptr restores the text console.
void install_plot_console(TPlotConsole* console);
TPlotConsole& plot_console();

}  // namespace kv::plot
