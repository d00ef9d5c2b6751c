/*
 * Builds the store's whole object tree in code and returns its StoreUI, closed. BuildStore loads
 * the settings first, then makes the background, the panel with its carousel and buttons, and the
 * top bar, and last hands the pieces to StoreUI. The settings module is shared state: prices and
 * curves are passed on as pointers into it, so its item list must not be rebuilt while the store
 * lives. The Inside functions paint the icons by answering, for a point measured from the
 * picture's centre, whether the shape covers it.
 */
#include "game/store/StoreScreen.h"

#include <cmath>
#include <memory>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"
#include "game/characters/CatalogueLooks.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/core/GameArt.h"
#include "game/localisation/TextKeys.h"
#include "game/setup/GameSettings.h"
#include "game/store/CharacterSelectOrder.h"
#include "game/store/NewStoreUIButtonAnimation.h"
#include "game/store/NewStoreUIButtons.h"
#include "game/store/StoreSettings.h"
#include "game/store/StoreSettingsFile.h"
#include "game/store/StoreUI.h"
#include "game/store/StoreUI2.h"
#include "game/store/StoreUI2Item.h"
#include "game/store/StoreUI2ScrollEvent.h"
#include "game/store/StoreUIItemUnlocker.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/StoreFigure.h"
#include "game/ui/UICharacterAnimator.h"

