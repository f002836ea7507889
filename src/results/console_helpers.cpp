/*
 * Prompts for and reads keys on the text console; both waits end by emptying the keyboard buffer.
 */
#include "results/console_helpers.h"

#include "platform/crt/crt.h"

namespace kv::results {

namespace {

void drop_waiting_keys() {
    while (crt::KeyPressed()) crt::ReadKey();
}

}  // namespace

void press_any_key() {
    const crt::TTextWindow w = crt::text_window();
    // GotoXY counts within the text window, so its height is the bottom row.
    crt::GotoXY(1, w.y2 - w.y1 + 1);
    inverse_video();
    crt::Write("Press any key to continue");
    normal_video();
    // Must follow normal_video, which would set bright white again.
    crt::LowVideo();
    get_key();
    drop_waiting_keys();
    crt::ClrScr();
}

char get_key() {
    char key = crt::ReadKey();
    // An extended key arrives as 0 and then its scan code: 72 comes back as 200.
    if (key == 0 && crt::KeyPressed()) {
        const auto scan = static_cast<unsigned char>(crt::ReadKey());
        key = static_cast<char>((scan + 128) % 256);
    }
    drop_waiting_keys();
    return key;
}

void inverse_video() {
    crt::TextColor(crt::Black);
    crt::TextBackground(crt::White);
}

void normal_video() {
    crt::TextColor(crt::White);
    crt::TextBackground(crt::Black);
}

void text_pause_init() {}

}  // namespace kv::results
