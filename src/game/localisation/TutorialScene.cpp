/*
 * Builds the tutorial's objects in code and wires them into a TutorialManager. One root holds the
 * guide, which lives in the world with two empty markers under it, and a screen canvas with the
 * text and the finger. The guide gets no picture or position here: Init makes the parts
 * transparent, and ShowTutorial then places the guide and fades them in.
 */
#include "game/localisation/TutorialScene.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextReplacer.h"
#include "game/localisation/TutorialManager.h"

namespace Reachling::UI {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Over the gameplay screens, under the blackout.
constexpr int kTutorialCanvasOrder = 50;
constexpr Vector2 kTextPosition = {0, 330};
constexpr Vector2 kFingerPosition = {60, -900};
constexpr float kFingerScale = 260;

// Makes one centred label. The shadow and the text both come from here with the same font, size
// and key, so they change language together and stay aligned. Raycasts are off so that the label
// does not catch touches meant for the game.
engine::Text& AddLabel(engine::Engine& engine, const char* name, engine::Transform& parent,
                       Vector2 position, Color color) {
    RectTransform& rect = RectTransform::CreateObject(engine, name, &parent);
    rect.Place({0.5f, 0.5f}, {1000, 260}, position);
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.font = engine.Module<engine::FontLibrary>().Get("DejaVuSans-Bold");
    text.fontSize = 66;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    text.text = "HOLD TO STRETCH\nRELEASE TO FALL";
    rect.gameObject().AddComponent<TextReplacer>().key = "tutorial_hold";
    return text;
}

}  // namespace

TutorialManager& BuildTutorial(engine::Engine& engine, const std::string& assetsDir) {
    engine::GameObject& root = engine.CreateObject("Tutorial");

    engine::GameObject& guide = engine.CreateObject("Guide", &root.transform());
    auto& lines = guide.AddComponent<engine::SpriteRenderer>();
    lines.SetSortingLayerName("Target");
    lines.sortingOrder = 40;
    lines.color = Color(1, 1, 1, 0.9f);
    // Bare transforms: only their heights matter, as the limits that UpdateColor reads.
    engine::GameObject& bottom = engine.CreateObject("Perfect Length", &guide.transform());
    engine::GameObject& top = engine.CreateObject("Too Long", &guide.transform());

    engine::Canvas& canvas =
        engine::Canvas::CreateObject(engine, "Tutorial Canvas", &root.transform());
    canvas.FitToScreen(engine.screen());
    canvas.sortingOrder = kTutorialCanvasOrder;
    RectTransform& group =
        RectTransform::CreateObject(engine, "Tutorial Text", &canvas.transform());
    group.Stretch();
    auto& textGroup = group.gameObject().AddComponent<engine::CanvasGroup>();
    // A soft shadow keeps the text readable over every theme's sky.
    AddLabel(engine, "Shadow", group.transform(), kTextPosition + Vector2{4, -6},
             Color(0.05f, 0.07f, 0.15f, 0.45f));
    // Added after the shadow so that it lies on top; the shadow sits at (4, 324), slightly right
    // and below.
    AddLabel(engine, "Text", group.transform(), kTextPosition, Color(1, 1, 1, 1));

    RectTransform& hand = RectTransform::CreateObject(engine, "Finger", &canvas.transform());
    hand.Place({0.5f, 0.5f}, {300, 300}, kFingerPosition);
    auto& finger = hand.gameObject().AddComponent<engine::SkeletonGraphic>();
    finger.scale = kFingerScale;
    // Starts in the same unlooped release clip that Init sets, so the name has to match
    // TutorialManager's `release`.
    finger.SetSkeletonData(
        engine.Module<engine::SkeletonSystem>().Load(assetsDir + "/skeletons/tutorial_finger.json"),
        "release", false);

    auto& tutorial = root.AddComponent<TutorialManager>();
    tutorial.tutorialLines = &lines;
    // Awake can copy this colour only if the lines are linked by then, so it is also set here,
    // where the link is made.
    tutorial.tutorialLinesDefaultColor = lines.color;
    tutorial.tutorialTMP = &textGroup;
    tutorial.perfectLength = &bottom.transform();
    tutorial.tooLong = &top.transform();
    tutorial.finger = &finger;
    return tutorial;
}

}  // namespace Reachling::UI
