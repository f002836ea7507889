/*
 * Parses resource text in memory and checks the plain structures that come out, before any binary
 * file is made. The first test walks the shared sample and compares each resource by its position.
 * The second feeds short faulty texts and compares the whole message of the SourceError.
 */
#include "resource_source.h"

#include <gtest/gtest.h>

#include "tools/sample_resources.h"

namespace kv::tools {
namespace {

TEST(ResourceSource, ReadsEveryKindOfResource) {
    // The resources come back in the order of the text, each as a pair of its key and a variant,
    // so std::get throws if the kind is wrong.
    const auto res = parse_resource_source(Source("r.txt", sample));
    ASSERT_EQ(res.size(), 5u);
    EXPECT_EQ(res[0].first, "MAINMENU");
    const auto& menu = std::get<MenuBarSrc>(res[0].second);
    ASSERT_EQ(menu.items.size(), 2u);
    const MenuItemSrc& file = menu.items[0];
    EXPECT_EQ(file.kind, MenuItemSrc::submenu);
    EXPECT_EQ(file.help_ctx, 1002);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "~O~pen...");
    EXPECT_EQ(file.items[0].command, 152);
    EXPECT_EQ(file.items[0].key_code, 0x3D00);
    EXPECT_EQ(file.items[0].key_text, "F3");
    EXPECT_EQ(file.items[0].help_ctx, 1019);
    // A separator takes a place in the list, so "Exit" is item 2.
    EXPECT_EQ(file.items[1].kind, MenuItemSrc::line);
    EXPECT_EQ(file.items[2].key_code, 0x2D00);
    EXPECT_TRUE(file.items[2].disabled);
    EXPECT_EQ(menu.items[1].command, 159);

    const auto& status = std::get<StatusLineSrc>(res[1].second);
    EXPECT_TRUE(status.hint);
    ASSERT_EQ(status.defs.size(), 1u);
    EXPECT_EQ(status.defs[0].max, 65535);
    ASSERT_EQ(status.defs[0].items.size(), 2u);
    EXPECT_EQ(status.defs[0].items[1].key_code, 0x6500);
    // The sample writes cmd=0x10: numbers may be hexadecimal, and this one is 16.
    EXPECT_EQ(status.defs[0].items[1].command, 16);

    const auto& about = std::get<DialogSrc>(res[2].second);
    EXPECT_EQ(about.title, "About");
    EXPECT_EQ(about.bounds.bx, 65);
    EXPECT_EQ(about.help_ctx, 7);
    ASSERT_EQ(about.controls.size(), 5u);
    EXPECT_EQ(about.controls[0].text, "\x03Kestrelvane\x0D\x03v3");
    // The index counts controls from 0. The label is control 1 and names no target, so it gets the
    // next one, 2.
    EXPECT_EQ(about.controls[1].link, 2);
    EXPECT_EQ(about.controls[2].max_len, 20);
    EXPECT_EQ(about.controls[3].items, (std::vector<std::string>{"~Y~es", "~N~o"}));
    EXPECT_TRUE(about.controls[4].is_default);

    const auto& strings = std::get<StringsSrc>(res[3].second).strings;
    EXPECT_EQ(strings.at(1100), "The desktop \"here\"");
    // The sample holds the two UTF-8 bytes C2 B2, a superscript two; the parser stores the single
    // byte FD, its place in code page 437.
    EXPECT_EQ(strings.at(8461), "\xFD");
    EXPECT_EQ(std::get<CounterSrc>(res[4].second).count, -1);
}

TEST(ResourceSource, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"counter A 1\ncounter A 2\n", "r.txt:2: key \"A\" given twice"},
        {"counter A 40000\n", "r.txt:1: 40000 is outside -32768 to 32767"},
        {"menubar M\n  item \"x\"\nend\n", "r.txt:2: missing cmd="},
        {"menubar M\n  item \"x\" cmd=1\n", "r.txt:2: missing \"end\""},
        {"menubar M\n  item \"x\" cmd=1 color=3\nend\n", "r.txt:2: unexpected \"color=\""},
        {"statusline S\n range 0 10\n  item \"a\" key=Hyper+Q cmd=1\n end\nend\n", "r.txt:3: unknown key \"Hyper+Q\""},
        {"dialog D 10 10 5 20 \"t\"\nend\n", "r.txt:1: an empty rectangle"},
        {"dialog D 0 0 5 5 \"t\"\n label 1 1 2 2 \"x\"\nend\n", "r.txt:3: label 1 names no control"},
        {"strings S\n 1 \"a\n", "r.txt:2: a text without its closing quote"},
        {"strings S\n 1 \"a\"\n 1 \"b\"\nend\n", "r.txt:3: string 1 given twice"},
        {"window W\n", "r.txt:1: expected menubar, statusline, dialog, strings or counter"},
    };
    for (const auto& c : cases) {
        try {
            parse_resource_source(Source("r.txt", c.text));
            // Reached only when the parser accepts a faulty text.
            ADD_FAILURE() << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace kv::tools
