#include "ui/dialogs/dialog_fields.h"

#include "platform/tv/controls/label.h"
#include "platform/tv/views/group.h"
#include "ui/input_real.h"

namespace kv::ui {

TInputReal* insert_labelled(tv::TGroup& g, TInputReal* line, const tv::TRect& label_bounds, std::string_view text,
                            std::uint16_t help_ctx) {
    line->helpCtx = help_ctx;
    g.Insert(line);
    g.Insert(new tv::TLabel(label_bounds, text, line));
    return line;
}

}  // namespace kv::ui
