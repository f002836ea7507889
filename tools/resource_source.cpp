/*
 * Turns the lines of a resource source into typed resource values, keyed and in source order. Each
 * line is cut into tokens, and a recursive descent over the lines builds the nested blocks, which
 * close with a bare "end" line. The current line's tokens are shared state: methods mark the
 * arguments they take, and a check at the end of the line rejects what is left over. That check
 * has to run before the next line is read, because reading replaces the tokens and their marks.
 * Errors leave as exceptions, so no partial result is returned.
 */
#include "resource_source.h"

#include <set>

namespace kv::tools {

namespace {

// One argument of a line. The value is still raw here: backslash escapes and the conversion to
// code page 437 wait until a text is asked for.
struct Token {
    std::string name;   // before "=" of a named argument, else empty
    std::string value;  // UTF-8 as written, quotes removed
    bool quoted = false;
};

// Splits a line into words, "quoted texts" and name=value arguments; ";" outside
// quotes starts a comment.
std::vector<Token> tokenize(const Source& src, int n, std::string_view s) {
    // A quote inside a text is written \x22, since the first '"' after the opening one closes the
    // text and escapes are decoded only later.
    std::vector<Token> out;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // Tested only where a token would start, so a;b stays one word while a ;b is the word a
        // and a comment.
        if (i == s.size() || s[i] == ';') return out;
        Token t;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '"' && s[i] != '=') ++i;
        // The first "=" splits the argument: a=b=c has the name a and the value b=c. A blank
        // straight after "=" ends the argument with an empty value, so "cmd= 5" gives an empty cmd
        // and a separate word 5.
        if (i < s.size() && s[i] == '=') {
            t.name = s.substr(start, i - start);
            ++i;
        } else {
            // Without "=" the scan may have stopped at a quote in mid-word, so reading starts over
            // and runs to the next blank: ab"c is one word.
            i = start;
        }
        if (i < s.size() && s[i] == '"') {
            const std::size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) src.fail(n, "a text without its closing quote");
            t.value = s.substr(i + 1, close - i - 1);
            t.quoted = true;
            i = close + 1;
        } else {
            const std::size_t b = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
            t.value = s.substr(b, i - b);
        }
        out.push_back(std::move(t));
    }
}

// Walks the source once, front to back, one line at a time. The source is held by reference and
// must outlive the parser. References and pointers to tokens hold only until the next line is
// read.
class Parser {
public:
    explicit Parser(const Source& src) : src_(src) {}