namespace Reachling::UI {

using engine::Color;
using engine::HexColor;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using namespace ScreenLook;

namespace {

// Above the other screens; each item's own canvases sort between these, and the settings
// screen opened from the store sorts above them all.
constexpr int kStoreCanvasOrder = 200;
// A figure's canvas sits one above this, at 251, so it draws over its own item's circle while both
// stay under the selection layer.
constexpr int kStoreItemLayer = 250;
constexpr int kStoreSelectionLayer = 300;

constexpr float kStoreCarouselTop = -640;
constexpr float kStoreCarouselHeight = 980;
constexpr Vector2 kStoreItemSize{360, 760};
// The figures are drawn larger than the contact sheets show them.
constexpr float kStoreFigureScale = 1.5f;
constexpr float kStoreNameY = -1720;
constexpr float kStoreButtonsY = -1950;
constexpr Vector2 kStoreButtonSize{640, 176};

// A gear: a ring with teeth round it and a hole in the middle.
bool InsideGear(float x, float y, float size) {
    // The distance is a share of the half size, so 1 is the picture's edge: for a size of 130, a
    // point 65 from the centre.
    float r = std::sqrt(x * x + y * y) / (size / 2);
    // Teeth reach 1 and the gaps between them 0.8, so only that band needs the angle.
    if (r < 0.34f || r > 1) {
        return false;
    }
    if (r <= 0.8f) {
        return true;
    }
    // The cosine of eight times the angle peaks eight times in a full turn, which gives eight
    // teeth. It stays above 0.3 for about 18 of every 45 degrees, so the teeth are a little
    // narrower than the gaps.
    float tooth = std::cos(std::atan2(y, x) * 8) > 0.3f ? 1.0f : 0.8f;
    return r <= tooth;
}

// A play triangle pointing right.
bool InsidePlayMark(float x, float y, float size) {
    // The shift puts the flat side at u = 0 and the tip at u = 0.8, with the half height falling
    // from 0.48 of the size to nothing. For a size of 90, x runs from -31.5 to 40.5 and the flat
    // side reaches 43.2 each way.
    float u = x / size + 0.35f;
    return u >= 0 && u <= 0.8f && std::fabs(y / size) <= (0.8f - u) * 0.6f;
}

// The open part of the spinner: three quarters of a ring.
bool InsideSpinnerArc(float x, float y, float size) {
    float r = std::sqrt(x * x + y * y) / (size / 2);
    // The missing quadrant is the one where x and y are both positive; without a gap the ring
    // would look still while it turns. For a size of 100, the band lies between 36 and 50 from the
    // centre.
    return r <= 1 && r >= 0.72f && !(x > 0 && y > 0);
}

// A padlock.
bool InsideLock(float x, float y, float size) {
    float u = x / size;
    float v = y / size;
    bool body = std::fabs(u) <= 0.36f && v >= -0.45f && v <= 0.05f;
    // The shackle is half a ring measured from the body's edge at v = 0.05, so the two parts meet.
    // Its outer radius of 0.3 keeps it inside the body's half width of 0.36.
    float ry = v - 0.05f;
    float d = std::sqrt(u * u + ry * ry);
    bool shackle = ry >= 0 && d <= 0.3f && d >= 0.18f;
    return body || shackle;
}

// What BuildStore needs to finish a button. The StoreUIButton is filled in two steps: StoreButton
// sets its canvas group, and BuildStore adds the text before copying it into NewStoreUIButtons.
struct StoreButtonParts {
    StoreUIButton button;
    Image* face = nullptr;
    engine::Button* press = nullptr;
    RectTransform* content = nullptr;
};

// The button is made transparent, scaled to zero and closed to touches, so nothing shows or reacts
// until NewStoreUIButtons enables it. All buttons made here share one place; a height for the
// second of a pair comes later from AnchorPosY.
StoreButtonParts StoreButton(ScreenKit& kit, Transform& parent, const std::string& name,
                             Color color) {
    StoreButtonParts parts;
    RectTransform& root = kit.Node(name, parent, kTop, kStoreButtonSize, {0, kStoreButtonsY});
    auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    root.transform().SetLocalScale({0, 0, 0});
    kit.Pill("Shadow", root.transform(), kCentre, kStoreButtonSize, {0, -12},
             HexColor(0x000000, 0.28f));
    parts.face = &kit.Pill("Face", root.transform(), kCentre, kStoreButtonSize, {0, 0}, color);
    parts.press = &kit.ButtonOn(*parts.face);
    // This belongs on the face and not on the root: the animation takes its resting scale at
    // Start, when the root may still be scaled to zero.
    parts.face->gameObject().AddComponent<NewStoreUIButtonAnimation>();
    // As a child of the face, the content shrinks with it on a press.
    parts.content = &kit.Node("Content", parts.face->transform(), kCentre, kStoreButtonSize);
    parts.button.canvasGroup = &group;
    return parts;
}

}  // namespace

StoreUI* BuildStore(engine::Engine& engine, const std::string& assetsDir) {
    auto& settings = engine.Module<Settings::StoreSettings>();
    engine::SettingsResult loaded = LoadStoreSettings(assetsDir + "/" + kStoreSettingsFile,
                                                      CatalogueNames(assetsDir), settings);
    // Leaving before any object is made means a failed load leaves no half-built store in the
    // scene. The caller has to expect null.
    if (!loaded) {
        engine::AssetFaults::Report(loaded.error);
        return nullptr;
    }
    // The catalogue's art when the templates were registered from these assets, so the figures
    // share the characters' textures and read no character file again.
    const auto* catalogue = engine.FindModule<CatalogueLooks>();
    std::shared_ptr<GameArt> art =
        catalogue && catalogue->art && catalogue->art->assetsDir() == assetsDir
            ? catalogue->art
            : std::make_shared<GameArt>(assetsDir);
    // Components are added before their fields are filled. NewStoreUIButtons, for one, reads its
    // play button and looks for the carousel in Awake, and both come much later, so Awake must not
    // run before the tree is complete. Keep the whole build within this scope.
    engine::Engine::ConstructionScope scope(engine);

    ScreenCanvas screen = MakeScreen(engine, "StoreUI", kStoreCanvasOrder);
    engine::Canvas& canvas = *screen.canvas;
    ScreenKit kit(engine, canvas.pixelsPerUnit(), assetsDir);
    // Everything under one root, so hiding the store is one switch.
    RectTransform& root = RectTransform::CreateObject(engine, "Root", &canvas.transform());
    root.Stretch();
    Transform& column = *screen.column;
    column.SetParent(&root.transform(), false);
    // The carousel spans the canvas where that is wider than the 1125 column: a canvas of 1500
    // gives 1500, while one of 900 still gives 1125.
    float viewWidth = std::max(1125.0f, canvas.GetComponent<RectTransform>()->rect().width);

    // ---- Background ----
    RectTransform& background =
        RectTransform::CreateObject(engine, "Background", &root.transform());
    // The column was put under the root first, so the background has to move to the front of the
    // child list to be drawn behind it.
    background.transform().SetSiblingIndex(0);
    background.Stretch();
    auto& bgGroup = background.gameObject().AddComponent<engine::CanvasGroup>();
    auto& gradient = background.gameObject().AddComponent<engine::RawImage>();
    gradient.texture = engine::ShapePictures::Gradient(HexColor(0x2A2F5E), HexColor(0x12142B));
    gradient.raycastTarget = true;  // the store covers the level behind it
    kit.Box("GlowLeft", background.transform(), {0, 0.78f}, {560, 560}, {60, 0},
            HexColor(0x7DD3FC, 0.05f), kit.pictures.Disc(560));
    kit.Box("GlowRight", background.transform(), {1, 0.2f}, {640, 640}, {-40, 0},
            HexColor(0xFFC94A, 0.04f), kit.pictures.Disc(640));

    // ---- Main panel ----
    RectTransform& panel = kit.Node("Panel", column, kTop, {1125, 2436});
    auto& panelGroup = panel.gameObject().AddComponent<engine::CanvasGroup>();
    auto& buttons = panel.gameObject().AddComponent<NewStoreUIButtons>();
    buttons.secondaryButtonOffset = settings.secondaryButtonOffset;

    kit.Label("Title", panel.transform(), kTop, {1000, 120}, {0, -330}, TextKeys::kStoreTitle, 84,
              Color::White());

    RectTransform& view = kit.Node("Carousel", panel.transform(), kTop,
                                   {viewWidth, kStoreCarouselHeight}, {0, kStoreCarouselTop});
    Image& touchArea = view.gameObject().AddComponent<Image>();
    // The image is clear and there only to take touches, so that a drag can start in the gaps
    // between items.
    touchArea.color = Color::Clear();
    Image& ring = kit.Box("SelectedCircle", view.transform(), kCentre, {470, 470}, {0, -110},
                          HexColor(kGold, 0.85f), kit.pictures.Ring(470, 14));
    auto& carousel = view.gameObject().AddComponent<StoreUI2>();
    carousel.selectedColor = settings.selectedColor;
    carousel.firstSpotColor = settings.firstSpotColor;
    carousel.secondSpotColor = settings.secondSpotColor;
    carousel.selectionCircleLayer = kStoreSelectionLayer;
    // One item spacing is the distance between neighbours, so this is the curve's value for the
    // item next to a centred one.
    carousel.farScale = settings.scaleCurve.Evaluate(settings.itemSpacing);
    carousel.selectedCircle = ring.rectTransform();
    engine::Text& name = kit.Label("CharacterName", panel.transform(), kTop, {1000, 130},
                                   {0, kStoreNameY}, "", 92, Color::White());
    name.color.a = 0;
    carousel.characterName = &name;

    auto& snap = view.gameObject().AddComponent<engine::ScrollSnap>();
    snap.startItem = settings.startItem;
    carousel.scrollSnap = &snap;
    RectTransform& content =
        kit.Node("Content", view.transform(), {0, 0.5f}, {0, kStoreCarouselHeight});
    snap.content = &content;
    auto& order = view.gameObject().AddComponent<CharacterSelectOrder>();
    order.scroller = &snap;
    order.increments = settings.itemSpacing;
    // ReorderScroller puts the first character one increment after the start, which this makes the
    // middle of the view. With a view of 1125 and a spacing of 400, the start spacer is at 162.5
    // and the first character at 562.5.
    order.startingPosition = viewWidth / 2 - settings.itemSpacing;
    order.height = 0;
    order.startSpacer = &kit.Node("StartSpacer", content.transform(), {0, 0.5f}, {10, 10});

    for (const Settings::StoreItem& entry : settings.items) {
        // The object carries the item's name because NewStoreUIButtons sends that name with an
        // advertisement request and looks the item up by it afterwards.
        RectTransform& itemRect =
            kit.Node(entry.name, content.transform(), {0, 0.5f}, kStoreItemSize);
        // Items scale and are measured about their centres.
        itemRect.SetPivot(kCentre);
        order.characters.emplace_back(&itemRect);
        auto& own = itemRect.gameObject().AddComponent<engine::Canvas>();
        // With its own sorting an item can be raised over its neighbours without changing its
        // place in the tree. The same layer goes into defaultLayerOrder below.
        own.overrideSorting = true;
        own.sortingOrder = kStoreItemLayer;

        Image& circle = kit.Box("Circle", itemRect.transform(), kCentre, {330, 330}, {0, -110},
                                settings.secondSpotColor, kit.pictures.Disc(330));
        RectTransform& figureRect =
            kit.Node("Figure", itemRect.transform(), kBottom, {300, 600}, {0, 80});
        // With the pivot on the bottom edge the figure's scale grows it upwards: a height of 600
        // becomes 900 while the feet stay 80 above the item's lower edge.
        figureRect.SetPivot({0.5f, 0});
        figureRect.SetAnchoredPosition({0, 80});
        figureRect.transform().SetLocalScale({kStoreFigureScale, kStoreFigureScale, 1});
        auto& figureCanvas = figureRect.gameObject().AddComponent<engine::Canvas>();
        figureCanvas.overrideSorting = true;
        figureCanvas.sortingOrder = kStoreItemLayer + 1;
        UICharacterAnimator* figure = BuildStoreFigure(engine, figureRect.transform(), *art,
                                                       entry.name, CharacterFileName(entry.name));

        auto& unlocker = itemRect.gameObject().AddComponent<StoreUIItemUnlocker>();
        // This points into the settings' item list, as entry is a reference to the element itself.
        // Looping over copies would leave it dangling.
        unlocker.itemSettings = &entry.price;
        RectTransform& badge =
            kit.Node("Lock", itemRect.transform(), kCentre, {92, 92}, {118, -240});
        kit.Box("Disc", badge.transform(), kCentre, {92, 92}, {0, 0}, HexColor(kInk, 0.9f),
                kit.pictures.Disc(92));
        // The size given to the painter has to match the picture's, since InsideLock works in
        // shares of it; the other painted icons keep the same rule.
        kit.Box("Padlock", badge.transform(), kCentre, {56, 56}, {0, 0}, HexColor(kMuted),
                kit.pictures.Painted("padlock", {56, 56},
                                     [](float x, float y) { return InsideLock(x, y, 56); }));

        auto& item = itemRect.gameObject().AddComponent<StoreUI2Item>();
        item.itemPrefab.name = entry.name;
        item.circleImage = &circle;
        item.animationCanvas = &figureCanvas;
        item.itemName = entry.name;
        item.characterLanguageKey = entry.languageKey;
        item.defaultLayerOrder = kStoreItemLayer;
        item.characterAnimator = figure;
        item.lockBadge = &badge.gameObject();
    }
    order.endSpacer = &kit.Node("EndSpacer", content.transform(), {0, 0.5f}, {10, 10});
    // This waits until both spacers and all characters are set, because ReorderScroller passes
    // over empty references and would leave later ones unplaced.
    order.ReorderScroller();

    auto& scroll = view.gameObject().AddComponent<StoreUI2ScrollEvent>();
    scroll.scrollSnap = &snap;
    scroll.scrollSnapRectTransform = &view;
    // Both curves are shared with the settings module and not copied.
    scroll.scaleCurve = &settings.scaleCurve;
    scroll.positionCurve = &settings.positionCurve;

    // ---- Buttons ----
    RectTransform& buttonRow = kit.Node("Buttons", panel.transform(), kTop, {1125, 700}, {0, 0});
    StoreButtonParts play = StoreButton(kit, buttonRow.transform(), "Play", HexColor(kMint));
    play.button.text = &kit.Label("Label", play.content->transform(), kCentre, kStoreButtonSize,
                                  {0, 0}, TextKeys::kStorePlay, 80, Color::White());
    play.press->onClick.Add(&buttons, &NewStoreUIButtons::OnPlayButtonClicked);

    StoreButtonParts crystal = StoreButton(kit, buttonRow.transform(), "Crystal", HexColor(kGold));
    kit.Crystal("Gem", crystal.content->transform(), kCentre, 86, {-110, 0});
    crystal.button.text = &kit.Label("Price", crystal.content->transform(), kCentre, {300, 120},
                                     {60, 0}, "0", 76, HexColor(kInk));
    crystal.press->onClick.Add(&buttons, &NewStoreUIButtons::OnUnlockWithCrystalsClicked);
    buttons.crystalButtonFace = crystal.face;
    buttons.crystalButtonColor = HexColor(kGold);
    buttons.crystalButtonShortColor = HexColor(0x8C7A52);

    StoreButtonParts ads = StoreButton(kit, buttonRow.transform(), "Ads", HexColor(kSky));
    // The mark and progress have a node of their own so that they can be hidden while the spinner,
    // placed beside that node, stays visible on the same face.
    RectTransform& adsData = kit.Node("Data", ads.content->transform(), kCentre, kStoreButtonSize);
    kit.Box("Mark", adsData.transform(), kCentre, {90, 90}, {-110, 0}, HexColor(kInk),
            kit.pictures.Painted("playMark", {90, 90},
                                 [](float x, float y) { return InsidePlayMark(x, y, 90); }));
    ads.button.text = &kit.Label("Progress", adsData.transform(), kCentre, {300, 120}, {60, 0},
                                 "0/1", 76, HexColor(kInk));
    Image& spinner =
        kit.Box("Spinner", ads.content->transform(), kCentre, {100, 100}, {0, 0}, HexColor(kInk),
                kit.pictures.Painted("spinnerArc", {100, 100},
                                     [](float x, float y) { return InsideSpinnerArc(x, y, 100); }));
    ads.press->onClick.Add(&buttons, &NewStoreUIButtons::OnUnlockWithAdsClicked);
    // These are copies, so the texts above have to be set first; a later change to the local parts
    // would not reach the component.
    buttons.playButton = play.button;
    buttons.crystalButton = crystal.button;
    buttons.adsButton = ads.button;
    buttons.adsButtonData = &adsData.gameObject();
    buttons.adsButtonSpinner = spinner.rectTransform();

    // ---- Top bar ----
    RectTransform& top = kit.Node("Top", column, kTop, {1125, 300}, {0, 0});
    // The top bar stands beside the panel with its own group, so StoreUI can show or hide either
    // one alone.
    auto& topGroup = top.gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform& anchor = kit.Node("Anchor", top.transform(), kTop, {1125, 200}, {0, -60});
    buttons.topCanvasAnchor = &anchor;
    Image& gear = kit.Box(
        "Settings", anchor.transform(), kTopLeft, {130, 130}, {110, -20}, HexColor(0xFFFFFF, 0.9f),
        kit.pictures.Painted("gear", {130, 130},
                             [](float x, float y) { return InsideGear(x, y, 130); }));
    engine::Button& gearPress = kit.ButtonOn(gear);
    gear.gameObject().AddComponent<NewStoreUIButtonAnimation>();
    gearPress.onClick.Add(&buttons, &NewStoreUIButtons::OnSettingsClicked);
    buttons.settingsButton = gear.rectTransform();
    Image& wallet = kit.Pill("Crystals", anchor.transform(), kTopRight, {330, 110}, {-200, -30},
                             HexColor(kInk, 0.85f));
    kit.Crystal("Gem", wallet.transform(), {0, 0.5f}, 80, {60, 0});
    engine::Text& balance = kit.Label("Count", wallet.transform(), kCentre, {220, 100}, {40, 0},
                                      "0", 64, Color::White());
    engine::Text& collection = kit.Label("Collection", top.transform(), kTop, {400, 80}, {0, -420},
                                         "0/0", 52, HexColor(kMuted));

    // StoreUI sits on the canvas object, above the root it controls, so switching the root off
    // does not switch off the component that has to open it again.
    auto& store = canvas.gameObject().AddComponent<StoreUI>();
    store.settings = &engine.Module<GameSettings>().snake;
    store.storeUIRoot = &root.gameObject();
    store.canvasGroup = &panelGroup;
    store.bgCanvasGroup = &bgGroup;
    store.topCanvasGroup = &topGroup;
    store.crystalCounterTMP = &balance;
    store.collectionTMP = &collection;
    store.storeUIButtons = &buttons;
    store.storeUI2 = &carousel;
    store.ShowCanvas(false);
    store.ShowBGCanvas(false);
    store.ShowTopCanvas(false);
    // This comes last, after the three groups are set to hidden, so the store starts closed as a
    // whole.
    root.gameObject().SetActive(false);
    return &store;
}

}  // namespace Reachling::UI
