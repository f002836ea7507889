#include "platform/tv/controls/msgbox.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/controls/button.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/views/format_str.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

namespace {

// Where a box of this size holds its text.
TRect text_bounds(TPoint box) { return TRect(3, 2, box.x - 2, box.y - 3); }

}  // namespace

std::uint16_t MessageBox(std::string_view msg, const FormatArgs& params, std::uint16_t options) {
    TRect r(TPoint{}, message_box_size);
    TGroup* host = (options & mfInsertInApp) ? static_cast<TGroup*>(TProgram::application)
                                             : static_cast<TGroup*>(TProgram::deskTop);
    if (host != nullptr) r.Move((host->size.x - r.b.x) / 2, (host->size.y - r.b.y) / 2);
    return MessageBoxRect(r, msg, params, options);
}

std::uint16_t MessageBoxRect(const TRect& r, std::string_view msg, const FormatArgs& params,
                             std::uint16_t options) {
    static constexpr std::array<const char*, 4> titles = {"Warning", "Error", "Information", "Confirm"};
    static constexpr std::array<const char*, 4> buttonNames = {"~Y~es", "~N~o", "O~K~", "Cancel"};
    static constexpr std::array<std::uint16_t, 4> commands = {cmYes, cmNo, cmOK, cmCancel};

    TGroup* host = (options & mfInsertInApp) ? static_cast<TGroup*>(TProgram::application)
                                             : static_cast<TGroup*>(TProgram::deskTop);
    if (host == nullptr) return cmCancel;  // no interface to show it in

    auto dialog = std::make_unique<TDialog>(r, titles[options & 0x3]);
    dialog->Insert(new TStaticText(text_bounds(dialog->size), FormatStr(msg, params)));

    // The buttons, 10 x 2 each with 2 columns between them, centred on the third row
    // from the bottom.
    std::vector<TButton*> buttons;
    int x = -2;
    for (std::size_t i = 0; i < 4; ++i) {
        if (options & (0x0100 << i)) {
            auto* b = new TButton(TRect(0, 0, 10, 2), buttonNames[i], commands[i], bfNormal);
            x += b->size.x + 2;
            buttons.push_back(b);
        }
    }
    x = (dialog->size.x - x) / 2;
    for (TButton* b : buttons) {
        dialog->Insert(b);
        b->MoveTo(x, dialog->size.y - 3);
        x += b->size.x + 2;
    }
    dialog->SelectNext(true);  // the first button
    return host->ExecView(dialog.get());
}

FormatArgs fit_file_name(std::string_view msg, FormatArgs params, std::size_t name, TPoint box) {
    const std::string path = std::get<std::string>(params.at(name));
    const TRect text = text_bounds(box);
    // No text of more than 255 characters fits; where not even the cut mark alone leaves
    // room, the cut mark it is.
    int room = std::min(static_cast<int>(path.size()), 255);
    params[name] = shortened_path(path, room);
    while (room > static_cast<int>(path_cut_mark.size()) && !text_fits(format_uncut(msg, params), text.b - text.a))
        params[name] = shortened_path(path, --room);
    return params;
}

}  // namespace kv::tv
