/*
 * Builds a character's figure from user-interface images and skeletons and wires it to the
 * animator that stretches it. BuildStoreFigure finds the character's look, BuildFigureParts lays
 * out the pieces and records them in a BuiltFigure, and AddAnimatorKind picks the animator by name
 * and adds any extra pieces. The fields common to all animators are filled in last. Places in the
 * look are world units around the character's origin; here they become canvas units above its
 * feet. Pieces are created back to front, because later siblings are drawn over earlier ones.
 */
#include "game/ui/StoreFigure.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterPartLook.h"
#include "game/character/DefaultCharacterLook.h"
#include "game/characters/CatalogueLooks.h"
#include "game/characters/CharacterLook.h"
#include "game/core/GameArt.h"
#include "game/ui/UICharacterAnimatorLumberjack.h"
#include "game/ui/UICharacterAnimatorPrisoner.h"
#include "game/ui/UICharacterFishingRod.h"
#include "game/ui/UICharacterJetpack.h"
#include "game/ui/UICharacterKarateka.h"
#include "game/ui/UICharacterTree.h"

namespace Reachling::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// Canvas units per world unit of the character.
constexpr float kFigureScale = 110;
// The character's feet stand this far below its origin.
constexpr float kFigureGround = -0.27f;
// How much taller a figure is when its item is current, in world units.
constexpr float kFigureStretch = 1.8f;

// The texture turned a quarter, so bands that run across the lying line run across the
// standing bar.
std::shared_ptr<engine::Texture> Upright(const std::shared_ptr<engine::Texture>& texture) {
    // A missing texture stays missing, so the caller need not check before turning it.
    if (!texture) {
        return nullptr;
    }
    int w = texture->width();
    int h = texture->height();
    const std::vector<uint8_t>& from = texture->pixels();
    std::vector<uint8_t> to(from.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t source = (static_cast<size_t>(y) * w + x) * 4;
            // Swaps x and y, four bytes to a pixel. In a 4 by 2 texture the pixel (2, 1) is read
            // at byte (1 * 4 + 2) * 4 = 24 and written at (2 * 2 + 1) * 4 = 20, which is (1, 2) in
            // the new 2 by 4 texture.
            size_t target = (static_cast<size_t>(x) * h + y) * 4;
            std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), 4,
                        to.begin() + static_cast<std::ptrdiff_t>(target));
        }
    }
    // Width and height trade places here, matching the row length h used for the target.
    return engine::Texture::FromPixels(h, w, std::move(to));
}

RectTransform& FigureRect(engine::Engine& engine, const std::string& name, Transform& parent,
                          Vector2 pivot, Vector2 size, Vector2 position) {
    RectTransform& rect = RectTransform::CreateObject(engine, name, &parent);
    rect.Place({0.5f, 0}, size, position);
    rect.SetPivot(pivot);
    // Set again after the pivot, so that the position holds for the final pivot and not for the
    // one Place worked with.
    rect.SetAnchoredPosition(position);
    return rect;
}

// The face sprites as images under `head`, back to front.
void AddFace(engine::Engine& engine, RectTransform& head, GameArt& art,
             const std::vector<Settings::SpriteLook>& face) {
    // Sorts pointers, so the looks are not copied and the caller's list keeps its order; they are
    // used only within this call.
    std::vector<const Settings::SpriteLook*> order;
    for (const Settings::SpriteLook& sprite : face) {
        order.push_back(&sprite);
    }
    // A stable sort keeps sprites of equal order as they are listed, so their overlap does not
    // change between runs.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Settings::SpriteLook* sprite : order) {
        RectTransform& rect = RectTransform::CreateObject(engine, sprite->name, &head.transform());
        // Sprites are anchored to the head's centre and carry its offset from there, so they
        // follow when the head moves.
        rect.Place({0.5f, 0.5f}, sprite->size * kFigureScale, sprite->position * kFigureScale);
        rect.SetPivot(sprite->pivot);
        rect.SetAnchoredPosition(sprite->position * kFigureScale);
        rect.transform().SetLocalEulerAngles({0, 0, sprite->rotation});
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.sprite = art.Sprite(*sprite);
        image.color = sprite->color;
    }
}

