#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScreenshotPath.h"

// An engine with a screen of the given size and one screen-space canvas named "Canvas".
class UiFixture {
public:
    explicit UiFixture(int width = 1125, int height = 2436) : engine(Config(width, height)) {
        canvas = &engine::Canvas::CreateObject(engine, "Canvas");
    }

    static engine::EngineConfig Config(int width, int height) {
        engine::EngineConfig config;
        config.screen.width = width;
        config.screen.height = height;
        return config;
    }

    // A child rectangle pinned to `point` of its parent (anchors and pivot there).
    engine::RectTransform& Element(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 point, engine::Vector2 size,
                                   engine::Vector2 position = {0, 0}) {
        engine::RectTransform& rt = engine::RectTransform::CreateObject(
            engine, name, parent ? parent : &canvas->transform());
        rt.Place(point, size, position);
        return rt;
    }
    // An element with a plain image that catches touches.
    engine::Image& Panel(const std::string& name, engine::Transform* parent, engine::Vector2 point,
                         engine::Vector2 size, engine::Vector2 position = {0, 0}) {
        return Element(name, parent, point, size, position)
            .gameObject()
            .AddComponent<engine::Image>();
    }

    // A touch gesture reaches the user interface in the frame it is taken from the queue.
    void Touch(engine::TouchEventType type, engine::Vector2 screen) {
        engine.input().QueueTouch(type, screen);
        engine.Tick();
    }
    void Tap(engine::Vector2 screen) {
        Touch(engine::TouchEventType::TouchStart, screen);
        Touch(engine::TouchEventType::TouchUp, screen);
    }

    // The element's rectangle in screen pixels (world space of a screen-space canvas).
    static engine::Rect ScreenRect(const engine::RectTransform& rt) {
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
};
