/*
 * Checks that a chronology file passes text to its terminal only between rewrite and close, and
 * that run_outputs.chronology points to the file just as long.
 */
#include "results/chronology_file.h"

#include <gtest/gtest.h>

#include "platform/tv/text/terminal_view.h"
#include "run/run_output.h"

namespace kv::results {
namespace {

TEST(ChronologyFile, TakesTextOnlyWhileOpenOnItsTerminal) {
    tv::TTerminal terminal(tv::TRect(0, 0, 40, 10), nullptr, nullptr, 8192);
    TChronologyFile file;
    file.rewrite();  // bound to nothing: stays closed
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(kv::run::run_outputs.chronology, nullptr);

    file.assign(&terminal);
    file.write("dropped");
    file.rewrite();
    EXPECT_EQ(kv::run::run_outputs.chronology, &file);
    file.write("\r\nRollout        ");
    file.write_line("0.373");
    file.write("\r\nab");
    EXPECT_EQ(terminal.buffer.line(1), "Rollout        0.373");
    // Only "ab" stands on the last line; the "c" written after close must not make it longer.
    EXPECT_EQ(file.line_length(), 2u);

    file.close();
    EXPECT_EQ(kv::run::run_outputs.chronology, nullptr);
    file.write("c");
    EXPECT_EQ(terminal.line_length(), 2u);
    file.assign(nullptr);
    EXPECT_EQ(file.line_length(), 0u);
}

}  // namespace
}  // namespace kv::results
