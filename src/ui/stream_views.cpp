#include "ui/stream_views.h"

#include "platform/tv/program.h"

namespace kv::ui {

tv::TStringList* hint_strings = nullptr;

const tv::TStreamRec RHintStatusLine = tv::stream_rec<THintStatusLine>(stHintStatusLine);
const tv::TStreamRec RUseCounter = tv::stream_rec<TUseCounter>(stUseCounter);

std::string THintStatusLine::Hint(std::uint16_t aHelpCtx) {
    // A modal view without a context of its own (a message box, a file dialog) takes over
    // the one set around it, and the next status-line update shows that context's hint.
    if (aHelpCtx == tv::hcNoContext && tv::TProgram::application != nullptr)
        if (tv::TView* top = TopView()) top->helpCtx = tv::TProgram::application->GetHelpCtx();
    return hint_strings != nullptr ? hint_strings->Get(aHelpCtx) : std::string();
}

}  // namespace kv::ui
