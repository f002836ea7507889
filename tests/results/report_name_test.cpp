/*
 * Checks how a report's file name is made from a given name, and the numbered names used when
 * there is none. The number is state kept between calls, which report_init sets back to 0.
 */
#include "results/report_name.h"

#include <gtest/gtest.h>

namespace kv::results {
namespace {

// The cut falls at the first dot after the last slash. A dot that opens the whole string does not
// count, but the one in dir/.hidden does.
TEST(ReportFileName, ExtensionRule) {
    struct Case {
        const char* name;
        const char* result;
    } cases[] = {
        {"/runs/CAR.TXT", "/runs/CAR.OUT"},
        {"CAR", "CAR.OUT"},
        {"car.out", "car.OUT"},
        {"/runs/v1.0/CAR", "/runs/v1.0/CAR.OUT"},  // a "." in a directory is no extension
        {"/runs/v1.0/CAR.2.PRO", "/runs/v1.0/CAR.OUT"},
        {".OUT", ".OUT.OUT"},                      // the name's first character
        {"./CAR.TXT", "./CAR.OUT"},
        {"dir/.hidden", "dir/.OUT"},
        {"a/very/long/directory/name/that/goes/on/and/on/and/on/for/more/than/seventy-nine/CAR.TXT",
         "a/very/long/directory/name/that/goes/on/and/on/and/on/for/more/than/seventy-nine/CAR.OUT"},
    };
    for (const auto& c : cases) EXPECT_EQ(report_file_name(c.name), c.result) << c.name;
}

TEST(ReportFileName, NonameCounterWraps) {
    // Start from a known number, whatever earlier calls left behind.
    report_init();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(report_file_name(""), "NONAME" + std::to_string(i) + ".OUT");
    EXPECT_EQ(report_file_name(""), "NONAME0.OUT");
    report_file_name("CAR");  // a name leaves the counter alone
    EXPECT_EQ(report_file_name(""), "NONAME1.OUT");
    report_init();
    EXPECT_EQ(report_file_name(""), "NONAME0.OUT");
}

}  // namespace
}  // namespace kv::results
