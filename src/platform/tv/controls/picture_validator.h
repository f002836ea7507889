// The picture validator: input must follow a picture mask.
//   #  a digit             ?  a letter            &  a letter, stored in upper case
//   @  any character       !  any character, stored in upper case
//   ;  the next picture character taken literally
//   *n the next element exactly n times; * alone any number of times
//   [] an optional part    {} a group             ,  separates alternatives
// Any other character is a literal, matched regardless of case and stored as written.
#pragma once

#include <string>

#include "platform/tv/controls/validator.h"

namespace kv::tv {

enum TPicResult { prComplete, prIncomplete, prEmpty, prError, prSyntax, prAmbiguous, prIncompNoFill };

class TPXPictureValidator : public TValidator {
public:
    std::string Pic;

    TPXPictureValidator(std::string_view pic, bool auto_fill);
    explicit TPXPictureValidator(TStream& s);
    void Store(TStream& s) const;

    void Error() override;
    bool IsValidInput(std::string& s, bool suppress_fill) override;
    bool IsValid(const std::string& s) override;
    // Matches input against the picture; may store into input (case, literals, auto-fill).
    virtual TPicResult Picture(std::string& input, bool auto_fill);
};

// The matcher behind TPXPictureValidator::Picture, usable on any picture.
TPicResult match_picture(const std::string& pic, std::string& input, bool auto_fill);

}  // namespace kv::tv
