#include "platform/term/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>

#include "platform/dos/cp437.h"

namespace kv::term {

namespace {

// US-layout scan codes of the printable ASCII characters 32..126.
constexpr std::array<std::uint8_t, 95> ascii_scan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z{|}~
};

std::uint8_t scan_of_ascii(char32_t c) { return ascii_scan[static_cast<std::size_t>(c - 0x20)]; }

// Alt with a character: letters, digits, minus, equals, space and Backspace have PC codes.
std::uint16_t alt_code(char32_t c) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(scan_of_ascii(c) << 8);
    if (c >= '1' && c <= '9') return static_cast<std::uint16_t>(kbAlt1 + ((c - '1') << 8));
    switch (c) {
        case '0': return kbAlt0;
        case '-': return kbAltMinus;
        case '=': return kbAltEqual;
        case ' ': return kbAltSpace;
        case 0x08:
        case 0x7F: return kbAltBack;
        default: return 0;
    }
}

enum class Mod { none, shift, alt, ctrl };

struct NavKey {
    std::string_view name;    // the terminfo stem of the extended names
    std::uint16_t plain, shift, alt, ctrl;
};

constexpr std::array<NavKey, 10> nav_keys = {{
    {"UP", kbUp, kbUp, kbAltUp, kbCtrlUp},
    {"DN", kbDown, kbDown, kbAltDown, kbCtrlDown},
    {"LFT", kbLeft, kbLeft, kbAltLeft, kbCtrlLeft},
    {"RIT", kbRight, kbRight, kbAltRight, kbCtrlRight},
    {"HOM", kbHome, kbHome, kbAltHome, kbCtrlHome},
    {"END", kbEnd, kbEnd, kbAltEnd, kbCtrlEnd},
    {"PRV", kbPgUp, kbPgUp, kbAltPgUp, kbCtrlPgUp},
    {"NXT", kbPgDn, kbPgDn, kbAltPgDn, kbCtrlPgDn},
    {"IC", kbIns, kbShiftIns, kbAltIns, kbCtrlIns},
    {"DC", kbDel, kbShiftDel, kbAltDel, kbCtrlDel},
}};

std::uint16_t nav_code(const NavKey& k, Mod m) {
    switch (m) {
        case Mod::shift: return k.shift;
        case Mod::alt: return k.alt;
        case Mod::ctrl: return k.ctrl;
        default: return k.plain;
    }
}

std::uint8_t shift_flags(Mod m) {
    switch (m) {
        case Mod::shift: return kbLeftShift;
        case Mod::alt: return kbAltShift;
        case Mod::ctrl: return kbCtrlShift;
        default: return 0;
    }
}

// The xterm modifier digit of the extended names: 2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl,
// 6 Ctrl+Shift, 7 Ctrl+Alt, 8 all three. Ctrl wins, then Alt: the PC has one code each.
Mod mod_of_digit(int d) {
    if (d >= 5) return Mod::ctrl;
    if (d >= 3) return Mod::alt;
    if (d == 2) return Mod::shift;
    return Mod::none;
}

// F1..F12 with a modifier: the PC codes of each group.
std::uint16_t function_code(int n, Mod m) {
    if (n < 1 || n > 12) return 0;
    if (n <= 10) {
        const int i = n - 1;
        switch (m) {
            case Mod::shift: return static_cast<std::uint16_t>(kbShiftF1 + (i << 8));
            case Mod::ctrl: return static_cast<std::uint16_t>(kbCtrlF1 + (i << 8));
            case Mod::alt: return static_cast<std::uint16_t>(kbAltF1 + (i << 8));
            default: return static_cast<std::uint16_t>(kbF1 + (i << 8));
        }
    }
    const bool f11 = n == 11;
    switch (m) {
        case Mod::shift: return f11 ? kbShiftF11 : kbShiftF12;
        case Mod::ctrl: return f11 ? kbCtrlF11 : kbCtrlF12;
        case Mod::alt: return f11 ? kbAltF11 : kbAltF12;
        default: return f11 ? kbF11 : kbF12;
    }
}

struct Decoded {
    std::uint16_t code = 0;
    Mod mod = Mod::none;
};

const NavKey* nav_key(std::string_view stem) {
    for (const auto& k : nav_keys)
        if (k.name == stem) return &k;
    return nullptr;
}

