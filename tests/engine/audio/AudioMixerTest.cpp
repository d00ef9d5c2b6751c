/*
 * Plays synthesised tones through the mixer and judges it by the samples that come out, using the
 * pitch found from zero crossings and the peak level, and by its voice and play counts. Most tests
 * follow one path: Tone makes a clip, AddGroup registers it as a variation, Play starts a voice
 * and MixLeft pulls frames, which is what moves the voices on. Voice counts are read after a mix,
 * once the plays and stops before it have taken effect. The later tests load a SoundBank from JSON
 * and compare clips made at once with clips made in the background, then check the errors for
 * broken groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SynthSound.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

constexpr int kRate = AudioMixer::kSampleRate;

std::shared_ptr<const SoundClip> Tone(float frequency, float seconds) {
    SynthSound sound;
    SynthTone tone;
    tone.frequency = frequency;
    tone.duration = seconds;
    tone.gain = 0.5f;
    // With no attack or release the tone holds its full gain of 0.5 from the first sample to the
    // last, so a peak can be measured in any stretch of it.
    tone.attack = 0;
    tone.release = 0;
    sound.tones = {tone};
    return std::make_shared<const SoundClip>(Synthesise(sound, kRate));
}

// The left channel of `frames` mixed frames.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Frames are interleaved as left, right, so frame i has its left sample at 2 * i.
        left[size_t(i)] = stereo[size_t(2 * i)];
    }
    return left;
}

// Frequency from rising zero crossings, over whole periods.
double MeasuredFrequency(const std::vector<float>& samples) {
    // The first crossing marks the start and is not counted, so n counted crossings span exactly n
    // periods. Crossings at samples 100, 220 and 340 count as 2 over 240 samples, which gives
    // kRate / 120. With fewer than two crossings the result is 0.
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // Strictly below zero on one side and zero or above on the other, so a sample that is
        // exactly zero is counted once.
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) {
                first = int(i);
            } else {
                ++crossings;
            }
            last = int(i);
        }
    }
    return crossings > 0 ? double(crossings) * kRate / double(last - first) : 0;
}

double Peak(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples) {
        peak = std::max(peak, double(std::fabs(s)));
    }
    return peak;
}

TEST(AudioMixerTest, SynthesisedToneHasItsFrequencyAndEndsSilently) {
    SynthSound sound;
    SynthTone tone;
    tone.frequency = 440;
    tone.duration = 0.5f;
    sound.tones = {tone};
    SoundClip clip = Synthesise(sound, kRate);
    // Half a second of tone is half the sample rate in samples. Unlike Tone, this test keeps the
    // default attack and release, on which the check of the last sample depends.
    ASSERT_EQ(clip.samples.size(), size_t(kRate / 2));
    std::vector<float> samples;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        samples.push_back(clip.At(i));
    }
    EXPECT_NEAR(MeasuredFrequency(samples), 440, 1);
    EXPECT_NEAR(samples.back(), 0, 1e-3) << "the release ends the tone at zero";
}

TEST(AudioMixerTest, VoicesPlayAtTheirVariationsPitch) {
    struct Case {
        float pitch;
    };
    for (Case c : {Case{0.5f}, Case{1.0f}, Case{1.1f}, Case{1.7f}, Case{2.5f}}) {
        AudioMixer mixer;
        mixer.AddGroup("tone", {{Tone(400, 1), 1, c.pitch}});
        mixer.Play("tone");
        // A quarter of a second gives about 50 periods even at pitch 0.5, where the tone sounds at
        // 200 Hz. At pitch 2.5 it uses 0.25 * 2.5 = 0.625 s of the clip, so the one-second tone
        // does not run out.
        std::vector<float> out = MixLeft(mixer, kRate / 4);
        // Dividing by the tone's own 400 Hz leaves the pitch ratio, so one tolerance fits every
        // case.
        EXPECT_NEAR(MeasuredFrequency(out) / 400, c.pitch, 0.01) << "pitch " << c.pitch;
    }
}

TEST(AudioMixerTest, VolumeScalesTheVoiceAndMasterVolumeTheOutput) {
    AudioMixer mixer;
    mixer.AddGroup("tone", {{Tone(400, 1), 0.5f, 1}});
    mixer.Play("tone", 0.5f);
    // The factors are the tone's gain, the variation's volume and the volume given to Play: 0.125
    // in all.
    EXPECT_NEAR(Peak(MixLeft(mixer, 4800)), 0.5 * 0.5 * 0.5, 0.01);
    // The same voice is still sounding, so doubling the master volume takes its peak from 0.125 to
    // 0.25 without another Play.
    mixer.SetMasterVolume(2);
    EXPECT_NEAR(Peak(MixLeft(mixer, 4800)), 0.25, 0.01);
}

TEST(AudioMixerTest, StopGroupEndsEveryVoiceOfThatGroupOnly) {
    AudioMixer mixer;
    mixer.AddGroup("rise", {{Tone(300, 2), 1, 1}});
    mixer.AddGroup("fold", {{Tone(500, 2), 1, 1}});
    mixer.Play("rise");
    // The group is played twice so that the stop has to end more than one voice.
    mixer.Play("rise");
    mixer.Play("fold");
    MixLeft(mixer, 256);
    EXPECT_EQ(mixer.activeVoices(), 3);
    mixer.StopGroup("rise");
    std::vector<float> out = MixLeft(mixer, kRate / 4);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // A rise voice still sounding at 300 Hz would disturb the zero crossings, so a clean 500 Hz
    // shows that the fold voice is alone.
    EXPECT_NEAR(MeasuredFrequency(out), 500, 2);
}

TEST(AudioMixerTest, MuteSilencesTheOutputWhileVoicesGoOn) {
    AudioMixer mixer;
    mixer.AddGroup("tone", {{Tone(400, 0.2f), 1, 1}});
    mixer.Play("tone");
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(Peak(MixLeft(mixer, kRate / 20)), 0);
    mixer.SetMuted(false);
    EXPECT_GT(Peak(MixLeft(mixer, kRate / 20)), 0.4) << "the voice went on while muted";
    // The three mixes cover 0.05 + 0.05 + 0.2 = 0.3 s, which is past the end of the 0.2 s clip.
    MixLeft(mixer, kRate / 5);
    EXPECT_EQ(mixer.activeVoices(), 0) << "a voice ends with its clip";
}

TEST(AudioMixerTest, PitchOfAGroupAppliesToThePlaysThatFollow) {
    AudioMixer mixer;
    mixer.AddGroup("combo", {{Tone(400, 1), 1, 1}, {Tone(400, 1), 1, 1}});
    mixer.SetGroupPitch("combo", 1.5f);
    // Play may pick either variation, so both must carry the new pitch for the 400 * 1.5 = 600 Hz
    // below to hold whichever one sounds.
    for (const SoundVariation& variation : mixer.Variations("combo")) {
        EXPECT_EQ(variation.pitch, 1.5f);
    }
    mixer.Play("combo");
    EXPECT_NEAR(MeasuredFrequency(MixLeft(mixer, kRate / 4)), 600, 3);
}

TEST(AudioMixerTest, AVariationNeverRepeatsAtOnce) {
    AudioMixer mixer;
    mixer.AddGroup("fold",
                   {{Tone(200, 0.1f), 1, 1}, {Tone(300, 0.1f), 1, 1}, {Tone(400, 0.1f), 1, 1}});
    std::vector<int> seen(3, 0);
    // No variation has index -1, so the first play cannot count as a repeat, while a Play that
    // finds nothing and returns -1 fails at once.
    int last = -1;
    for (int i = 0; i < 60; ++i) {
        int played = mixer.Play("fold");
        ASSERT_NE(played, last);
        // This must come before the count below, where a negative index would reach outside the
        // vector.
        ASSERT_GE(played, 0);
        ++seen[size_t(played)];
        last = played;
    }
    for (int count : seen) {
        EXPECT_GT(count, 0) << "every variation is heard";
    }
}

TEST(AudioMixerTest, AnUnknownGroupIsLoggedOnceAndSkipped) {
    LogCapture log;
    AudioMixer mixer;
    EXPECT_EQ(mixer.Play("nothing"), -1);
    // The second call returns -1 like the first but must add no line to the log, so a missing
    // sound asked for again and again does not flood it.
    EXPECT_EQ(mixer.Play("nothing"), -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].message.find("nothing"), std::string::npos);
    EXPECT_EQ(mixer.playCount(), 0u);
}

TEST(AudioMixerTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    AudioMixer mixer;
    mixer.AddGroup("low", {{Tone(200, 2), 0.01f, 1}});
    mixer.AddGroup("high", {{Tone(800, 2), 1, 1}});
    mixer.Play("low");
    // Counting starts at 1 because the low voice already holds one of the kVoices places. The pool
    // is then exactly full, with low as its oldest voice.
    for (int i = 1; i < AudioMixer::kVoices; ++i) {
        mixer.Play("high");
    }
    MixLeft(mixer, 64);
    mixer.Play("high");
    std::vector<float> out = MixLeft(mixer, kRate / 4);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kVoices);
    // After this stop a surviving low voice would still be counted, so a count of zero shows that
    // it was low, not a high voice, that made room.
    mixer.StopGroup("high");
    MixLeft(mixer, 64);
    EXPECT_EQ(mixer.activeVoices(), 0) << "the low voice was the one replaced";
}

// A bank of two groups, one of two variations, as the game's sounds.json writes them.
SoundBank TwoGroupBank() {
    SoundBank bank;
    // A fatal ASSERT can't be used in a function that returns a value, so a bank that fails to
    // load is reported here and still returned.
    EXPECT_TRUE(LoadSettingsFromString(R"({"groups":[
        {"name":"rise","variations":[{"pitch":1.2,"sound":{"tones":[{"frequency":300,"duration":0.2}]}}]},
        {"name":"fold","variations":[{"volume":0.5,"sound":{"tones":[{"frequency":200,"duration":0.1}]}},
                                     {"sound":{"tones":[{"frequency":900,"duration":0.15}]}}]}]})",
                                       bank, "sounds.json")
                    .ok());
    return bank;
}

TEST(AudioMixerTest, ABankSynthesisedInTheBackgroundSoundsAsOneMadeAtOnce) {
    SoundBank bank = TwoGroupBank();
    AudioMixer now;
    bank.AddTo(now);
    AudioMixer later;
    bank.AddToInBackground(later);
    // Pitches set before the clips arrive are kept.
    now.SetGroupPitch("fold", 1.5f);
    later.SetGroupPitch("fold", 1.5f);
    for (int i = 0; i < 4; ++i) {
        // Equal picks from two fresh mixers mean that the choice of variation does not depend on
        // when the clips arrive.
        EXPECT_EQ(later.Play("fold"), now.Play("fold")) << "the same variations are picked";
    }
    for (const char* group : {"rise", "fold"}) {
        const std::vector<SoundVariation>& expected = now.Variations(group);
        // No WaitForClips comes first, so the clips must be in place by the time Variations
        // returns.
        const std::vector<SoundVariation>& made = later.Variations(group);
        ASSERT_EQ(made.size(), expected.size()) << group;
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_TRUE(made[i].clip) << group << " " << i;
            EXPECT_EQ(made[i].clip->samples, expected[i].clip->samples) << group << " " << i;
            EXPECT_EQ(made[i].volume, expected[i].volume);
            EXPECT_EQ(made[i].pitch, expected[i].pitch);
        }
    }
    // The samples are compared exactly, without a tolerance: both mixers have had the same plays
    // and pitches.
    EXPECT_EQ(MixLeft(later, 4800), MixLeft(now, 4800));
}

TEST(AudioMixerTest, ClipsOnTheirWayNeitherOutliveTheMixerNorReachAReplacedGroup) {
    SoundBank bank = TwoGroupBank();
    {
        AudioMixer mixer;
        bank.AddToInBackground(mixer);
    }  // gone before its clips were asked for: the synthesis is waited for, nothing leaks
    AudioMixer mixer;
    bank.AddToInBackground(mixer);
    std::shared_ptr<const SoundClip> own = Tone(500, 0.1f);
    // Replaces the group while its first clip may still be in the making. That clip must not land
    // in the new group when it is done.
    mixer.AddGroup("rise", {{own, 1, 1}});
    mixer.WaitForClips();
    ASSERT_EQ(mixer.Variations("rise").size(), 1u);
    // The bank's own rise group also has one variation, so the size alone would not tell the two
    // apart; comparing the pointers does.
    EXPECT_EQ(mixer.Variations("rise")[0].clip, own);
    EXPECT_TRUE(mixer.Variations("fold")[1].clip) << "the other group got its clips";
}

TEST(AudioMixerTest, SoundBankRejectsBrokenGroups) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each entry has one fault, paired with words that the error must contain.
    const Case cases[] = {
        {R"({"groups":[{"name":"a","variations":[]}]})", "at least one variation"},
        {R"({"groups":[{"name":"","variations":[{"sound":{"tones":[{}]}}]}]})", "needs a name"},
        {R"({"groups":[{"name":"a","variations":[{"sound":{"tones":[]}}]}]})", "at least one tone"},
        {R"({"groups":[{"name":"a","variations":[{"sound":{"tones":[{"frequency":-5}]}}]}]})",
         "frequency"},
        {R"({"groups":[{"name":"a","variations":[{"sound":{"tones":[{"wave":"saw"}]}}]}]})",
         "wave"},
        {R"({"groups":[{"name":"a","variations":[{"sound":{"tones":[{}]}}]},
                       {"name":"a","variations":[{"sound":{"tones":[{}]}}]}]})",
         "named twice"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // A new bank for each case keeps groups read before one failure from affecting the next.
        SoundBank bank;
        SettingsResult result = LoadSettingsFromString(c.json, bank, "sounds.json");
        ASSERT_FALSE(result.ok()) << c.json;
        EXPECT_NE(result.error.find("sounds.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace engine
