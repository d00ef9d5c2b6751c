#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A horizontal list that is dragged and flung sideways and comes to rest with one item at the
// snap point. It sits on the viewport (give the viewport a graphic that catches touches); its
// `content` row holds the laid-out children, by default a start spacer, the items and an end
// spacer. The spacers pad the ends so the first and last items can reach the snap point.
//
// A drag moves the row with the pointer, stretching elastically past the ends. On release the
// row keeps the pointer's speed and settles, as a critically damped spring, on the item
// nearest to where that speed would carry it; touching a moving row stops it. The list runs on
// unscaled time, so it works while the game is paused.
//
// Events: onSelectionChangeStart when the row starts to move away from the item it rests on,
// onSelectionChangeEnd when it has come to rest on an item, onValueChanged with the scroll
// position (0 at the first item, 1 at the last) whenever the row moves.
class ScrollSnap : public Component, public PointerHandler, public DragHandler {
public:
    Ref<RectTransform> content;  // null: the first child
    // Laid-out children at both ends that are not items.
    bool endSpacers = true;
    // Lays the children out left to right, `spacing` apart, when the layout is updated;
    // otherwise their positions are left as they are.
    bool autoLayout = false;
    float spacing = 0;
    // Where items come to rest: a fraction of the viewport's width from its left edge.
    float snapPosition = 0.5f;
    // The item shown at start.
    int startItem = 0;
    // How fast a released row settles (per second; higher is stiffer).
    float settleRate = 9;
    // How far ahead of a release, in seconds at the release speed, the item it settles on is
    // chosen.
    float flingTime = 0.22f;

    Event<> onSelectionChangeStart;
    Event<> onSelectionChangeEnd;
    Event<float> onValueChanged;

    // Gathers the content's active children again, lays them out if `autoLayout`, and moves
    // the row so that the current item stays at the snap point when it is at rest.
    void UpdateLayout();

    // The content's children as last laid out, spacers included, in order.
    const std::vector<Ref<RectTransform>>& laidOutChildren() const { return children_; }
    int itemCount() const;
    // The item at a snap index, or null.
    RectTransform* item(int index) const;
    // The snap index of a laid-out child; -1 for a spacer or a stranger.
    int GetSnapIndex(const Transform& child) const;
    // The snap position nearest to the row's current position, and its item; -1 and null
    // when the list has no items.
    int closestSnapIndex() const;
    RectTransform* closestItem() const { return item(closestSnapIndex()); }
    // The item the row rests on or is settling on.
    int currentItem() const { return target_; }
    bool isMoving() const { return moving_; }
    bool isDragging() const { return dragging_; }
    // The scroll position: 0 with the first item at the snap point, 1 with the last.
    float normalizedPosition() const;

    // Moves to an item, settling there when `animate`, else at once (raising only
    // onValueChanged).
    void GoToItem(int index, bool animate = true);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

private:
    struct Sample {
        double time = 0;
        float position = 0;
    };

    RectTransform* contentRect() const;
    float position() const;
    void SetPosition(float x);
    // Where the row must be for item `index` to sit at the snap point.
    float RestPosition(int index) const;
    int NearestItem(float rowPosition) const;
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    void BeginMoving();
    void SettleOn(int index);
    void Record(double time, float x);
    float ReleaseSpeed(double now) const;

    std::vector<Ref<RectTransform>> children_;
    std::vector<float> centres_;  // item centres in the content's local x
    int target_ = 0;
    bool moving_ = false;
    bool dragging_ = false;
    bool held_ = false;  // pressed, with no drag yet
    bool settling_ = false;
    float velocity_ = 0;
    float dragStartPosition_ = 0;
    Vector2 dragStartLocal_;
    std::array<Sample, 8> samples_{};
    int sampleCount_ = 0;
    int nextSample_ = 0;
};

}  // namespace engine
