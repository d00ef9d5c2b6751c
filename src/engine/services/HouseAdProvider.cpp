/*
 * Plays a rewarded advertisement built from the engine's own UI objects, driven by Update once a
 * frame. Show resets the countdown and builds the panel, Update counts down and picks the result,
 * and End removes the panel and reports that result through the callback. The close button only
 * sets a flag that Update reads, so every showing ends in Update. The panel is held through Refs,
 * which are tested before use because the objects can be destroyed from outside.
 */
#include "engine/services/HouseAdProvider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Above every screen of the game.
constexpr int kHouseAdSortingOrder = 10000;

// Labels ignore touches, so they cannot block whatever lies beneath them.
Text& AddLabel(Engine& engine, Transform& parent, const std::string& name, Vector2 point,
               Vector2 size, Vector2 position, const std::string& content,
               std::shared_ptr<Font> font, float fontSize, Color color) {
    RectTransform& rt = RectTransform::CreateObject(engine, name, &parent);
    rt.Place(point, size, position);
    Text& text = rt.gameObject().AddComponent<Text>();
    text.text = content;
    text.font = std::move(font);
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// Images start out ignoring touches too; the close button turns this back on for itself.
Image& AddImage(Engine& engine, Transform& parent, const std::string& name, Vector2 point,
                Vector2 size, Vector2 position, Color color, std::shared_ptr<Sprite> sprite) {
    RectTransform& rt = RectTransform::CreateObject(engine, name, &parent);
    rt.Place(point, size, position);
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

}  // namespace

void HouseAdProvider::Initialize(Engine& engine, const std::string& /*gameId*/, bool /*testMode*/) {
    initialized_ = true;
    now_ = engine.time().unscaledTime;
    // Loading is only simulated: the provider becomes ready once this much unscaled time has
    // passed.
    readyAt_ = now_ + settings_.loadSeconds;
}

// Compares against the time stored by the last Update, so without updates a provider with a
// loading time never becomes ready.
bool HouseAdProvider::IsReady(const std::string& /*placement*/) const {
    return initialized_ && settings_.availability != HouseAdAvailability::Unavailable &&
           now_ >= readyAt_;
}

// Readiness is not checked here; the caller asks IsReady first. The callback is kept until End.
void HouseAdProvider::Show(Engine& engine, const std::string& /*placement*/, AdCallback callback) {
    showing_ = true;
    closePressed_ = false;
    callback_ = std::move(callback);
    secondsLeft_ = settings_.countdownSeconds;
    if (settings_.availability == HouseAdAvailability::Fail) {
        return;  // ends in the next update, as a player that could not play the video
    }
    BuildPanel(engine);
}

void HouseAdProvider::Update(Engine& engine) {
    now_ = engine.time().unscaledTime;
    if (!showing_) {
        return;
    }
    // The setting is read again each update, so switching to Fail during a showing ends that
    // showing as failed.
    if (settings_.availability == HouseAdAvailability::Fail) {
        End(engine, AdResult::Failed);
        return;
    }
    if (!canvas_) {
        // Someone destroyed the panel: the advertisement cannot go on.
        End(engine, AdResult::Failed);
        return;
    }
    // Tested before the countdown, so a press seen in the same update as the last moment still
    // gives Skipped.
    if (closePressed_) {
        End(engine, AdResult::Skipped);
        return;
    }
    if (engine.hasFocus()) {
        secondsLeft_ -= engine.time().unscaledDeltaTime;
    }
    // Ends before the division below, so a countdown of zero seconds finishes here and never
    // divides by zero.
    if (secondsLeft_ <= 0) {
        End(engine, AdResult::Finished);
        return;
    }
    // With 5 seconds in all and 3.2 left, the ring is filled to 0.64 and the number shows 4.
    // Rounding up keeps 0 from being shown while time is left.
    if (Image* ring = ring_.Get()) {
        ring->fillAmount = secondsLeft_ / settings_.countdownSeconds;
    }
    if (Text* countdown = countdown_.Get()) {
        countdown->text = std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
    }
}

// All showing state is cleared before the callback runs, and the callback is moved to a local
// first. It may therefore call Show again at once without its new callback being wiped afterwards.
void HouseAdProvider::End(Engine& engine, AdResult result) {
    showing_ = false;
    if (Canvas* canvas = canvas_.Get()) {
        engine.Destroy(&canvas->gameObject());
    }
    canvas_ = nullptr;
    AdCallback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback(result);
    }
}