// The numbers of a control sequence's parameters "n;n;...", into out as far as it goes;
// an empty field keeps what out holds. The count of fields, or nothing when one of those
// read is no number.
std::optional<std::size_t> csi_numbers(std::string_view params, std::span<int> out) {
    for (std::size_t i = 0, count = 0;; ++count) {
        const std::size_t end = std::min(params.find(';', i), params.size());
        const auto field = params.substr(i, end - i);
        if (count < out.size() && !field.empty() &&
            std::from_chars(field.data(), field.data() + field.size(), out[count]).ec != std::errc{})
            return std::nullopt;
        if (end == params.size()) return count + 1;
        i = end + 1;
    }
}

// A control sequence the terminal library did not know (its terminal description lacks
// the modified keys): the xterm forms "CSI 1;m X" and "CSI n;m ~", m the modifier digit.
Decoded decode_csi(std::string_view params, char final) {
    int p[2] = {0, 1};
    if (!csi_numbers(params, p)) return {};
    const Mod m = mod_of_digit(p[1]);
    auto nav = [m](std::string_view stem) { return Decoded{nav_code(*nav_key(stem), m), m}; };
    auto fn = [m](int n) { return Decoded{function_code(n, m), m}; };
    switch (final) {
        case 'A': return nav("UP");
        case 'B': return nav("DN");
        case 'C': return nav("RIT");
        case 'D': return nav("LFT");
        case 'H': return nav("HOM");
        case 'F': return nav("END");
        case 'P': return fn(1);
        case 'Q': return fn(2);
        case 'R': return fn(3);
        case 'S': return fn(4);
        case 'Z': return {kbShiftTab, Mod::shift};
        case '~': break;
        default: return {};
    }
    switch (p[0]) {
        case 1: case 7: return nav("HOM");
        case 2: return nav("IC");
        case 3: return nav("DC");
        case 4: case 8: return nav("END");
        case 5: return nav("PRV");
        case 6: return nav("NXT");
        case 11: case 12: case 13: case 14: case 15: return fn(p[0] - 10);
        case 17: case 18: case 19: case 20: case 21: return fn(p[0] - 11);
        case 23: case 24: return fn(p[0] - 12);
        default: return {};
    }
}

// A named key of the terminal library. Function keys beyond 12 follow the xterm layout:
// 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift, 49-60 Alt, 61-63 Alt+Shift.
Decoded decode_name(std::string_view name) {
    if (name.starts_with("KEY_F(") && name.ends_with(")")) {
        int n = 0;
        const auto digits = name.substr(6, name.size() - 7);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), n).ec != std::errc{}) return {};
        if (n < 1 || n > 63) return {};
        const int group = (n - 1) / 12;
        const int key = (n - 1) % 12 + 1;
        constexpr std::array<Mod, 6> groups = {Mod::none, Mod::shift, Mod::ctrl, Mod::ctrl, Mod::alt, Mod::alt};
        const Mod m = groups[static_cast<std::size_t>(group)];
        return {function_code(key, m), m};
    }
    struct Named {
        std::string_view name;
        std::uint16_t code;
        Mod mod;
    };
    // KEY_FIND and KEY_SELECT: the VT220 editing keys that Home and End send there;
    // kcbt2: a second back-tab sequence of some descriptions.
    static constexpr std::array<Named, 30> named = {{
        {"KEY_UP", kbUp, Mod::none},          {"KEY_DOWN", kbDown, Mod::none},
        {"KEY_LEFT", kbLeft, Mod::none},      {"KEY_RIGHT", kbRight, Mod::none},
        {"KEY_HOME", kbHome, Mod::none},      {"KEY_END", kbEnd, Mod::none},
        {"KEY_PPAGE", kbPgUp, Mod::none},     {"KEY_NPAGE", kbPgDn, Mod::none},
        {"KEY_IC", kbIns, Mod::none},         {"KEY_DC", kbDel, Mod::none},
        {"KEY_BACKSPACE", kbBack, Mod::none}, {"KEY_ENTER", kbEnter, Mod::none},
        {"KEY_BTAB", kbShiftTab, Mod::shift}, {"KEY_SLEFT", kbLeft, Mod::shift},
        {"KEY_SRIGHT", kbRight, Mod::shift},  {"KEY_SR", kbUp, Mod::shift},
        {"KEY_SF", kbDown, Mod::shift},       {"KEY_SHOME", kbHome, Mod::shift},
        {"KEY_SEND", kbEnd, Mod::shift},      {"KEY_SIC", kbShiftIns, Mod::shift},
        {"KEY_SDC", kbShiftDel, Mod::shift},  {"KEY_SPREVIOUS", kbPgUp, Mod::shift},
        {"KEY_SNEXT", kbPgDn, Mod::shift},    {"KEY_A1", kbHome, Mod::none},
        {"KEY_A3", kbPgUp, Mod::none},        {"KEY_C1", kbEnd, Mod::none},
        {"KEY_C3", kbPgDn, Mod::none},        {"KEY_FIND", kbHome, Mod::none},
        {"KEY_SELECT", kbEnd, Mod::none},     {"kcbt2", kbShiftTab, Mod::shift},
    }};
    for (const auto& n : named)
        if (n.name == name) return {n.code, n.mod};
    // Extended names: "k" + stem + modifier digit.
    if (name.size() >= 3 && name[0] == 'k') {
        const char last = name.back();
        if (last >= '2' && last <= '8') {
            const auto stem = name.substr(1, name.size() - 2);
            const Mod m = mod_of_digit(last - '0');
            if (const auto* k = nav_key(stem)) return {nav_code(*k, m), m};
        }
    }
    return {};
}

