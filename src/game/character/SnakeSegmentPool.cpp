/*
 * Makes body points ahead of use and hands them out by index. Init builds an inactive stock under
 * one holder object, SetSegmentParent moves points out of it, and ResetSegments brings them back
 * for the next use.
 */
#include "game/character/SnakeSegmentPool.h"

#include "engine/core/Engine.h"

namespace Reachling {

engine::GameObject* SnakeSegmentPool::MakeSegment(bool active) {
    engine::GameObject* segment = nullptr;
    if (snakePointPrefab) {
        segment = engine::Instantiate(*snakePointPrefab, segmentHolder.Get());
    } else {
        segment = &engine().CreateObject("Snake Point", segmentHolder.Get());
    }
    // During the rise a point takes the next point and its joint as children.
    segment->transform().ReserveChildren(2);
    segment->SetActive(active);
    // Points made on demand join the list too, so they are reused later and counted by
    // SnakeRenderer::MostPoints.
    segments.emplace_back(segment);
    return segment;
}

void SnakeSegmentPool::Init() {
    if (segmentHolder) {
        engine().Destroy(&segmentHolder->gameObject());
    }
    segments.clear();
    segmentHolder = &engine().CreateObject("Segment Holder").transform();
    for (int i = 0; i < maxQuantity; ++i) {
        MakeSegment(false);
    }
}

// A pooled point is returned in whatever active state it has, while a new one is active. With 20
// points held, index 20 appends one point and returns it.
engine::GameObject* SnakeSegmentPool::GetSegment(int _i) {
    if (_i >= 0 && _i < static_cast<int>(segments.size()) && segments[static_cast<size_t>(_i)]) {
        return segments[static_cast<size_t>(_i)].Get();
    }
    if (!segmentHolder) {
        segmentHolder = &engine().CreateObject("Segment Holder").transform();
    }
    return MakeSegment(true);
}

void SnakeSegmentPool::ResetSegments() {
    for (auto& ref : segments) {
        if (engine::GameObject* segment = ref.Get()) {
            segment->SetActive(false);
            segment->transform().SetParent(segmentHolder.Get());
            segment->transform().SetLocalRotation(engine::Quaternion::Identity());
        }
    }
    // A second pass is needed because points can be nested in one another during the rise. Once
    // all are back under the holder, a child still found here is not a pooled point and can be
    // destroyed.
    for (auto& ref : segments) {
        engine::GameObject* segment = ref.Get();
        if (segment && segment->transform().childCount() > 0) {
            engine().Destroy(&segment->transform().GetChild(0)->gameObject());
        }
    }
}

void SnakeSegmentPool::SetSegmentParent(int _i, engine::Transform* _parent) {
    if (_i >= 0 && _i < static_cast<int>(segments.size())) {
        if (engine::GameObject* segment = segments[static_cast<size_t>(_i)].Get()) {
            segment->transform().SetParent(_parent);
        }
    }
}

void SnakeSegmentPool::DestroyPool() {
    if (!segmentHolder) {
        return;
    }
    // Points still parented elsewhere would outlive the holder, so they are gathered under it
    // first.
    ResetSegments();
    engine().Destroy(&segmentHolder->gameObject());
}

}  // namespace Reachling
