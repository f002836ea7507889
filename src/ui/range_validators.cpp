/*
 * Checks number fields against their limits and reports a refusal. A real field must pass picture,
 * conversion and range in turn; both validators hand their limits as text to range_error.
 */
#include "ui/range_validators.h"

#include "model/number_format.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/views/commands.h"
#include "ui/real_text.h"

namespace kv::ui {

namespace {

void range_error(std::string min_text, std::string max_text) {
    strip_spaces(min_text);
    strip_spaces(max_text);
    tv::message_box_help("\x03The input is out of range.\r\x03Legal values are %s to %s.", {min_text, max_text},
                     tv::mfError | tv::mfOKButton, hcRangeError);
}

}  // namespace

TRealRangeValidator::TRealRangeValidator(std::string_view pic, bool auto_fill, Real min, Real max)
    : TPXPictureValidator(pic, auto_fill), Min(min), Max(max) {}

void TRealRangeValidator::Error() {
    const int d = picture_decimals(Pic);
    // The limits get the picture's decimals: with four '#' after the point, 0.0001 and 9.9999
    // appear in full.
    range_error(fix(Min, 0, d), fix(Max, 0, d));
}

bool TRealRangeValidator::IsValid(const std::string& s) {
    if (!TPXPictureValidator::IsValid(s)) return false;
    Real v;
    // An empty text has no digits, so val_real returns 1 and it is refused.
    if (val_real(s, v) != 0) return false;
    return Min <= v && v <= Max;
}

void TIntRangeValidator::Error() { range_error(std::to_string(Min), std::to_string(Max)); }

}  // namespace kv::ui
