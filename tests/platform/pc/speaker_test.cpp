#include "platform/pc/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/platform_fakes.h"

namespace kv::pc {
namespace {

using Tones = std::vector<std::uint32_t>;

// While the program is stopped the output is silent and the speaker keeps its tone,
// which sounds again after; a speaker that was off stays silent throughout.
TEST(Speaker, APauseSilencesTheOutputAndTheToneComesBack) {
    test::TToneRecorder out;
    speaker_on(400);
    pause_speaker();
    pause_speaker();
    EXPECT_EQ(speaker_hz(), 400u);
    speaker_on(500);  // changes while paused are kept, not heard
    resume_speaker();
    resume_speaker();
    EXPECT_EQ(out.tones, (Tones{400, 0, 500}));
    speaker_off();
    pause_speaker();
    resume_speaker();
    EXPECT_EQ(out.tones, (Tones{400, 0, 500, 0}));
}

}  // namespace
}  // namespace kv::pc
