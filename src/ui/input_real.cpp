#include "ui/input_real.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/number_format.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/views/commands.h"
#include "ui/real_text.h"

namespace kv::ui {

namespace {

constexpr std::size_t real_size = 6;

// The decimals the field shows; -1 when its validator is neither range validator.
int field_decimals(const tv::TValidator* v) {
    if (const auto* r = dynamic_cast<const TRealRangeValidator*>(v)) return picture_decimals(r->Pic);
    if (dynamic_cast<const TIntRangeValidator*>(v) != nullptr) return 0;
    return -1;
}

bool in_range(const tv::TValidator* v, const Real& x) {
    if (const auto* r = dynamic_cast<const TRealRangeValidator*>(v)) return r->Min <= x && x <= r->Max;
    if (const auto* i = dynamic_cast<const TIntRangeValidator*>(v)) return Float(i->Min) <= x && x <= Float(i->Max);
    return false;
}

}  // namespace

TInputReal::TInputReal(const tv::TRect& bounds, int aMaxLen, TRealRangeValidator* aValid)
    : TInputLine(bounds, aMaxLen) {
    SetValidator(aValid);
}

TInputReal::TInputReal(const tv::TRect& bounds, int aMaxLen, TIntRangeValidator* aValid)
    : TInputLine(bounds, aMaxLen) {
    SetValidator(aValid);
}

std::size_t TInputReal::DataSize() { return real_size; }

void TInputReal::GetData(void* rec) {
    if (has_given_ && !text_holds_given_ && !reachable() && data == given_text_) {
        std::memcpy(rec, given_.data(), real_size);
        return;
    }
    Real v;
    if (val_real(data, v) != 0) v = 0;
    const Real48 r = Real48::encode(v);
    std::memcpy(rec, r.bytes.data(), real_size);
}

void TInputReal::SetData(const void* rec) {
    const int d = field_decimals(validator.get());
    if (d < 0) {
        // The constructors and SetValidator admit only the two range validators; a line
        // whose validator was replaced behind their back is a fault of the program.
        tv::MessageBox("\x03" "An undefined validator exists for a TInputReal.", {}, tv::mfInformation | tv::mfOKButton);
        std::exit(EXIT_FAILURE);
    }
    Real48 r;
    std::memcpy(r.bytes.data(), rec, real_size);
    const Float v = r.decode();
    // A value wider than the line loses its last characters (a point left at the end with
    // them), but never a whole digit: one whose whole part alone is wider is shown whole,
    // and the validator refuses it.
    std::string text = fix(v, maxLen, d);
    const auto width = static_cast<std::size_t>(maxLen);
    if (text.size() > width) {
        const std::size_t whole = std::min(text.find('.'), text.size());
        text = whole <= width ? text.substr(0, width) : fix(v, maxLen, 0);
        if (text.back() == '.') text.pop_back();
    }
    strip_spaces(text);
    data = text;
    std::memcpy(given_.data(), rec, real_size);
    given_text_ = text;
    has_given_ = true;
    // The text holds the value when the value lies in the line's range and the line
    // accepts the text as it stands: a mass above 1000 slugs, a power factor above 99.99
    // or a value wider than its line does not fit.
    text_holds_given_ = static_cast<int>(text.size()) <= maxLen && in_range(validator.get(), Real::exact(v)) &&
                        validator->IsValid(text);
    SelectAll(true);
}

bool TInputReal::reachable() const { return GetState(tv::sfVisible) && (options & tv::ofSelectable); }

bool TInputReal::Valid(std::uint16_t command) {
    if (command != tv::cmValid && !reachable()) return true;
    return TInputLine::Valid(command);
}

}  // namespace kv::ui
