/*
 * Passes the run's text to a terminal view through a stream, and registers itself in run_outputs
 * while it is open. Binding comes before rewrite, which does nothing without a terminal.
 */
#include "results/chronology_file.h"

#include "run/run_output.h"

namespace kv::results {

TChronologyFile chronology;

void TChronologyFile::assign(tv::TTerminal* terminal) {
    close();
    terminal_ = terminal;
    tv::AssignDevice(out_, buf_, terminal);
}

void TChronologyFile::rewrite() {
    if (terminal_ == nullptr) return;
    open_ = true;
    kv::run::run_outputs.chronology = this;
}

void TChronologyFile::close() {
    open_ = false;
    // Another chronology may be registered by now, and that one must stay.
    if (kv::run::run_outputs.chronology == this) kv::run::run_outputs.chronology = nullptr;
}

void TChronologyFile::write(std::string_view text) {
    if (open_) out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::size_t TChronologyFile::line_length() const { return terminal_ != nullptr ? terminal_->line_length() : 0; }

}  // namespace kv::results