// Where a part stands under the character's root, through the parts it hangs from.
Vector2 PartPlace(const std::vector<Settings::CharacterPartLook>& parts,
                  const Settings::CharacterPartLook& part) {
    Vector2 place = part.position;
    std::string parent = part.parent;
    // Adds up the positions of the parents: a hat at y 0.2 on a head at y 1 under the root stands
    // at 1.2. Rotation and scale of the parents play no part. The limit of eight steps ends the
    // walk if parts name each other in a circle, and an unknown parent ends it with the sum so
    // far.
    for (int depth = 0; depth < 8 && parent != "root"; ++depth) {
        auto found = std::find_if(parts.begin(), parts.end(),
                                  [&parent](const auto& p) { return p.name == parent; });
        if (found == parts.end()) {
            break;
        }
        place = place + found->position;
        parent = found->parent;
    }
    return place;
}

// What BuildFigureParts hands on to the animator's setup. The pointers refer to objects in the
// scene tree and do not own them.
struct BuiltFigure {
    RectTransform* root = nullptr;
    RectTransform* body = nullptr;
    RectTransform* top = nullptr;
    // The figure's skeletons and their rectangles, by part name, in the file's order.
    std::vector<std::pair<std::string, engine::SkeletonGraphic*>> skeletons;
    // These measures are in canvas units, the two heights counted from the feet, and describe the
    // idle figure.
    float bodyY = 0;
    float bodyHeight = 0;
    float topY = 0;
};

engine::SkeletonGraphic& AddFigureSkeleton(engine::Engine& engine, Transform& parent, GameArt& art,
                                           const std::string& name, const std::string& file,
                                           const std::string& animation, Vector2 place, float scale,
                                           bool loop) {
    RectTransform& rect = FigureRect(engine, name, parent, {0.5f, 0.5f}, {10, 10}, place);
    auto& skeleton = rect.gameObject().AddComponent<engine::SkeletonGraphic>();
    // Turns the part's own scale into canvas units, so a part of scale 1 matches sprites sized by
    // the same factor.
    skeleton.scale = kFigureScale * scale;
    skeleton.unscaledTime = true;
    skeleton.SetSkeletonData(art.Skeleton(engine, file), animation, loop);
    return skeleton;
}

