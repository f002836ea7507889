#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kv::term {
namespace {

std::vector<std::uint16_t> drain(TKeyDecoder& d) {
    std::vector<std::uint16_t> codes;
    TKeyDownEvent k;
    while (d.pop(k)) codes.push_back(k.keyCode);
    return codes;
}

// Characters arriving together, then enough quiet for a pending Escape to fall due.
std::vector<std::uint16_t> decode_chars(std::u32string_view chars) {
    TKeyDecoder d;
    for (char32_t c : chars) d.feed_char(c, 0);
    d.tick(1000);
    return drain(d);
}

std::vector<std::uint16_t> decode_key(std::string_view name, bool after_escape = false) {
    TKeyDecoder d;
    if (after_escape) d.feed_char(0x1B, 0);
    d.feed_key(name, 0);
    d.tick(1000);
    return drain(d);
}

using Codes = std::vector<std::uint16_t>;

TEST(KeyDecoder, TypedCharacters) {
    struct Case {
        std::u32string chars;
        Codes codes;
    };
    const Case cases[] = {
        {U"a", {0x1E61}},           {U"A", {0x1E41}},          {U"1", {0x0231}},
        {U" ", {0x3920}},           {U"/", {0x352F}},          {U"\r", {kbEnter}},
        {U"\n", {kbCtrlEnter}},     {U"\t", {kbTab}},          {U"\x7f", {kbBack}},
        {U"\b", {kbBack}},          {U"\x03", {kbCtrlC}},      {U"\x18", {kbCtrlX}},
        {U"\x01", {kbCtrlA}},       {U"é", {0x0082}},          {U"░", {0x00B0}},
        {U"²", {0x00FD}},           {U"€", {}},                {U"☺", {}},
        {U"ab", {0x1E61, 0x3062}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_chars(c.chars), c.codes) << std::string(c.chars.begin(), c.chars.end());
}

TEST(KeyDecoder, EscapePrefixIsAlt) {
    struct Case {
        std::u32string chars;
        Codes codes;
    };
    const Case cases[] = {
        {U"\x1b" U"a", {kbAltA}},    {U"\x1bX", {kbAltX}},       {U"\x1bz", {kbAltZ}},
        {U"\x1b" U"5", {kbAlt5}},    {U"\x1b" U"0", {kbAlt0}},   {U"\x1b-", {kbAltMinus}},
        {U"\x1b=", {kbAltEqual}},    {U"\x1b ", {kbAltSpace}},     {U"\x1b\x7f", {kbAltBack}},
        {U"\x1b", {kbEsc}},          {U"\x1b\x1b", {kbEsc, kbEsc}},
        {U"\x1b\r", {kbEsc, kbEnter}},  // no Alt+Enter on the PC
        {U"\x1b.", {kbEsc, 0x342E}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_chars(c.chars), c.codes);
}

TEST(KeyDecoder, RawControlSequencesWithModifiers) {
    struct Case {
        std::u32string chars;
        Codes codes;
    };
    const Case cases[] = {
        {U"\x1b[A", {kbUp}},           {U"\x1b[1;5D", {kbCtrlLeft}},   {U"\x1b[1;5C", {kbCtrlRight}},
        {U"\x1b[1;5A", {kbCtrlUp}},    {U"\x1b[1;3B", {kbAltDown}},    {U"\x1b[1;2A", {kbUp}},
        {U"\x1b[1;5H", {kbCtrlHome}},  {U"\x1b[F", {kbEnd}},           {U"\x1b[2~", {kbIns}},
        {U"\x1b[3~", {kbDel}},         {U"\x1b[3;2~", {kbShiftDel}},   {U"\x1b[2;5~", {kbCtrlIns}},
        {U"\x1b[5;5~", {kbCtrlPgUp}},  {U"\x1b[6~", {kbPgDn}},         {U"\x1b[Z", {kbShiftTab}},
        {U"\x1b[1;2P", {kbShiftF1}},   {U"\x1b[1;5S", {kbCtrlF4}},     {U"\x1b[15~", {kbF5}},
        {U"\x1b[19;5~", {kbCtrlF8}},   {U"\x1b[21;3~", {kbAltF10}},    {U"\x1b[24;2~", {kbShiftF12}},
        {U"\x1b[23~", {kbF11}},        {U"\x1b[99x", {}},              {U"\x1b[1;5Dq", {kbCtrlLeft, 0x1071}},
        {U"\x1bOP", {kbF1}},           {U"\x1bOS", {kbF4}},            {U"\x1bOA", {kbUp}},
        {U"\x1bOM", {kbEnter}},        {U"\x1bOm", {kbGrayMinus}},     {U"\x1bOw", {0x4737}},
        {U"\x1bO", {kbAltO}},          {U"\x1bO!", {kbAltO, 0x0221}},  {U"\x1b[", {kbEsc, 0x1A5B}},
        {U"\x1b[12", {kbEsc, 0x1A5B, 0x0231, 0x0332}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_chars(c.chars), c.codes);
}

TEST(KeyDecoder, NamedKeysOfTheTerminalLibrary) {
    struct Case {
        std::string_view name;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"KEY_F(1)", kbF1},          {"KEY_F(10)", kbF10},        {"KEY_F(11)", kbF11},
        {"KEY_F(12)", kbF12},        {"KEY_F(13)", kbShiftF1},    {"KEY_F(22)", kbShiftF10},
        {"KEY_F(25)", kbCtrlF1},     {"KEY_F(32)", kbCtrlF8},     {"KEY_F(44)", kbCtrlF8},
        {"KEY_F(49)", kbAltF1},      {"KEY_F(58)", kbAltF10},     {"KEY_F(60)", kbAltF12},
        {"KEY_UP", kbUp},            {"KEY_DOWN", kbDown},        {"KEY_LEFT", kbLeft},
        {"KEY_RIGHT", kbRight},      {"KEY_HOME", kbHome},        {"KEY_END", kbEnd},
        {"KEY_PPAGE", kbPgUp},       {"KEY_NPAGE", kbPgDn},       {"KEY_IC", kbIns},
        {"KEY_DC", kbDel},           {"KEY_BACKSPACE", kbBack},   {"KEY_ENTER", kbEnter},
        {"KEY_BTAB", kbShiftTab},    {"KEY_SDC", kbShiftDel},     {"KEY_SIC", kbShiftIns},
        {"KEY_SR", kbUp},            {"kUP5", kbCtrlUp},          {"kDN5", kbCtrlDown},
        {"kLFT5", kbCtrlLeft},       {"kRIT5", kbCtrlRight},      {"kHOM5", kbCtrlHome},
        {"kEND5", kbCtrlEnd},        {"kPRV5", kbCtrlPgUp},       {"kNXT5", kbCtrlPgDn},
        {"kRIT3", kbAltRight},       {"kLFT7", kbCtrlLeft},       {"kDC5", kbCtrlDel},
        {"kIC2", kbShiftIns},        {"kUP2", kbUp},              {"KEY_FIND", kbHome},
        {"KEY_SELECT", kbEnd},       {"kcbt2", kbShiftTab},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_key(c.name), Codes{c.code}) << c.name;
    for (std::string_view unknown : {"KEY_F(0)", "KEY_F(64)", "KEY_F(x)", "kUP", "kFOO5", "KEY_SUSPEND"})
        EXPECT_EQ(decode_key(unknown), Codes{}) << unknown;
}

TEST(KeyDecoder, NamedKeysAfterEscapeAreAlt) {
    EXPECT_EQ(decode_key("KEY_F(1)", true), Codes{kbAltF1});
    EXPECT_EQ(decode_key("KEY_F(12)", true), Codes{kbAltF12});
    EXPECT_EQ(decode_key("KEY_UP", true), Codes{kbAltUp});
    EXPECT_EQ(decode_key("KEY_DC", true), Codes{kbAltDel});
    EXPECT_EQ(decode_key("KEY_BACKSPACE", true), (Codes{kbEsc, kbBack}));
}

TEST(KeyDecoder, ShiftStateComesWithModifiedKeys) {
    TKeyDecoder d;
    d.feed_key("kRIT5", 0);
    d.feed_key("KEY_SLEFT", 0);
    d.feed_char(0x1B, 0);
    d.feed_char('x', 1);
    TKeyDownEvent k;
    ASSERT_TRUE(d.pop(k));
    EXPECT_EQ(k.shiftState, kbCtrlShift);
    ASSERT_TRUE(d.pop(k));
    EXPECT_EQ(k.keyCode, kbLeft);
    EXPECT_EQ(k.shiftState, kbLeftShift);
    ASSERT_TRUE(d.pop(k));
    EXPECT_EQ(k.keyCode, kbAltX);
    EXPECT_EQ(k.shiftState, kbAltShift);
    EXPECT_EQ(k.charCode(), 0);
    EXPECT_EQ(k.scanCode(), 0x2D);
}

TEST(KeyDecoder, LoneEscapeAfterTheDelay) {
    TKeyDecoder d(50);
    d.feed_char(0x1B, 1000);
    EXPECT_EQ(d.deadline(), 1050);
    d.tick(1049);
    EXPECT_TRUE(d.empty());
    d.tick(1050);
    EXPECT_EQ(drain(d), Codes{kbEsc});
    EXPECT_FALSE(d.deadline());

    // A letter within the delay makes Alt+letter; after it, Escape and the letter.
    d.feed_char(0x1B, 2000);
    d.feed_char('q', 2049);
    EXPECT_EQ(drain(d), Codes{kbAltQ});
    d.feed_char(0x1B, 3000);
    d.feed_char('q', 3050);
    EXPECT_EQ(drain(d), (Codes{kbEsc, 0x1071}));

    // A sequence cut short by the delay was typed by hand: Escape, '[', 'A'.
    d.feed_char(0x1B, 4000);
    d.feed_char('[', 4001);
    EXPECT_EQ(d.deadline(), 4050);
    d.feed_char('A', 4060);
    EXPECT_EQ(drain(d), (Codes{kbEsc, 0x1A5B, 0x1E41}));
}

// A full queue (256 keys) drops what comes, except an Escape: that takes the place of
// the last key that is not one, so a run or a dialog behind a paste still hears it.
TEST(KeyDecoder, AFullQueueDropsKeysButMakesRoomForEscape) {
    const std::uint16_t a = 0x1E61;
    auto repeated = [](std::size_t n, std::u32string_view what) {
        std::u32string s;
        for (std::size_t i = 0; i < n; ++i) s += what;
        return s;
    };
    struct Case {
        std::u32string chars;
        std::size_t a_kept, escapes;
    };
    const Case cases[] = {
        {repeated(256, U"a"), 256, 0},
        {repeated(300, U"a"), 256, 0},
        {repeated(300, U"a") + U"\x1b", 255, 1},
        {repeated(300, U"a") + U"\x1b\x1b" U"b\x1b", 254, 2},  // Alt+B between them is dropped
        {repeated(257, U"\x1b") + U"a\x1b", 0, 256},         // Escapes only: no room is made
    };
    for (const Case& c : cases) {
        const Codes codes = decode_chars(c.chars);
        Codes expected(c.a_kept, a);
        expected.insert(expected.end(), c.escapes, kbEsc);
        EXPECT_EQ(codes, expected) << c.chars.size() << " characters";
    }
}

using Kind = TMouseReport::Kind;

struct Report {
    Kind kind;
    std::uint8_t button;
    TPoint where;
    friend bool operator==(const Report&, const Report&) = default;
};

std::vector<Report> drain_mouse(TKeyDecoder& d) {
    std::vector<Report> reports;
    TMouseReport r;
    while (d.pop_mouse(r)) reports.push_back({r.kind, r.button, r.where});
    return reports;
}

// Mouse reports in both forms, with a key after each: the left and right buttons and
// moves come through, the cell 0-based; the middle button, the wheel and further buttons
// are nothing; the key after the report is typed.
TEST(KeyDecoder, MouseReportsOfTheLeftAndRightButtonsAndMoves) {
    struct Case {
        std::u32string chars;
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {U"\x1b[<0;21;4M", {{Kind::press, mbLeftButton, {20, 3}}}},
        {U"\x1b[<0;21;4m", {{Kind::release, mbLeftButton, {20, 3}}}},
        {U"\x1b[<2;1;25M", {{Kind::press, mbRightButton, {0, 24}}}},
        {U"\x1b[<8;5;6M", {{Kind::press, mbLeftButton, {4, 5}}}},  // with Alt
        {U"\x1b[<32;200;100M", {{Kind::move, 0, {199, 99}}}},
        {U"\x1b[<35;7;8M", {{Kind::move, 0, {6, 7}}}},
        {U"\x1b[<1;10;5M", {}},   // middle
        {U"\x1b[<9;10;5M", {}},   // middle with Alt
        {U"\x1b[<1;10;5m", {}},
        {U"\x1b[<64;10;5M", {}},  // wheel
        {U"\x1b[<65;10;5M", {}},
        {U"\x1b[<128;10;5M", {}},
        {U"\x1b[<0;10M", {{Kind::given_up, 0, {}}}},  // not a report
        {U"\x1b[<0;10;5;1M", {{Kind::given_up, 0, {}}}},
        {U"\x1b[<0;;5M", {{Kind::given_up, 0, {}}}},  // an empty field
        {U"\x1b[<;10;5M", {{Kind::given_up, 0, {}}}},
        {U"\x1b[<0;10;m", {{Kind::given_up, 0, {}}}},
        {U"\x1b[M +&", {{Kind::press, mbLeftButton, {10, 5}}}},
        {U"\x1b[M\"+&", {{Kind::press, mbRightButton, {10, 5}}}},
        {U"\x1b[M#+&", {{Kind::release_all, 0, {10, 5}}}},
        {U"\x1b[M@!!", {{Kind::move, 0, {0, 0}}}},
        {U"\x1b[M!+&", {}},       // middle
        {U"\x1b[M`+&", {}},       // wheel
        {U"\x1b[M \U00000120!", {{Kind::press, mbLeftButton, {255, 0}}}},  // a cell beyond 94 as one character
        // Bytes of any value from 32 to 255: 127 is no Backspace, 128 and above no text.
        {U"\x1b[M \x7f&", {{Kind::press, mbLeftButton, {94, 5}}}},
        {U"\x1b[M \x80&", {{Kind::press, mbLeftButton, {95, 5}}}},
        {U"\x1b[M#\xff&", {{Kind::release_all, 0, {222, 5}}}},
        {U"\x1b[M !\x7f", {{Kind::press, mbLeftButton, {0, 94}}}},
        {U"\x1b[M#!\x80", {{Kind::release_all, 0, {0, 95}}}},
        {U"\x1b[M \xff\xff", {{Kind::press, mbLeftButton, {222, 222}}}},
        {U"\x1b[M\x7f+&", {}},   // the wheel and further buttons
        {U"\x1b[M\x80+&", {}},
        {U"\x1b[M\xff+&", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chars.begin() + 1, c.chars.end()));
        TKeyDecoder d;
        for (char32_t ch : c.chars + U"a") d.feed_char(ch, 0);
        EXPECT_EQ(drain(d), Codes{0x1E61});
        EXPECT_EQ(drain_mouse(d), c.reports);
        EXPECT_FALSE(d.deadline());
    }
}

// A report cut short is given up after the delay of a lone Escape, or at once when a
// character comes that is no part of it; no key comes of it, the mouse hears that it was
// given up, and what follows is typed: digits too, which a report would have taken.
TEST(KeyDecoder, AMouseReportCutShortIsGivenUp) {
    struct Case {
        std::u32string chars;
        Codes codes;
    };
    const Case cases[] = {
        {U"\x1b[<", {}},           {U"\x1b[<1;10", {}},      {U"\x1b[<0;5", {}},
        {U"\x1b[M", {}},           {U"\x1b[M !", {}},        {U"\x1b[M \x7f", {}},
        {U"\x1b[<1;1x", {0x2D78}}, {U"\x1b[<1\r", {kbEnter}}, {U"\x1b[M \x1b", {kbEsc}},
        {U"\x1b[M !\r", {kbEnter}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chars.begin() + 1, c.chars.end()));
        TKeyDecoder d(50);
        for (char32_t ch : c.chars) d.feed_char(ch, 1000);
        d.tick(1050);
        EXPECT_FALSE(d.deadline());
        EXPECT_FALSE(d.wants_bytes());
        for (char32_t ch : std::u32string_view(U"12a")) d.feed_char(ch, 1060);
        Codes expected = c.codes;
        expected.insert(expected.end(), {0x0231, 0x0332, 0x1E61});
        EXPECT_EQ(drain(d), expected);
        EXPECT_EQ(drain_mouse(d), (std::vector<Report>{{Kind::given_up, 0, {}}}));
    }
}

// A sequence that another one interrupts is given up as when its delay runs out (Escape,
// Alt+O, the characters of an unknown sequence; a mouse report given up), and the one
// that follows is decoded whole.
TEST(KeyDecoder, ASequenceThatAnotherInterruptsIsGivenUpByOneRule) {
    const Report click{Kind::press, mbLeftButton, {21, 6}};
    const Report given_up{Kind::given_up, 0, {}};
    struct Case {
        std::u32string chars;
        Codes codes;
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {U"\x1b[\x1b[<0;22;7M", {kbEsc, 0x1A5B}, {click}},
        {U"\x1bO\x1b[<0;22;7M", {kbAltO}, {click}},
        {U"\x1b[\x1b[M 6'", {kbEsc, 0x1A5B}, {click}},
        {U"\x1bO\x1b[M 6'", {kbAltO}, {click}},
        {U"\x1b[12\x1b[<0;22;7M", {kbEsc, 0x1A5B, 0x0231, 0x0332}, {click}},
        {U"\x1b\x1b[<0;22;7M", {kbEsc}, {click}},
        {U"\x1b[<0;5\x1b[<0;22;7M", {}, {given_up, click}},
        {U"\x1b[<0;5\x1b[M 6'", {}, {given_up, click}},
        {U"\x1b[M!\x1b[<0;22;7M", {}, {given_up, click}},
        {U"\x1b[M !\x1b[M 6'", {}, {given_up, click}},
        {U"\x1b[<0;5\x1b[A", {kbUp}, {given_up}},
        {U"\x1bO\x1bOP", {kbAltO, kbF1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chars.begin() + 1, c.chars.end()));
        TKeyDecoder d(50);
        for (char32_t ch : c.chars) d.feed_char(ch, 1000);
        d.tick(1050);
        EXPECT_EQ(drain(d), c.codes);
        EXPECT_EQ(drain_mouse(d), c.reports);
    }
    // A named key of the terminal library interrupts so too.
    TKeyDecoder d(50);
    for (char32_t ch : std::u32string_view(U"\x1b[<0")) d.feed_char(ch, 1000);
    d.feed_key("KEY_UP", 1000);
    EXPECT_EQ(drain(d), Codes{kbUp});
    EXPECT_EQ(drain_mouse(d), std::vector<Report>{given_up});
}

// Inside an X10 report, and only there, the terminal must hand over bytes.
TEST(KeyDecoder, AnX10ReportWantsBytes) {
    TKeyDecoder d(50);
    std::vector<bool> wanted;
    for (char32_t ch : std::u32string_view(U"\x1b[M \x7f&\x1b[<0;1;1M")) {
        d.feed_char(ch, 1000);
        wanted.push_back(d.wants_bytes());
    }
    EXPECT_EQ(wanted, (std::vector<bool>{false, false, true, true, true, false, false, false, false, false,
                                         false, false, false, false, false}));
}

// Random runs of the characters that make keys and reports, arriving at random moments:
// nothing is held past the delay, and the queues stay bounded.
TEST(KeyDecoder, RandomInputNeverHoldsUpTheDecoder) {
    const std::u32string alphabet = U"\x1b\x1b\x1b[[[<<MMmm;;;0123456789 !#`~O~\r\x7f\x01Ax\U00000120";
    std::mt19937 rng(7);
    TKeyDecoder d(50);
    std::int64_t now = 0;
    for (int i = 0; i < 200000; ++i) {
        now += static_cast<std::int64_t>(rng() % 8 == 0 ? rng() % 80 : 0);
        d.feed_char(alphabet[rng() % alphabet.size()], now);
        if (const auto due = d.deadline()) {
            ASSERT_LE(*due, now + 50);
        }
        if (rng() % 64 == 0) {
            TKeyDownEvent k;
            while (d.pop(k)) {
            }
            TMouseReport r;
            while (d.pop_mouse(r)) {
            }
        }
    }
    d.tick(now + 50);
    EXPECT_FALSE(d.deadline());
    EXPECT_LE(drain(d).size(), 256u);
    EXPECT_LE(drain_mouse(d).size(), 64u);
}

}  // namespace
}  // namespace kv::term
