#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Button;
class DragHandler;
class Graphic;
class PointerHandler;

// Routes the pointer to the user interface after the frame's updates. Reach it with
// engine.Module<EventSystem>(); canvases register with it when they are made.
//
// A touch start goes to the topmost graphic under the pointer that catches touches: canvases
// in front first (screen space over world space, then sorting layer, sorting order and, in
// the world, nearness), and within a canvas the graphic drawn last. Graphics in a branch whose
// canvas groups let touches through are passed over, so the touch reaches what lies behind;
// any other graphic takes the touch, and if its branch is not interactable nothing reacts.
// The press goes to the first PointerHandler on the graphic's object or above it, and so do
// the release and, when the release is over the same handler and no drag began, the click.
// Moving the pointer past `dragThreshold` pixels starts a drag of the first DragHandler found
// the same way at the press.
class EventSystem final : public EngineModule {
public:
    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    float dragThreshold = 10;  // screen pixels

    void Register(Canvas& canvas);

    struct Hit {
        Graphic* graphic = nullptr;
        GroupState state;
    };
    // The graphic a touch at `screenPoint` (pixels, origin bottom-left) goes to.
    Hit Raycast(Engine& engine, Vector2 screenPoint);
    // True when the pointer is over a graphic that takes touches.
    bool IsPointerOverUi(Engine& engine);

    // The object at a hierarchy path: a root object's name in any loaded scene (the persistent
    // one included), then child names, separated by '/'. Null when there is none.
    static GameObject* FindByPath(Engine& engine, std::string_view path);
    // Clicks the button at a hierarchy path, as input scripts do. False when there is no active
    // button there, or (with a warning in the log) when it is not interactable.
    static bool ClickByPath(Engine& engine, std::string_view path);

    // What the pointer is doing now (tests and diagnostics).
    Component* pressedHandler() const { return pressed_.Get(); }
    Component* draggedHandler() const { return dragging_ ? drag_.Get() : nullptr; }

private:
    void Press(Engine& engine, Vector2 position);
    void Move(Engine& engine, Vector2 position);
    void Release(Engine& engine, Vector2 position);
    void EndDrag(Vector2 position);
    void SortCanvases();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    Ref<Component> pressed_;
    Ref<Component> drag_;
    bool dragging_ = false;
    bool clickable_ = false;
    PointerEventData event_;
};

}  // namespace engine