BuiltFigure BuildFigureParts(engine::Engine& engine, Transform& parent, GameArt& art,
                             const std::string& name, const Settings::CharacterLook& source) {
    const Settings::DefaultCharacterLook& look = source.look;
    BuiltFigure built;
    built.root = &FigureRect(engine, name, parent, {0.5f, 0}, {300, 600}, {0, 0});
    Transform& root = built.root->transform();
    // A very thin body is widened to 0.12 world units, or 13.2 canvas units, so it stays visible.
    float width = std::max(look.width, 0.12f) * kFigureScale;
    // Subtracting the negative ground raises everything so the feet are at 0. With a tail at y
    // -0.1 and a head at 0.5, bodyY is 0.17 * 110 = 18.7, bodyHeight is 66 and topY is 84.7, which
    // is exactly where the body ends.
    built.bodyY = (look.tailPosition.y - kFigureGround) * kFigureScale;
    built.bodyHeight = (look.headPosition.y - look.tailPosition.y) * kFigureScale;
    built.topY = (look.headPosition.y - kFigureGround) * kFigureScale;

    // Sprite parts stand behind the body, skeletons in front of it, as in play.
    for (const Settings::CharacterPartLook& part : source.parts) {
        // A part that has both sprites and a skeleton passes this loop and the later one, and gets
        // an object from each.
        if (!part.active || part.sprites.empty()) {
            continue;
        }
        Vector2 place = (PartPlace(source.parts, part) - Vector2{0, kFigureGround}) * kFigureScale;
        RectTransform& holder = FigureRect(engine, part.name, root, {0.5f, 0.5f}, {10, 10}, place);
        AddFace(engine, holder, art, part.sprites);
    }
    // The pivot is at the bottom edge, so a change of height moves only the upper end.
    built.body =
        &FigureRect(engine, "Body", root, {0.5f, 0}, {width, built.bodyHeight}, {0, built.bodyY});
    auto& bar = built.body->gameObject().AddComponent<engine::RawImage>();
    bar.texture = Upright(art.Texture(look.bodyMaterial.texture, look.bodyMaterial.overlay));
    bar.color = look.bodyMaterial.color;
    // The floor of 0.1 avoids dividing by zero and limits the texture to ten repeats per world
    // unit.
    float repeats = 1 / std::max(look.bodyTextureScale, 0.1f);
    // The repeats are counted for the stretched length. A body 0.6 long with a texture scale of
    // 0.5 gets (0.6 + 1.8) * 2 = 4.8 repeats.
    bar.uvRect = {0, 0, 1, (look.headPosition.y - look.tailPosition.y + kFigureStretch) * repeats};

    // An empty holder at the body's upper end; the face hangs from it, so moving this one
    // rectangle carries the whole head.
    built.top = &FigureRect(engine, "Top", root, {0.5f, 0.5f}, {10, 10}, {0, built.topY});
    AddFace(engine, *built.top, art, look.face);

    for (const Settings::CharacterPartLook& part : source.parts) {
        if (!part.active || part.skeleton.empty()) {
            continue;
        }
        Vector2 place = (PartPlace(source.parts, part) - Vector2{0, kFigureGround}) * kFigureScale;
        engine::SkeletonGraphic& skeleton =
            AddFigureSkeleton(engine, root, art, part.name, part.skeleton, part.animation, place,
                              part.scale.y, part.loop);
        skeleton.transform().SetLocalEulerAngles({0, 0, part.rotation});
        // The order matters: AddAnimatorKind picks some skeletons by index and takes the last one
        // as the fighter.
        built.skeletons.emplace_back(part.name, &skeleton);
    }
    return built;
}

// Gives the first skeleton of that name, or null when the character has no such part.
engine::SkeletonGraphic* FigureSkeletonNamed(const BuiltFigure& built, const std::string& name) {
    for (const auto& [part, skeleton] : built.skeletons) {
        if (part == name) {
            return skeleton;
        }
    }
    return nullptr;
}

// The skeleton the figure's idle and stretch play on: the first that has them, since a
// character's first part may be a still base under its animated face.
engine::SkeletonGraphic* AnimatedSkeleton(const BuiltFigure& built, const std::string& idle) {
    for (const auto& [part, skeleton] : built.skeletons) {
        // The state is asked only once a skeleton is known to be loaded, so a part whose file gave
        // none is passed over.
        if (skeleton->hasSkeleton() && skeleton->state().data().FindAnimation(idle)) {
            return skeleton;
        }
    }
    return nullptr;
}

