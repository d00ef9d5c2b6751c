/*
 * Runs the ease functions over their index range and checks properties they share: exact ends,
 * held values outside 0..1, mirror symmetry and which of them overshoot. A table pins the values
 * at half time. Names are then converted both ways and read from settings, where a name that is
 * not known must fail and leave the old ease untouched.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Settings.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The loops below walk 0 to kEaseCount - 1 through this cast, so the enumerators have to be
// consecutive from 0 for every ease to be reached.
Ease EaseAt(int index) {
    return static_cast<Ease>(index);
}

struct Halfway {
    Ease ease;
    float progress;  // at t = 0.5
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(EaseName(EaseAt(i)));
        EXPECT_EQ(EaseProgress(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(EaseProgress(EaseAt(i), 1.0f), 1.0f);
        // Time outside 0..1 holds the ends rather than extrapolating.
        EXPECT_EQ(EaseProgress(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(EaseProgress(EaseAt(i), 1.5f), 1.0f);
    }
}

TEST(EaseTest, HalfwayValues) {
    // Expected values come from the formulas, for example 2^(10 * (0.5 - 1)) = 0.03125 for InExpo
    // and 1 - 0.765625 = 0.234375 for InBounce. The In and Out forms of Back and Elastic are not
    // in this table.
    const Halfway cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f},
        {Ease::InOutBack, 0.5f},
        {Ease::InOutElastic, 0.5f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 0.234375f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Halfway& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.progress, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootTheOtherEasesStayWithinTheEnds) {
    auto overshoots = [](Ease ease) {
        for (int k = 1; k < 200; ++k) {
            float p = EaseProgress(ease, static_cast<float>(k) / 200);
            // The margin of 1e-6 keeps float rounding near 0 and 1 from counting as overshoot.
            if (p < -1e-6f || p > 1 + 1e-6f) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < kEaseCount; ++i) {
        Ease ease = EaseAt(i);
        std::string name = EaseName(ease);
        // The expectation is taken from the name, so a new ease that overshoots needs "Back" or
        // "Elastic" in its name or a change here.
        bool expected =
            name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        EXPECT_EQ(overshoots(ease), expected) << name;
    }
}

TEST(EaseTest, InIsTheMirrorOfOut) {
    for (Ease in : {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint,
                    Ease::InExpo, Ease::InCirc, Ease::InBack, Ease::InElastic, Ease::InBounce}) {
        // Relies on each Out ease directly following its In ease in the enum; putting a value
        // between them would compare the wrong pair.
        Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
        for (float t : {0.1f, 0.3f, 0.7f}) {
            // For InQuad at 0.3: 0.3^2 = 0.09, and OutQuad at 0.7 is 0.91, so 1 - 0.91 gives the
            // same.
            EXPECT_NEAR(EaseProgress(in, t), 1 - EaseProgress(out, 1 - t), 1e-5f) << EaseName(in);
        }
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(EaseAt(i)), parsed));
        EXPECT_EQ(parsed, EaseAt(i));
    }
    Ease kept = Ease::OutBack;
    // Matching is case sensitive, and a refused name must not write to the output, which is why
    // kept starts on a value other than Linear.
    EXPECT_FALSE(ParseEase("outquad", kept));
    EXPECT_FALSE(ParseEase("", kept));
    EXPECT_EQ(kept, Ease::OutBack);
}

namespace {

struct Motion {
    Ease ease = Ease::Linear;

    template <class V>
    void VisitFields(V& v) {
        v("ease", ease);
    }
};

}  // namespace

TEST(EaseTest, ReadsFromSettingsByName) {
    Motion motion;
    ASSERT_TRUE(LoadSettingsFromString(R"({"ease": "InOutBack"})", motion, "motion.json"));
    EXPECT_EQ(motion.ease, Ease::InOutBack);

    LogCapture log;
    // The same motion object is loaded again, so the InOutBack from the first load is what the
    // failed one has to preserve.
    SettingsResult result = LoadSettingsFromString(R"({"ease": "Wobbly"})", motion, "motion.json");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("motion.json: ease: expected an ease name"), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("Wobbly"), std::string::npos) << result.error;
    EXPECT_EQ(motion.ease, Ease::InOutBack);
}