    std::vector<std::pair<std::string, ResourceSrc>> parse() {
        std::vector<std::pair<std::string, ResourceSrc>> out;
        // Shared by all kinds of resource, so a dialog and a menu bar cannot have the same key.
        // Keys are compared and measured after conversion, in code page 437 bytes.
        std::set<std::string> keys;
        while (next()) {
            const std::string what = word(0);
            const std::string key = text_at(1);
            if (key.empty() || key.size() > 255) fail("a resource key of 1 to 255 characters");
            if (!keys.insert(key).second) fail("key \"" + key + "\" given twice");
            if (what == "menubar") {
                // The header line is settled before its block is read, because the first
                // need_more() of the block overwrites the tokens and their marks.
                expect_args();
                MenuBarSrc m;
                m.items = menu_items();
                out.emplace_back(key, std::move(m));
            } else if (what == "statusline") {
                StatusLineSrc s;
                s.hint = flag("hint");
                expect_args();
                s.defs = status_defs();
                out.emplace_back(key, std::move(s));
            } else if (what == "dialog") {
                DialogSrc d;
                d.bounds = rect(2);
                // Word 0 is the kind, 1 the key and 2 to 5 the rectangle, which leaves 6 for the
                // title.
                d.title = text_at(6);
                d.help_ctx = number("help", 0, 0, 65535);
                expect_args();
                d.controls = controls();
                out.emplace_back(key, std::move(d));
            } else if (what == "strings") {
                expect_args();
                out.emplace_back(key, strings());
            } else if (what == "counter") {
                CounterSrc c;
                c.count = static_cast<std::int16_t>(parse_number(src_, line_, word(2), -32768, 32767));
                expect_args();
                out.emplace_back(key, c);
            } else {
                fail("expected menubar, statusline, dialog, strings or counter");
            }
        }
        return out;
    }

private:
    // Moves to the next line with words on it; false at the end.
    bool next() {
        // Blank and comment lines yield no tokens and are passed over, yet line_ still moves with
        // them. A missing "end" is therefore reported at the last line of the source.
        const auto& lines = src_.lines();
        while (at_ < lines.size()) {
            line_ = lines[at_].number;
            toks_ = tokenize(src_, line_, lines[at_++].text);
            used_.assign(toks_.size(), false);
            if (!toks_.empty()) return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& what) const { src_.fail(line_, what); }
    // A quoted "end" does not close a block. The test leaves the word unmarked, so each block
    // marks it after its loop and then checks for stray arguments, as in "end foo".
    bool at_end_word() const { return !toks_[0].quoted && toks_[0].name.empty() && toks_[0].value == "end"; }
    void need_more() {
        if (!next()) fail("missing \"end\"");
    }

    // Positional words, counted among the arguments without a name.
    const Token& positional(std::size_t i) {
        // Named arguments are skipped in the count, so they may stand anywhere: in item cmd=5
        // "Open" the text is still word 1. The error counts from 1 and includes the leading word.
        std::size_t k = 0;
        for (std::size_t j = 0; j < toks_.size(); ++j) {
            if (!toks_[j].name.empty()) continue;
            if (k++ == i) {
                used_[j] = true;
                return toks_[j];
            }
        }
        fail("missing argument " + std::to_string(i + 1));
    }
    std::string word(std::size_t i) {
        const Token& t = positional(i);
        if (t.quoted) fail("expected a word, not a text");
        return t.value;
    }
    // Takes a quoted text or a bare word alike; quotes are needed only for blanks, a leading ";"
    // or an "=".
    std::string text_at(std::size_t i) {
        const Token& t = positional(i);
        return to_cp437(src_, line_, t.value);
    }
    RectSrc rect(std::size_t i) {
        RectSrc r;
        r.ax = static_cast<int>(parse_number(src_, line_, word(i), 0, 255));
        r.ay = static_cast<int>(parse_number(src_, line_, word(i + 1), 0, 255));
        r.bx = static_cast<int>(parse_number(src_, line_, word(i + 2), 0, 255));
        r.by = static_cast<int>(parse_number(src_, line_, word(i + 3), 0, 255));
        // Equal edges are refused as well: 5 5 5 9 has no width.
        if (r.bx <= r.ax || r.by <= r.ay) fail("an empty rectangle");
        return r;
    }
    // Marks only the first match, so a repeated argument such as a second cmd= stays unmarked and
    // expect_args() rejects it.
    const Token* named(const char* name) {
        for (std::size_t j = 0; j < toks_.size(); ++j)
            if (toks_[j].name == name) {
                used_[j] = true;
                return &toks_[j];
            }
        return nullptr;
    }
    // The fallback is not held to the range, so a caller can pass a value outside it to recognise
    // a missing argument.
    long number(const char* name, long fallback, long lo, long hi) {
        const Token* t = named(name);
        return t ? parse_number(src_, line_, t->value, lo, hi) : fallback;
    }
    std::uint16_t command(bool required) {
        const Token* t = named("cmd");
        if (!t) {
            if (required) fail("missing cmd=");
            return 0;
        }
        return static_cast<std::uint16_t>(parse_number(src_, line_, t->value, 0, 65535));
    }
    std::uint16_t key(bool required) {
        const Token* t = named("key");
        if (!t) {
            if (required) fail("missing key=");
            return 0;
        }
        return key_code(src_, line_, t->value);
    }
    // A bare word among the arguments.
    bool flag(const char* name) {
        // Starts after the leading word. Quoted words do not match, so a text reading "disabled"
        // is not taken for the flag.
        for (std::size_t j = 1; j < toks_.size(); ++j)
            if (toks_[j].name.empty() && !toks_[j].quoted && toks_[j].value == name) {
                used_[j] = true;
                return true;
            }
        return false;
    }
    // Every argument must have been taken.
    void expect_args() {
        // Catches misspelt and misplaced arguments. It must follow the last read of the line's
        // arguments, since anything not yet taken counts as unexpected.
        for (std::size_t j = 0; j < toks_.size(); ++j)
            if (!used_[j]) {
                const Token& t = toks_[j];
                fail("unexpected \"" + (t.name.empty() ? t.value : t.name + "=") + "\"");
            }
    }

    // Reads items up to the matching "end", calling itself for a submenu, so each level consumes
    // its own "end".
    std::vector<MenuItemSrc> menu_items() {
        std::vector<MenuItemSrc> items;
        for (need_more(); !at_end_word(); need_more()) {
            const std::string what = word(0);
            MenuItemSrc m;
            if (what == "line") {
                m.kind = MenuItemSrc::line;
            } else if (what == "item") {
                m.text = text_at(1);
                m.command = command(true);
                m.key_code = key(false);
                if (const Token* t = named("keytext")) m.key_text = to_cp437(src_, line_, t->value);
                m.help_ctx = static_cast<std::uint16_t>(number("help", 0, 0, 65535));
                m.disabled = flag("disabled");
            } else if (what == "submenu") {
                m.kind = MenuItemSrc::submenu;
                m.text = text_at(1);
                m.key_code = key(false);
                m.help_ctx = static_cast<std::uint16_t>(number("help", 0, 0, 65535));
                m.disabled = flag("disabled");
                // Must come before the recursion, which leaves the tokens of the submenu's "end"
                // line behind. The continue then skips the common check below, as both lines have
                // already been checked.
                expect_args();
                m.items = menu_items();
                items.push_back(std::move(m));
                continue;
            } else {
                fail("expected item, submenu, line or end");
            }
            expect_args();
            items.push_back(std::move(m));
        }
        used_[0] = true;
        expect_args();
        return items;
    }

    // Two levels of blocks: the inner "end" closes a range, the outer one the status line.
    std::vector<StatusDefSrc> status_defs() {
        std::vector<StatusDefSrc> defs;
        for (need_more(); !at_end_word(); need_more()) {
            if (word(0) != "range") fail("expected range or end");
            StatusDefSrc d;
            d.min = static_cast<std::uint16_t>(parse_number(src_, line_, word(1), 0, 65535));
            // The lower limit is the min just read, so "range 5 3" fails while "range 5 5" covers
            // a single value.
            d.max = static_cast<std::uint16_t>(parse_number(src_, line_, word(2), d.min, 65535));
            expect_args();
            for (need_more(); !at_end_word(); need_more()) {
                if (word(0) != "item") fail("expected item or end");
                StatusItemSrc s;
                s.text = text_at(1);
                s.key_code = key(true);
                s.command = command(true);
                expect_args();
                d.items.push_back(std::move(s));
            }
            used_[0] = true;
            expect_args();
            defs.push_back(std::move(d));
        }
        used_[0] = true;
        expect_args();
        return defs;
    }

    std::vector<ControlSrc> controls() {
        std::vector<ControlSrc> out;
        for (need_more(); !at_end_word(); need_more()) {
            const std::string what = word(0);
            ControlSrc c;
            // Read before the kind is examined, as it sits in words 1 to 4 of every control; texts
            // thus start at word 5.
            c.bounds = rect(1);
            if (what == "button") {
                c.kind = ControlSrc::button;
                c.text = text_at(5);
                c.command = command(true);
                c.is_default = flag("default");
            } else if (what == "statictext") {
                c.kind = ControlSrc::static_text;
                c.text = text_at(5);
            } else if (what == "label") {
                c.kind = ControlSrc::label;
                c.text = text_at(5);
                // The label is not in the list yet, so out.size() is its own index and one more is
                // the control after it. The source counts controls from 1: link=3 is stored as 2.
                c.link = static_cast<int>(out.size()) + 1;  // the next control by default
                if (const Token* t = named("link"))
                    c.link = static_cast<int>(parse_number(src_, line_, t->value, 1, 255)) - 1;
            } else if (what == "inputline") {
                c.kind = ControlSrc::input_line;
                // 0 lies outside the accepted 1 to 255, so it can only mean that maxlen= is
                // absent.
                c.max_len = static_cast<int>(number("maxlen", 0, 1, 255));
                if (c.max_len == 0) fail("missing maxlen=");
            } else if (what == "radiobuttons") {
                c.kind = ControlSrc::radio_buttons;
                // Looks for word i before taking it, because positional() would fail at the end of
                // the list instead of stopping.
                for (std::size_t i = 5;; ++i) {
                    std::size_t k = 0;
                    bool more = false;
                    for (const Token& t : toks_) more |= t.name.empty() && k++ == i;
                    if (!more) break;
                    c.items.push_back(text_at(i));
                }
                if (c.items.empty()) fail("a cluster without items");
            } else {
                fail("expected button, statictext, label, inputline, radiobuttons or end");
            }
            c.help_ctx = static_cast<std::uint16_t>(number("help", 0, 0, 65535));
            expect_args();
            out.push_back(std::move(c));
        }
        used_[0] = true;
        expect_args();
        // Waits until the whole dialog is read, since a label may name a later control. A label in
        // last place without link= fails here, its default pointing past the end.
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i].kind == ControlSrc::label && (out[i].link < 0 || out[i].link >= static_cast<int>(out.size())))
                src_.fail(line_, "label " + std::to_string(i + 1) + " names no control");
        return out;
    }

    StringsSrc strings() {
        StringsSrc s;
        for (need_more(); !at_end_word(); need_more()) {
            const auto k = static_cast<std::uint16_t>(parse_number(src_, line_, word(0), 0, 65535));
            std::string text = text_at(1);
            // Measured after conversion, so a character that takes several bytes in UTF-8 counts
            // once.
            if (text.size() > 255) fail("a string longer than 255 characters");
            if (!s.strings.emplace(k, std::move(text)).second) fail("string " + std::to_string(k) + " given twice");
            expect_args();
        }
        used_[0] = true;
        expect_args();
        return s;
    }

    const Source& src_;
    std::size_t at_ = 0;
    int line_ = 0;
    std::vector<Token> toks_;
    std::vector<bool> used_;
};

}  // namespace

