/*
 * Assembles the two scenes of the game in code: the loading scene and the scene where levels are
 * played. Small helpers create screen-sized canvases, stretched images and centred labels, and the
 * builders attach the game's components to them. The game scene starts from the playfield, whose
 * build also loads the shared settings, and the later steps rely on those settings and on objects
 * made just before them. Components receive pointers to settings held by the engine's module and
 * to each other, so the order of creation matters.
 */
#include "game/setup/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/GameSceneStateChecker.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSet.h"
#include "game/levels/LoadingScreen.h"
#include "game/levels/LoadingText.h"
#include "game/levels/SceneBlackout.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/SettingsScreens.h"
#include "game/localisation/TutorialScene.h"
#include "game/progress/DataManager.h"
#include "game/services/ABTest.h"
#include "game/services/HapticFeedbackManager.h"
#include "game/services/SoundManager.h"
#include "game/setup/GameSettings.h"
#include "game/setup/Playfield.h"
#include "game/store/StoreScreen.h"

namespace Reachling {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Over every other canvas of the game scene.
constexpr int kBlackoutSortingOrder = 1000;

engine::Canvas& SceneScreenCanvas(engine::Engine& engine, const std::string& name) {
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, name);
    canvas.FitToScreen(engine.screen());
    return canvas;
}

engine::RawImage& SceneFullScreenImage(engine::Engine& engine, const std::string& name,
                                       engine::Canvas& canvas) {
    auto& image = RectTransform::CreateObject(engine, name, &canvas.transform())
                      .gameObject()
                      .AddComponent<engine::RawImage>();
    image.rectTransform()->Stretch();
    return image;
}

// Makes a centred label that ignores pointer hits. The box is 1000 wide and 1.6 times the font
// size high, so size 150 gives a height of 240. The text itself is left for the caller to fill in.
engine::Text& SceneLabel(engine::Engine& engine, const std::string& name, engine::Canvas& canvas,
                         Vector2 position, const std::string& font, float size, Color color) {
    RectTransform& rect = RectTransform::CreateObject(engine, name, &canvas.transform());
    rect.Place({0.5f, 0.5f}, {1000, size * 1.6f}, position);
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.font = engine.Module<engine::FontLibrary>().Get(font);
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene, const std::string&) {
    engine::Engine& engine = scene.engine();
    engine.CreateObject("DataManager").AddComponent<Data::DataManager>();

    engine::Canvas& canvas = SceneScreenCanvas(engine, "Loading Canvas");
    engine::RawImage& background = SceneFullScreenImage(engine, "Background", canvas);
    background.color = Color(0.07f, 0.09f, 0.16f, 1);
    background.raycastTarget = false;
    SceneLabel(engine, "Title", canvas, {0, 160}, "DejaVuSans-Bold", 150,
               Color(0.98f, 0.84f, 0.35f, 1))
        .text = "Reachling";
    engine::Text& loading = SceneLabel(engine, "Loading Text", canvas, {0, -120}, "DejaVuSans", 64,
                                       Color(0.8f, 0.84f, 0.95f, 1));
    // The dots grow to the right; the word stays put.
    loading.alignment = engine::TextAnchor::MiddleLeft;
    // Replaces the 1000-wide box from SceneLabel. With left alignment the word would start at the
    // far left of that box, so a narrower one, shifted 60 to the right, keeps it near the middle.
    loading.rectTransform()->Place({0.5f, 0.5f}, {400, 110}, {60, -120});
    loading.gameObject().AddComponent<UI::LoadingText>().loadingTMP = &loading;

    engine.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
}

Playfield BuildGameScene(engine::Scene& scene, const std::string& assetsDir,
                         const LevelSet& levels) {
    engine::Engine& engine = scene.engine();
    // Comes first because it loads GameSettings and registers the game's templates; the level set,
    // the blackout and the screens below are built on top of that.
    Playfield field = BuildPlayfield(scene, assetsDir);
    auto& settings = engine.Module<GameSettings>();
    // Gets the level settings as loaded by the playfield build; run earlier, it would see only the
    // record's defaults.
    RegisterLevelSet(levels, engine.Module<engine::TemplateLibrary>(), settings.levels);

    engine::Canvas& canvas = SceneScreenCanvas(engine, "Blackout Canvas");
    canvas.sortingOrder = kBlackoutSortingOrder;
    engine::RawImage& black = SceneFullScreenImage(engine, "Blackout", canvas);
    auto& blackout = canvas.gameObject().AddComponent<UI::SceneBlackout>();
    // Points into the engine's settings module instead of copying, so that record must stay in
    // place while the blackout is in use.
    blackout.settings = &settings.blackout;
    blackout.blackout = &black;

    engine.CreateObject("GameSceneStateChecker").AddComponent<GameSceneStateChecker>();
    // Must be set before the next statement, which dereferences it to build the settings screens.
    field.language = &engine.CreateObject("LanguageSelectUI").AddComponent<UI::LanguageSelectUI>();
    UI::SettingsScreens settingsScreens =
        UI::BuildSettingsScreens(engine, *field.language, assetsDir);
    UI::BuildTutorial(engine, assetsDir);
    // The store is built as the argument of this call, after the settings screens, because linking
    // the two needs both to exist.
    UI::OpenSettingsFromStore(settingsScreens, UI::BuildStore(engine, assetsDir));
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();
    engine.CreateObject("HapticFeedbackManager").AddComponent<HapticFeedbackManager>();
    engine.CreateObject("ABTest").AddComponent<ABTest>();
    return field;
}

}  // namespace Reachling