// The animator of the character's kind, added to the figure's root.
UICharacterAnimator& AddAnimatorKind(engine::Engine& engine, GameArt& art, const std::string& name,
                                     BuiltFigure& built) {
    GameObject& object = built.root->gameObject();
    // The stretch in canvas units, 1.8 * 110 = 198, the same amount BuildStoreFigure adds to the
    // body and top.
    float stretch = kFigureStretch * kFigureScale;
    if (name == "Karateka" || name == "Ballerina") {
        auto& kind = object.AddComponent<UICharacterKarateka>();
        // Without skeletons the animator is still added, but its person is left unset.
        if (!built.skeletons.empty()) {
            RectTransform* person =
                built.skeletons.back().second->gameObject().GetComponent<RectTransform>();
            // The fighter rides halfway up the body.
            kind.person = person;
            // With bodyY 18.7 and a height of 66 the fighter idles at 51.7. Stretching lifts the
            // middle of the body by half the stretch, 99, so it ends at 150.7.
            kind.personIdleY = built.bodyY + built.bodyHeight / 2;
            kind.personStretchY = kind.personIdleY + stretch / 2;
            // Replaces the place the part was given from the look, and centres it on the body.
            person->SetAnchoredPosition({0, kind.personIdleY});
        }
        return kind;
    }
    if (name == "Lumberjack") {
        auto& kind = object.AddComponent<UICharacterAnimatorLumberjack>();
        // The first skeleton is not taken here, as the common setup looks for the animated one
        // itself. The second and third are matched by position, so the parts' order in the look
        // decides which is which.
        if (built.skeletons.size() > 1) {
            kind.skeleton2 = built.skeletons[1].second;
        }
        if (built.skeletons.size() > 2) {
            kind.skeleton3 = built.skeletons[2].second;
        }
        return kind;
    }
    if (name == "Prisoner") {
        auto& kind = object.AddComponent<UICharacterAnimatorPrisoner>();
        // A cellmate: a second, shorter striped body with its own head.
        float side = 0.55f * kFigureScale;
        // The second body is 0.7 of the first and grows by 0.6 of the stretch: a height of 66
        // gives 46.2 idle and 46.2 + 118.8 = 165 stretched.
        kind.body2IdleHeight = built.bodyHeight * 0.7f;
        kind.body2StretchHeight = kind.body2IdleHeight + stretch * 0.6f;
        kind.body2IdleY = built.bodyY;
        kind.body2StretchY = built.bodyY;
        // The second head sits on the end of its own body in both poses, so these must be worked
        // out after the heights.
        kind.top2IdleY = built.bodyY + kind.body2IdleHeight;
        kind.top2StretchY = built.bodyY + kind.body2StretchHeight;
        RectTransform& body2 = FigureRect(engine, "Body2", built.root->transform(), {0.5f, 0},
                                          {built.body->sizeDelta().x * 0.8f, kind.body2IdleHeight},
                                          {side, built.bodyY});
        auto& bar = body2.gameObject().AddComponent<engine::RawImage>();
        // Reads the bar that BuildFigureParts put on the first body, so the turned texture is
        // shared and not made again.
        const auto* first = built.body->gameObject().GetComponent<engine::RawImage>();
        bar.texture = first->texture;
        bar.uvRect = first->uvRect;
        RectTransform& top2 = FigureRect(engine, "Top2", built.root->transform(), {0.5f, 0.5f},
                                         {10, 10}, {side, kind.top2IdleY});
        top2.transform().SetLocalScale({0.8f, 0.8f, 1});
        // Copies the finished face from the first head. Each child is read for a RectTransform and
        // an Image without a check, which holds because AddFace gives both to everything it puts
        // there. Anything else added under the top would have to keep to that.
        for (Transform* child : built.top->transform().children()) {
            RectTransform& copy =
                RectTransform::CreateObject(engine, child->gameObject().name(), &top2.transform());
            const auto* rect = child->gameObject().GetComponent<RectTransform>();
            // Sizes and positions are copied unscaled, since the 0.8 scale of the parent shrinks
            // the whole head at once.
            copy.Place({0.5f, 0.5f}, rect->sizeDelta(), rect->anchoredPosition());
            copy.SetPivot(rect->pivot());
            copy.SetAnchoredPosition(rect->anchoredPosition());
            copy.transform().SetLocalRotation(child->localRotation());
            const auto* image = child->gameObject().GetComponent<engine::Image>();
            auto& twin = copy.gameObject().AddComponent<engine::Image>();
            twin.sprite = image->sprite;
            twin.color = image->color;
        }
        kind.body2 = &body2;
        kind.top2 = &top2;
        return kind;
    }
    if (name == "Tree") {
        auto& kind = object.AddComponent<UICharacterTree>();
        // Lets the loop fill three separate fields by index.
        engine::Ref<engine::SkeletonGraphic>* branches[3] = {&kind.branch1, &kind.branch2,
                                                             &kind.branch3};
        for (int k = 0; k < 3; ++k) {
            // Bottom up along the stretched trunk, right, left, right.
            float y = built.bodyY + (built.bodyHeight + stretch) * (0.3f + 0.22f * k);
            engine::SkeletonGraphic& branch = AddFigureSkeleton(
                engine, built.root->transform(), art, "Branch" + std::to_string(k + 1),
                "tree_branch.json", "Hidden", {0, y}, 1, false);
            // The middle branch is mirrored to point the other way.
            if (k == 1) {
                branch.transform().SetLocalScale({-1, 1, 1});
            }
            *branches[k] = &branch;
        }
        return kind;
    }
    if (name == "FishingRod") {
        auto& kind = object.AddComponent<UICharacterFishingRod>();
        kind.worm = FigureSkeletonNamed(built, "worm");
        // The flag follows the lookup, so a rod without a worm part does not try to animate one.
        kind.shouldAnimateWorm = static_cast<bool>(kind.worm);
        return kind;
    }
    if (name == "Jetpack") {
        auto& kind = object.AddComponent<UICharacterJetpack>();
        // Null when the look has no part of this name.
        kind.exhaust = FigureSkeletonNamed(built, "exhaust");
        kind.exhaustIdleAnimation = "Idle";
        kind.exhaustStretchingAnimation = "Stretching";
        return kind;
    }
    // Every other name gets the plain animator, so a new character works without an entry here.
    return object.AddComponent<UICharacterAnimator>();
}

}  // namespace

