/*
 * Builds the in-game display, the game-over and the reward screens in code, together with the
 * managers that use them. The pickup templates are registered first; then each screen's pictures
 * and texts are made, and their addresses are assigned to the fields of the component that drives
 * them. The order matters where one part points to another: the continue panel comes before the
 * game-over screen, and the reward screen's counter and buttons before the managers. The returned
 * GameScreens holds pointers to the main components, which belong to the engine's objects.
 */
#include "game/progress/GameScreens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"
#include "game/localisation/Localized.h"
#include "game/localisation/TextKeys.h"
#include "game/localisation/TextReplacer.h"
#include "game/progress/CollectibleAnimator.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ConfettiBurst.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/ContinueUIWellPlayedAnimation.h"
#include "game/progress/CrystalRewardAnimator.h"
#include "game/progress/ExtraLifeManager.h"
#include "game/progress/ExtraLifeUI.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/LevelCompleteUI.h"
#include "game/progress/NewHighScoreEffectAnimator.h"
#include "game/progress/ProgressBar.h"
#include "game/progress/RewardUI.h"
#include "game/services/AdsManager.h"
#include "game/services/NoInternetConnectionManager.h"
#include "game/setup/GameSettings.h"
#include "game/targets/ScoreUI.h"
#include "game/targets/TargetHitScoreAnimator.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/TextShadow.h"

namespace Reachling {

using engine::Color;
using engine::HexColor;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using namespace ScreenLook;

namespace {

// A pickup's picture, drawn with the character so it reads as part of the play field.
engine::SpriteRenderer& PickupSprite(engine::GameObject& object,
                                     const std::shared_ptr<engine::Sprite>& sprite, Color color) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.SetSortingLayerName("Snake");
    return renderer;
}

// Adds two templates that the managers later find by name. Each builder captures its sprite as a
// shared pointer, so the picture outlives this function and is shared by the pickups made from it.
void RegisterPickups(engine::Engine& engine) {
    auto& library = engine.Module<engine::TemplateLibrary>();
    // World pictures at 100 pixels per unit, one unit across.
    auto pictures = std::make_shared<engine::ShapePictures>(100.0f);
    auto gemOutline = Scaled(GemOutline(), 0.6f);
    auto gem = pictures->Painted("worldGem", {0.6f, 0.6f}, [gemOutline](float x, float y) {
        return InsidePolygon(gemOutline, x, y);
    });
    auto heart = pictures->Painted("worldHeart", {0.6f, 0.6f},
                                   [](float x, float y) { return InsideHeart(x, y, 0.6f); });
    library.Add({kCrystalPickupTemplate,
                 [gem](engine::Engine& e, Transform* parent) -> engine::GameObject& {
                     engine::GameObject& object = e.CreateObject("Crystal", parent);
                     engine::SpriteRenderer& renderer = PickupSprite(object, gem, HexColor(kSky));
                     // The gem gets an animator of its own. The heart below has none, because
                     // ExtraLifeManager moves, shrinks and fades it from outside.
                     object.AddComponent<CollectibleAnimator>().sprite = &renderer;
                     return object;
                 }});
    library.Add({kExtraLifePickupTemplate,
                 [heart](engine::Engine& e, Transform* parent) -> engine::GameObject& {
                     engine::GameObject& object = e.CreateObject("ExtraLife", parent);
                     PickupSprite(object, heart, HexColor(kCoral));
                     return object;
                 }});
}

// The house advertisement's texts in the language chosen last, in its faces.
engine::HouseAdTexts HouseAdTextsNow() {
    engine::HouseAdTexts texts;
    texts.badge = UI::Localized(TextKeys::kAdBadge);
    texts.sponsor = UI::Localized(TextKeys::kHouseAdSponsor);
    texts.title = UI::Localized(TextKeys::kHouseAdTitle);
    texts.line = UI::Localized(TextKeys::kHouseAdLine);
    texts.rewardHint = UI::Localized(TextKeys::kHouseAdRewardHint);
    // Without a language chooser both fonts stay as the struct leaves them, while the texts are
    // still filled.
    if (UI::LanguageSelectUI* language = UI::LanguageSelectUI::Instance()) {
        engine::FontLibrary& fonts = language->engine().Module<engine::FontLibrary>();
        // Both weights go through the chooser with its current language, so the badge and title
        // faces change along with the texts.
        texts.bold = language->Font(language->languageSet, fonts.Get("DejaVuSans-Bold"));
        texts.regular = language->Font(language->languageSet, fonts.Get("DejaVuSans"));
    }
    return texts;
}

}  // namespace

