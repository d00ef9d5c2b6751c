/*
 * Turns the frame's touch gesture into calls on user interface components. RunFrame fits the
 * canvases to the screen, then passes the gesture to Press, Move or Release. Press raycasts and
 * fixes the handlers for the whole gesture in `pressed_` and `drag_`; Move feeds the drag handler,
 * and Release sends the up, perhaps a click, and the end of the drag. They share one `event_`, so
 * a delta is normally measured from the position the previous step left. The path functions use
 * none of this state and reach objects by name.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The first active and enabled component of interface type T on the object or above it.
template <class T>
Component* FindHandler(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            // The cast goes sideways from Component to an interface it does not derive from, which
            // needs dynamic_cast. The result stays a Component so that a Ref can hold it between
            // frames; As casts it back on use.
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

template <class T>
T* As(const Ref<Component>& ref) {
    return dynamic_cast<T*>(ref.Get());
}

}  // namespace

void EventSystem::Register(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void EventSystem::RunFrame(Engine& engine) {
    // Dead references go first, because the loop below dereferences the entries without a check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas->IsActiveAndEnabled()) {
            canvas->FitToScreen(engine.screen());
        }
    }
    const Gesture& gesture = engine.input().gesture();
    switch (gesture.eventType) {
        case TouchEventType::TouchStart:
            Press(engine, gesture.position);
            break;
        case TouchEventType::TouchMove:
            Move(engine, gesture.position);
            break;
        case TouchEventType::TouchUp:
            Release(engine, gesture.position);
            break;
        case TouchEventType::None:
            break;
    }
}

void EventSystem::SortCanvases() {
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->isSortingRoot()) {
            sorted_.push_back(canvas);
        }
    }
    const SortingLayers* layers = nullptr;
    if (!sorted_.empty()) {
        layers = &sorted_.front()->engine().Module<RenderModule>().sortingLayers();
    }
    // Front first; stable, so among equals the one made later (drawn later) comes first after
    // the reversal below.
    std::reverse(sorted_.begin(), sorted_.end());
    // The first key that differs decides, so a screen-space canvas at order 0 beats a world one at
    // order 100. Ties return false, which stops the insertion below from moving a canvas past its
    // equal.
    auto inFront = [&](const Canvas* a, const Canvas* b) {
        bool aScreen = a->rootCanvas().renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        bool bScreen = b->rootCanvas().renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        if (aScreen != bScreen) {
            return aScreen;
        }
        int ra = layers->RankOf(a->sortingLayerID()), rb = layers->RankOf(b->sortingLayerID());
        if (ra != rb) {
            return ra > rb;
        }
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder > b->sortingOrder;
        }
        if (!aScreen) {
            return a->transform().position().z < b->transform().position().z;
        }
        return false;
    };
    // Insertion sort: stable like std::stable_sort, which asks the heap for a buffer at every
    // press, and quick over the handful of canvases a scene has.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* canvas = sorted_[i];
        size_t j = i;
        for (; j > 0 && inFront(canvas, sorted_[j - 1]); --j) {
            sorted_[j] = sorted_[j - 1];
        }
        sorted_[j] = canvas;
    }
}

EventSystem::Hit EventSystem::Raycast(Engine&, Vector2 screenPoint) {
    SortCanvases();
    for (Canvas* canvas : sorted_) {
        Vector3 world;
        if (!canvas->ScreenToWorld(screenPoint, world)) {
            continue;
        }
        // A later graphic that passes the tests overwrites the hit, so the one drawn last wins. A
        // canvas without a hit lets the search go on to the next one behind it.
        Hit hit;
        canvas->ForEachGraphic([&](Graphic& graphic, const GroupState& state) {
            if (!graphic.raycastTarget || !state.blocksRaycasts) {
                return;
            }
            RectTransform* rt = graphic.rectTransform();
            if (rt && rt->ContainsWorldPoint(world)) {
                hit = {&graphic, state};
            }
        });
        if (hit.graphic) {
            return hit;
        }
    }
    return {};
}

bool EventSystem::IsPointerOverUi(Engine& engine) {
    return Raycast(engine, engine.input().pointerPosition()).graphic != nullptr;
}

void EventSystem::Press(Engine& engine, Vector2 position) {
    if (pressed_ || dragging_) {
        Release(engine, position);  // a release we never saw
    }
    Hit hit = Raycast(engine, position);
    event_ = {};
    event_.position = event_.pressPosition = position;
    event_.hit = hit.graphic;
    event_.time = engine.time().unscaledTime;
    pressed_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
    clickable_ = false;
    // A graphic that is not interactable still absorbs the touch: both handlers stay null, so Move
    // does nothing and Release has nobody to call.
    if (!hit.graphic || !hit.state.interactable) {
        return;
    }
    pressed_ = FindHandler<PointerHandler>(hit.graphic->gameObject());
    drag_ = FindHandler<DragHandler>(hit.graphic->gameObject());
    clickable_ = true;
    if (auto* handler = As<PointerHandler>(pressed_)) {
        handler->OnPointerDown(event_);
    }
}

void EventSystem::Move(Engine& engine, Vector2 position) {
    if (!pressed_ && !drag_) {
        return;
    }
    event_.delta = position - event_.position;
    event_.position = position;
    event_.time = engine.time().unscaledTime;
    auto* drag = As<DragHandler>(drag_);
    if (!drag) {
        return;
    }
    if (!dragging_) {
        if ((position - event_.pressPosition).Length() < dragThreshold) {
            return;
        }
        dragging_ = true;
        clickable_ = false;
        // The whole way from the press counts, so the drag does not lag by the threshold.
        event_.delta = position - event_.pressPosition;
        // A press at x 100 that moves to 106 and then 112 begins with a delta of 12, not 6. The
        // same event then goes to OnDrag as well, so a handler that adds up deltas must not count
        // it in both calls.
        drag->OnBeginDrag(event_);
    }
    drag->OnDrag(event_);
}

void EventSystem::EndDrag(Vector2 position) {
    if (auto* drag = As<DragHandler>(drag_); drag && dragging_) {
        event_.delta = position - event_.position;
        event_.position = position;
        drag->OnEndDrag(event_);
    }
    dragging_ = false;
    drag_ = nullptr;
}

void EventSystem::Release(Engine& engine, Vector2 position) {
    event_.delta = position - event_.position;
    event_.position = position;
    event_.time = engine.time().unscaledTime;
    // The member is cleared before OnPointerUp, so pressedHandler() is already null while that
    // runs. The local copy keeps the handler for the click, and it is tested again below in case
    // the callback destroyed the component.
    Ref<Component> pressed = pressed_;
    pressed_ = nullptr;
    if (auto* handler = As<PointerHandler>(pressed)) {
        handler->OnPointerUp(event_);
    }
    if (clickable_ && pressed) {
        Hit hit = Raycast(engine, position);
        Component* over = hit.graphic && hit.state.interactable
                              ? FindHandler<PointerHandler>(hit.graphic->gameObject())
                              : nullptr;
        // Handlers are compared, not graphics: pressing a button's label and releasing on its
        // background clicks when both lead to the same handler.
        if (over == pressed.Get()) {
            if (auto* handler = As<PointerHandler>(pressed)) {
                event_.hit = hit.graphic;
                handler->OnPointerClick(event_);
            }
        }
    }
    clickable_ = false;
    EndDrag(position);
}

GameObject* EventSystem::FindByPath(Engine& engine, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // For "Menu/Panel/Ok" the root is "Menu" and the rest "Panel/Ok". Without a slash the whole
    // path is the root's name, and the empty rest returns the root itself.
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto findIn = [&](const Scene& scene) -> GameObject* {
        GameObject* root = scene.FindRoot(rootName);
        if (!root) {
            return nullptr;
        }
        if (rest.empty()) {
            return root;
        }
        Transform* found = root->transform().Find(rest);
        return found ? &found->gameObject() : nullptr;
    };
    // A scene whose root matches but lacks the child does not end the search; the later scenes and
    // finally the persistent one are tried.
    for (const auto& scene : engine.scenes()) {
        if (GameObject* object = findIn(*scene)) {
            return object;
        }
    }
    return findIn(engine.persistentScene());
}

// No raycast is involved, so a button covered by another graphic is clicked all the same.
bool EventSystem::ClickByPath(Engine& engine, std::string_view path) {
    GameObject* object = FindByPath(engine, path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !button->IsActiveAndEnabled()) {
        return false;
    }
    if (!button->Click()) {
        Log::Warning("UI click: the button at \"" + std::string(path) + "\" is not interactable");
        return false;
    }
    return true;
}

}  // namespace engine
