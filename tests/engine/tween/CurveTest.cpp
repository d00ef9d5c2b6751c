/*
 * Evaluates keyed curves at, between and outside their keys, then loads them from JSON settings. A
 * key is written as time, value, in tangent, out tangent, and a segment is shaped by the out
 * tangent of its left key and the in tangent of its right one. Keys added in code are sorted,
 * while settings with keys out of order are refused and leave the earlier curve in place.
 */
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Settings.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(CurveTest, HitsEveryKeyAndHoldsTheEndValuesOutside) {
    Curve curve({{0, 0.2f, 0, 3}, {0.4f, 0.9f, -1, 2}, {1, 0.5f, 0, 0}});
    EXPECT_EQ(curve.Evaluate(0), 0.2f);
    EXPECT_EQ(curve.Evaluate(0.4f), 0.9f);
    EXPECT_EQ(curve.Evaluate(1), 0.5f);
    EXPECT_EQ(curve.Evaluate(-3), 0.2f);
    EXPECT_EQ(curve.Evaluate(7), 0.5f);
}

TEST(CurveTest, HermiteSegmentsFollowTheirTangents) {
    // Flat tangents at both ends: the smoothstep 3s^2 - 2s^3.
    Curve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // Tangents equal to the slope: a straight line, also over a segment not starting at 0.
    Curve line = Curve::Linear(2, 10, 4, 20);
    // The slope is (20 - 10) / (4 - 2) = 5, so half a unit past the first key gives 10 + 2.5.
    EXPECT_NEAR(line.Evaluate(2.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.0f), 15.0f, 1e-5f);
    // The tangent is a slope per unit of time, so it scales with a segment's length.
    Curve steep({{0, 0, 0, 4}, {2, 0, 0, 0}});
    // Slope 4 over 0.01 gives 0.04; treating the tangent as a slope per whole segment, which is 2
    // long here, would give about 0.02.
    EXPECT_NEAR(steep.Evaluate(0.01f), 0.04f, 1e-3f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
    Curve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
    curve.AddKey({0.5f, 3, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Evaluate(0.5f), 3);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(Curve().Evaluate(0.5f), 0);
}

namespace {

struct Easing {
    Curve curve;

    template <class V>
    void VisitFields(V& v) {
        v("curve", curve);
    }
};

struct BadCurve {
    const char* json;
    const char* error;  // expected part of the error line
};

}  // namespace

TEST(CurveTest, ReadsFromSettings) {
    Easing easing;
    ASSERT_TRUE(LoadSettingsFromString(
        R"({"curve": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1, "inTangent": 0.5}]})",
        easing, "snake.json"));
    // Tangents left out of the JSON read as 0.
    EXPECT_EQ(easing.curve, Curve({{0, 0, 0, 2}, {1, 1, 0.5f, 0}}));
}

TEST(CurveTest, SettingsErrorsNameTheKeyAndWhatWasExpected) {
    const BadCurve cases[] = {
        {R"({"curve": {"time": 0}})", "snake.json: curve: expected an array"},
        {R"({"curve": [{"time": 0}]})",
         "snake.json: curve[0]: expected a curve key with \"time\" and \"value\""},
        {R"({"curve": [{"time": 0, "value": "high"}]})",
         "snake.json: curve[0].value: expected a number"},
        {R"({"curve": [{"time": 0, "value": 0, "weight": 1}]})",
         "snake.json: curve[0].weight: unknown key"},
        {R"({"curve": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})",
         "snake.json: curve: curve key 1 at time 0.5 comes before key 0 at time 1"},
    };
    LogCapture log;
    for (const BadCurve& c : cases) {
        Easing easing;
        // A recognisable curve is set first, so that a load failing halfway, such as on the second
        // key of the last case, would show if it had already replaced something.
        easing.curve = Curve::Linear(0, 0, 1, 1);
        SettingsResult result = LoadSettingsFromString(c.json, easing, "snake.json");
        ASSERT_FALSE(result) << c.json;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(easing.curve, Curve::Linear(0, 0, 1, 1)) << "a failed load keeps the default";
    }
}