// settings.ui is kept as a plain pointer by the game-over screen and the extra-life manager, so
// what it points to must outlive them.
GameScreens BuildGameScreens(engine::Engine& engine, const GameScreensSettings& settings) {
    GameScreens built;
    // Comes before the managers, which refer to the pickups by template name and need those names
    // to resolve when a pickup is placed.
    RegisterPickups(engine);

    // ---- In-game display ----
    ScreenCanvas play = MakeScreen(engine, "GameplayUI", 10);
    // One kit serves all three screens, set up with the play canvas's pixels per unit.
    ScreenKit kit(engine, play.canvas->pixelsPerUnit(), settings.assetsDir);
    Transform& column = *play.column;
    // Hangs from the canvas and not from the column, so stretching covers the whole screen, even
    // where it is wider than the column. Sibling index 0 puts it behind the rest. It starts fully
    // transparent and lets touches through.
    engine::RawImage& dimmer =
        RectTransform::CreateObject(engine, "Dimmer", &play.canvas->transform())
            .gameObject()
            .AddComponent<engine::RawImage>();
    dimmer.rectTransform()->Stretch();
    dimmer.rectTransform()->transform().SetSiblingIndex(0);
    dimmer.color = Color(0, 0, 0, 0);
    dimmer.raycastTarget = false;

    RectTransform& barHolder = kit.Node("ProgressBar", column, kTop, {900, 140}, {0, -170});
    auto& bar = barHolder.gameObject().AddComponent<UI::ProgressBar>();
    bar.settings = settings.ui;
    kit.Pill("Track", barHolder.transform(), kCentre, {620, 46}, {0, 0}, HexColor(kInk, 0.55f));
    // A fill cuts its picture, so it needs the whole pill painted rather than nine pieces.
    Image& fill = kit.Box("Fill", barHolder.transform(), kCentre, {620, 46}, {0, 0},
                          HexColor(kMint), kit.pictures.Rounded({620, 46}, 23));
    // Filled horizontally from the left with an amount of 0, the bar starts empty and grows to the
    // right; the darker track of the same size shows where the fill has not reached.
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = engine::FillOrigin::Left;
    fill.fillAmount = 0;
    bar.progressBarFill = &fill;
    Image& current = kit.Box("Current", barHolder.transform(), {0, 0.5f}, {120, 120}, {60, 0},
                             HexColor(kMint), kit.pictures.Disc(120));
    bar.currentLevelTMP = &kit.Label("Number", current.transform(), kCentre, {120, 120}, {0, 0},
                                     "1", 56, Color::White());
    Image& next = kit.Box("Next", barHolder.transform(), {1, 0.5f}, {120, 120}, {-60, 0},
                          HexColor(kInk, 0.75f), kit.pictures.Disc(120));
    bar.nextLevelTMP = &kit.Label("Number", next.transform(), kCentre, {120, 120}, {0, 0}, "2", 56,
                                  HexColor(kMuted));

    // Two nested nodes on purpose: ExtraLifeUI::Start may set the icon's own y to -90 on a screen
    // 1125 wide, and that is measured inside this holder. Move the holder to place the icon
    // elsewhere.
    RectTransform& lifeHolder =
        kit.Node("ExtraLifeHolder", column, kTopLeft, {130, 130}, {105, -330});
    RectTransform& lifeIcon =
        kit.Node("ExtraLife", lifeHolder.transform(), kTop, {130, 130}, {0, 0});
    kit.Box("Glow", lifeIcon.transform(), kCentre, {130, 130}, {0, 0}, HexColor(0xFFFFFF, 0.2f),
            kit.pictures.Disc(130));
    kit.Box("Heart", lifeIcon.transform(), kCentre, {96, 96}, {0, 0}, HexColor(kCoral),
            kit.Heart(96));
    // Added before ExtraLifeUI, whose Awake looks for a canvas group on this same object. Alpha 0
    // keeps the icon hidden until something shows it.
    lifeIcon.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    auto& lifeUI = lifeIcon.gameObject().AddComponent<UI::ExtraLifeUI>();

    // The big letterings over the play field carry a shadow: the sky behind may be bright.
    Text& headingShadow = kit.Label("LevelCompleteShadow", column, kCentre, {1000, 300}, {8, 412},
                                    "", 112, HexColor(kInk));
    // Made after its shadow, so it is drawn on top. The shadow stands 8 to the right and 8 lower:
    // x 8 against 0, y 412 against 420. Keep both offsets in step when the heading moves.
    Text& heading = kit.Label("LevelComplete", column, kCentre, {1000, 300}, {0, 420},
                              "LEVEL 1\nCOMPLETE!", 112, HexColor(kGold));
    headingShadow.gameObject().AddComponent<UI::TextShadow>().source = &heading;
    auto& levelComplete = heading.gameObject().AddComponent<UI::LevelCompleteUI>();
    levelComplete.levelCompleteTMP = &heading;
    // The same arrangement as the heading: shadow first, 8 to the right and 8 lower, at 292
    // against 300.
    Text& bossShadow = kit.Label("BossBattleShadow", column, kCentre, {1000, 200}, {8, 292}, "",
                                 120, HexColor(kInk));
    Text& boss = kit.Label("BossBattle", column, kCentre, {1000, 200}, {0, 300},
                           TextKeys::kBossBattle, 120, HexColor(kCoral));
    bossShadow.gameObject().AddComponent<UI::TextShadow>().source = &boss;

    // Sits on the canvas object itself and is added once its parts exist, so the fields can take
    // their addresses directly.
    auto& gameplay = play.canvas->gameObject().AddComponent<UI::GameplayUI>();
    gameplay.canvas = play.canvas;
    gameplay.extraLifeUI = &lifeUI;
    gameplay.progressBar = &bar;
    gameplay.dimmer = &dimmer;
    gameplay.levelCompleteUI = &levelComplete;
    gameplay.bossBattleTMP = &boss;
    built.gameplay = &gameplay;

    // ---- Score and hit feedback ----
    RectTransform& scoreRoot = kit.Node("Score", column, kTop, {1125, 2436});
    Transform& sc = scoreRoot.transform();
    RectTransform& panel = kit.Node("ScorePanel", sc, kTop, {1125, 400}, {0, -260});
    // One group over the whole panel lets the score, crown, best and notice fade together. It
    // takes no touches, so they go on to what is underneath.
    auto& scorePanelGroup = panel.gameObject().AddComponent<engine::CanvasGroup>();
    scorePanelGroup.blocksRaycasts = false;
    Text& currentScore = kit.Label("CurrentScore", panel.transform(), kTop, {700, 170}, {0, -30},
                                   "0", 140, Color::White());
    Image& crown = kit.Box("Crown", panel.transform(), kTopRight, {60, 60}, {-270, -45},
                           HexColor(kGold), kit.Crown(60));
    Text& bestScore = kit.Label("BestScore", panel.transform(), kTopRight, {200, 70}, {-62, -40},
                                "0", 48, HexColor(kGold), true, TextAnchor::MiddleLeft);
    RectTransform& notice =
        kit.Node("NewHighScore", panel.transform(), kTopRight, {330, 80}, {-60, -40});
    Text& noticeText = kit.Label("Text", notice.transform(), kCentre, {330, 80}, {0, 0},
                                 TextKeys::kNewBest, 48, HexColor(kGold));

    RectTransform& feedback = kit.Node("HitFeedback", sc, kCentre, {1000, 600}, {0, 380});
    // The first child of the feedback node, so the single and combo texts are drawn over it.
    auto& background =
        kit.Skeleton("Background", feedback.transform(), kCentre, {0, 0}, "ui_burst.json", 110);
    background.color = HexColor(0xFFFFFF, 0.55f);
    // The single hit and the combo share the same centre, each under a node and canvas group of
    // its own. That way one can be moved or faded without the other.
    RectTransform& single = kit.Node("Single", feedback.transform(), kCentre, {1000, 400});
    auto& singleGroup = single.gameObject().AddComponent<engine::CanvasGroup>();
    singleGroup.blocksRaycasts = false;
    Text& word = kit.Label("Rating", single.transform(), kCentre, {1000, 160}, {0, 50}, "PERFECT!",
                           120, HexColor(kGold));
    Text& points = kit.Label("Points", single.transform(), kCentre, {600, 100}, {0, -80}, "+3", 76,
                             Color::White());
    RectTransform& combo = kit.Node("Combo", feedback.transform(), kCentre, {1000, 520});
    auto& comboGroup = combo.gameObject().AddComponent<engine::CanvasGroup>();
    comboGroup.blocksRaycasts = false;
    Text& comboWord = kit.Label("ComboRating", combo.transform(), kCentre, {1000, 150}, {0, 140},
                                TextKeys::kHitPerfect, 118, HexColor(kGold));
    Text& comboLabel = kit.Label("ComboWord", combo.transform(), kCentre, {500, 110}, {-110, 10},
                                 TextKeys::kCombo, 88, Color::White());
    Text& multiplier = kit.Label("Multiplier", combo.transform(), kCentre, {260, 150}, {230, 10},
                                 "x2", 130, HexColor(kCoral));
    Text& comboPoints = kit.Label("ComboPoints", combo.transform(), kCentre, {600, 100}, {0, -120},
                                  "+6", 76, Color::White());

    auto& scoreUI = scoreRoot.gameObject().AddComponent<UI::ScoreUI>();
    scoreUI.settings = settings.ui;
    // The combo's pitch steps come from the audio settings when the game has loaded them.
    if (const GameSettings* game = engine.FindModule<GameSettings>()) {
        // When no GameSettings module is found, ScoreUI keeps its own default pitch values.
        scoreUI.perfectComboHitPitchIncrement =
            game->audio.generalSettings.perfectComboHitPitchIncrement;
        scoreUI.perfectComboHitMaxPitch = game->audio.generalSettings.perfectComboHitMaxPitch;
    }
    // From here ScoreUI is handed its parts. The groups are for fading, the parents for moving a
    // whole feedback block, and the texts for writing.
    scoreUI.scoreUICanvasGroup = &scorePanelGroup;
    scoreUI.currentScoreTMP = &currentScore;
    scoreUI.bestScoreTMP = &bestScore;
    scoreUI.bestScoreCrown = &crown;
    scoreUI.scoreBackground = &background;
    scoreUI.newHighScore = &notice.gameObject();
    scoreUI.newHighScoreTMP = &noticeText;
    scoreUI.hitScoreParent = &single;
    scoreUI.hitTextTMP = &word;
    scoreUI.hitScoreTMP = &points;
    scoreUI.targetHitCanvasGroup = &singleGroup;
    scoreUI.comboHitScoreParent = &combo;
    scoreUI.comboPerfectTMP = &comboWord;
    scoreUI.comboTMP = &comboLabel;
    scoreUI.comboMultiplierTMP = &multiplier;
    scoreUI.comboScoreTMP = &comboPoints;
    scoreUI.comboTargetHitCanvas = &comboGroup;
    scoreRoot.gameObject().AddComponent<UI::TargetHitScoreAnimator>().settings = settings.ui;
    built.score = &scoreUI;

    // ---- Game over and continue ----
    ScreenCanvas over = MakeScreen(engine, "GameOverUI", 20);
    Transform& oc = *over.column;
    // Like the dimmer, this is a child of the canvas at index 0, so it covers the full width and
    // lies behind the column. At alpha 0.6 the play field still shows through, and it appears and
    // goes with the canvas that GameOverUI enables.
    engine::RawImage& backdrop =
        RectTransform::CreateObject(engine, "Backdrop", &over.canvas->transform())
            .gameObject()
            .AddComponent<engine::RawImage>();
    backdrop.rectTransform()->Stretch();
    backdrop.transform().SetSiblingIndex(0);
    backdrop.color = HexColor(kInk, 0.6f);
    backdrop.raycastTarget = false;
    // Title, score, crown and best hang from one card, so the fade in ShowGameOver needs a single
    // alpha for all of them.
    RectTransform& scoreCard = kit.Node("ScorePanel", oc, kTop, {1125, 700}, {0, -480});
    auto& scoreGroup = scoreCard.gameObject().AddComponent<engine::CanvasGroup>();
    scoreGroup.blocksRaycasts = false;
    kit.Label("Title", scoreCard.transform(), kTop, {1000, 150}, {0, -40}, TextKeys::kGameOver, 118,
              HexColor(kCoral));
    Text& overScore = kit.Label("Score", scoreCard.transform(), kTop, {1000, 120}, {0, -210},
                                "SCORE: 0", 88, Color::White());
    kit.Box("Crown", scoreCard.transform(), kTop, {72, 72}, {-180, -330}, HexColor(kGold),
            kit.Crown(72));
    // One word that may run a little wider than "BEST" in other languages: it never breaks.
    kit.Label("BestLabel", scoreCard.transform(), kTop, {240, 80}, {-20, -330}, TextKeys::kBest, 48,
              HexColor(kMuted))
        .wrap = false;
    Text& overBest = kit.Label("Best", scoreCard.transform(), kTop, {260, 80}, {245, -330}, "0", 56,
                               HexColor(kGold), true, TextAnchor::MiddleLeft);

    // Kept apart from the score card with a group of its own, because the celebration raises this
    // alpha while the score group is at 0 and then exchanges the two.
    RectTransform& newBest = kit.Node("NewBestPanel", oc, kCentre, {1125, 1200}, {0, 300});
    auto& newBestGroup = newBest.gameObject().AddComponent<engine::CanvasGroup>();
    newBestGroup.blocksRaycasts = false;
    // Driven by GameOverUI, which plays its intro, idle and extro by name; the same names must
    // exist in the skeleton's data.
    auto& newBestBackground =
        kit.Skeleton("Background", newBest.transform(), kCentre, {0, 0}, "ui_burst.json", 170);
    newBestBackground.color = HexColor(kGold, 0.8f);
    // A second, larger burst with the same data. This one is handed to the effect animator, which
    // GameOverUI starts together with the background.
    auto& burst = kit.Skeleton("Burst", newBest.transform(), kCentre, {0, 0}, "ui_burst.json", 240);
    auto& effect = burst.gameObject().AddComponent<UI::NewHighScoreEffectAnimator>();
    effect.highScoreEffect = &burst;
    kit.Label("Title", newBest.transform(), kCentre, {1000, 160}, {0, 250}, TextKeys::kNewBest, 130,
              HexColor(kGold));
    Text& newBestValue = kit.Label("Value", newBest.transform(), kCentre, {1000, 260}, {0, -20},
                                   "0", 230, Color::White());

    Image& noAds = kit.Pill("NoAds", oc, kBottom, {960, 110}, {0, 360}, HexColor(kInk, 0.92f));
    kit.Label("Text", noAds.transform(), kCentre, {920, 100}, {0, 0}, TextKeys::kNoAds, 40,
              Color::White(), false);
    // The group sits on the pill itself, so the notice and its text fade as one. GameOverUI's Init
    // hides it at the end of this section.
    auto& noAdsGroup = noAds.gameObject().AddComponent<engine::CanvasGroup>();

    // Hangs from the column and not from the score card, whose group has blocksRaycasts off and
    // stays at alpha 0 until the scores are shown.
    Image& tap =
        kit.Pill("TapToContinue", oc, kBottom, {720, 120}, {0, 200}, HexColor(0xFFFFFF, 0.14f));
    kit.Label("Label", tap.transform(), kCentre, {700, 110}, {0, 0}, TextKeys::kTapToContinue, 54,
              Color::White());
    engine::Button& tapButton = kit.ButtonOn(tap);

    // The continue panel.
    Image& card = kit.Card("Continue", oc, kCentre, {900, 1150}, {0, -270});
    auto& continueGroup = card.gameObject().AddComponent<engine::CanvasGroup>();
    Transform& cc = card.transform();
    // The glow, the ribbon and the label are created from back to front; changing this order would
    // cover the words.
    auto& wellEffect = kit.Skeleton("WellPlayedEffect", cc, kTop, {0, -120}, "ui_burst.json", 90);
    wellEffect.color = HexColor(kGold, 0.7f);
    auto& ribbon = kit.Skeleton("WellPlayedRibbon", cc, kTop, {0, -120}, "ui_ribbon.json", 120);
    auto& wellAnimation = ribbon.gameObject().AddComponent<UI::ContinueUIWellPlayedAnimation>();
    wellAnimation.wellPlayed = &ribbon;
    // The label hangs from its top edge, so its middle meets the ribbon's 60 units lower.
    Text& wellPlayed = kit.Label("WellPlayed", cc, kTop, {800, 120}, {0, -60},
                                 TextKeys::kWellPlayed, 70, Color::White());
    Text& question =
        kit.Label("Question", cc, kTop, {860, 200}, {0, -250}, "CONTINUE?", 64, Color::White());
    question.lineSpacing = 1.1f;
    // The track, the ring and the heart share this point, so a change here moves all three. The
    // heart sits 6 lower than the others.
    const Vector2 ringAt{0, -60};
    kit.Box("RingTrack", cc, kCentre, {390, 390}, ringAt, HexColor(0xFFFFFF, 0.12f),
            kit.pictures.Ring(390, 32));
    // The same ring picture as the faint track beneath it, so the track shows exactly where the
    // fill is less than whole. The fill runs round the full circle, starting at the top.
    Image& ring = kit.Box("Ring", cc, kCentre, {390, 390}, ringAt, HexColor(kMint),
                          kit.pictures.Ring(390, 32));
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = engine::FillOrigin::Top;
    Image& heart = kit.Box("Heart", cc, kCentre, {190, 190}, ringAt + Vector2{0, -6},
                           HexColor(kCoral), kit.Heart(190));
    Image& continueImage =
        kit.Pill("ContinueButton", cc, kBottom, {700, 140}, {0, 100}, HexColor(kMint));
    // Shifted 60 to the left to make room for the badge: on the 700 wide button the 460 wide label
    // runs from 60 to 520, and the right end stays free.
    kit.Label("Label", continueImage.transform(), kCentre, {460, 130}, {-60, 0},
              TextKeys::kContinueButton, 56, Color::White());
    Image& badge = kit.Pill("AdBadge", continueImage.transform(), {1, 0.5f}, {110, 70}, {-75, 0},
                            HexColor(kInk, 0.35f));
    kit.Label("Label", badge.transform(), kCentre, {120, 70}, {0, 0}, TextKeys::kAdBadge, 40,
              Color::White());
    engine::Button& continueButton = kit.ButtonOn(continueImage);

    auto& continueUI = card.gameObject().AddComponent<UI::ContinueUI>();
    continueUI.canvasGroup = &continueGroup;
    continueUI.wellPlayedTMP = &wellPlayed;
    continueUI.continueTMP = &question;
    continueUI.fillImage = &ring;
    continueUI.heart = heart.rectTransform();
    continueUI.wellPlayedEffect = &wellEffect;
    continueUI.wellPlayedAnimation = &wellAnimation;
    continueUI.continueButton = &continueButton;
    // Called after the wiring, since Init can reach no part that has not been assigned yet.
    continueUI.Init();
    built.continuePanel = &continueUI;

    auto& gameOver = over.canvas->gameObject().AddComponent<UI::GameOverUI>();
    // The remaining fields, such as the animation names, keep the defaults from the class. The
    // continue panel is wired in as well, so a tap on the button goes through its restart.
    gameOver.settings = settings.ui;
    gameOver.gameOverCanvas = over.canvas;
    gameOver.gameOverScoreCanvasGroup = &scoreGroup;
    gameOver.gameOverNewHighScoreCanvasGroup = &newBestGroup;
    gameOver.noAdsAvailableUI = &noAdsGroup;
    gameOver.score = &overScore;
    gameOver.bestScoreTMP = &overBest;
    gameOver.newHighScoreValueTMP = &newBestValue;
    gameOver.tapToContinueButton = &tapButton;
    gameOver.continueUI = &continueUI;
    gameOver.newHighScoreBackground = &newBestBackground;
    gameOver.highScoreEffect = &effect;
    // Must follow the wiring: GameOverUI::Init skips empty fields, so an earlier call would leave
    // the canvas enabled and the notice visible. Start runs it again unless the screen is already
    // open.
    gameOver.Init();
    built.gameOver = &gameOver;

    // ---- Reward screen ----
    ScreenCanvas rewardScreen = MakeScreen(engine, "RewardUI", 30);
    Transform& rc = *rewardScreen.column;
    // Everything that fades with the reward screen hangs from this panel and its group. The
    // crystal counter and the flying crystals are placed outside it, so they can stay visible
    // while the panel fades.
    RectTransform& rewardPanel =
        RectTransform::CreateObject(engine, "Panel", &rewardScreen.canvas->transform());
    rewardPanel.Stretch();
    rewardPanel.transform().SetSiblingIndex(0);
    auto& rewardGroup = rewardPanel.gameObject().AddComponent<engine::CanvasGroup>();
    // The first child of the panel, so it is drawn behind the column, and stretched so that the
    // gradient covers the full screen.
    engine::RawImage& shade = RectTransform::CreateObject(engine, "Shade", &rewardPanel.transform())
                                  .gameObject()
                                  .AddComponent<engine::RawImage>();
    shade.rectTransform()->Stretch();
    shade.texture =
        engine::ShapePictures::Gradient(HexColor(0x2A2F6B, 0.96f), HexColor(0x0E1026, 0.98f));
    // A second column inside the panel, because the screen's own column is a sibling of the panel
    // and would not take part in its fade.
    RectTransform& rewardColumn = kit.Node("Column", rewardPanel.transform(), kTop, {1125, 2436});
    Transform& pc = rewardColumn.transform();
    Text& rewardHeading = kit.Label("Heading", pc, kTop, {1060, 160}, {0, -430},
                                    "LEVEL 1 COMPLETE!", 92, HexColor(kGold));
    RectTransform& levels = kit.Node("Levels", pc, kTop, {700, 140}, {0, -620});
    Image& done = kit.Box("Completed", levels.transform(), kCentre, {130, 130}, {-170, 0},
                          HexColor(kMint), kit.pictures.Disc(130));
    Text& doneNumber =
        kit.Label("Number", done.transform(), kCentre, {130, 130}, {0, 0}, "1", 60, Color::White());
    // The link fits between the two discs: they are 130 wide at -170 and 170, so their inner edges
    // are at -105 and 105. The link reaches from -90 to 90, which leaves a gap of 15 on each side.
    kit.Pill("Link", levels.transform(), kCentre, {180, 20}, {0, 0}, HexColor(kMint, 0.6f));
    Image& upcoming = kit.Box("Next", levels.transform(), kCentre, {130, 130}, {170, 0},
                              HexColor(0xFFFFFF, 0.16f), kit.pictures.Disc(130));
    Text& upcomingNumber = kit.Label("Number", upcoming.transform(), kCentre, {130, 130}, {0, 0},
                                     "2", 60, Color::White());
    Image& rewardCard = kit.Card("RewardCard", pc, kTop, {820, 600}, {0, -820});
    auto& rewardBurst =
        kit.Skeleton("Glow", rewardCard.transform(), kCentre, {0, 95}, "ui_burst.json", 95);
    rewardBurst.color = HexColor(kSky, 0.45f);
    // Set looping on idle right here, unlike the game-over bursts, which wait for their components
    // to start them.
    rewardBurst.loop = true;
    rewardBurst.SetAnimationName("idle");
    kit.Crystal("Crystal", rewardCard.transform(), kCentre, 240, {0, 95});
    Text& rewardAmount = kit.Label("Amount", rewardCard.transform(), kBottom, {600, 140}, {0, 110},
                                   "0", 120, Color::White());
    Image& adsImage = kit.Pill("RewardWithAds", pc, kTop, {800, 170}, {0, -1560}, HexColor(kMint));
    Text& adsMultiplier = kit.Label("Multiplier", adsImage.transform(), {0, 0.5f}, {170, 150},
                                    {40, 0}, "x2", 72, HexColor(kInk));
    // With the pivot on the left edge, the text box begins 40 units in from the button's left end,
    // whatever its width.
    adsMultiplier.rectTransform()->SetPivot({0, 0.5f});
    // Right-aligned so that a longer number grows to the left, away from the crystal. The box runs
    // from -200 to 100 about the centre, and the 90 wide crystal at 160 starts at 115.
    Text& adsAmount = kit.Label("Amount", adsImage.transform(), kCentre, {300, 150}, {-50, 0}, "0",
                                84, Color::White(), true, TextAnchor::MiddleRight);
    kit.Crystal("Crystal", adsImage.transform(), kCentre, 90, {160, 0});
    Image& adsBadge = kit.Pill("AdBadge", adsImage.transform(), {1, 0.5f}, {110, 70}, {-75, 0},
                               HexColor(kInk, 0.35f));
    kit.Label("Label", adsBadge.transform(), kCentre, {110, 70}, {0, 0}, TextKeys::kAdBadge, 40,
              Color::White());
    engine::Button& adsButton = kit.ButtonOn(adsImage);
    // A quieter button than the one above it, smaller and nearly transparent. It is left off the
    // list of buttons that depend on the connection, so it can be used offline.
    Image& plainImage =
        kit.Pill("Reward", pc, kTop, {520, 120}, {0, -1790}, HexColor(0xFFFFFF, 0.14f));
    kit.Label("Label", plainImage.transform(), kCentre, {500, 110}, {0, 0}, TextKeys::kNoThanks, 50,
              HexColor(kMuted));
    engine::Button& plainButton = kit.ButtonOn(plainImage);
    // Two confetti cannons at the screen's lower corners throw paper up across the card; they
    // sit on the panel, not the column, so wide screens fire from their own corners.
    std::vector<engine::Ref<UI::ConfettiBurst>> confetti;
    // The sign of side mirrors the pair: -1 gives the left corner with an offset of 60 and a
    // direction of 20, and 1 gives the right corner with -60 and -20. Both cannons therefore stand
    // 60 inside their edge.
    for (float side : {-1.0f, 1.0f}) {
        RectTransform& cannon =
            kit.Node(side < 0 ? "ConfettiLeft" : "ConfettiRight", rewardPanel.transform(),
                     {side < 0 ? 0.0f : 1.0f, 0}, {160, 10}, {-side * 60, 0});
        auto& cannonBurst = cannon.gameObject().AddComponent<UI::ConfettiBurst>();
        cannonBurst.direction = -side * 20;
        confetti.emplace_back(&cannonBurst);
    }

    // The counter's own position is nudged on 1125-wide screens; its holder places it.
    RectTransform& counterHolder = kit.Node("CounterHolder", rc, kTopRight, {300, 110}, {-50, -70});
    Image& counter = kit.Pill("CrystalCounter", counterHolder.transform(), kCentre, {300, 110},
                              {0, 0}, HexColor(kInk, 0.85f));
    // The counter has its own group because it lies outside the panel and must be faded
    // separately.
    auto& counterGroup = counter.gameObject().AddComponent<engine::CanvasGroup>();
    // The icon at the pill's left end, the count right-aligned beside it: four digits fit
    // between them, and a longer count runs left rather than breaking.
    Image& counterIcon = kit.Crystal("Icon", counter.transform(), {0, 0.5f}, 84, {22, 0});
    Text& counterText = kit.Label("Count", counter.transform(), {1, 0.5f}, {170, 100}, {-26, 0},
                                  "0", 56, Color::White(), true, TextAnchor::MiddleRight);
    counterText.wrap = false;
    // Added under the canvas after the panel and the column, so crystals flying in it are drawn
    // over both the card and the counter.
    RectTransform& flights =
        kit.Node("Flights", rewardScreen.canvas->transform(), kCentre, {10, 10});

    auto& crystalAnimator =
        rewardScreen.canvas->gameObject().AddComponent<UI::CrystalRewardAnimator>();
    // The flying gems take the same sky colour as the pickups in the play field.
    crystalAnimator.crystalprefab = kit.Gem(90);
    crystalAnimator.crystalColor = HexColor(kSky);
    crystalAnimator.rewardUICrystalCounterGroup = &counterGroup;
    crystalAnimator.smallCrystalContainer = &flights.transform();
    crystalAnimator.counterTMP = &counterText;
    crystalAnimator.crystalIcon = &counterIcon.transform();
    built.crystalCounter = &crystalAnimator;

    auto& rewardUI = rewardScreen.canvas->gameObject().AddComponent<UI::RewardUI>();
    rewardUI.settings = settings.crystals;
    rewardUI.rewardTMP = &rewardAmount;
    rewardUI.rewardWithAdsTMP = &adsAmount;
    rewardUI.rewardMultiplierTMP = &adsMultiplier;
    rewardUI.rewardButton = &plainButton;
    rewardUI.rewardWithAdsButton = &adsButton;
    rewardUI.panelCanvasGroup = &rewardGroup;
    rewardUI.currentLevelTMP = &doneNumber;
    rewardUI.nextLevelTMP = &upcomingNumber;
    rewardUI.levelCompleteTMP = &rewardHeading;
    // The list is handed over here; the local vector must not be used after this line.
    rewardUI.confettiEffects = std::move(confetti);
    // Runs after the last field is set, for the same reason as the continue panel's Init.
    rewardUI.Init();
    built.reward = &rewardUI;

    // ---- Managers ----
    engine::GameObject& managers = engine.CreateObject("ProgressManagers");
    auto& collectibles = managers.AddComponent<CollectiblesManager>();
    collectibles.settings = settings.crystals;
    // The name must be the one used in RegisterPickups; both sides take it from the same constant.
    collectibles.collectiblePrefab.name = kCrystalPickupTemplate;
    // The collectibles manager is given the counter's icon from the reward screen, so that screen
    // has to be built before this point.
    collectibles.crystalIcon = &counterIcon;
    built.collectibles = &collectibles;
    auto& extraLife = managers.AddComponent<ExtraLifeManager>();
    extraLife.settings = settings.ui;
    extraLife.extraLifeIconPrefab.name = kExtraLifePickupTemplate;
    built.extraLife = &extraLife;
    // Advertisements need the connection: offline their buttons cannot be pressed, and the
    // plain reward and tap to continue stay the way on.
    auto& offline = managers.AddComponent<NoInternetConnectionManager>();
    offline.buttons = {&continueButton, &adsButton};
    built.offlineSwitch = &offline;
    engine::AdService& service = engine.Module<engine::AdService>();
    // A provider is installed when advertisement settings were given and the service is not
    // running yet. A service already initialised keeps the provider it has.
    if (settings.ads && !service.IsInitialized()) {
        auto provider = std::make_unique<engine::HouseAdProvider>(settings.ads->houseAd);
        // The function itself is passed, not its result, so the provider can ask for the texts
        // again and get them in the language chosen by then.
        provider->SetTexts(HouseAdTextsNow);
        service.SetProvider(std::move(provider));
    }
    // The manager is looked up, not created here. When there is none, built.ads is null, and
    // whoever uses the result has to check it.
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (ads) {
        ads->settings = settings.ads;
    }
    built.ads = ads;
    return built;
}

}  // namespace Reachling
