/*
 * Gives render tests a small, known picture to probe by world position. Quad() places solid
 * rectangles, Frame() ticks the engine and draws it offscreen, and At() maps a world point through
 * the camera to a pixel of the last drawn frame. Near() turns a colour comparison into an
 * assertion result that prints both colours when they differ.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ScreenshotPath.h"

// An engine whose screen matches a small offscreen target, with a main camera at the origin
// showing 10 world units top to bottom: 40 pixels per unit, the origin at pixel (100, 200).
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 400;

    // The engine's screen and the target must have the same size: the camera maps points using the
    // one, and pixels are read from the other. It is static because it runs before any member is
    // built.
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.screen.width = kWidth;
        config.screen.height = kHeight;
        return config;
    }

    RenderFixture() : engine(Config()), target(kWidth, kHeight) {
        engine::GameObject& object = engine.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<engine::Camera>();
        // Half the visible height: 10 units over 400 pixels. The 200 pixels of width then show x
        // from -2.5 to 2.5, which is as far as a probe can go.
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color::Black();
    }

    engine::SpriteRenderer& Quad(engine::Vector3 position, engine::Vector2 size,
                                 engine::Color color, const char* layer = "Default",
                                 int order = 0) {
        engine::GameObject& object = engine.CreateObject("Quad");
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Solid(size);
        renderer.color = color;
        renderer.SetSortingLayerName(layer);
        renderer.sortingOrder = order;
        return renderer;
    }

    // Runs a frame and draws it.
    void Frame() {
        engine.Tick();
        target.Render(engine);
    }

    // The drawn colour at a world point.
    engine::Color At(engine::Vector2 world) const {
        engine::Vector3 p = camera->WorldToScreenPoint(world);
        // Rounded down, not towards zero, so a point just off the left or bottom edge does not
        // land on pixel 0. World (1.9, 0.1) gives pixel (176, 204).
        return target.ReadPixel(static_cast<int>(std::floor(p.x)),
                                static_cast<int>(std::floor(p.y)));
    }

    engine::Engine engine;
    engine::OffscreenTarget target;
    // Points at the component added in the constructor; the engine's object holds it.
    engine::Camera* camera = nullptr;
};

// Colours compared to within about two steps of eight bits.
inline ::testing::AssertionResult Near(engine::Color actual, engine::Color expected,
                                       float tolerance = 0.01f) {
    auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
               << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
               << expected.a << ")";
    }
    return ::testing::AssertionSuccess();
}
