/*
 * Fits a screen canvas to the display, answers questions about nesting and scale, and walks the
 * tree to submit its graphics. Nested canvases take their render mode, scale and camera from the
 * outermost enabled canvas, found by walking up the parents each time. Draw refits first, then
 * gathers group state from above and carries it down the tree, so each graphic gets its combined
 * alpha. The scale that FitToScreen writes to the transform is what scaleFactor later reads back.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <typeinfo>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float CanvasScaler::ScaleFor(int width, int height) const {
    // A reference side of zero or less has no usable ratio or logarithm, so the fixed factor
    // stands in.
    if (mode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return scaleFactor;
    }
    // Blending logarithms makes doubling and halving cancel out. With reference 1125 x 2436, a
    // 2250 x 2436 screen gives w = 1 and h = 0; a match of 0.5 yields 2^0.5, about 1.41. Clamping
    // the size to 1 keeps the logarithm finite on an empty screen.
    float w = std::log2(static_cast<float>(std::max(width, 1)) / referenceResolution.x);
    float h = std::log2(static_cast<float>(std::max(height, 1)) / referenceResolution.y);
    return std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

Canvas::Canvas() {
    Engine::Current().Module<EventSystem>().Register(*this);
}

Canvas& Canvas::CreateObject(Engine& engine, std::string name, Transform* parent,
                             CanvasRenderMode mode) {
    RectTransform& rt = RectTransform::CreateObject(engine, std::move(name), parent);
    Canvas& canvas = rt.gameObject().AddComponent<Canvas>();
    canvas.renderMode = mode;
    if (mode == CanvasRenderMode::WorldSpace) {
        // Waking up it covered the screen, as a new canvas does; a world canvas starts plain.
        canvas.transform().SetLocalPosition({0, 0, 0});
        canvas.transform().SetLocalScale({1, 1, 1});
    } else {
        // Also inside a construction scope, where waking up waits: the tree built next lays
        // out on the real screen at once.
        canvas.FitToScreen(engine.screen());
    }
    return canvas;
}

void Canvas::Awake() {
    // CreateObject has already added one; this covers a canvas added to a plain object, since
    // rectTransform() dereferences the result unchecked.
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
    FitToScreen(engine().screen());
}

RectTransform& Canvas::rectTransform() const {
    return *GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->enabled()) {
            return false;
        }
    }
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->enabled()) {
            // No early exit: each enabled canvas higher up replaces the last, so the outermost
            // wins.
            root = c;
        }
    }
    return *root;
}

const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting) {
        return *this;
    }
    // Stops at the nearest canvas that draws on its own, which may lie below the root. A root
    // finds none and returns itself.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->GetComponent<Canvas>(); c && c->enabled() && c->isSortingRoot()) {
            return *c;
        }
    }
    return *this;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == CanvasRenderMode::WorldSpace) {
        return 1;
    }
    return root.transform().localScale().x;
}

float Canvas::pixelsPerWorldUnit() const {
    const Canvas& root = rootCanvas();
    const float output = engine().screen().pixelScale;
    if (root.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        return output;
    }
    const Camera* camera = root.worldCamera ? root.worldCamera.Get() : Camera::main();
    if (!camera || camera->orthographicSize <= 0) {
        return output;
    }
    // The view is twice orthographicSize high in world units. With a pixel height of 1000, a size
    // of 5 and a pixel scale of 2, one unit covers 2 * 1000 / 10 = 200 output pixels.
    return output * static_cast<float>(camera->pixelHeight()) / (2 * camera->orthographicSize);
}

void Canvas::FitToScreen(const Screen& screen) {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        return;
    }
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    float scale = scaler.ScaleFor(screen.width, screen.height);
    // The size below is divided by the scale, so a zero or negative one leaves the previous layout
    // in place.
    if (scale <= 0) {
        return;
    }
    Vector3 position{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2,
                     0};
    if (transform().position() != position) {
        transform().SetPosition(position);
    }
    if (transform().localScale() != Vector3(scale, scale, 1)) {
        transform().SetLocalScale({scale, scale, 1});
    }
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Dividing undoes the local scale set above: a 2250 x 4872 screen at scale 2 gives a rectangle
    // of 1125 x 2436 units, which scales back to the full screen.
    rt->SetSizeDelta(
        {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale});
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    const Camera* camera = root.worldCamera ? root.worldCamera.Get() : Camera::main();
    if (!camera) {
        return false;
    }
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return true;
}

// Gathers in one pass what Visit needs to decide. The canvas is recorded even when disabled,
// because Visit must see it to skip that subtree. Groups are counted whether enabled or not; Apply
// does the filtering.
Canvas::UiParts Canvas::Inspect(const GameObject& object) {
    UiParts parts;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        // Every object has a Transform and most a RectTransform: skip them without a cast.
        const std::type_info& type = typeid(*c);
        if (&type == &typeid(Transform) || &type == &typeid(RectTransform)) {
            continue;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            if (!parts.graphic && graphic->enabled()) {
                parts.graphic = graphic;
            }
        } else if (&type == &typeid(CanvasGroup)) {
            ++parts.groups;
        } else if (auto* canvas = dynamic_cast<Canvas*>(component.get())) {
            parts.canvas = canvas;
        }
    }
    return parts;
}

void Canvas::Apply(const GameObject& object, const UiParts& parts, GroupState& state) {
    if (parts.groups == 0) {
        return;
    }
    for (const auto& component : object.components()) {
        const Component& held = *component;
        if (&typeid(held) == &typeid(CanvasGroup) && held.enabled()) {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            // Groups only ever narrow the flags, while alphas multiply: 0.5 inside 0.5 gives 0.25.
            state.alpha *= group.alpha;
            state.interactable = state.interactable && group.interactable;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
        }
    }
}

GroupState Canvas::StateAbove() const {
    GroupState state;
    // Starts at the parent because Visit applies this object's own groups; including them here
    // would count their alpha twice. Walking upwards is fine, as the result doesn't depend on the
    // order.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Apply(t->gameObject(), Inspect(t->gameObject()), state);
    }
    return state;
}

Bounds Canvas::bounds() const {
    Vector3 corners[4];
    rectTransform().GetWorldCorners(corners);
    // Growing from a real corner keeps the world origin out of the box.
    Bounds box{corners[0], {}};
    for (int i = 1; i < 4; ++i) {
        box.Encapsulate(corners[i]);
    }
    return box;
}

void Canvas::Draw(DrawList& list) {
    // A nested canvas without its own sorting is reached by the walk of the canvas above, so
    // drawing here too would submit its graphics twice.
    if (!isSortingRoot()) {
        return;
    }
    FitToScreen(engine().screen());
    bool world = rootCanvas().renderMode == CanvasRenderMode::WorldSpace;
    DrawItem base = MakeItem(nullptr);
    base.space = world ? DrawSpace::World : DrawSpace::Screen;
    base.depth = world ? transform().position().z : 0;
    float pixels = pixelsPerWorldUnit();
    ForEachGraphic([&](Graphic& graphic, const GroupState& state) {
        Vector3 scale = graphic.transform().lossyScale();
        // A mirrored graphic has a negative scale, but its pixel density must stay positive.
        graphic.Submit(list, base, state.alpha, pixels * std::fabs(scale.y));
    });
}

}  // namespace engine