// "SS3 x": cursor and F1-F4 keys, and the keypad in application mode.
Decoded decode_ss3(char32_t final) {
    switch (final) {
        case 'P': return {kbF1, Mod::none};
        case 'Q': return {kbF2, Mod::none};
        case 'R': return {kbF3, Mod::none};
        case 'S': return {kbF4, Mod::none};
        case 'A': return {kbUp, Mod::none};
        case 'B': return {kbDown, Mod::none};
        case 'C': return {kbRight, Mod::none};
        case 'D': return {kbLeft, Mod::none};
        case 'H': return {kbHome, Mod::none};
        case 'F': return {kbEnd, Mod::none};
        case 'M': return {kbEnter, Mod::none};
        default: break;
    }
    // Keypad j..y: * + , - . / 0-9, with the PC's keypad scan codes.
    static constexpr std::array<std::uint16_t, 16> keypad = {
        0x372A, kbGrayPlus, 0x332C, kbGrayMinus, 0x532E, 0x352F, 0x5230, 0x4F31,
        0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939,
    };
    if (final >= 'j' && final <= 'y') return {keypad[static_cast<std::size_t>(final - 'j')], Mod::none};
    return {};
}

// Alt with a named key: the Alt code of the same key.
std::uint16_t alt_of(std::uint16_t code) {
    for (const auto& k : nav_keys)
        if (k.plain == code) return k.alt;
    for (int n = 1; n <= 12; ++n)
        if (function_code(n, Mod::none) == code) return function_code(n, Mod::alt);
    if (code == kbTab) return kbAltTab;
    return 0;
}

constexpr std::size_t max_queued_keys = 256;
constexpr std::size_t max_queued_reports = 64;

// The parameters so far of a sequence "ESC [ < ...": a mouse report in the SGR form.
bool sgr_report(std::string_view params) { return params.starts_with('<'); }

// Both forms of mouse report code the button alike: 0 left, 1 middle, 2 right, 3 a
// release (X10 only); +4 Shift, +8 Alt, +16 Ctrl, +32 a move, +64 the wheel, +128 further
// buttons. Only the left and right buttons are of use; the modifiers do not matter.
std::optional<TMouseReport> mouse_report(int code, bool release, TPoint where, std::int64_t now_ms) {
    if (code < 0 || (code & (64 | 128)) != 0) return std::nullopt;
    TMouseReport r;
    r.where = where;
    r.at_ms = now_ms;
    if (code & 32) {
        r.kind = TMouseReport::Kind::move;
        return r;
    }
    switch (code & 3) {
        case 0: r.button = mbLeftButton; break;
        case 2: r.button = mbRightButton; break;
        case 3:
            if (!release) return std::nullopt;
            r.kind = TMouseReport::Kind::release_all;
            return r;
        default: return std::nullopt;
    }
    r.kind = release ? TMouseReport::Kind::release : TMouseReport::Kind::press;
    return r;
}

}  // namespace

