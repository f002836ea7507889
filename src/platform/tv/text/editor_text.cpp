/*
 * Keeps the text as one string and derives lines by searching for line feeds, so no line table has
 * to follow an edit. The selection is the span between anchor_ and cursor_, with sel_start_ and
 * sel_end_ holding the same two offsets in order. Edits go through insert_text or
 * delete_selection, which call remember before they touch the string so that undo has the earlier
 * state.
 */
#include "platform/tv/text/editor_text.h"

#include <algorithm>

namespace kv::tv {

namespace {

bool word_char(char c) {
    // Bytes from 128 up count as letters; the cast is needed because char may be signed and would
    // then compare as negative.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 128;
}

}  // namespace

void TEditText::set_text(std::string_view text) {
    text_ = std::string(text.substr(0, capacity_));
    cursor_ = anchor_ = sel_start_ = sel_end_ = 0;
    undo_.valid = false;
}

void TEditText::remember() {
    if (!can_undo) return;
    undo_.text = text_;
    undo_.cursor = cursor_;
    undo_.valid = true;
}

void TEditText::undo() {
    if (!can_undo || !undo_.valid) return;
    // Swapping instead of copying leaves the undone text in the snapshot, so a second undo brings
    // it back.
    std::swap(text_, undo_.text);
    std::swap(cursor_, undo_.cursor);
    cursor_ = std::min(cursor_, text_.size());
    anchor_ = sel_start_ = sel_end_ = cursor_;
}

bool TEditText::insert_text(std::string_view text, bool select) {
    const std::size_t removed = sel_end_ - sel_start_;
    // The selection's bytes count as free: with capacity 10, 8 bytes of text and 3 selected, 5 new
    // bytes fit and 6 are refused. Testing before remember keeps the undo step when the insert
    // fails.
    if (text_.size() - removed + text.size() > capacity_) return false;
    if (text.empty() && removed == 0) return true;
    remember();
    text_.replace(sel_start_, removed, text);
    const std::size_t start = sel_start_;
    if (select) {
        select_range(start, start + text.size());
    } else {
        cursor_ = anchor_ = sel_start_ = sel_end_ = start + text.size();
    }
    return true;
}

void TEditText::delete_selection() {
    if (!has_selection()) return;
    remember();
    text_.erase(sel_start_, sel_end_ - sel_start_);
    cursor_ = anchor_ = sel_end_ = sel_start_;
}

void TEditText::delete_forward() {
    // At the end of the text this selects nothing, and delete_selection then returns without using
    // up the undo step.
    if (!has_selection()) select_range(cursor_, next_char(cursor_));
    delete_selection();
}

void TEditText::delete_backward() {
    if (!has_selection()) select_range(prev_char(cursor_), cursor_);
    delete_selection();
}

void TEditText::set_cursor(std::size_t pos, bool extend) {
    cursor_ = std::min(pos, text_.size());
    // The anchor stays put while extending: from anchor 5, moving to 2 selects 2 to 5, and moving
    // on to 8 selects 5 to 8.
    if (!extend) anchor_ = cursor_;
    sel_start_ = std::min(anchor_, cursor_);
    sel_end_ = std::max(anchor_, cursor_);
}

void TEditText::select_range(std::size_t from, std::size_t to) {
    anchor_ = std::min(from, text_.size());
    set_cursor(to, true);
}

std::size_t TEditText::line_start(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    // The search starts before pos because a line feed at pos still belongs to this line. Position
    // 0 is handled apart, as pos - 1 would wrap around.
    const auto lf = pos == 0 ? std::string::npos : text_.rfind('\n', pos - 1);
    return lf == std::string::npos ? 0 : lf + 1;
}

std::size_t TEditText::line_end(std::size_t pos) const {
    const auto lf = text_.find('\n', std::min(pos, text_.size()));
    if (lf == std::string::npos) return text_.size();
    return lf > 0 && text_[lf - 1] == '\r' && lf - 1 >= line_start(pos) ? lf - 1 : lf;
}

std::size_t TEditText::next_char(std::size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    // Steps over both bytes of a line end, so the cursor does not stop between them: in "ab\r\ncd"
    // position 2 leads to 4.
    if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

std::size_t TEditText::prev_char(std::size_t pos) const {
    if (pos == 0) return 0;
    pos = std::min(pos, text_.size());
    if (text_[pos - 1] == '\n' && pos >= 2 && text_[pos - 2] == '\r') return pos - 2;
    return pos - 1;
}

std::size_t TEditText::next_line(std::size_t pos) const {
    const auto lf = text_.find('\n', std::min(pos, text_.size()));
    return lf == std::string::npos ? text_.size() : lf + 1;
}

// Skips the rest of the current word, then whatever separates it from the next: in "ab, cd"
// position 0 leads to 4.
std::size_t TEditText::next_word(std::size_t pos) const {
    std::size_t p = std::min(pos, text_.size());
    while (p < text_.size() && word_char(text_[p])) ++p;
    while (p < text_.size() && !word_char(text_[p])) ++p;
    return p;
}

std::size_t TEditText::prev_word(std::size_t pos) const {
    std::size_t p = std::min(pos, text_.size());
    while (p > 0 && !word_char(text_[p - 1])) --p;
    while (p > 0 && word_char(text_[p - 1])) --p;
    return p;
}

int TEditText::line_of(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    return static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

int TEditText::line_count() const { return static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1; }

std::size_t TEditText::position_of(int line, int column) const {
    std::size_t start = 0;
    for (int i = 0; i < line && start < text_.size(); ++i) {
        const std::size_t next = next_line(start);
        if (next == text_.size() && (next == 0 || text_[next - 1] != '\n')) break;
        start = next;
    }
    const std::size_t end = line_end(start);
    return std::min(start + static_cast<std::size_t>(std::max(column, 0)), end);
}

std::string TEditText::line_text(int line) const {
    const std::size_t start = position_of(line, 0);
    if (line_of(start) != line) return {};
    return text_.substr(start, line_end(start) - start);
}

}  // namespace kv::tv
