/*
 * Checks text at two stages: IsValidInput judges it during editing, while Valid runs IsValid and
 * calls Error on failure. The base class accepts any text, the filter looks at single characters,
 * and the range validator adds a numeric check through val_long, which its Transfer also uses to
 * store the number as 4 raw bytes.
 */
#include "platform/tv/controls/validator.h"

#include <cstring>

#include "platform/tv/views/commands.h"
#include "platform/tv/controls/msgbox.h"

namespace kv::tv {

void TValidator::Error() {}

bool TValidator::IsValidInput(std::string&, bool) { return true; }

bool TValidator::IsValid(const std::string&) { return true; }

std::uint16_t TValidator::Transfer(std::string&, void*, TVTransfer) { return 0; }

bool TValidator::Valid(const std::string& s) {
    if (!IsValid(s)) {
        Error();
        return false;
    }
    return true;
}

TCharSet char_set(std::string_view chars) {
    TCharSet set;
    // Without the cast a character above 127 could be negative and turn into an index far outside
    // the 256 bits.
    for (char c : chars) set.set(static_cast<unsigned char>(c));
    return set;
}

namespace {

// True for an empty text, so a plain filter accepts an empty field.
bool all_in(const TCharSet& set, const std::string& s) {
    for (char c : s)
        if (!set.test(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void TFilterValidator::Error() { MessageBox("Invalid character in input", {}, mfError | mfOKButton); }

bool TFilterValidator::IsValidInput(std::string& s, bool) { return all_in(ValidChars, s); }

bool TFilterValidator::IsValid(const std::string& s) { return all_in(ValidChars, s); }

TRangeValidator::TRangeValidator(std::int32_t min, std::int32_t max)
    : TFilterValidator(char_set("0123456789+-")), Min(min), Max(max) {
    if (Min >= 0) ValidChars.reset('-');
}

void TRangeValidator::Error() {
    MessageBox("Value not in the range %d to %d", {long{Min}, long{Max}}, mfError | mfOKButton);
}

// "12-" can pass the character check but fails in val_long, as does an empty text.
bool TRangeValidator::IsValid(const std::string& s) {
    if (!TFilterValidator::IsValid(s)) return false;
    std::int32_t value = 0;
    return val_long(s, value) && value >= Min && value <= Max;
}

std::uint16_t TRangeValidator::Transfer(std::string& s, void* buffer, TVTransfer flag) {
    if ((Options & voTransfer) == 0) return 0;
    std::int32_t value = 0;
    switch (flag) {
    case TVTransfer::vtGetData:
        // Text that is not a number is stored as 0. The copy by memcpy puts no alignment demand on
        // buffer.
        if (!val_long(s, value)) value = 0;
        std::memcpy(buffer, &value, sizeof value);
        break;
    case TVTransfer::vtSetData:
        std::memcpy(&value, buffer, sizeof value);
        s = std::to_string(value);
        break;
    case TVTransfer::vtDataSize:
        break;
    }
    return sizeof value;
}

bool val_long(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    }
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // The bound is tested after each digit, so v cannot overflow 64 bits. The decimal bound is
        // INT32_MAX + 1 to let -2147483648 through; the last range test rejects the same digits
        // without the minus.
        v = v * (hex ? 16 : 10) + d;
        // A hexadecimal text may give the full 32-bit pattern; a decimal one must fit.
        if (v > (hex ? 0xFFFFFFFFLL : 0x80000000LL)) return false;
    }
    // The pattern is read as a signed number before the sign is applied: $FFFFFFFF gives -1, and
    // -$FFFFFFFF gives 1.
    if (hex)
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace kv::tv
