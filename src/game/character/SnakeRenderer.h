/*
 * Declares the component that turns a list of moving transforms into a drawn body. A caller resets
 * it with Init, changes the points with Insert and Remove, and calls Draw after moving them. Two
 * ways of drawing live side by side: VectorLines for a body of varying length, and a LineRenderer
 * for a fixed two or three points.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider2D;
class LineRenderer;
class Material;
class SpriteRenderer;
class VectorLine;
}  // namespace engine

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}
class Snake;

// Draws the body as a continuous textured line through its points (tail, base, the points
// attached during the rise, head), with the face sprites on top, and keeps the points in step
// with the motor.
class SnakeRenderer : public engine::Component {
public:
    // Chooses where Init puts the body: bodyLocalPos when true, the local origin when false.
    bool overrideYPos = false;
    float width = 0.3f;
    std::shared_ptr<engine::Material> bodyMaterial;
    float bodyTextureScale = 10;
    bool extraLine = false;
    engine::Vector2 line2PointOffset;
    // Clear by default, so an extra line stays invisible until a colour is given.
    engine::Color line2Color = engine::Color::Clear();
    engine::Ref<engine::Transform> line2Eyes;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> eyes;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> tail;
    engine::Ref<engine::Transform> movingBody;
    const engine::Template* jointPrefab = nullptr;
    bool enableTailToBodyConnector = false;
    // Filled in Awake when enableTailToBodyConnector is on and both body and movingBody exist.
    engine::Ref<engine::Transform> connector;
    engine::Vector2 bodyLocalPos;
    engine::Vector2 movingBodyLocalPos;
    engine::Ref<engine::Collider2D> col2D;
    // May be null; LineSetup then uses filled joins, a weld distance of 0 and the "Snake" layer.
    const Settings::SnakeSettings* settings = nullptr;
    engine::Ref<engine::LineRenderer> lineRenderer;
    // Runs from tail to head, and entry i is the transform behind linePoints[i], so the two must
    // be edited together.
    std::vector<engine::Ref<engine::Transform>> currentPoints;
    std::vector<engine::Vector2> linePoints;
    // Entry i is linePoints[i] plus line2PointOffset; Init leaves it empty when extraLine is off.
    std::vector<engine::Vector2> line2Points;
    engine::Ref<engine::VectorLine> line;
    engine::Ref<engine::VectorLine> line2;
    engine::Vector3 headStartPosition;
    engine::Vector3 tailStartPosition;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::Ref<Snake> snake;
    // True from CreateMovingBodyConnector until the next Init; while true, Draw also moves the
    // ends of the connector.
    bool connectedToMovingBody = false;

    // Resets the body to tail, base and head.
    void Init();
    void Draw();
    void Insert(int _index, engine::Transform* _item);
    void Remove(engine::Transform* _item);
    void CreateMovingBodyConnector();
    void FadeVectorLine(std::function<void()> _onFadeComplete, float _delay, bool _fadeSprites);
    void DestroyVectorLines();
    void EnableLineRenderer(bool _enabled);
    void EnableSpriteRenderers(bool _enabled);
    void EnableCollider(bool _enable);

    void UpdateLineRendererPoints();
    void UpdateLineRendererPoints(engine::Vector3 _p1, engine::Vector3 _p2, engine::Vector3 _p3);
    void UpdateLineRendererUI() { UpdateLineRendererPoints(); }
    void UpdateLineRendererComponent();
    void UpdateLineRendererComponent(const std::string& _layerName);
    void SetupLineRendererUI();
    void SetStoreItemColor(engine::Color _color);
    void FadeLineRenderer(std::function<void()> _onFadeComplete);
    void SetTailLocaPosition(float _y);

    void Awake() override;

private:
    void LineSetup();
    // The most points the body's lines can hold.
    size_t MostPoints() const;
    void DestroyFadedLines(engine::Ref<engine::VectorLine> faded,
                           engine::Ref<engine::VectorLine> fadedSecond);
    void UpdateConnector();
    void CollectSpriteRenderers();
};

}  // namespace Reachling