void HouseAdProvider::BuildPanel(Engine& engine) {
    Canvas& canvas = Canvas::CreateObject(engine, "HouseAd");
    // Keeps the panel through a scene change, which would otherwise destroy it and end the showing
    // as failed.
    engine.DontDestroyOnLoad(canvas.gameObject());
    canvas.sortingOrder = kHouseAdSortingOrder;
    const Screen& screen = engine.screen();
    const Vector2 reference = canvas.scaler.referenceResolution;
    // Compares aspect ratios by cross-multiplying. With a reference of 1000 by 2000, a 1200 by
    // 2000 screen gives 2,400,000 against 2,000,000, so it is wide and scales by height; a
    // narrower one scales by width. Either way the whole reference area fits on the screen.
    bool wide = static_cast<float>(screen.width) * reference.y >
                static_cast<float>(screen.height) * reference.x;
    canvas.scaler.matchWidthOrHeight = wide ? 1.0f : 0.0f;
    // Must follow the choice of match above, and comes before pixelsPerUnit is read for the
    // pictures.
    canvas.FitToScreen(screen);
    canvas_ = &canvas;
    ShapePictures pictures(canvas.pixelsPerUnit());
    Transform& root = canvas.transform();
    // Without a text source the default English wording is used, and each missing face is replaced
    // on its own.
    HouseAdTexts texts = texts_ ? texts_() : HouseAdTexts{};
    FontLibrary& fonts = engine.Module<FontLibrary>();
    std::shared_ptr<Font> bold = texts.bold ? texts.bold : fonts.Get("DejaVuSans-Bold");
    std::shared_ptr<Font> regular = texts.regular ? texts.regular : fonts.Get("DejaVuSans");

    // The backdrop takes every touch, so nothing behind the advertisement can be pressed.
    RawImage& backdrop = RectTransform::CreateObject(engine, "Backdrop", &root)
                             .gameObject()
                             .AddComponent<RawImage>();
    backdrop.rectTransform()->Stretch();
    backdrop.texture = ShapePictures::Gradient(HexColor(0x2B1055), HexColor(0x0C0620));

    const Vector2 centre{0.5f, 0.5f};
    // The content sits in a centred column of the reference size, so its layout stays the same on
    // any screen shape while the backdrop fills the rest.
    RectTransform& column = RectTransform::CreateObject(engine, "Column", &root);
    column.Place(centre, reference);
    Transform& c = column.transform();
    // The badge players know from every rewarded advertisement, beside who it is for.
    Image& badge = AddImage(engine, c, "Badge", {0.5f, 1}, {120, 64}, {0, -160}, HexColor(0xFFD37A),
                            pictures.Rounded({120, 64}, 14));
    AddLabel(engine, badge.transform(), "Label", centre, {120, 64}, {0, 0}, texts.badge, bold, 38,
             HexColor(0x2B1055));
    AddLabel(engine, c, "Sponsor", {0.5f, 1}, {900, 60}, {0, -250}, texts.sponsor, bold, 40,
             HexColor(0xB9A7E8));
    Image& card = AddImage(engine, c, "Card", centre, {900, 1100}, {0, 120}, HexColor(0x3C1F7A),
                           pictures.Rounded({900, 1100}, 60));
    // A stretching figure as the card's picture: a tall pill with a head.
    Transform& k = card.transform();
    // The corner radius is half the shorter side here, 45 of 90, which gives fully round ends; the
    // body and the target follow the same rule.
    AddImage(engine, k, "Ground", centre, {700, 90}, {0, -140}, HexColor(0x6FCF97),
             pictures.Rounded({700, 90}, 45));
    AddImage(engine, k, "Body", centre, {110, 420}, {-120, 100}, HexColor(0xFFB547),
             pictures.Rounded({110, 420}, 55));
    AddImage(engine, k, "Head", centre, {170, 170}, {-120, 350}, HexColor(0xFFD37A),
             pictures.Disc(170));
    AddImage(engine, k, "Target", centre, {220, 60}, {210, -80}, HexColor(0xFF6B6B),
             pictures.Rounded({220, 60}, 30));
    AddLabel(engine, k, "Title", {0.5f, 0}, {860, 110}, {0, 200}, texts.title, bold, 76,
             Color::White());
    AddLabel(engine, k, "Line", {0.5f, 0}, {860, 70}, {0, 110}, texts.line, regular, 44,
             HexColor(0xDCD0FF));

    AddImage(engine, c, "RingTrack", centre, {240, 240}, {0, -700}, HexColor(0xFFFFFF, 0.15f),
             pictures.Ring(240, 22));
    // Same size and place as the faint track, so the track shows through wherever this ring has
    // run down.
    Image& ring = AddImage(engine, c, "Ring", centre, {240, 240}, {0, -700}, HexColor(0xFFD37A),
                           pictures.Ring(240, 22));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    ring_ = &ring;
    // Uses the same rounding as Update, so the number does not jump on the first frame.
    countdown_ = &AddLabel(engine, c, "Countdown", centre, {240, 240}, {0, -700},
                           std::to_string(static_cast<int>(std::ceil(secondsLeft_))), bold, 96,
                           Color::White());
    AddLabel(engine, c, "RewardHint", centre, {900, 70}, {0, -880}, texts.rewardHint, regular, 40,
             HexColor(0xB9A7E8));

    // The close button sits on the canvas itself so scripts reach it as "HouseAd/Close".
    Image& close = AddImage(engine, root, "Close", {1, 1}, {150, 150}, {-110, -150},
                            HexColor(0x000000, 0.45f), pictures.Disc(150));
    // AddImage switched touches off; without this the button could not be pressed.
    close.raycastTarget = true;
    // The cross is drawn, not a glyph, so it needs no font that has it.
    for (float angle : {45.0f, -45.0f}) {
        Image& bar = AddImage(engine, close.transform(), "Cross", centre, {80, 14}, {0, 0},
                              Color::White(), pictures.Rounded({80, 14}, 7));
        bar.transform().SetLocalEulerAngles({0, 0, angle});
    }
    Button& button = close.gameObject().AddComponent<Button>();
    // Only sets the flag, so the panel is not destroyed from within its own button's click. The
    // handler holds this provider's address, so the provider must outlive the panel.
    button.onClick.Add([this] { closePressed_ = true; });
    Log::Info("House advertisement showing");
}

}  // namespace engine
