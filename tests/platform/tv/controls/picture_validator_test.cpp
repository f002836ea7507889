/*
 * Checks the matching of input against picture strings, and the validator built on it. The grammar
 * table feeds match_picture a picture and an input and compares both the result and the input as
 * rewritten by the match. Two further tests cover repeated optional parts and pictures that end in
 * one. The last goes through the validator, where partial input passes during typing but not as a
 * final value.
 */
#include "platform/tv/controls/picture_validator.h"

#include <gtest/gtest.h>

namespace kv::tv {
namespace {

struct PictureCase {
    const char* pic;
    const char* input;
    bool auto_fill;
    TPicResult result;
    const char* stored;  // the input after matching
};

// Turns a result into its name, so that a failed comparison prints a word instead of a number.
const char* name(TPicResult r) {
    switch (r) {
    case prComplete: return "prComplete";
    case prIncomplete: return "prIncomplete";
    case prEmpty: return "prEmpty";
    case prError: return "prError";
    case prSyntax: return "prSyntax";
    case prAmbiguous: return "prAmbiguous";
    case prIncompNoFill: return "prIncompNoFill";
    }
    return "?";
}

TEST(PictureMatch, Grammar) {
    // A semicolon makes the next character a literal, which is why "#;]" is a whole picture while
    // "#]" is a syntax error. In "[#][.#[#][#]]" the input "12" fails: the first part takes the 1,
    // and the second can start only with a point. Auto-fill turns "12" into "12-" for "##-##",
    // still incomplete as two digits are due. It adds nothing to "1" for "##:##", where a digit
    // comes next, nor to "12" for "#[#][.#[#]]", where the point is optional.
    const PictureCase cases[] = {
        // syntax
        {"", "1", false, prSyntax, "1"},
        {"#;", "1", false, prSyntax, "1"},
        {"#*", "1", false, prSyntax, "1"},
        {"*", "1", false, prSyntax, "1"},
        {"[#", "1", false, prSyntax, "1"},
        {"{#", "1", false, prSyntax, "1"},
        {"#]", "1", false, prSyntax, "1"},
        {"#;]", "1]", false, prComplete, "1]"},
        {"#;*", "1*", false, prComplete, "1*"},
        // empty input
        {"###", "", false, prEmpty, ""},
        // digits, letters, any character
        {"###", "12", false, prIncomplete, "12"},
        {"###", "123", false, prComplete, "123"},
        {"###", "1234", false, prError, "1234"},
        {"###", "1a", false, prError, "1a"},
        {"??", "a1", false, prError, "a1"},
        {"??", "aB", false, prComplete, "aB"},
        {"&&", "ab", false, prComplete, "AB"},
        {"!!", "a1", false, prComplete, "A1"},
        {"@@", "a1", false, prComplete, "a1"},
        // literals: no regard to case, stored as in the picture, a blank stands for them
        {"##-##", "12-34", false, prComplete, "12-34"},
        {"##-##", "12 34", false, prComplete, "12-34"},
        {"##-##", "12x34", false, prError, "12x34"},
        {"AB#", "ab1", false, prComplete, "AB1"},
        {"#;#", "1#", false, prComplete, "1#"},
        {"#;#", "12", false, prError, "12"},
        // optional parts
        {"#[#]", "1", false, prComplete, "1"},
        {"#[#]", "12", false, prComplete, "12"},
        {"#[#]", "123", false, prError, "123"},
        {"[#][.#[#][#]]", "1.5", false, prComplete, "1.5"},
        {"[#][.#[#][#]]", ".125", false, prComplete, ".125"},
        {"[#][.#[#][#]]", "1.", false, prIncomplete, "1."},
        {"[#][.#[#][#]]", "12", false, prError, "12"},
        {"[#[#]][.#[#]]", "10.0", false, prComplete, "10.0"},
        {"[#[#]][.#[#]]", ".", false, prIncomplete, "."},
        {"#[#[#[#[#]]]]", "300", false, prComplete, "300"},
        {"#[#[#[#[#]]]]", "123456", false, prError, "123456"},
        // repetition
        {"*#", "123", false, prComplete, "123"},
        {"*#", "12a", false, prError, "12a"},
        {"*3#", "12", false, prIncomplete, "12"},
        {"*3#", "123", false, prComplete, "123"},
        {"*3#", "1234", false, prError, "1234"},
        {"*2{#-}", "1-2", false, prIncomplete, "1-2"},
        {"*2{#-}", "1-2-", false, prComplete, "1-2-"},
        // alternatives
        {"RED,GREEN", "G", false, prIncomplete, "G"},
        {"RED,GREEN", "green", false, prComplete, "GREEN"},
        {"RED,GREEN", "BLUE", false, prError, "BLUE"},
        {"{#,A}#", "A1", false, prComplete, "A1"},
        // auto-fill appends the literals up to the next special character
        {"##-##", "12", true, prIncomplete, "12-"},
        {"##-##", "12", false, prIncomplete, "12"},
        {"##:##", "1", true, prIncomplete, "1"},
        {"RED,GREEN", "g", true, prComplete, "GREEN"},
        {"#[#][.#[#]]", "12", true, prComplete, "12"},
    };
    for (const auto& c : cases) {
        // The match rewrites its input in place, so it works on a copy and the table keeps the
        // original for the messages.
        std::string input = c.input;
        const TPicResult r = match_picture(c.pic, input, c.auto_fill);
        // One side is made a std::string so that the text is compared and not the two pointers.
        EXPECT_EQ(name(r), std::string(name(c.result))) << c.pic << " <- \"" << c.input << "\"";
        EXPECT_EQ(input, c.stored) << c.pic << " <- \"" << c.input << "\"";
    }
}

// A repetition of a part that can be empty must not loop for ever.
TEST(PictureMatch, RepeatedOptionalPartEnds) {
    std::string input = "a";
    // The optional digit matches nothing at 'a' and the input does not advance, so another round
    // would change nothing. The repetition must stop there, and the unused 'a' makes the result an
    // error.
    EXPECT_EQ(match_picture("*[#]", input, false), prError);
    input = "12";
    // Two rounds take one digit each, and the round at the end of the input takes none.
    EXPECT_EQ(match_picture("*[#]", input, false), prComplete);
}

// The picture is never read beyond its last character: matches that end on an optional
// part at the very end of the picture are complete.
TEST(PictureMatch, OptionalTailAtPictureEnd) {
    // In each picture the first # takes the 1, and what follows may match nothing: an optional
    // part, or a repetition without a count, which accepts zero rounds.
    for (const char* pic : {"#[#]", "#*#", "#[#[#]]", "#*[#]"}) {
        std::string input = "1";
        EXPECT_EQ(match_picture(pic, input, false), prComplete) << pic;
    }
}

TEST(PictureValidator, SyntaxStatusAndValidity) {
    // The syntax is checked on construction, so a bad picture shows in Status before any input is
    // tried.
    EXPECT_EQ(TPXPictureValidator("[#", false).Status, vsSyntax);
    TPXPictureValidator v("&&-##", true);
    EXPECT_EQ(v.Status, vsOk);
    // The second constructor argument adds voFill; voOnAppend is set either way.
    EXPECT_EQ(v.Options, voOnAppend | voFill);
    EXPECT_EQ(TPXPictureValidator("##", false).Options, voOnAppend);

    std::string s = "ab";
    // Incomplete input is accepted here, as the user may still be typing. The string is also
    // changed: both letters become capitals and the literal dash is added.
    EXPECT_TRUE(v.IsValidInput(s, false));
    EXPECT_EQ(s, "AB-");  // upper case and auto-fill
    s = "ab";
    // The second argument turns the fill off for this call, although the validator was built with
    // it. The capitals are still stored.
    EXPECT_TRUE(v.IsValidInput(s, true));
    EXPECT_EQ(s, "AB");  // fill suppressed
    s = "a1";
    // The second & takes a letter, so no further typing could make "a1" match.
    EXPECT_FALSE(v.IsValidInput(s, false));

    EXPECT_TRUE(v.IsValid("AB-12"));
    EXPECT_TRUE(v.IsValid(""));
    // A final value must match the whole picture, so "AB-1" fails here for want of a digit, though
    // an empty string passes.
    EXPECT_FALSE(v.IsValid("AB-1"));
    EXPECT_FALSE(v.IsValid("AB-123"));
}

}  // namespace
}  // namespace kv::tv
