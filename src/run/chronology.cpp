/*
 * Splits the run's text at line feeds, either keeping the lines or only counting the open line's
 * characters.
 */
#include "run/chronology.h"

namespace kv::run {

void TMemoryChronology::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') lines_.emplace_back();
        else if (c != '\r') lines_.back().push_back(c);
    }
}

void TNullChronology::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') length_ = 0;
        else if (c != '\r') ++length_;
    }
}

}  // namespace kv::run
