// The input line of every number a dialog edits: its data is one Real (6 bytes), shown
// with the decimals its validator's picture has (none for a whole-number range).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tv/controls/input_line.h"
#include "platform/term/geometry.h"
#include "ui/range_validators.h"

namespace kv::ui {

// A line always has one of the two range validators: it owns it, as any input line does.
// A line the user cannot reach, hidden or not selectable, is never validated. Its data
// passes through its text as any line's does, except a value the text cannot hold (out
// of the line's range, or shown as a text the line refuses): that one it hands back
// byte for byte while the text is the one it was shown as, since the text would
// corrupt it.
class TInputReal : public tv::TInputLine {
public:
    TInputReal(const tv::TRect& bounds, int aMaxLen, TRealRangeValidator* aValid);
    TInputReal(const tv::TRect& bounds, int aMaxLen, TIntRangeValidator* aValid);

    // Replaces the validator; no other kind may be given.
    void SetValidator(TRealRangeValidator* aValid) { TInputLine::SetValidator(aValid); }
    void SetValidator(TIntRangeValidator* aValid) { TInputLine::SetValidator(aValid); }
    void SetValidator(tv::TValidator*) = delete;

    std::size_t DataSize() override;
    // The text converted by Val; 0 when it does not convert (the empty text too).
    void GetData(void* rec) override;
    // The value with the field's decimals, without blanks. A value too wide for maxLen
    // loses decimals first; one that is still too wide is shown whole, so that the
    // validator refuses it when the dialog closes instead of a cut value being stored.
    void SetData(const void* rec) override;
    bool Valid(std::uint16_t command) override;
    // True when the text is no longer the one the last SetData showed: the user has
    // edited it.
    bool edited() const { return data != given_text_; }

private:
    bool reachable() const;

    std::array<std::uint8_t, 6> given_{};  // the bytes of the last SetData
    std::string given_text_;               // and the text they were shown as
    bool has_given_ = false;
    bool text_holds_given_ = false;        // that text gives the value back as the line may
};

}  // namespace kv::ui
