#include "platform/bgi/terminal_display.h"

namespace kv::bgi {

namespace {

class TTerminalDisplay final : public TGraphicsDisplay {
public:
    int open() override { return grOk; }
    void show(const TFramebuffer*) override {}
};

}  // namespace

TGraphicsDisplay& terminal_display() {
    static TTerminalDisplay d;
    return d;
}

}  // namespace kv::bgi