std::vector<std::pair<std::string, ResourceSrc>> parse_resource_source(const Source& src) {
    return Parser(src).parse();
}

std::uint16_t key_code(const Source& src, int line, std::string_view name) {
    // Built on the first call and reused. Names must match exactly, case included: "alt+a" is
    // unknown.
    static const std::map<std::string, std::uint16_t> named = [] {
        std::map<std::string, std::uint16_t> m{
            {"Esc", 0x011B},  {"Enter", 0x1C0D}, {"Tab", 0x0F09},  {"Shift+Tab", 0x0F00},
            {"Ins", 0x5200},  {"Del", 0x5300},   {"Home", 0x4700}, {"End", 0x4F00},
            {"PgUp", 0x4900}, {"PgDn", 0x5100},  {"F11", 0x8500},  {"F12", 0x8600},
            {"Shift+F11", 0x8700}, {"Shift+F12", 0x8800}, {"Ctrl+F11", 0x8900},
            {"Ctrl+F12", 0x8A00},  {"Alt+F11", 0x8B00},   {"Alt+F12", 0x8C00},
        };
        // The scan code goes in the high byte: F10 has i = 9, so 0x3B + 9 = 0x44 gives 0x4400. For
        // the digits, i = 9 wraps to Alt+0, which follows Alt+9 with 0x8100.
        for (int i = 0; i < 10; ++i) {
            const std::string f = "F" + std::to_string(i + 1);
            m[f] = static_cast<std::uint16_t>((0x3B + i) << 8);
            m["Shift+" + f] = static_cast<std::uint16_t>((0x54 + i) << 8);
            m["Ctrl+" + f] = static_cast<std::uint16_t>((0x5E + i) << 8);
            m["Alt+" + f] = static_cast<std::uint16_t>((0x68 + i) << 8);
            m["Alt+" + std::to_string((i + 1) % 10)] = static_cast<std::uint16_t>((0x78 + i) << 8);
        }
        // Scan codes of the letter keys, in the order of the keyboard's rows.
        const std::pair<const char*, int> rows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};
        for (const auto& [letters, first] : rows)
            for (int i = 0; letters[i]; ++i) {
                const int scan = first + i;
                m[std::string("Alt+") + letters[i]] = static_cast<std::uint16_t>(scan << 8);
                // Ctrl adds the letter's place in the alphabet as the low byte: E is third in its
                // row, scan 0x12, and fifth letter, giving 0x1205. Alt+E keeps a zero low byte,
                // 0x1200.
                m[std::string("Ctrl+") + letters[i]] = static_cast<std::uint16_t>(scan << 8 | (letters[i] - 'A' + 1));
            }
        return m;
    }();
    auto it = named.find(std::string(name));
    if (it != named.end()) return it->second;
    // Reached only for names outside the table. A lone digit is a numeric code, so "5" means 5 and
    // not the 5 key.
    if (!name.empty() && name[0] >= '0' && name[0] <= '9')
        return static_cast<std::uint16_t>(parse_number(src, line, name, 0, 65535));
    src.fail(line, "unknown key \"" + std::string(name) + "\"");
}

}  // namespace kv::tools
