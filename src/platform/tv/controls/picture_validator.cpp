/*
 * Matches text against a picture mask by recursive descent and corrects the text in place.
 * match_picture turns away malformed pictures and empty input and hands the rest to a Matcher. Its
 * process method tries the alternatives of a stretch of picture, scan walks the elements of one
 * alternative, and groups and repetitions lead back into process. They share one picture position
 * and one input position, so a step that fails must leave both where its caller can go on. The
 * validator class maps the result to accept or refuse.
 */
#include "platform/tv/controls/picture_validator.h"

#include <cstdint>

#include "platform/tv/views/commands.h"
#include "platform/tv/controls/msgbox.h"

namespace kv::tv {

namespace {

bool is_number(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char up_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_complete(TPicResult r) { return r == prComplete || r == prAmbiguous; }
bool is_incomplete(TPicResult r) { return r == prIncomplete || r == prIncompNoFill; }

// Characters that end the literals auto-fill may append.
bool is_special(char c) {
    switch (c) {
    case '#': case '?': case '&': case '!': case '@': case '*':
    case '{': case '}': case '[': case ']': case ',':
        return true;
    default:
        return false;
    }
}

// A character after ';' is skipped, so ";[" leaves the bracket count at 0. An unescaped '*' at the
// end is refused because it has nothing to repeat.
bool syntax_ok(const std::string& pic) {
    const std::size_t n = pic.size();
    if (n == 0) return false;
    if (pic[n - 1] == ';') return false;
    if (pic[n - 1] == '*' && (n < 2 || pic[n - 2] != ';')) return false;
    int brackets = 0;
    int braces = 0;
    for (std::size_t i = 0; i < n; ++i) {
        switch (pic[i]) {
        case '[': ++brackets; break;
        case ']': --brackets; break;
        case '{': ++braces; break;
        case '}': --braces; break;
        case ';': ++i; break;
        default: break;
        }
    }
    return brackets == 0 && braces == 0;
}

// One match of an input against a picture. Positions are 0-based; a group is matched up
// to its terminal position `term`. The picture is never read beyond its last character:
// at() gives 0 there, which is no picture element.
class Matcher {
public:
    Matcher(const std::string& pic, std::string& input) : pic_(pic), input_(input) {}

    TPicResult run(bool auto_fill) {
        i_ = 0;
        j_ = 0;
        TPicResult rslt = process(pic_.size());
        // Input left over after the whole picture has matched is an error, as with "123" against
        // "##".
        if (rslt != prError && rslt != prSyntax && j_ < input_.size()) rslt = prError;
        // An incomplete match leaves i_ at the element that still wants input, so literals are
        // appended from there. Picture "#-#" with "1" stops at '-', the input becomes "1-", and
        // the loop ends at the next '#'. The second pass starts from the beginning to judge the
        // longer text.
        if (rslt == prIncomplete && auto_fill) {
            bool reprocess = false;
            while (i_ < pic_.size() && !is_special(pic_[i_])) {
                if (pic_[i_] == ';') ++i_;
                if (i_ >= pic_.size()) break;
                input_ += pic_[i_];
                ++i_;
                reprocess = true;
            }
            i_ = 0;
            j_ = 0;
            if (reprocess) rslt = process(pic_.size());
        }
        // The last two results matter only inside the matcher, to steer alternatives and
        // auto-fill; callers get the plain ones.
        if (rslt == prAmbiguous) return prComplete;
        if (rslt == prIncompNoFill) return prIncomplete;
        return rslt;
    }

private:
    char at(std::size_t k) const { return k < pic_.size() ? pic_[k] : '\0'; }

    void consume(char c) {
        input_[j_] = c;
        ++j_;
        ++i_;
    }

    // Steps k over one element: a character, a group or an iteration.
    void to_group_end(std::size_t& k, std::size_t term) const {
        int brackets = 0;
        int braces = 0;
        do {
            if (k == term || k >= pic_.size()) return;
            switch (pic_[k]) {
            case '[': ++brackets; break;
            case ']': --brackets; break;
            case '{': ++braces; break;
            case '}': --braces; break;
            case ';': ++k; break;
            // A repetition is one element together with what it repeats, so "*3{ab}" is stepped
            // over whole. The continue goes to the loop condition and past the ++k, because the
            // recursive call has already moved k.
            case '*':
                ++k;
                while (is_number(at(k))) ++k;
                to_group_end(k, term);
                continue;
            default: break;
            }
            ++k;
        } while (brackets != 0 || braces != 0);
    }

    // Moves to the next alternative; false when there is none.
    bool skip_to_comma(std::size_t term) {
        // Stepping by whole elements keeps a comma inside a group from being taken for a separator
        // of this level.
        do {
            to_group_end(i_, term);
        } while (i_ != term && i_ < pic_.size() && pic_[i_] != ',');
        if (at(i_) == ',') ++i_;
        return i_ < term;
    }

    std::size_t calc_term(std::size_t term) const {
        std::size_t k = i_;
        to_group_end(k, term);
        return k;
    }

    TPicResult iteration(std::size_t term) {
        std::uint8_t count = 0;  // the repeat count is a byte
        ++i_;                    // '*'
        while (is_number(at(i_))) {
            count = static_cast<std::uint8_t>(count * 10 + (pic_[i_] - '0'));
            ++i_;
        }
        if (i_ > term) return prSyntax;
        const std::size_t start = i_;
        const std::size_t new_term = calc_term(term);
        TPicResult rslt;
        // A count of 0 is treated like a missing count: any number of times.
        if (count != 0) {
            for (int n = 1; n <= count; ++n) {
                i_ = start;
                rslt = process(new_term);
                if (!is_complete(rslt)) {
                    // Every repetition is required: running out of input is incomplete.
                    return rslt == prEmpty ? prIncomplete : rslt;
                }
            }
        } else {
            // A repetition that takes no input would repeat forever: it ends the run.
            std::size_t before;
            do {
                before = j_;
                i_ = start;
                rslt = process(new_term);
            } while (is_complete(rslt) && j_ != before);
            // A repetition that failed has put j_ back to its start, so the next element gets that
            // input: "*#-" with "12-" takes two digits, then matches '-'.
            if (rslt == prEmpty || rslt == prError) {
                ++i_;
                rslt = prAmbiguous;
            }
        }
        i_ = new_term;
        return rslt;
    }

    // group_term lies just past the closing bracket, so the inside is matched up to group_term -
    // 1. When the input runs out, i_ stays inside the group for auto-fill to go on from: "{#-}#"
    // with "1" becomes "1-".
    TPicResult group(std::size_t term) {
        const std::size_t group_term = calc_term(term);
        ++i_;
        const TPicResult rslt = process(group_term - 1);
        if (!is_incomplete(rslt)) i_ = group_term;
        return rslt;
    }

    // Input ran out: the rest of the group may consist of optional parts only.
    TPicResult check_complete(TPicResult rslt, std::size_t term) const {
        if (!is_incomplete(rslt)) return rslt;
        // For "#[-#]" with "1", k goes from 1 over the optional part to 5, the end, so the input
        // can stand as it is.
        std::size_t k = i_;
        for (;;) {
            if (k >= pic_.size()) break;
            if (pic_[k] == '[') {
                to_group_end(k, term);
            } else if (pic_[k] == '*' && !is_number(at(k + 1))) {
                ++k;
                to_group_end(k, term);
            } else {
                break;
            }
        }
        return k == term ? prAmbiguous : rslt;
    }

    // Matches one alternative, up to term or a comma. The result stays prEmpty only until an
    // element has matched, which lets iteration tell a repetition that got no input from one cut
    // short.
    TPicResult scan(std::size_t term) {
        TPicResult rslt = prEmpty;
        while (i_ != term && at(i_) != ',') {
            if (j_ >= input_.size()) return check_complete(rslt, term);
            char c = input_[j_];
            switch (at(i_)) {
            case '#':
                if (!is_number(c)) return prError;
                consume(c);
                break;
            case '?':
                if (!is_letter(c)) return prError;
                consume(c);
                break;
            case '&':
                if (!is_letter(c)) return prError;
                consume(up_case(c));
                break;
            case '!':
                consume(up_case(c));
                break;
            case '@':
                consume(c);
                break;
            case '*':
                rslt = iteration(term);
                if (!is_complete(rslt)) return rslt;
                if (rslt == prError) rslt = prAmbiguous;
                break;
            case '{':
                rslt = group(term);
                if (!is_complete(rslt)) return rslt;
                break;
            case '[':
                rslt = group(term);
                if (is_incomplete(rslt)) return rslt;
                // An optional part that does not match is passed over: group has moved i_ behind
                // it and process has restored j_.
                if (rslt == prError) rslt = prAmbiguous;
                break;
            default:
                if (at(i_) == ';') ++i_;
                if (i_ >= pic_.size()) return prError;
                if (up_case(pic_[i_]) != up_case(c)) {
                    // A space is accepted for any literal and replaced by it, so ' ' against '-'
                    // stores '-'.
                    if (c != ' ') return prError;
                }
                consume(pic_[i_]);
                break;
            }
            // After an ambiguous element auto-fill must hold back: "*#." with "12" does not get
            // its '.', since another digit may still come.
            rslt = rslt == prAmbiguous ? prIncompNoFill : prIncomplete;
        }
        return rslt == prIncompNoFill ? prAmbiguous : prComplete;
    }

    // Tries one alternative after another. A complete match that ends before an earlier
    // incomplete one counts as incomplete.
    TPicResult process(std::size_t term) {
        bool incomp = false;
        std::size_t old_i = i_;
        std::size_t old_j = j_;
        std::size_t incomp_i = 0;
        std::size_t incomp_j = 0;
        TPicResult rslt;
        do {
            rslt = scan(term);
            // With "###,#" and "12" the first alternative runs out at position 2 and the second is
            // satisfied at 1. Keeping the longer one reports incomplete input instead of an error
            // over the unused '2'.
            if (is_complete(rslt) && incomp && j_ < incomp_j) {
                rslt = prIncomplete;
                j_ = incomp_j;
            }
            if (rslt == prError || rslt == prIncomplete) {
                TPicResult result = rslt;
                if (!incomp && rslt == prIncomplete) {
                    incomp = true;
                    incomp_i = i_;
                    incomp_j = j_;
                }
                i_ = old_i;
                j_ = old_j;
                if (!skip_to_comma(term)) {
                    if (incomp) {
                        result = prIncomplete;
                        i_ = incomp_i;
                        j_ = incomp_j;
                    }
                    return result;
                }
                old_i = i_;
            }
        } while (rslt == prError || rslt == prIncomplete);
        // "##,#" with "1" is complete by the second alternative, though the first could still take
        // a digit.
        return (rslt == prComplete && incomp) ? prAmbiguous : rslt;
    }

    const std::string& pic_;
    std::string& input_;
    std::size_t i_ = 0;  // picture position
    std::size_t j_ = 0;  // input position
};

}  // namespace

TPicResult match_picture(const std::string& pic, std::string& input, bool auto_fill) {
    // The syntax test comes first, so that an empty input checks the picture alone, as the
    // constructor does.
    if (!syntax_ok(pic)) return prSyntax;
    if (input.empty()) return prEmpty;
    return Matcher(pic, input).run(auto_fill);
}

TPXPictureValidator::TPXPictureValidator(std::string_view pic, bool auto_fill) : Pic(pic) {
    Options = voOnAppend;
    if (auto_fill) Options |= voFill;
    std::string empty;
    // During construction this class's Picture runs, even if a derived class overrides it.
    if (Picture(empty, false) != prEmpty) Status = vsSyntax;
}

void TPXPictureValidator::Error() {
    MessageBox("Input does not conform to picture:\r %s", {Pic}, mfError | mfOKButton);
}

// Only prError refuses the input, so partial text passes while it is being typed. s itself is
// matched and may come back with changed case, literals or filled-in text.
bool TPXPictureValidator::IsValidInput(std::string& s, bool suppress_fill) {
    return Picture(s, (Options & voFill) != 0 && !suppress_fill) != prError;
}

// Matches a copy without auto-fill, so the check leaves the text alone. Incomplete input fails
// here; empty input passes if the picture is well formed.
bool TPXPictureValidator::IsValid(const std::string& s) {
    std::string copy = s;
    const TPicResult r = Picture(copy, false);
    return r == prComplete || r == prEmpty;
}

TPicResult TPXPictureValidator::Picture(std::string& input, bool auto_fill) {
    return match_picture(Pic, input, auto_fill);
}

}  // namespace kv::tv
