// Validators of input lines: what may be typed, what is accepted when a dialog closes,
// and how a text passes to and from a data record.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/objects/objects.h"
#include "platform/tv/objects/stream.h"

namespace kv::tv {

// Status
enum : std::uint16_t { vsOk = 0, vsSyntax = 1 };

// Options
enum : std::uint16_t { voFill = 0x0001, voTransfer = 0x0002, voOnAppend = 0x0004 };

enum class TVTransfer { vtDataSize, vtSetData, vtGetData };

class TValidator : public TObject {
public:
    TValidator() = default;
    explicit TValidator(TStream& s);
    void Store(TStream& s) const;

    std::uint16_t Status = vsOk;
    std::uint16_t Options = 0;

    ~TValidator() override = default;

    virtual void Error();
    // Called on every edit; may change s (auto-fill, case). suppress_fill stops auto-fill.
    virtual bool IsValidInput(std::string& s, bool suppress_fill);
    virtual bool IsValid(const std::string& s);
    // Moves the text to or from buffer; returns the bytes it takes, 0 when the
    // validator leaves the transfer to its input line.
    virtual std::uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag);

    // IsValid, and Error when it fails.
    bool Valid(const std::string& s);
};

using TCharSet = std::bitset<256>;
TCharSet char_set(std::string_view chars);

// Only characters of a set may be typed.
class TFilterValidator : public TValidator {
public:
    TCharSet ValidChars;

    explicit TFilterValidator(const TCharSet& valid_chars) : ValidChars(valid_chars) {}
    explicit TFilterValidator(TStream& s);
    void Store(TStream& s) const;

    void Error() override;
    bool IsValidInput(std::string& s, bool suppress_fill) override;
    bool IsValid(const std::string& s) override;
};

// A whole number from Min to Max (32-bit).
class TRangeValidator : public TFilterValidator {
public:
    std::int32_t Min;
    std::int32_t Max;

    TRangeValidator(std::int32_t min, std::int32_t max);
    explicit TRangeValidator(TStream& s);
    void Store(TStream& s) const;

    void Error() override;
    bool IsValid(const std::string& s) override;
    std::uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override;
};

// The runtime's conversion of a text to a 32-bit whole number: optional sign, decimal
// digits or '$' and hexadecimal digits, nothing left over. False on any error.
bool val_long(std::string_view s, std::int32_t& value);

}  // namespace kv::tv
