// The text of an editor without its view: a buffer of at most a given size with line
// ends of carriage return and line feed, the cursor, the selection and one step of undo.
// Positions are byte offsets; a line ends at a line feed, a carriage return right
// before it belonging to the line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::tv {

class TEditText {
public:
    explicit TEditText(std::size_t capacity) : capacity_(capacity) {}

    const std::string& text() const { return text_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t cursor() const { return cursor_; }
    std::size_t sel_start() const { return sel_start_; }
    std::size_t sel_end() const { return sel_end_; }
    bool has_selection() const { return sel_start_ != sel_end_; }
    std::string selected_text() const { return text_.substr(sel_start_, sel_end_ - sel_start_); }

    // Replaces everything (cut to the capacity); no undo step, the cursor at the start.
    void set_text(std::string_view text);

    // Replaces the selection by text; false (and nothing changed) when the result would
    // not fit. select leaves the inserted text selected, else the cursor after it.
    bool insert_text(std::string_view text, bool select = false);
    // Deletes the selection, else the character (or line end) after the cursor.
    void delete_forward();
    // Deletes the selection, else the character (or line end) before the cursor.
    void delete_backward();
    void delete_selection();

    // Moves the cursor; extend keeps the selection's other end (shift held), else the
    // selection is dropped.
    void set_cursor(std::size_t pos, bool extend = false);
    void select_range(std::size_t from, std::size_t to);

    // Undo of the last change; off when can_undo is false.
    bool can_undo = true;
    void undo();

    // Navigation.
    std::size_t line_start(std::size_t pos) const;
    std::size_t line_end(std::size_t pos) const;     // at the line end's first byte
    std::size_t next_char(std::size_t pos) const;    // a line end counts as one step
    std::size_t prev_char(std::size_t pos) const;
    std::size_t next_line(std::size_t pos) const;    // start of the following line, or the end
    std::size_t next_word(std::size_t pos) const;
    std::size_t prev_word(std::size_t pos) const;
    int line_of(std::size_t pos) const;
    int column_of(std::size_t pos) const { return static_cast<int>(pos - line_start(pos)); }
    int line_count() const;
    // Position of a column in line number n, clamped to the line.
    std::size_t position_of(int line, int column) const;
    std::string line_text(int line) const;

private:
    void remember();

    std::size_t capacity_;
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    std::size_t sel_start_ = 0, sel_end_ = 0;

    struct TSnapshot {
        std::string text;
        std::size_t cursor = 0;
        bool valid = false;
    } undo_;
};

}  // namespace kv::tv