std::uint16_t key_code_of_char(std::uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint16_t>(scan_of_ascii(ch) << 8 | ch);
    if (ch >= 0x80) return ch;
    return 0;
}

void TKeyDecoder::emit(std::uint16_t code, std::uint8_t shift) {
    if (code == 0) return;
    if (keys_.size() >= max_queued_keys) {
        // Like the keyboard buffer, a full queue takes no more keys; but an Escape must
        // reach a run or a dialog behind a paste: it takes the place of the last key
        // that is not one.
        if (code != kbEsc) return;
        const auto last = std::find_if(keys_.rbegin(), keys_.rend(),
                                       [](const TKeyDownEvent& k) { return k.keyCode != kbEsc; });
        if (last == keys_.rend()) return;
        keys_.erase(std::next(last).base());
    }
    keys_.push_back(TKeyDownEvent{code, shift});
}

// The wait after an Escape ran out, or a named key or another sequence came: what was
// held back counts as typed keys, and a mouse report cut short is given up.
void TKeyDecoder::flush_escape(std::int64_t now_ms) {
    switch (state_) {
        case State::escape: emit(kbEsc); break;
        case State::csi:
            if (sgr_report(csi_)) {
                give_up_report(now_ms);
                break;
            }
            emit(kbEsc);
            plain_char('[');
            for (char c : csi_) plain_char(static_cast<unsigned char>(c));
            break;
        case State::ss3: emit(kbAltO, kbAltShift); break;
        case State::x10: give_up_report(now_ms); break;
        case State::idle: break;
    }
    state_ = State::idle;
}

// A report that could not be read may have been the release of a button held: the mouse
// lets go of what it holds.
void TKeyDecoder::give_up_report(std::int64_t now_ms) {
    TMouseReport r;
    r.kind = TMouseReport::Kind::given_up;
    r.at_ms = now_ms;
    push_mouse(r);
}

