/*
 * Checks the points a rating earns, the combo of consecutive perfect hits, and how the best score
 * is read at the start and saved at game over. The manager is a component, so a test creates it
 * and ticks the engine once before using it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "game/targets/ScoreManager.h"

namespace Reachling::UI {
namespace {

TEST(ScoreManagerTest, PointsPerRatingWithThePerfectCombo) {
    struct Case {
        std::vector<HitResult> ratings;
        std::vector<int> points;
    };
    // Perfect gives 3, and 6 when it directly follows another perfect; great gives 2, good 1, fail
    // 0. The first row runs 3, 9, 10, 13 in total: the good hit ends the combo, so the last
    // perfect is worth 3 again.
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
    // Set after the first tick, because that frame loads the saved best score and could replace
    // this value.
    score.bestScore = 5;
    score.currentScore = 5;
    score.ShowGameOverScore();
    EXPECT_EQ(score.bestScore, 5);
    score.currentScore = 9;
    score.ShowGameOverScore();
    EXPECT_EQ(score.bestScore, 9);
}

// The best score comes from the saved progress on the first frame, so the new-best notice
// of a returning player is right from the first level on, and a better run saves it.
TEST(ScoreManagerTest, StartReadsTheSavedBestScoreAndGameOverSavesABetterOne) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reachling-best-score-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::Engine engine;
        engine::SaveStore& saves = engine.Module<engine::SaveStore>();
        saves.SetDirectory(dir);
        // Saved before the component's first frame, which is when it reads the value.
        ASSERT_TRUE(saves.Save("main.txt", "bestScore", std::int32_t{12}));
        ScoreManager& score = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        engine.Tick();
        EXPECT_EQ(score.bestScore, 12);
        score.currentScore = 20;
        score.ShowGameOverScore();
    }
    // A second store over the same folder, opened after the engine is gone, shows that 20 reached
    // the disk.
    engine::SaveStore reread(dir);
    EXPECT_EQ(reread.Load<std::int32_t>("main.txt", "bestScore", 0), 20);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Reachling::UI
