/*
 * Checks the help compiler from source text to finished file: the text is parsed into topics, the
 * topics are written to a help file in a temporary folder, and THelpFile must give back equal
 * topics for their contexts. Malformed sources must instead be refused with an error that names
 * the file and line. The same round trip is then made with the program's own help source.
 */
#include "help_compiler.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace kv::tools {
namespace {

TEST(HelpCompiler, TopicsWithCrossReferencesOpenByEveryContext) {
    const Source src("t.txt",
                     "; comment\n"
                     "\n"
                     ".topic 1002\n"
                     " Start: {Engine:2000} and {{braces}}.\n"
                     "  \xC2\xB2 \\x03centred \\\\ {x:1002}\n"
                     "\n"
                     ".topic 2000, 2001\r\n"
                     "Engine {back:1002}\n");
    const auto topics = parse_help_source(src);
    ASSERT_EQ(topics.size(), 2u);
    // One topic may answer to several contexts; the \r before the line end must not spoil the last
    // number.
    EXPECT_EQ(topics[1].contexts, (std::vector<std::uint16_t>{2000, 2001}));
    const tv::THelpTopic& t = topics[0].topic;
    ASSERT_EQ(t.lines.size(), 2u);  // the blank line at the end is dropped
    EXPECT_EQ(t.lines[0], " Start: Engine and {braces}.");
    // The literal is split after \x03 because C++ would otherwise read the c and e of "centred" as
    // further hex digits.
    EXPECT_EQ(t.lines[1], "  \xFD \x03" "centred \\ x");
    // Each entry is line, column, length and target. Columns count converted characters: in the
    // second line the two-byte superscript, \x03 and the doubled backslash take one column each,
    // which puts x at 15.
    EXPECT_EQ(t.crossRefs, (std::vector<tv::THelpCrossRef>{{0, 8, 6, 2000}, {1, 15, 1, 1002}}));

    test::TempDir dir;
    const std::string out = dir.file("KVHELP.HLP");
    write_help_file(topics, out);
    tv::THelpFile f(out);
    // Stops here if the file did not open, before the results of GetTopic are dereferenced.
    ASSERT_EQ(f.status(), tv::stOk);
    EXPECT_EQ(f.contexts(), (std::vector<std::uint16_t>{1002, 2000, 2001}));
    EXPECT_EQ(*f.GetTopic(1002), t);
    EXPECT_EQ(*f.GetTopic(2001), topics[1].topic);
}

TEST(HelpCompiler, SourceErrorsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"text first\n", "t.txt:1: text before the first .topic"},
        {".topic 5\n.topic 6, 5\n", "t.txt:2: context 5 already has a topic"},
        {".topic 5\n{a:6}\n", "t.txt:2: no topic for context 6"},
        {".topic 5\n{a:5\n", "t.txt:2: a { without its }"},
        {".topic 5\na}\n", "t.txt:2: a } without its {"},
        {".topic 5\n{a}\n", "t.txt:2: a cross reference is {text:context}"},
        {".topic 0\n", "t.txt:1: 0 is outside 1 to 65535"},
        {".topic x\n", "t.txt:1: not a number: \"x\""},
        {".topic 5\n\xE2\x82\xAC\n", "t.txt:2: a character that code page 437 lacks"},
        {".topic 5\n\\q\n", "t.txt:2: a backslash starts \\\\ or \\xNN"},
    };
    for (const auto& c : cases) {
        try {
            parse_help_source(Source("t.txt", c.text));
            // Reached only when the parser accepts the bad source; the failure then shows that
            // text.
            ADD_FAILURE() << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    // A line of 256 characters is too long for a topic; only the refusal is checked, not its
    // wording.
    const std::string long_line = ".topic 5\n" + std::string(256, 'a') + "\n";
    EXPECT_THROW(parse_help_source(Source("t.txt", long_line)), SourceError);
}

TEST(HelpCompiler, TheShippedTopicsOpenByTheirContexts) {
    const auto topics = parse_help_source(Source::from_file(KV_SOURCE_DIR "/resources/kvhelp.txt"));
    test::TempDir dir;
    const std::string out = dir.file("KVHELP.HLP");
    write_help_file(topics, out);
    tv::THelpFile f(out);
    ASSERT_EQ(f.status(), tv::stOk);
    // Without topics the loop below would check nothing and still pass.
    ASSERT_FALSE(topics.empty());
    for (const HelpTopicSource& t : topics)
        for (std::uint16_t ctx : t.contexts) EXPECT_EQ(*f.GetTopic(ctx), t.topic) << ctx;
    EXPECT_EQ(f.status(), tv::stOk);
}

}  // namespace
}  // namespace kv::tools
