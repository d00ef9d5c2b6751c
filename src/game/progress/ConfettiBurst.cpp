/*
 * Simulates paper pieces and draws them as one mesh. Play sets up the waves and launches the
 * first, Update feeds Simulate while a wave is due or a piece is alive, and Simulate ages, moves
 * and launches pieces before it marks the graphic dirty. BuildMesh then turns each piece into a
 * quad. Play has to come first, because it reserves the storage that limits how many pieces
 * LaunchWave may add.
 */
#include "game/progress/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace Reachling::UI {

namespace {

// A falling piece's speed settles where air and gravity balance; its sway needs that slowness.
constexpr float kFlutterFallSpeed = 340;
// The last share of a piece's life in which it fades out.
constexpr float kConfettiFadeShare = 0.2f;

}  // namespace

void ConfettiBurst::Awake() {
    // The confetti must not take touches from the controls it falls over.
    raycastTarget = false;
    // Its own stream, seeded from the engine's, so a burst is repeatable in a run.
    random_.Seed(static_cast<uint64_t>(engine().random().Range(1, 0x7fffffff)));
}

void ConfettiBurst::Play() {
    // By default this is room for 60 * 2 = 120 pieces. Pieces left from an earlier burst use up
    // part of it.
    pieces_.reserve(static_cast<size_t>(std::max(0, count) * std::max(1, waves)));
    wavesLeft_ = std::max(1, waves);
    untilWave_ = 0;
    // A step of zero seconds moves nothing but launches the first wave now, without waiting for a
    // frame.
    Simulate(0);
}

void ConfettiBurst::Stop() {
    wavesLeft_ = 0;
}

void ConfettiBurst::Clear() {
    pieces_.clear();
    SetDirty();
}

void ConfettiBurst::Update() {
    if (isPlaying()) {
        Simulate(engine().time().unscaledDeltaTime);
    }
}

void ConfettiBurst::LaunchWave() {
    const float halfWidth = rectTransform() ? rectTransform()->rect().width / 2 : 0;
    // Stopping at the capacity means push_back never reallocates; a wave that finds too little
    // room is cut short.
    for (int i = 0; i < count && pieces_.size() < pieces_.capacity(); ++i) {
        Piece piece;
        piece.position = {random_.Range(-halfWidth, halfWidth), 0};
        float angle = (direction + random_.Range(-spread, spread)) * engine::kDegToRad;
        float speed = random_.Range(minSpeed, maxSpeed);
        // The angle is measured from straight up, so the sine gives x and the cosine y: 0 degrees
        // flies straight up, 90 degrees to the right.
        piece.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
        piece.width = random_.Range(minSize, maxSize);
        piece.height = piece.width * 0.55f;
        piece.rotation = random_.Range(0.0f, 2 * engine::kPi);
        piece.spin = random_.Range(-9.0f, 9.0f);
        piece.flip = random_.Range(0.0f, 2 * engine::kPi);
        piece.flipSpeed = random_.Range(6.0f, 14.0f);
        piece.swayPhase = random_.Range(0.0f, 2 * engine::kPi);
        piece.lifetime = random_.Range(minLifetime, maxLifetime);
        piece.color =
            colors.empty()
                ? engine::Color::White()
                : colors[static_cast<size_t>(random_.Range(0, static_cast<int>(colors.size())))];
        pieces_.push_back(piece);
    }
}

void ConfettiBurst::Simulate(float seconds) {
    if (seconds > 0) {
        // Dividing keeps the factor between 0 and 1 however long the frame is, so drag never
        // reverses a piece. A drag of 1.2 over 0.1 s gives 1 / 1.12, about 0.89.
        const float damping = 1 / (1 + drag * seconds);
        // Expired pieces go first, so they are neither moved nor drawn again, and their room is
        // free for a wave launched in this step.
        pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(),
                                     [seconds](Piece& piece) {
                                         piece.age += seconds;
                                         return piece.age >= piece.lifetime;
                                     }),
                      pieces_.end());
        for (Piece& piece : pieces_) {
            piece.velocity.y -= gravity * seconds;
            // With the default values gravity and drag alone would settle at 1800 / 1.2 = 1500, so
            // the limit below is what sets the final fall speed.
            piece.velocity = piece.velocity * damping;
            // Paper never falls fast: below its flutter speed it drifts and sways instead.
            piece.velocity.y = std::max(piece.velocity.y, -kFlutterFallSpeed);
            piece.swayPhase += 3.2f * seconds;
            piece.position += piece.velocity * seconds;
            piece.position.x += std::sin(piece.swayPhase) * sway * seconds;
            piece.rotation += piece.spin * seconds;
            piece.flip += piece.flipSpeed * seconds;
        }
        untilWave_ -= seconds;
    }
    // Runs after the movement, so new pieces are first drawn where they start. Adding the interval
    // keeps the overshoot: a wave that is 0.05 s late leaves 0.5 s until the next, and a long
    // frame may launch several.
    while (wavesLeft_ > 0 && untilWave_ <= 0) {
        LaunchWave();
        --wavesLeft_;
        untilWave_ += waveInterval;
    }
    // drewPieces_ asks for one more build after the last piece has gone, which empties the mesh.
    if (!pieces_.empty() || drewPieces_) {
        SetDirty();
    }
}

float ConfettiBurst::HighestPiece() const {
    float highest = std::numeric_limits<float>::lowest();
    for (const Piece& piece : pieces_) {
        highest = std::max(highest, piece.position.y);
    }
    return highest;
}

// Movement is reported through SetDirty, so there is nothing to detect here.
bool ConfettiBurst::ChangedSinceBuild(float) const {
    return false;
}

void ConfettiBurst::BuildMesh(const engine::Rect&, float, engine::UiMesh& mesh) {
    drewPieces_ = !pieces_.empty();
    if (pieces_.empty()) {
        return;
    }
    mesh.BeginPart(nullptr);
    for (const Piece& piece : pieces_) {
        const float turn = std::cos(piece.flip);
        // Seen edge-on a piece is a sliver, never nothing; its back is a shade darker.
        const float halfWidth = piece.width * 0.5f * std::max(0.12f, std::fabs(turn));
        const float halfHeight = piece.height * 0.5f;
        const float shade = turn < 0 ? 0.72f : 1.0f;
        // A piece that lives 5 s starts to fade at 4 s and is at half its alpha at 4.5 s.
        const float left = piece.lifetime - piece.age;
        const float fade = std::clamp(left / (kConfettiFadeShare * piece.lifetime), 0.0f, 1.0f);
        const engine::Color tone{piece.color.r * shade, piece.color.g * shade,
                                 piece.color.b * shade, piece.color.a * fade};
        // The piece's own axes, turned by its rotation. The flip has already narrowed `across`, so
        // turning over and spinning combine.
        const float c = std::cos(piece.rotation), s = std::sin(piece.rotation);
        const engine::Vector2 across{c * halfWidth, s * halfWidth};
        const engine::Vector2 up{-s * halfHeight, c * halfHeight};
        // The corners run round from the lower left, and the two triangles share the diagonal from
        // a to d.
        int a = mesh.AddVertex(piece.position - across - up, {0, 0}, tone);
        int b = mesh.AddVertex(piece.position + across - up, {1, 0}, tone);
        int d = mesh.AddVertex(piece.position + across + up, {1, 1}, tone);
        int e = mesh.AddVertex(piece.position - across + up, {0, 1}, tone);
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    }
}

}  // namespace Reachling::UI
