#include "platform/bgi/terminal_display.h"

#include "platform/bgi/presenter.h"
#include "platform/tv/views/terminal.h"

namespace kv::bgi {

namespace {

class TTerminalDisplay final : public TGraphicsDisplay, public tv::TPictureSource {
public:
    int open() override {
        if (!tv::terminal_active()) return grOk;
        const tv::TPoint size = tv::terminal_size();
        if (size.x < tv::ScreenWidth || size.y < tv::ScreenHeight) return grNotDetected;
        if (!tv::terminal_utf8()) return grInvalidMode;
        return grOk;
    }

    void show(const TFramebuffer* framebuffer) override {
        framebuffer_ = framebuffer;
        presented_ = false;
        tv::show_picture(framebuffer ? this : nullptr);
    }

    void update(tv::TPicture& picture) override {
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
