#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType {
    Simple,  // the whole sprite stretched over the rectangle
    Filled,  // only the part `fillAmount` shows
    Sliced,  // the sprite's borders kept at its own size, the middle stretched between them
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts: Horizontal uses Left and Right, Vertical Bottom and Top, Radial360 all
// four (the edge the sweep starts from, at its middle).
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite, or a plain colour when there is none, drawn over the element's rectangle.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    // Radial fills sweep clockwise, else counter-clockwise.
    bool fillClockwise = true;
    // 0 shows nothing, 1 everything; values outside are clamped.
    float fillAmount = 1;
    // Shrinks the picture inside the rectangle to keep the sprite's proportions.
    bool preserveAspect = false;

protected:
    void BuildMesh(const Rect& rect, float pixelsPerUnit, UiMesh& mesh) override;
    bool ChangedSinceBuild(float pixelsPerUnit) const override;

private:
    struct Settings {
        const Sprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod method = FillMethod::Radial360;
        FillOrigin origin = FillOrigin::Bottom;
        bool clockwise = true;
        float amount = 1;
        bool preserveAspect = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    void BuildSliced(const Rect& rect, const Rect& uv, UiMesh& mesh) const;
    void BuildRadial(const Rect& rect, const Rect& uv, float amount, UiMesh& mesh) const;

    Settings built_;
};

}  // namespace engine
