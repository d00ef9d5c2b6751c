/*
 * Tests the sound manager against the shipped settings and sound bank by rendering the mixer's
 * output instead of listening to a device. The fixture loads the settings, fills the mixer from
 * the bank and only then creates the manager. Tests trigger a sound, mix some frames so that it is
 * processed, and examine either the number of active voices or the rendered samples. Pitch is
 * judged by finding the strongest frequency in the output and comparing it with the one measured
 * at pitch 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/SoundManager.h"
#include "game/setup/GameSettings.h"
#include "support/LogCapture.h"

namespace Reachling {
namespace {

// The combo sound's pitch for each Perfect in a row from the second on, accumulated step by
// step in single precision as the rating display keeps it.
std::vector<float> ComboPitches(const Settings::GeneralSettings& general, int perfects) {
    std::vector<float> pitches;
    float pitch = 1;
    // The list starts at the second Perfect, so 20 in a row give 19 entries. With a step of 0.1
    // and a cap of 2.5 the pitches run 1.0 for the second, 1.1 for the third, and about 2.5 for
    // the 17th, where they stay.
    for (int combo = 2; combo <= perfects; ++combo) {
        if (combo >= 3) {
            pitch = std::min(pitch + general.perfectComboHitPitchIncrement,
                             general.perfectComboHitMaxPitch);
        }
        pitches.push_back(pitch);
    }
    return pitches;
}

// The frequency between `low` and `high` with the most power, by a Goertzel scan in 1 Hz steps.
double DominantFrequency(const std::vector<float>& mono, double low, double high) {
    double best = 0;
    // Below any real power, so even silence, with power 0, picks a frequency: the first one
    // scanned.
    double bestPower = -1;
    for (double f = low; f <= high; f += 1) {
        double coefficient =
            2 * std::cos(2 * 3.141592653589793 * f / engine::AudioMixer::kSampleRate);
        double s1 = 0;
        double s2 = 0;
        for (float x : mono) {
            // The Goertzel recurrence: a resonator tuned to f that needs only its last two states,
            // carried from sample to sample.
            double s = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // Power at f from the two final states; it does not depend on the tone's phase.
        double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        // Strictly greater, so the lowest frequency wins a tie.
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = engine_.Module<GameSettings>();
        ASSERT_TRUE(settings.Load(REACHLING_ASSETS_DIR));
        engine::SoundBank bank;
        ASSERT_TRUE(engine::LoadSettings(REACHLING_ASSETS_DIR "/audio/sounds.json", bank));
        bank.AddTo(mixer());
        // Created last, when the settings and the sounds it works with are already loaded.
        manager_ = &engine_.CreateObject("Sound").AddComponent<SoundManager>();
    }
    engine::AudioMixer& mixer() { return engine_.Module<engine::AudioMixer>(); }
    // Renders the given number of frames and keeps the first channel of each interleaved pair, so
    // 480 frames fill 960 floats and return 480. Mixing also moves the mixer forward, which is why
    // some tests call this and ignore the result.
    std::vector<float> MixMono(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        mixer().Mix(stereo.data(), frames);
        std::vector<float> mono(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            mono[size_t(i)] = stereo[size_t(2 * i)];
        }
        return mono;
    }

    LogCapture log_;
    engine::Engine engine_;
    SoundManager* manager_ = nullptr;
};

TEST_F(SoundManagerTest, EveryGroupTheSettingsNameHasSoundsThatAreHeard) {
    const Settings::AudioSettings& audio = *manager_->audioSettings;
    // The last three names are written out here, while the others come from the settings, so a
    // renamed group in the settings is still looked up in the bank.
    const std::string groups[] = {audio.targetSFX.good,
                                  audio.targetSFX.great,
                                  audio.targetSFX.perfect,
                                  audio.targetSFX.perfectCombo,
                                  audio.targetSFX.failed,
                                  audio.levelSFX.levelComplete,
                                  audio.levelSFX.newHighScore,
                                  audio.snakeSFX.snakeGrowing,
                                  audio.snakeSFX.snakeFolding,
                                  audio.bossSFX.bossBattleStart,
                                  audio.bossSFX.newSnakeReward,
                                  "Crystal_Count",
                                  "Heart_Beat",
                                  "Reward_Confetti"};
    for (const std::string& group : groups) {
        ASSERT_TRUE(mixer().HasGroup(group)) << group;
        for (const engine::SoundVariation& variation : mixer().Variations(group)) {
            ASSERT_TRUE(variation.clip);
            float peak = 0;
            for (size_t i = 0; i < variation.clip->samples.size(); ++i) {
                peak = std::max(peak, std::fabs(variation.clip->At(i)));
            }
            EXPECT_GT(peak, 0.05f) << group << " is audible";
            EXPECT_LE(peak, 1.0f) << group << " does not clip";
            // A clip that stopped far from zero would end with a click, so its last sample must be
            // nearly silent.
            EXPECT_LT(std::fabs(variation.clip->At(variation.clip->samples.size() - 1)), 0.01f)
                << group << " ends softly";
        }
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SoundManagerTest, ComboPitchRisesByStepsUpToItsCapThroughTheMixer) {
    const Settings::GeneralSettings& general = manager_->audioSettings->generalSettings;
    std::vector<float> pitches = ComboPitches(general, 20);
    ASSERT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.1f);
    EXPECT_FLOAT_EQ(pitches[2], 1.2f);
    EXPECT_FLOAT_EQ(pitches.back(), 2.5f);

    // The combo sound's main tone, measured at pitch 1.
    manager_->PlayPerfectComboHit(1);
    // Measured rather than written down, so the test depends on the ratio between tones and not on
    // the exact pitch of the recording, as long as it lies between 900 and 1200 Hz.
    const double base = DominantFrequency(MixMono(4800), 900, 1200);
    mixer().StopGroup(manager_->audioSettings->targetSFX.perfectCombo);
    // A few frames are mixed after the stop so it takes effect before the next sound; a leftover
    // voice at the old pitch would disturb the measurement.
    MixMono(16);
    for (float pitch : pitches) {
        manager_->PlayPerfectComboHit(pitch);
        // Searches 40 Hz either side of the expected tone, which keeps the scan short and leaves
        // out the sound's more distant partials.
        double measured = DominantFrequency(MixMono(4800), base * pitch - 40, base * pitch + 40);
        // The scan resolves 1 Hz, about 0.001 of the base tone, so a tolerance of 0.01 leaves room
        // for roughly 9 to 12 Hz of error.
        EXPECT_NEAR(measured / base, pitch, 0.01) << "pitch " << pitch;
        for (const auto& variation :
             mixer().Variations(manager_->audioSettings->targetSFX.perfectCombo)) {
            // An exact comparison is right here: the mixer should hold the very float that was
            // passed in, with no arithmetic in between.
            EXPECT_EQ(variation.pitch, pitch);
        }
        mixer().StopGroup(manager_->audioSettings->targetSFX.perfectCombo);
        MixMono(16);
    }
}

TEST_F(SoundManagerTest, TheGrowingSoundStopsWhenTheBodyIsReleased) {
    manager_->PlaySnakeGrowing();
    // The folding sound plays alongside as a control: after the stop one voice must remain, so
    // stopping everything would fail the test.
    manager_->PlaySnakeFolding();
    MixMono(480);
    EXPECT_EQ(mixer().activeVoices(), 2);
    manager_->StopSnakeGrowing();
    MixMono(480);
    EXPECT_EQ(mixer().activeVoices(), 1);
}

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnGroup) {
    const Settings::AudioSettings& audio = *manager_->audioSettings;
    // Pairs each method that takes no argument with the group it should play. The combo sound
    // takes a pitch, so it does not fit this pointer type and is covered by the pitch test.
    const std::pair<void (SoundManager::*)(), std::string> cases[] = {
        {&SoundManager::PlayGoodHit, audio.targetSFX.good},
        {&SoundManager::PlayGreatHit, audio.targetSFX.great},
        {&SoundManager::PlayPerfectHit, audio.targetSFX.perfect},
        {&SoundManager::PlayFailHit, audio.targetSFX.failed},
        {&SoundManager::PlayLevelCompleteSFX, audio.levelSFX.levelComplete},
        {&SoundManager::PlayNewHighScoreSFX, audio.levelSFX.newHighScore},
        {&SoundManager::PlayBossBattleStart, audio.bossSFX.bossBattleStart},
        {&SoundManager::PlayNewSnakeUISFX, audio.bossSFX.newSnakeReward},
        {&SoundManager::PlaySnakeGrowing, audio.snakeSFX.snakeGrowing},
        {&SoundManager::PlaySnakeFolding, audio.snakeSFX.snakeFolding},
    };
    SoundManager& manager = *manager_;
    for (const auto& entry : cases) {
        const std::string& group = entry.second;
        // Only that group's voice sounds: stopping it silences the mixer again.
        (manager.*entry.first)();
        MixMono(64);
        EXPECT_EQ(mixer().activeVoices(), 1) << group;
        // Stopping by the expected name is what proves the match: a voice from a different group
        // would keep sounding and leave the count at 1.
        mixer().StopGroup(group);
        MixMono(64);
        EXPECT_EQ(mixer().activeVoices(), 0) << group;
    }
}

}  // namespace
}  // namespace Reachling