// Returns null, with nothing added to the parent, when the look is neither in the catalogue nor
// readable from the file.
UICharacterAnimator* BuildStoreFigure(engine::Engine& engine, Transform& parent, GameArt& art,
                                      const std::string& name, const std::string& file) {
    // The catalogue's look when it was read for this art; the file otherwise.
    const auto* catalogue = engine.FindModule<CatalogueLooks>();
    // Comparing the art by address keeps out a catalogue that was read for another one. A name it
    // does not know also leads to the file.
    const Settings::CharacterLook* look =
        catalogue && catalogue->art.get() == &art ? catalogue->Find(name) : nullptr;
    // Declared outside the branch because look may point at it until the figure is finished.
    Settings::CharacterLook read;
    if (!look) {
        if (!engine::LoadSettings(art.Path(file), read)) {
            return nullptr;
        }
        look = &read;
    }
    const Settings::CharacterLook& source = *look;
    BuiltFigure built = BuildFigureParts(engine, parent, art, name, source);
    UICharacterAnimator& figure = AddAnimatorKind(engine, art, name, built);
    // Chosen after all parts exist; it stays null if no skeleton has the idle animation.
    figure.skeleton = AnimatedSkeleton(built, source.idle);
    figure.top = built.top;
    figure.body = built.body;
    figure.idleAnimation = source.idle;
    figure.stretchingAnimation = source.extending;
    // Without such a skeleton the body and head can still stretch, but there is no animation to
    // play with them.
    figure.playStretchingAnimation = figure.skeleton.Get() != nullptr;
    figure.stretchTime = 0.5f;
    figure.animationDelay = 0.2f;
    float stretch = kFigureStretch * kFigureScale;
    // The body's foot stays in place while its height grows by the stretch, and the top rises by
    // the same amount, so the head never leaves the body's end: 84.7 idle becomes 282.7, which is
    // 18.7 + 264.
    figure.bodyIdleY = built.bodyY;
    figure.bodyStretchY = built.bodyY;
    figure.bodyIdleHeight = built.bodyHeight;
    figure.bodyStretchHeight = built.bodyHeight + stretch;
    figure.topIdleY = built.topY;
    figure.topStretchY = built.topY + stretch;
    return &figure;
}

}  // namespace Reachling::UI
