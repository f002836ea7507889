/*
 * Checks which Sound and NoSound calls reach the installed speaker output, and that a sounding
 * tone follows a change of output. The recorder receives tones from its construction on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/crt/sound.h"
#include "platform/pc/speaker.h"
#include "support/platform_fakes.h"

namespace kv::crt {
namespace {

using Tones = std::vector<std::uint32_t>;

TEST(Sound, ChangesOnlyAndLowTonesLeaveThePreviousOneSounding) {
    test::TToneRecorder speaker;
    Sound(334);
    Sound(334);
    Sound(18);  // too low: 334 keeps sounding
    EXPECT_EQ(pc::speaker_hz(), 334u);
    Sound(19);
    Sound(167);
    NoSound();
    NoSound();
    Sound(0);  // stays silent
    // Eight calls leave four entries: the repeated 334, the refused 18 and the repeated silences
    // add nothing.
    EXPECT_EQ(speaker.tones, (Tones{334, 19, 167, 0}));
    EXPECT_EQ(pc::speaker_hz(), 0u);
}

TEST(Sound, ASoundingToneMovesToANewlyInstalledOutput) {
    test::TToneRecorder first;
    Sound(400);
    class TOther final : public pc::TSpeakerOutput {
    public:
        void tone(std::uint32_t hz) override { tones.push_back(hz); }
        Tones tones;
    } second;
    pc::install_speaker_output(&second);
    EXPECT_EQ(first.tones, (Tones{400, 0}));
    EXPECT_EQ(second.tones, (Tones{400}));
    // The old output gets 0 before the tone moves on; first is back in place before second is
    // destroyed.
    pc::install_speaker_output(&first);
    EXPECT_EQ(second.tones, (Tones{400, 0}));
    EXPECT_EQ(first.tones, (Tones{400, 0, 400}));
}

}  // namespace
}  // namespace kv::crt
