/*
 * Builds one tall page that shows the UI parts together: texts, fills, a canvas group, buttons and
 * a scroll-snap list. BuildUiDemo first settles the canvas scale, because Builder draws its shapes
 * for the resulting pixels per unit, and then hangs the cards from the top of a column at fixed
 * offsets. Builder's methods stack on one another: Node places a rectangle, Box and Label add an
 * image or a text to it, and Card and Heading are built on those. The returned UiDemo points at
 * the parts of interest, which live in the engine's objects.
 */
#include "app/demos/UiDemo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

// Points are fractions of the parent's rectangle, with x from the left and y from the bottom, so
// offsets from the top are negative.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};

// Diagonal stripes of two colours, `size` units large at `pixelsPerUnit`.
std::shared_ptr<Texture> Stripes(float pixelsPerUnit, Vector2 size, Color a, Color b,
                                 float period) {
    // The size is rounded to whole pixels and kept at 1 or more, so a tiny area still gets a
    // texture.
    int w = std::max(1, static_cast<int>(std::lround(size.x * pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(size.y * pixelsPerUnit)));
    float p = period * pixelsPerUnit;
    auto texture = Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels with the same x + y share a colour, which makes the stripes diagonal. With a
            // period of 60 pixels, sums 0 to 29 take the first colour, 30 to 59 the second, and 60
            // starts over. The period must be above zero.
            float t = std::fmod(static_cast<float>(x + y), p) / p;
            texture->SetPixel(x, y, t < 0.5f ? a : b);
        }
    }
    return texture;
}

// Keeps the engine and a shape maker bound to one pixel density, so a Builder has to be made after
// the canvas has been fitted to the screen.
class Builder {
public:
    Builder(Engine& engine, float pixelsPerUnit) : engine_(engine), pictures(pixelsPerUnit) {}

    RectTransform& Node(const std::string& name, Transform& parent, Vector2 point, Vector2 size,
                        Vector2 position = {0, 0}) {
        RectTransform& rt = RectTransform::CreateObject(engine_, name, &parent);
        rt.Place(point, size, position);
        return rt;
    }
    // The sprite is drawn for a given size, so callers pass the same size to the shape as to the
    // box.
    Image& Box(const std::string& name, Transform& parent, Vector2 point, Vector2 size,
               Vector2 position, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
        Image& image = Node(name, parent, point, size, position).gameObject().AddComponent<Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        return image;
    }
    Image& Card(const std::string& name, Transform& parent, Vector2 point, Vector2 size,
                Vector2 position) {
        return Box(name, parent, point, size, position, HexColor(0x262D52),
                   pictures.Rounded(size, 36));
    }
    Text& Label(const std::string& name, Transform& parent, Vector2 point, Vector2 size,
                Vector2 position, const std::string& content, const std::shared_ptr<Font>& font,
                float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
        Text& text = Node(name, parent, point, size, position).gameObject().AddComponent<Text>();
        text.text = content;
        text.font = font;
        text.fontSize = fontSize;
        text.color = color;
        text.alignment = alignment;
        // Texts let the pointer through; otherwise a button's label would take the press meant for
        // the button beneath it.
        text.raycastTarget = false;
        return text;
    }
    // A card's heading, in its top-left corner.
    void Heading(Transform& card, const std::string& content, const std::shared_ptr<Font>& font) {
        Label("Heading", card, kTopLeft, {600, 60}, {40, -28}, content, font, 34,
              HexColor(0x9AA3C7), TextAnchor::UpperLeft);
    }

private:
    Engine& engine_;

public:
    ShapePictures pictures;
};

}  // namespace

