/*
 * Runs a fixed timetable over the game's screens. BuildScreensDemo loads the settings, creates the
 * camera and the game state manager, builds the screens and hands them to a ScreensDemo component.
 * Its Update adds up time and runs each step of a sorted table once, when its moment has come. The
 * steps lean on what earlier ones left behind, such as the dimming and the progress, so their
 * order matters as much as their times.
 */
#include "app/demos/ScreensDemo.h"

#include <iterator>

#include "app/ScreensBot.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameStateManager.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/LevelCompleteUI.h"
#include "game/progress/ProgressBar.h"
#include "game/progress/RewardUI.h"
#include "game/progress/ScreensSettings.h"
#include "game/targets/ScoreUI.h"

namespace app {

using namespace Reachling;

void ScreensDemo::Update() {
    // Unscaled time keeps the timetable going even if a screen slows or stops the game's clock.
    time_ += engine().time().unscaledDeltaTime;
    struct Step {
        double at;
        void (*run)(ScreensDemo&);
    };
    // The times must rise down the table, because Update looks no further than the next step. The
    // lambdas capture nothing, so they convert to plain function pointers and get the demo as
    // their argument.
    static const Step kSteps[] = {
        {0.0,
         [](ScreensDemo& d) {
             if (UI::ProgressBar* bar = d.screens.gameplay->progressBar.Get()) {
                 bar->Init(5);
                 bar->SetLevel("7", "8");
                 bar->Move(2);
             }
             d.screens.gameplay->ShowExtraLifeIcon();
             d.screens.score->SetScores(36, 120);
         }},
        {0.3, [](ScreensDemo& d) { d.screens.score->ShowHitText(HitResult::Good, 7, 0); }},
        {1.3, [](ScreensDemo& d) { d.screens.score->ShowHitText(HitResult::Great, 14, 0); }},
        {2.3, [](ScreensDemo& d) { d.screens.score->ShowHitText(HitResult::Perfect, 21, 1); }},
        {3.3, [](ScreensDemo& d) { d.screens.score->ShowHitText(HitResult::Perfect, 42, 2); }},
        {4.3,
         [](ScreensDemo& d) {
             d.screens.score->ShowHitText(HitResult::Perfect, 63, 3);
             // The first number now passes the second, 126 against 120, ahead of the high score
             // notice in the next step.
             d.screens.score->SetScores(126, 120);
         }},
        {5.5, [](ScreensDemo& d) { d.screens.score->ShowNewHighScoreText(); }},
        {7.0,
         [](ScreensDemo& d) {
             d.screens.gameplay->progressBar->Move(5);
             d.screens.gameplay->levelCompleteUI->Show(7);
         }},
        {9.0,
         [](ScreensDemo& d) {
             d.screens.gameplay->levelCompleteUI->Hide();
             // The bar went to 5 in the step before, so it is started again and moved to 2 of 5,
             // which is 40 %, before the game over shows.
             d.screens.gameplay->progressBar->Init(5);
             d.screens.gameplay->progressBar->Move(2);
             d.screens.gameplay->Dim(true);
             d.screens.continuePanel->dropCounter = [] { return 1; };
             d.screens.gameOver->ShowGameOver(42, 120);
         }},
        {16.0,
         [](ScreensDemo& d) {
             // The first ending is closed and reset before the second one shows on the same
             // panels. The dimming from the 9 s step stays on until 26 s.
             d.screens.continuePanel->Close();
             d.screens.gameOver->Init();
             d.screens.continuePanel->dropCounter = [] { return 3; };
             d.screens.gameOver->ShowNewHighScore(150);
         }},
        {26.0,
         [](ScreensDemo& d) {
             d.screens.continuePanel->Close();
             d.screens.gameOver->Init();
             d.screens.gameplay->Dim(false);
             d.screens.collectibles->currentCollectibleValue = 4;
             d.screens.reward->Show(7, true);
         }},
        {28.0,
         [](ScreensDemo& d) {
             if (d.pressButtons) {
                 engine::EventSystem::ClickByPath(d.engine(),
                                                  "RewardUI/Panel/Column/RewardWithAds");
             }
         }},
    };
    // A long frame may pass several times at once; the loop then runs those steps in order within
    // one Update. After the last step the index equals the table's size and nothing runs again.
    while (step_ < static_cast<int>(std::size(kSteps)) && time_ >= kSteps[step_].at) {
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("demo_step", {{"step", step_}, {"at", kSteps[step_].at}});
        }
        kSteps[step_].run(*this);
        ++step_;
    }
}

void BuildScreensDemo(engine::Scene& scene, const std::string& assetsDir,
                      const std::string& botAds) {
    engine::Engine& engine = scene.engine();
    ScreensSettings& settings = engine.Module<ScreensSettings>();
    // Loading comes first because the screens are built from pointers into these settings. They
    // point into the engine's module, not into a local copy, so they do not dangle when this
    // function returns.
    settings.Load(assetsDir);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 11.5f;
    camera.backgroundColor = engine::Color(0.33f, 0.55f, 0.78f, 1);
    engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    GameScreens screens =
        BuildGameScreens(engine, {&settings.ui, &settings.crystals, &settings.ads, assetsDir});
    engine::GameObject& driver = engine.CreateObject("ScreensDemo");
    auto& demo = driver.AddComponent<ScreensDemo>();
    demo.screens = screens;
    BotAds ads = BotAds::None;
    // With a valid bot choice the demo's own button press is switched off, so the bot and the
    // timetable do not both press.
    if (ParseBotAds(botAds, ads)) {
        demo.pressButtons = false;
        driver.AddComponent<ScreensBot>().ads = ads;
    }
}

}  // namespace app
