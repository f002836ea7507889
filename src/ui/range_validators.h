// The validators of the real input lines. Both refuse a value out of range with the same
// box: "The input is out of range." and the legal range, help context hcRangeError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/real.h"
#include "platform/tv/controls/picture_validator.h"
#include "platform/tv/controls/validator.h"

namespace kv::ui {

enum : std::uint16_t { hcRangeError = 8455 };

// A picture mask and a range of Reals. The picture also fixes the decimals a field shows.
// Pictures are matched by the framework's matcher, which already stops at the end of the
// picture where an optional tail is skipped.
class TRealRangeValidator final : public tv::TPXPictureValidator {
public:
    TRealRangeValidator(std::string_view pic, bool auto_fill, Real min, Real max);

    void Error() override;
    // The picture is complete (or the text empty), the text converts, and Min <= value <= Max.
    bool IsValid(const std::string& s) override;

    Real Min;
    Real Max;
};

// Whole numbers from Min to Max: while typing only digits and '+' ('-' as well when Min
// is negative).
class TIntRangeValidator final : public tv::TRangeValidator {
public:
    using TRangeValidator::TRangeValidator;

    void Error() override;
};

}  // namespace kv::ui
