/*
 * Keeps the playback that the run reaches through playback(); the silent one, installed first,
 * answers true so that nothing holds the run back.
 */
#include "run/playback_hooks.h"

namespace kv::run {

namespace {

class TSilentPlayback final : public TPlayback {
public:
    void no_sound() override {}
    void sound(std::uint16_t) override {}
    bool start() override { return true; }
    bool wait_until(const Float&) override { return true; }
    void stop(TChronology&) override {}
};

TSilentPlayback silent;
TPlayback* installed = &silent;

}  // namespace

TPlayback& playback() { return *installed; }
// Only the pointer is kept, so the installed object must outlive its use.
void install_playback(TPlayback* p) { installed = p ? p : &silent; }

}  // namespace kv::run