void TKeyDecoder::plain_char(char32_t ch) {
    switch (ch) {
        case 0x0D: emit(kbEnter); return;
        case 0x0A: emit(kbCtrlEnter, kbCtrlShift); return;
        case 0x09: emit(kbTab); return;
        case 0x08:  // terminals send either for Backspace
        case 0x7F: emit(kbBack); return;
        case 0x1C: emit(0x2B1C, kbCtrlShift); return;
        case 0x1D: emit(0x1B1D, kbCtrlShift); return;
        case 0x1E: emit(0x071E, kbCtrlShift); return;
        case 0x1F: emit(0x0C1F, kbCtrlShift); return;
        default: break;
    }
    if (ch >= 1 && ch <= 26) {
        emit(static_cast<std::uint16_t>(scan_of_ascii(ch + 'a' - 1) << 8 | ch), kbCtrlShift);
        return;
    }
    if (ch >= 0x20 && ch < 0x7F) {
        emit(key_code_of_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    if (ch >= 0x80) {
        if (auto c = dos::unicode_to_cp437(ch)) emit(key_code_of_char(*c));
    }
}

void TKeyDecoder::feed_char(char32_t ch, std::int64_t now_ms) {
    tick(now_ms);
    if (ch == 0x1B) {
        // A sequence begins: one that it interrupts is given up as when its delay runs out.
        flush_escape(now_ms);
        state_ = State::escape;
        escape_due_ms_ = now_ms + escape_delay_ms_;
        return;
    }
    switch (state_) {
        case State::idle: plain_char(ch); return;
        case State::escape:
            state_ = State::idle;
            if (ch == '[') {
                state_ = State::csi;
                csi_.clear();
            } else if (ch == 'O') {
                state_ = State::ss3;
            } else if (const auto code = alt_code(ch)) {
                emit(code, kbAltShift);
            } else {
                emit(kbEsc);
                plain_char(ch);
            }
            return;
        case State::csi:
            if (csi_.empty() && ch == 'M') {
                state_ = State::x10;
                x10_.clear();
                return;
            }
            if (sgr_report(csi_)) {
                // Digits and semicolons, then M for a press or m for a release. Anything
                // else is no part of it: the report is given up and the character typed.
                if ((ch >= '0' && ch <= '9') || ch == ';') {
                    if (csi_.size() < 32) csi_.push_back(static_cast<char>(ch));
                    return;
                }
                if (ch == 'M' || ch == 'm') {
                    state_ = State::idle;
                    sgr_mouse(ch == 'M', now_ms);
                    return;
                }
                flush_escape(now_ms);
                feed_char(ch, now_ms);
                return;
            }
            // Parameters and intermediates go on; the final byte ends the sequence.
            if (ch >= 0x20 && ch <= 0x3F) {
                if (csi_.size() < 16) csi_.push_back(static_cast<char>(ch));
                return;
            }
            state_ = State::idle;
            if (ch >= 0x40 && ch <= 0x7E) {
                const Decoded d = decode_csi(csi_, static_cast<char>(ch));
                emit(d.code, shift_flags(d.mod));
            }
            return;
        case State::ss3: {
            state_ = State::idle;
            const Decoded d = decode_ss3(ch);
            if (d.code != 0) {
                emit(d.code, shift_flags(d.mod));
            } else {
                emit(kbAltO, kbAltShift);
                plain_char(ch);
            }
            return;
        }
        case State::x10:
            // Button, column and row, each + 32: a control character is none of them.
            if (ch < 0x20) {
                flush_escape(now_ms);
                feed_char(ch, now_ms);
                return;
            }
            x10_.push_back(ch);
            if (x10_.size() == 3) {
                state_ = State::idle;
                x10_mouse(now_ms);
            }
            return;
    }
}

void TKeyDecoder::sgr_mouse(bool press, std::int64_t now_ms) {
    // "<" button ";" column ";" row, the cell 1-based; the report holds digits and
    // semicolons only, so an empty field is the one left at -1.
    int p[3] = {-1, -1, -1};
    if (csi_numbers(std::string_view(csi_).substr(1), p) != 3u || std::find(p, p + 3, -1) != p + 3) {
        give_up_report(now_ms);
        return;
    }
    if (auto r = mouse_report(p[0], !press, {p[1] - 1, p[2] - 1}, now_ms)) push_mouse(*r);
}

void TKeyDecoder::x10_mouse(std::int64_t now_ms) {
    const auto value = [this](std::size_t i) { return static_cast<int>(x10_[i]) - 32; };
    const int code = value(0);
    if (auto r = mouse_report(code, (code & 3) == 3, {value(1) - 1, value(2) - 1}, now_ms)) push_mouse(*r);
}

void TKeyDecoder::push_mouse(const TMouseReport& r) {
    if (mouse_.size() >= max_queued_reports) mouse_.pop_front();
    mouse_.push_back(r);
}

void TKeyDecoder::feed_key(std::string_view name, std::int64_t now_ms) {
    tick(now_ms);
    const Decoded d = decode_name(name);
    if (state_ == State::escape) {
        state_ = State::idle;
        if (const auto alt = alt_of(d.code)) {
            emit(alt, kbAltShift);
            return;
        }
        emit(kbEsc);
    }
    flush_escape(now_ms);
    emit(d.code, shift_flags(d.mod));
}

void TKeyDecoder::tick(std::int64_t now_ms) {
    if (state_ != State::idle && now_ms >= escape_due_ms_) flush_escape(now_ms);
}

std::optional<std::int64_t> TKeyDecoder::deadline() const {
    if (state_ != State::idle) return escape_due_ms_;
    return std::nullopt;
}

bool TKeyDecoder::pop(TKeyDownEvent& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

bool TKeyDecoder::pop_mouse(TMouseReport& report) {
    if (mouse_.empty()) return false;
    report = mouse_.front();
    mouse_.pop_front();
    return true;
}

bool take_first_char(std::deque<TKeyDownEvent>& keys, std::uint8_t ch) {
    const auto it = std::find_if(keys.begin(), keys.end(), [ch](const TKeyDownEvent& k) { return k.charCode() == ch; });
    if (it == keys.end()) return false;
    keys.erase(it);
    return true;
}

void TKeyDecoder::clear() {
    keys_.clear();
    mouse_.clear();
    state_ = State::idle;
}

}  // namespace kv::term
