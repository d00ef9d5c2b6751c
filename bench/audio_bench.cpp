#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthSound.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kBlockFrames = 512;

// Sixteen voices at uneven pitches (so every one resamples) mixed in device-sized blocks.
// "realtime_factor" is the seconds of sound mixed per second of work: its inverse is the part
// of one core the audio thread needs (100 or more is 1 % or less).
void BM_MixSixteenVoices(benchmark::State& state) {
    engine::SynthSound sound;
    engine::SynthTone tone;
    tone.duration = 30;
    tone.frequency = 330;
    sound.tones = {tone};
    auto clip = std::make_shared<const engine::SoundClip>(
        engine::Synthesise(sound, engine::AudioMixer::kSampleRate));
    engine::AudioMixer mixer;
    std::vector<engine::SoundVariation> variations;
    for (int i = 0; i < 16; ++i) {
        variations.push_back({clip, 0.05f, 0.8f + 0.05f * float(i)});
    }
    mixer.AddGroup("voices", variations);
    // Playing allocates nothing either, so the voices restart inside the timed loop when their
    // clip runs out (once every few thousand blocks).
    auto playAll = [&mixer] {
        mixer.StopGroup("voices");
        for (int i = 0; i < 16; ++i) {
            mixer.SetGroupPitch("voices", 0.8f + 0.05f * float(i));
            mixer.Play("voices");
        }
    };
    playAll();
    std::vector<float> out(kBlockFrames * 2);
    double allocations = bench::TimeWarmSteps(state, 4, [&] {
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        if (mixer.activeVoices() < 16) {
            playAll();
        }
    });
    state.counters["allocations_per_block"] = allocations;
    const double blockSeconds = double(kBlockFrames) / engine::AudioMixer::kSampleRate;
    state.counters["realtime_factor"] =
        benchmark::Counter(double(state.iterations()) * blockSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixSixteenVoices);

}  // namespace

BENCHMARK_MAIN();