UiDemo BuildUiDemo(Engine& engine) {
    FontLibrary& fonts = engine.Module<FontLibrary>();
    auto latin = fonts.Get("DejaVuSans");
    auto latinBold = fonts.Get("DejaVuSans-Bold");

    UiDemo demo;
    Canvas& canvas = Canvas::CreateObject(engine, "UiDemo");
    demo.canvas = &canvas;
    // Screens wider than the reference keep its height, so the whole column shows.
    const Screen& screen = engine.screen();
    const Vector2 reference = canvas.scaler.referenceResolution;
    // Compares the two aspect ratios by cross-multiplying, which needs no division. Against a
    // reference of 1000 by 2000, a 1000 by 1600 screen gives 2,000,000 > 1,600,000 and counts as
    // wide.
    bool wide = static_cast<float>(screen.width) * reference.y >
                static_cast<float>(screen.height) * reference.x;
    canvas.scaler.matchWidthOrHeight = wide ? 1.0f : 0.0f;
    // The match value has to be set before this call, and the pixels per unit are read after it.
    canvas.FitToScreen(screen);
    Builder ui(engine, canvas.pixelsPerUnit());

    // The background hangs from the canvas and not from the column, so it also covers the sides of
    // a wide screen.
    RawImage& background = RectTransform::CreateObject(engine, "Background", &canvas.transform())
                               .gameObject()
                               .AddComponent<RawImage>();
    background.rectTransform()->Stretch();
    background.texture = ShapePictures::Gradient(HexColor(0x1E2548), HexColor(0x0B0E1C));
    background.raycastTarget = false;
    // Everything else sits in a column of the reference width, hanging from the top.
    Transform& root =
        ui.Node("Column", canvas.transform(), kTop, {reference.x, reference.y}).transform();

    ui.Label("Title", root, kTop, {1000, 110}, {0, -90}, "Reachling UI", latinBold, 88,
             Color::White());
    ui.Label("Subtitle", root, kTop, {1000, 60}, {0, -195},
             "canvases \u00B7 texts \u00B7 fills \u00B7 buttons \u00B7 scroll-snap", latin, 36,
             HexColor(0x9AA3C7));

    // Four scripts, each in the face of its region.
    struct Script {
        const char* tag;
        const char* font;
        const char* boldFont;
        const char* sentence;
        uint32_t accent;
    };
    const Script scripts[] = {
        {"EN", "DejaVuSans", "DejaVuSans-Bold", "Hold to stretch, release to fall!", 0x3D7EFF},
        {"中文", "NotoSansCJK-SC", "NotoSansCJK-SC-Bold", "按住伸展，松开倒下！", 0xE74C3C},
        {"日本語", "NotoSansCJK-JP", "NotoSansCJK-JP-Bold", "長押しで伸びて、離すと倒れる！",
         0xF39C12},
        {"한국어", "NotoSansCJK-KR", "NotoSansCJK-KR-Bold", "길게 눌러 늘이고, 놓으면 쓰러져요!",
         0x2ECC71},
    };
    Image& scriptCard = ui.Card("Scripts", root, kTop, {1005, 540}, {0, -290});
    ui.Heading(scriptCard.transform(), "Texts in four scripts", latin);
    for (int i = 0; i < 4; ++i) {
        const Script& s = scripts[i];
        // The rows start at -100, -210, -320 and -430. The last one ends at -498, inside the
        // card's height of 540.
        float y = -100 - 110.0f * static_cast<float>(i);
        Image& tag = ui.Box(std::string("Tag") + s.tag, scriptCard.transform(), kTopLeft, {150, 68},
                            {40, y}, HexColor(s.accent), ui.pictures.Rounded({150, 68}, 34));
        ui.Label("Label", tag.transform(), kCentre, {150, 68}, {0, 0}, s.tag, fonts.Get(s.boldFont),
                 32, Color::White());
        // The sentence starts 30 units after the tag, at 40 + 150 + 30 = 220, and its 745 units
        // end at 965, leaving the same margin of 40 on the right.
        Text& sentence = ui.Label(std::string("Sentence") + s.tag, scriptCard.transform(), kTopLeft,
                                  {745, 68}, {220, y}, s.sentence, fonts.Get(s.font), 44,
                                  Color::White(), TextAnchor::MiddleLeft);
        demo.scripts.emplace_back(&sentence);
    }

    // A ring drawn as a radial fill at 0.3 over its track.
    Image& ringCard = ui.Card("RadialCard", root, kTopLeft, {487, 540}, {60 + 243.5f, -860});
    ringCard.rectTransform()->SetPivot({0.5f, 1});
    ui.Heading(ringCard.transform(), "Radial fill", latin);
    const Vector2 ringAt{0, -30};
    // Track, fill and hole are discs about one centre, and their order matters: each covers the
    // one before. The hole has the card's own colour and leaves a ring (340 - 250) / 2 = 45 units
    // thick.
    ui.Box("Track", ringCard.transform(), kCentre, {340, 340}, ringAt, HexColor(0x1B2140),
           ui.pictures.Disc(340));
    Image& fill = ui.Box("Fill", ringCard.transform(), kCentre, {340, 340}, ringAt,
                         HexColor(0xFF9F43), ui.pictures.Disc(340));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = FillOrigin::Top;
    fill.fillClockwise = true;
    // Starting at the top and going clockwise, 0.3 of the circle is 108 degrees, a little past the
    // right-hand side. The label below is fixed text and has to be changed along with this number.
    fill.fillAmount = 0.3f;
    demo.radialFill = &fill;
    ui.Box("Hole", ringCard.transform(), kCentre, {250, 250}, ringAt, HexColor(0x262D52),
           ui.pictures.Disc(250));
    ui.Label("Percent", ringCard.transform(), kCentre, {250, 100}, ringAt, "30%", latinBold, 64,
             Color::White());

    // A panel at half alpha over stripes, so what is behind it shows through.
    Image& groupCard =
        ui.Card("GroupCard", root, kTopLeft, {487, 540}, {60 + 487 + 31 + 243.5f, -860});
    groupCard.rectTransform()->SetPivot({0.5f, 1});
    ui.Heading(groupCard.transform(), "Canvas group", latin);
    RawImage& stripes = ui.Node("Stripes", groupCard.transform(), kCentre, {407, 400}, {0, -30})
                            .gameObject()
                            .AddComponent<RawImage>();
    // The stripes use the density of the other shapes, so their 60 unit period holds at any screen
    // size. They sit beside the faded panel and not inside it, which keeps them out of its group.
    stripes.texture = Stripes(ui.pictures.pixelsPerUnit(), {407, 400}, HexColor(0x1B2140),
                              HexColor(0x3B4470), 60);
    stripes.raycastTarget = false;
    Image& faded = ui.Box("HalfAlpha", groupCard.transform(), kCentre, {330, 300}, {0, -30},
                          Color::White(), ui.pictures.Rounded({330, 300}, 30));
    // The dot and the label are children of this panel, so the one alpha fades them together with
    // it.
    CanvasGroup& group = faded.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    demo.halfAlphaGroup = &group;
    ui.Box("Dot", faded.transform(), kCentre, {110, 110}, {0, 45}, HexColor(0xE74C3C),
           ui.pictures.Disc(110));
    ui.Label("Alpha", faded.transform(), kCentre, {330, 80}, {0, -80}, "alpha 0.5", latinBold, 44,
             HexColor(0x1B2140));

    // A progress bar as a horizontal fill between the level numbers.
    Image& barCard = ui.Card("ProgressCard", root, kTop, {1005, 150}, {0, -1430});
    ui.Label("Current", barCard.transform(), kLeft, {120, 100}, {40, 0}, "7", latinBold, 60,
             Color::White());
    ui.Label("Next", barCard.transform(), kRight, {120, 100}, {-40, 0}, "8", latinBold, 60,
             HexColor(0x9AA3C7));
    ui.Box("BarTrack", barCard.transform(), kCentre, {640, 44}, {0, 0}, HexColor(0x1B2140),
           ui.pictures.Rounded({640, 44}, 22));
    // The fill has the track's full size and shape, and fillAmount shows its left 0.65, which is
    // 416 of 640 units. Resizing the image instead would distort the rounded ends.
    Image& bar = ui.Box("BarFill", barCard.transform(), kCentre, {640, 44}, {0, 0},
                        HexColor(0x2ECC71), ui.pictures.Rounded({640, 44}, 22));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Left;
    bar.fillAmount = 0.65f;
    demo.progressFill = &bar;

    // Buttons: two that press and one that is locked.
    struct ButtonLook {
        const char* name;
        const char* label;
        uint32_t colour;
        float x;
    };
    const ButtonLook buttons[] = {{"PlayButton", "PLAY", 0x2ECC71, -340},
                                  {"StoreButton", "STORE", 0x3D7EFF, 0},
                                  {"LockedButton", "LOCKED", 0x7F8C8D, 340}};
    RectTransform& buttonRow = ui.Node("Buttons", root, kTop, {1005, 130}, {0, -1620});
    for (const ButtonLook& look : buttons) {
        // A radius of 65 is half the height, so the ends are full half circles. At 300 wide and
        // 340 apart, the buttons have gaps of 40.
        Image& image = ui.Box(look.name, buttonRow.transform(), kCentre, {300, 130}, {look.x, 0},
                              HexColor(look.colour), ui.pictures.Rounded({300, 130}, 65));
        ui.Label("Label", image.transform(), kCentre, {300, 130}, {0, 0}, look.label, latinBold, 48,
                 Color::White());
        Button& button = image.gameObject().AddComponent<Button>();
        // The sign of x decides the role: the left button is returned as playButton, the right one
        // is locked and returned, and the middle one stays pressable without being returned.
        // Moving a button across the centre would therefore change what it does here.
        if (look.x < 0) {
            demo.playButton = &button;
        } else if (look.x > 0) {
            button.SetInteractable(false);
            demo.lockedButton = &button;
        }
    }

    // A carousel of seven numbered discs, resting on the third under its highlight.
    Image& view = ui.Box("Carousel", root, kTop, {1125, 470}, {0, -1860}, Color::Clear());
    ui.Label("Hint", view.transform(), kTop, {1000, 50}, {0, 60},
             "Scroll-snap list \u2014 drag or fling", latin, 34, HexColor(0x9AA3C7));
    // The highlight belongs to the view and not to the content, so it stays in the middle while
    // the discs move past. It ignores the pointer so that it does not get in the way of drags.
    ui.Box("Highlight", view.transform(), kCentre, {300, 300}, {0, 0}, Color(1, 1, 1, 0.18f),
           ui.pictures.Disc(300))
        .raycastTarget = false;
    // The content starts with no width and its children all sit at x = 0; spreading them out is
    // left to the list's layout.
    RectTransform& content = ui.Node("Content", view.transform(), kLeft, {0, 470});
    content.SetPivot({0, 0.5f});
    const uint32_t palette[] = {0xE74C3C, 0xF39C12, 0xF1C40F, 0x2ECC71,
                                0x1ABC9C, 0x3D7EFF, 0x9B59B6};
    ui.Node("StartSpacer", content.transform(), kLeft, {300, 10});
    for (int i = 0; i < 7; ++i) {
        Image& disc = ui.Box("Item" + std::to_string(i + 1), content.transform(), kLeft, {230, 230},
                             {0, 0}, HexColor(palette[i]), ui.pictures.Disc(230));
        ui.Label("Number", disc.transform(), kCentre, {230, 230}, {0, 0}, std::to_string(i + 1),
                 latinBold, 96, Color::White());
    }
    ui.Node("EndSpacer", content.transform(), kLeft, {300, 10});
    ScrollSnap& list = view.gameObject().AddComponent<ScrollSnap>();
    list.content = &content;
    list.autoLayout = true;
    list.spacing = 60;
    // Items count from 0, so 2 is the third disc.
    list.startItem = 2;
    // The layout needs the content, the spacing and the children in place first, and has to run
    // before GoToItem, which depends on where the items lie. With discs of 230 and a spacing of
    // 60, neighbours are 290 apart.
    list.UpdateLayout();
    list.GoToItem(list.startItem, false);
    demo.list = &list;
    return demo;
}

}  // namespace app
