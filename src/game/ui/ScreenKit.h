/*
 * Builds the pieces of a screen as children of a given parent: plain nodes, boxes, labels,
 * buttons, painted icons and skeletons. Node places every rectangle; Box and Label add a graphic
 * to it, and the pills, cards and icons are made through Box. Graphics start out ignoring the
 * pointer until ButtonOn makes one of them a button. Icon sprites come from ShapePictures, which
 * is handed a function that says whether a point is inside the shape. MakeScreen provides the
 * canvas and column these trees can hang from.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePictures.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextKeys.h"
#include "game/localisation/TextReplacer.h"
#include "game/ui/TextFitter.h"

namespace Reachling {

// The look the game's screens share: anchor points, the palette and the pictures they are
// drawn with.
namespace ScreenLook {

// Anchor points are fractions of the parent's rectangle, with x to the right and y upwards, so 1
// is the top edge.
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};

// The palette of the screens.
inline constexpr std::uint32_t kInk = 0x1B1F3B;
// Colours are 0xRRGGBB with no alpha; opacity is passed to HexColor separately, as Card does with
// 0.94.
inline constexpr std::uint32_t kCard = 0x262D52;
inline constexpr std::uint32_t kGold = 0xFFC94A;
inline constexpr std::uint32_t kMint = 0x34D399;
inline constexpr std::uint32_t kCoral = 0xFF5C7A;
inline constexpr std::uint32_t kSky = 0x7DD3FC;
inline constexpr std::uint32_t kMuted = 0xA5B0D6;

}  // namespace ScreenLook

// Whether (x, y) lies inside the heart of `size` units centred on the origin.
bool InsideHeart(float x, float y, float size);
// The points must be in the same units as x and y. The outline closes itself, so the first point
// need not be repeated at the end.
bool InsidePolygon(const std::vector<engine::Vector2>& points, float x, float y);
// Outlines in units of their size (-0.5 .. 0.5).
const std::vector<engine::Vector2>& GemOutline();
const std::vector<engine::Vector2>& GemFacet();
const std::vector<engine::Vector2>& CrownOutline();
// Returns a new list and leaves the given one alone, which matters because the outlines above are
// shared by all callers.
std::vector<engine::Vector2> Scaled(const std::vector<engine::Vector2>& points, float size);

// Makes user-interface trees in the screens' look. Every label keeps inside its box in every
// language (a TextFitter shrinks it when it would not).
class ScreenKit {
public:
    // The kit keeps references to the engine and its font library, so it must not outlive them.
    ScreenKit(engine::Engine& engine, float pixelsPerUnit, const std::string& assetsDir)
        : engine_(engine),
          pictures(pixelsPerUnit),
          fonts_(engine.Module<engine::FontLibrary>()),
          assetsDir_(assetsDir) {
        bold = fonts_.Get("DejaVuSans-Bold");
        regular = fonts_.Get("DejaVuSans");
    }

    engine::RectTransform& Node(const std::string& name, engine::Transform& parent,
                                engine::Vector2 point, engine::Vector2 size,
                                engine::Vector2 position = {0, 0}) {
        engine::RectTransform& rt = engine::RectTransform::CreateObject(engine_, name, &parent);
        rt.Place(point, size, position);
        return rt;
    }
    engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 point,
                       engine::Vector2 size, engine::Vector2 position, engine::Color color,
                       std::shared_ptr<engine::Sprite> sprite = nullptr) {
        // The image's object comes from Node, so a box follows the same anchor, size and position
        // rules as an empty node.
        engine::Image& image =
            Node(name, parent, point, size, position).gameObject().AddComponent<engine::Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        // Decoration must not catch presses meant for a button beneath it.
        image.raycastTarget = false;
        return image;
    }
    engine::Image& Pill(const std::string& name, engine::Transform& parent, engine::Vector2 point,
                        engine::Vector2 size, engine::Vector2 position, engine::Color color) {
        // Half the shorter side makes the ends full half circles: a 200 by 80 pill gets a radius
        // of 40.
        return RoundedBox(name, parent, point, size, position, color, std::min(size.x, size.y) / 2);
    }
    engine::Image& Card(const std::string& name, engine::Transform& parent, engine::Vector2 point,
                        engine::Vector2 size, engine::Vector2 position,
                        engine::Color color = engine::HexColor(ScreenLook::kCard, 0.94f)) {
        return RoundedBox(name, parent, point, size, position, color, 56);
    }
    // A rounded rectangle drawn in nine pieces from a small picture its radius shares.
    engine::Image& RoundedBox(const std::string& name, engine::Transform& parent,
                              engine::Vector2 point, engine::Vector2 size, engine::Vector2 position,
                              engine::Color color, float radius) {
        engine::Image& image =
            Box(name, parent, point, size, position, color, pictures.RoundedSliced(size, radius));
        // The sprite is smaller than the box, so without Sliced its corners would be stretched
        // along with the middle.
        image.type = engine::ImageType::Sliced;
        return image;
    }
    engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 point,
                        engine::Vector2 size, engine::Vector2 position, const std::string& content,
                        float fontSize, engine::Color color, bool isBold = true,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
        engine::Text& text =
            Node(name, parent, point, size, position).gameObject().AddComponent<engine::Text>();
        text.text = content;
        text.font = isBold ? bold : regular;
        text.fontSize = fontSize;
        text.color = color;
        text.alignment = alignment;
        text.raycastTarget = false;
        // The fitter works on the text of its own object, so it is added here, where every label
        // passes, the translated ones included.
        text.gameObject().AddComponent<UI::TextFitter>();
        return text;
    }
    // A fixed label in the player's language: the key's English as authored, the tables'
    // text in every other language.
    engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 point,
                        engine::Vector2 size, engine::Vector2 position, const TextKey& key,
                        float fontSize, engine::Color color, bool isBold = true) {
        // The string overload does the building, with its default centred alignment; the English
        // text stands there until the replacer acts on the key.
        engine::Text& text =
            Label(name, parent, point, size, position, key.english, fontSize, color, isBold);
        text.gameObject().AddComponent<UI::TextReplacer>().key = key.key;
        return text;
    }
    // Adds a new Button on every call, so call it once for an image.
    engine::Button& ButtonOn(engine::Image& image) {
        image.raycastTarget = true;
        return image.gameObject().AddComponent<engine::Button>();
    }
    std::shared_ptr<engine::Sprite> Gem(float size) {
        // The painting function holds its own copy of the scaled points, so it does not depend on
        // this local list. For size 100 the gem runs from y = -50 at the tip to 38 at the top.
        auto outline = Scaled(GemOutline(), size);
        return pictures.Painted("gem", {size, size}, [outline](float x, float y) {
            return InsidePolygon(outline, x, y);
        });
    }
    // A crystal: the gem in sky blue with a lighter facet.
    engine::Image& Crystal(const std::string& name, engine::Transform& parent,
                           engine::Vector2 point, float size, engine::Vector2 position) {
        // The returned image is the gem itself; the facet is its child, so moving the crystal
        // moves both.
        engine::Image& gem = Box(name, parent, point, {size, size}, position,
                                 engine::HexColor(ScreenLook::kSky), Gem(size));
        auto facet = Scaled(GemFacet(), size);
        // The facet's box has the gem's full size and centre, so both outlines share one origin.
        // The facet reaches from -0.42 to 0.3 of the size and so stays within the gem's -0.5 to
        // 0.38.
        Box("Facet", gem.transform(), ScreenLook::kCentre, {size, size}, {0, 0},
            engine::HexColor(0xE0F2FE, 0.9f),
            pictures.Painted("gemFacet", {size, size},
                             [facet](float x, float y) { return InsidePolygon(facet, x, y); }));
        return gem;
    }
    std::shared_ptr<engine::Sprite> Heart(float size) {
        // Only the size is captured, since the heart is tested by formula and has no outline to
        // scale.
        return pictures.Painted("heart", {size, size},
                                [size](float x, float y) { return InsideHeart(x, y, size); });
    }
    std::shared_ptr<engine::Sprite> Crown(float size) {
        auto outline = Scaled(CrownOutline(), size);
        return pictures.Painted("crown", {size, size}, [outline](float x, float y) {
            return InsidePolygon(outline, x, y);
        });
    }
    engine::SkeletonGraphic& Skeleton(const std::string& name, engine::Transform& parent,
                                      engine::Vector2 point, engine::Vector2 position,
                                      const std::string& file, float scale) {
        // The rectangle is a fixed 10 by 10 and only places the skeleton; how large it is drawn is
        // set through scale.
        engine::RectTransform& rt = Node(name, parent, point, {10, 10}, position);
        auto& graphic = rt.gameObject().AddComponent<engine::SkeletonGraphic>();
        // Unscaled time keeps the skeleton moving on a screen shown while the game's time is
        // stopped.
        graphic.unscaledTime = true;
        graphic.scale = scale;
        graphic.loop = false;
        // No animation is named here, so choosing one is left to the caller.
        graphic.SetSkeletonData(
            engine_.Module<engine::SkeletonSystem>().Load(assetsDir_ + "/skeletons/" + file));
        return graphic;
    }

    // Public, so that a screen can give the same fonts to texts it makes without Label.
    std::shared_ptr<engine::Font> bold;
    std::shared_ptr<engine::Font> regular;

private:
    engine::Engine& engine_;

public:
    engine::ShapePictures pictures;

private:
    engine::FontLibrary& fonts_;
    std::string assetsDir_;
};

// A root screen-space canvas over the reference, with a column of the reference size hanging
// from its top.
struct ScreenCanvas {
    // Both pointers are null until MakeScreen fills them. They do not own what they point at, and
    // the column is a child of the canvas.
    engine::Canvas* canvas = nullptr;
    engine::Transform* column = nullptr;
};

// A canvas with a higher order is drawn over those with a lower one.
ScreenCanvas MakeScreen(engine::Engine& engine, const std::string& name, int order);

}  // namespace Reachling
