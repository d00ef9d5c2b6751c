#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/targets/ScoreManager.h"

namespace Reachling::UI {
namespace {

TEST(ScoreManagerTest, PointsPerRatingWithThePerfectCombo) {
    struct Case {
        std::vector<HitResult> ratings;
        std::vector<int> points;
    };
    const Case cases[] = {
        {{HitResult::Perfect, HitResult::Perfect, HitResult::Good, HitResult::Perfect},
         {3, 6, 1, 3}},
        {{HitResult::Great, HitResult::Perfect, HitResult::Fail, HitResult::Perfect}, {2, 3, 0, 3}},
        {{HitResult::Perfect, static_cast<HitResult>(7), HitResult::Perfect},
         {3, 0, 6}},  // unknown: no combo change
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        ScoreManager& score = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        engine.Tick();
        int before = 0;
        for (size_t i = 0; i < c.ratings.size(); ++i) {
            score.AddScore(c.ratings[i]);
            EXPECT_EQ(score.currentScore - before, c.points[i]) << "rating " << i;
            before = score.currentScore;
        }
    }
}

TEST(ScoreManagerTest, GameOverKeepsTheBestScore) {
    engine::Engine engine;
    ScoreManager& score = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    engine.Tick();
    score.bestScore = 5;
    score.currentScore = 5;
    score.ShowGameOverScore();
    EXPECT_EQ(score.bestScore, 5);
    score.currentScore = 9;
    score.ShowGameOverScore();
    EXPECT_EQ(score.bestScore, 9);
}

}  // namespace
}  // namespace Reachling::UI
