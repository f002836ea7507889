/*
 * Runs tables of names through the functions that build, shorten and clean DOS-style file names.
 * The tests create no files: a case is an input and the exact text expected back, and the table
 * loops print the input of a case that fails.
 */
#include "platform/dos/file_names.h"

#include <gtest/gtest.h>

namespace kv::dos {
namespace {

// Worked examples, with "/" as the directory separator.
TEST(ForceExtension, Examples) {
    // With force an extension already there is replaced; without it ext is added only where the
    // name has none. A final dot counts as an extension, a dot in a directory name does not.
    struct Case {
        const char* name;
        const char* ext;
        bool force;
        const char* result;
    } cases[] = {
        {"c/out/run1", ".OUT", false, "C/OUT/RUN1.OUT"},
        {"run1.txt", ".OUT", false, "RUN1.TXT"},
        {"run1.txt", ".OUT", true, "RUN1.OUT"},
        {"longfilename", ".OUT", true, "LONGFILE.OUT"},
        {"run1", ".out", false, "RUN1.out"},
        {"run1", ".OUTPUT", true, "RUN1.OUT"},
        {"my.dir/run1", ".OUT", false, "MY.DIR/RUN1.OUT"},
        {"/data/reports/run1.text", ".OUT", false, "/DATA/REPORTS/RUN1.TEXT"},
        {"/data/reports/run1.text", ".OUT", true, "/DATA/REPORTS/RUN1.OUT"},
        {"run1.", ".OUT", false, "RUN1."},
        {"", ".OUT", false, ".OUT"},
    };
    for (const auto& c : cases) EXPECT_EQ(force_extension(c.name, c.ext, c.force), c.result) << c.name;
}

TEST(StoredProfileName, FileNamePartKeepingItsExtension) {
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"/home/r/CAR.PRO", "CAR.PRO"},
        {"CAR.PRO", "CAR.PRO"},
        {"/d/ABCDEFGHIJKLMNOP.PRO", "ABCDEFGHIJKLMNOP.PRO"},   // 20: whole
        {"/d/LONGVEHICLENAMEXYZ.PRO", "LONGVEHICLENAMEX.PRO"},  // 22: the base loses its end
        {"/d/NOEXTENSIONBUTVERYLONG", "NOEXTENSIONBUTVERYLO"},
        {"/d/A.VERYLONGEXTENSIONXYZ", "A.VERYLONGEXTENSIONX"},
    };
    // The limit of 20 covers the extension too: ".PRO" takes 4, which leaves 16 for the base. An
    // extension longer than 20 by itself cannot be kept whole, so the name is simply cut at 20.
    for (const auto& c : cases) EXPECT_EQ(stored_profile_name(c.path, 20), c.stored) << c.path;
}

TEST(StoredNameProposal, OnlyTheFileNamePart) {
    const struct {
        const char* stored;
        const char* proposal;
    } cases[] = {
        {"CAR.PRO", "CAR.PRO"}, {"../EVIL.PRO", "EVIL.PRO"}, {"/etc/X", "X"},
        {"..", ""},             {".", ""},                   {"a/..", ""},
        {"", ""},
    };
    // "." and ".." would name a directory, so they give an empty proposal, also when they follow a
    // slash.
    for (const auto& c : cases) EXPECT_EQ(stored_name_proposal(c.stored), c.proposal) << c.stored;
}

TEST(UpperCase, OnlyAsciiLetters) {
    EXPECT_EQ(upper_case("abz AZ 09 !~\x82\x84\xe1"), "ABZ AZ 09 !~\x82\x84\xe1");
}

}  // namespace
}  // namespace kv::dos
