/*
 * Ties the graphics screen to the terminal: show registers the display as the picture source, and
 * update redraws the picture from the framebuffer only when its generation has changed since the
 * last presentation.
 */
#include "platform/bgi/terminal_display.h"

#include "platform/bgi/presenter.h"
#include "platform/term/terminal.h"

namespace kv::bgi {

namespace {

class TTerminalDisplay final : public TGraphicsDisplay, public term::TPictureSource {
public:
    int open() override {
        if (!term::terminal_active()) return grOk;
        const term::TPoint size = term::terminal_size();
        // Size is tested before encoding, so a terminal failing both reports grNotDetected.
        if (size.x < term::ScreenWidth || size.y < term::ScreenHeight) return grNotDetected;
        if (!term::terminal_utf8()) return grInvalidMode;
        return grOk;
    }

    void show(const TFramebuffer* framebuffer) override {
        framebuffer_ = framebuffer;
        // Makes the next update draw even if the new framebuffer's generation happens to equal the
        // remembered one.
        presented_ = false;
        term::show_picture(framebuffer ? this : nullptr);
    }

    void update(term::TPicture& picture) override {
        if (!framebuffer_) return;
        if (presented_ && framebuffer_->generation() == generation_) return;
        present(*framebuffer_, picture);
        generation_ = framebuffer_->generation();
        presented_ = true;
    }

private:
    const TFramebuffer* framebuffer_ = nullptr;
    std::uint64_t generation_ = 0;
    bool presented_ = false;
};

}  // namespace

TGraphicsDisplay& terminal_display() {
    static TTerminalDisplay d;
    return d;
}

}  // namespace kv::bgi
