// The run chronology as a text file bound to a terminal view: assigned to the run
// window's terminal, open for writing from the window's construction until the
// application closes it after the run. While it is open the run writes to it through
// run_outputs; closed or assigned to nothing, it takes no text.
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "platform/tv/text/terminal_view.h"
#include "run/chronology.h"

namespace kv::results {

class TChronologyFile final : public kv::run::TChronology {
public:
    TChronologyFile() = default;
    TChronologyFile(const TChronologyFile&) = delete;
    TChronologyFile& operator=(const TChronologyFile&) = delete;
    ~TChronologyFile() override { close(); }

    // Binds the file to terminal (AssignDevice), nullptr to nothing; closes it first.
    void assign(tv::TTerminal* terminal);
    // Opens the file for writing when it is bound, and makes it the run's chronology.
    void rewrite();
    // Ends the writing; the run then has no chronology.
    void close();

    bool is_open() const { return open_; }
    tv::TTerminal* device() const { return terminal_; }

    void write(std::string_view text) override;
    std::size_t line_length() const override;

private:
    tv::TTextSinkBuf buf_;
    std::ostream out_{nullptr};
    tv::TTerminal* terminal_ = nullptr;
    bool open_ = false;
};

// The chronology of the runs: bound to the newest run window's terminal.
extern TChronologyFile chronology;

}  // namespace kv::results
