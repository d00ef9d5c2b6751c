/*
 * Checks how particle settings are read from JSON text into a struct that exposes its fields
 * through VisitFields. One test covers a preset combined with keys that override it, the other the
 * path given in an error when a value is wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Settings.h"
#include "engine/render/ParticleSettingsReader.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

struct Effect {
    ParticleSettings particles;

    // The name passed here is both the JSON key and the first part of the path in error messages.
    template <class V>
    void VisitFields(V& v) {
        v("particles", particles);
    }
};

TEST(ParticleSettingsReader, PresetComesFirstSoTheOtherKeysAdjustIt) {
    Effect effect;
    // The bursts key stands before the preset in the text on purpose: applying keys in written
    // order would let the preset replace the burst of 20.
    SettingsResult result = LoadSettingsFromString(
        R"({"particles": {"bursts": [{"count": 20}], "preset": "confetti", "startSize": 0.5,
                          "startSpeed": [1, 2], "shape": "circle", "simulationSpace": "local",
                          "sizeOverLifetime": [[0, 1], [1, 0]],
                          "colorOverLifetime": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]}})",
        effect);
    ASSERT_TRUE(result) << result.error;
    const ParticleSettings confetti = ParticleSettings::Confetti();
    const ParticleSettings& read = effect.particles;
    // Kept from the preset.
    EXPECT_FALSE(read.playOnAwake);
    EXPECT_EQ(read.gravity, confetti.gravity);
    EXPECT_EQ(read.startColors.size(), confetti.startColors.size());
    // Changed by the file.
    ASSERT_EQ(read.bursts.size(), 1u);
    EXPECT_EQ(read.bursts[0].count, 20);
    // A single number sets both ends of the range, while a pair such as [1, 2] sets them
    // separately.
    EXPECT_EQ(read.startSize.min, 0.5f);
    EXPECT_EQ(read.startSize.max, 0.5f);
    EXPECT_EQ(read.startSpeed.max, 2.0f);
    EXPECT_EQ(read.shape, ParticleShape::Circle);
    EXPECT_EQ(read.simulationSpace, SimulationSpace::Local);
    // The curve falls from 1 to 0 over the lifetime, so half way it gives 0.5.
    EXPECT_FLOAT_EQ(read.sizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(read.colorOverLifetime.Evaluate(1).a, 0);
}

TEST(ParticleSettingsReader, ErrorsNameTheKeyAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Indices in a path count from 0: in [[0, 1], [1]] the second point lacks its value, so the
    // error names sizeOverLifetime[1].
    const Case cases[] = {
        {R"({"particles": {"preset": "smoke"}})", "particles.preset"},
        {R"({"particles": {"shape": "square"}})", "particles.shape"},
        {R"({"particles": {"startSize": [1, 2, 3]}})", "particles.startSize"},
        {R"({"particles": {"sizeOverLifetime": [[0, 1], [1]]}})", "particles.sizeOverLifetime[1]"},
        {R"({"particles": {"bursts": [{"count": 2, "every": 1}]}})", "particles.bursts[0].every"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        Effect effect;
        SettingsResult result = LoadSettingsFromString(c.json, effect, "effect.json");
        ASSERT_FALSE(result) << c.json;
        // The colon after the path makes the match exact, so an error on a deeper key would not
        // pass for its parent.
        EXPECT_NE(result.error.find(std::string("effect.json: ") + c.where + ":"),
                  std::string::npos)
            << result.error;
    }
}

}  // namespace
}  // namespace engine
