#include "ui/stream_views.h"

#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/format_str.h"

namespace kv::ui {

tv::TStringList* hint_strings = nullptr;

const tv::TStreamRec RHintStatusLine = tv::stream_rec<THintStatusLine>(stHintStatusLine);
const tv::TStreamRec RTitleText = tv::stream_rec<TTitleText>(stTitleText);
const tv::TStreamRec RUseCounter = tv::stream_rec<TUseCounter>(stUseCounter);
const tv::TStreamRec RPageIndicator = tv::stream_rec<TPageIndicator>(stPageIndicator);

std::string THintStatusLine::Hint(std::uint16_t aHelpCtx) {
    // A modal view without a context of its own (a message box, a file dialog) takes over
    // the one set around it, and the next status-line update shows that context's hint.
    if (aHelpCtx == tv::hcNoContext && tv::TProgram::application != nullptr)
        if (tv::TView* top = TopView()) top->helpCtx = tv::TProgram::application->GetHelpCtx();
    return hint_strings != nullptr ? hint_strings->Get(aHelpCtx) : std::string();
}

TTitleText::~TTitleText() {
    if (tv::title_view() == this) tv::set_title_view(nullptr);
}

const tv::TPalette* TTitleText::GetPalette() const {
    static const tv::TPalette palette{13, 14};
    return &palette;
}

TPageIndicator::TPageIndicator(tv::TStream& s) : TView(s), Current(s.read_i32()), Total(s.read_i32()) {}

void TPageIndicator::Store(tv::TStream& s) const {
    TView::Store(s);
    s.write_i32(Current);
    s.write_i32(Total);
}

const tv::TPalette* TPageIndicator::GetPalette() const {
    static const tv::TPalette palette{1, 2, 3, 8, 9};
    return &palette;
}

void TPageIndicator::Draw() {
    tv::TDrawBuffer b;
    const std::uint16_t line = GetColor(2);
    b.MoveChar(0, '\xCD', static_cast<std::uint8_t>(line), size.x);
    const std::string text = tv::FormatStr(" ~%d~ of %d ", {long{Current}, long{Total}});
    // Past the last page the text turns to entry 4 with the number in entry 5.
    b.MoveCStr(0, text, Current > Total ? GetColor(0x0504) : GetColor(0x0202));
    WriteLine(0, 0, size.x, 1, b);
}

void register_page_indicator() { tv::RegisterType(RPageIndicator); }

}  // namespace kv::ui
