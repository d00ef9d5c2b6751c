#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShapePictures.h"

namespace Reachling::UI {

// Paper confetti thrown from a point of a screen and fluttering down: each piece spins, turns
// over (its width shrinks and grows, its back a shade darker), sways and slows to a gentle
// fall. Drawn by its canvas in one mesh, in the canvas's units; a piece starts at the
// element's pivot, spread across its width. Runs on unscaled time, since the screens that
// celebrate pause the game. Storage for every piece is kept from the first Play, so a
// running burst allocates nothing.
class ConfettiBurst : public engine::Graphic {
public:
    // Pieces per wave, and waves `waveInterval` seconds apart.
    int count = 60;
    int waves = 2;
    float waveInterval = 0.55f;
    // Launch direction in degrees from straight up (positive leans right) and the spread
    // around it either way.
    float direction = 0;
    float spread = 16;
    // Canvas units per second at launch.
    float minSpeed = 3200;
    float maxSpeed = 4600;
    // Canvas units per second squared, downwards.
    float gravity = 1800;
    // How quickly air slows a piece: the share of its speed it loses per second, roughly.
    float drag = 1.2f;
    // Side-to-side sway of a falling piece, canvas units per second.
    float sway = 160;
    float minLifetime = 4.0f;
    float maxLifetime = 5.5f;
    // Piece size in canvas units: width between these, height 0.55 of it.
    float minSize = 26;
    float maxSize = 42;
    std::vector<engine::Color> colors = {engine::HexColor(0xFF5C7A), engine::HexColor(0xFFC94A),
                                         engine::HexColor(0x34D399), engine::HexColor(0x7DD3FC),
                                         engine::HexColor(0xB794F6), engine::HexColor(0xFF9EC7),
                                         engine::HexColor(0xFFFFFF)};

    // Starts a burst from the first wave; pieces still in the air keep falling.
    void Play();
    // No further waves; pieces in the air finish their fall.
    void Stop();
    // Removes every piece at once.
    void Clear();
    // A wave is still due or a piece is in the air.
    bool isPlaying() const { return wavesLeft_ > 0 || !pieces_.empty(); }
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    // The height of the highest piece above the element's pivot (lowest float with none).
    float HighestPiece() const;

    // Advances the pieces by `seconds`; Update calls it with the frame's unscaled time.
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;

protected:
    void BuildMesh(const engine::Rect& rect, float pixelsPerUnit, engine::UiMesh& mesh) override;
    bool ChangedSinceBuild(float pixelsPerUnit) const override;

private:
    struct Piece {
        engine::Vector2 position;
        engine::Vector2 velocity;
        float width = 1;
        float height = 1;
        float rotation = 0;  // radians
        float spin = 0;
        float flip = 0;  // the turn-over phase, radians
        float flipSpeed = 0;
        float swayPhase = 0;
        float age = 0;
        float lifetime = 1;
        engine::Color color;
    };

    void LaunchWave();

    std::vector<Piece> pieces_;
    engine::Random random_;
    int wavesLeft_ = 0;
    float untilWave_ = 0;
    bool drewPieces_ = false;
};

}  // namespace Reachling::UI
