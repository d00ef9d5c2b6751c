#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

const Color kBackground{0, 1, 0, 1};
const Color kMeshColor{1, 0, 1, 1};

// Textured meshes of many triangles over a contrasting background: every pixel well inside
// must show the mesh's colour, drawn once.
class Seam : public RenderFixture {
protected:
    Seam() { camera->backgroundColor = kBackground; }

    // A white texture, so the mesh shows its material colour wherever it is drawn.
    static std::shared_ptr<Texture> White(int width, int height, TextureWrap wrap) {
        auto texture = Texture::Create(width, height);
        texture->wrap = wrap;
        return texture;
    }

    // Replaces the mesh shown by the last call.
    void Show(std::shared_ptr<Mesh> mesh, std::shared_ptr<Texture> texture, float alpha) {
        if (shown_) {
            engine.DestroyImmediate(shown_);
        }
        mesh->RecalculateBounds();
        GameObject& object = engine.CreateObject("Mesh");
        shown_ = &object;
        object.AddComponent<MeshFilter>().mesh = std::move(mesh);
        auto material = Material::Textured(std::move(texture));
        material->color = {kMeshColor.r, kMeshColor.g, kMeshColor.b, alpha};
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }

    // A fan round kFanCentre, radius `radius` (world units), of wedges alternately wide and
    // narrow; its texture coordinates are the world position times `uvScale`.
    void Fan(float radius, float uvScale, std::shared_ptr<Texture> texture, float alpha) {
        const float wedges[] = {60, 10, 10, 10, 60, 10, 10, 10, 60, 10, 10, 10, 60, 10, 10, 10};
        const int count = static_cast<int>(std::size(wedges));
        auto mesh = Mesh::Create();
        auto add = [&](Vector2 p) {
            mesh->vertices.push_back({p.x, p.y, 0});
            mesh->uv.push_back(p * uvScale);
        };
        add(kFanCentre);
        float angle = 0.1f;
        for (int i = 0; i < count; ++i) {
            add(kFanCentre + Vector2{std::cos(angle), std::sin(angle)} * radius);
            angle += wedges[i] * kDegToRad;
            mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % count});
        }
        Show(std::move(mesh), std::move(texture), alpha);
    }

    // Passes when every pixel nearer than `radius` pixels to `centre` (world) shows `expected`.
    ::testing::AssertionResult Uniform(Vector2 centre, float radius, Color expected) const {
        Vector3 c = camera->WorldToScreenPoint(centre);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                float dx = static_cast<float>(x) + 0.5f - c.x;
                float dy = static_cast<float>(y) + 0.5f - c.y;
                if (dx * dx + dy * dy >= radius * radius) {
                    continue;
                }
                ::testing::AssertionResult near = Near(target.ReadPixel(x, y), expected);
                if (!near && ++wrong <= 3) {
                    first += " (" + std::to_string(x) + ", " + std::to_string(y) +
                             "): " + near.message() + ";";
                }
            }
        }
        if (wrong > 0) {
            return ::testing::AssertionFailure() << wrong << " pixels differ, first" << first;
        }
        return ::testing::AssertionSuccess();
    }

    // Just off the line u = 0 (x = 0), so texture lines pass close to the centre vertex.
    static constexpr Vector2 kFanCentre{0.013f, 0.37f};

private:
    GameObject* shown_ = nullptr;
};

}  // namespace

TEST_F(Seam, FanOfManyTrianglesIsSolidInside) {
    struct Case {
        const char* what;
        int textureWidth;
        int textureHeight;
        TextureWrap wrap;
        float radius;
        float uvScale;
        float alpha;
    };
    const Case cases[] = {
        // Like the level ground: only the wide wedges are over the tile budget on their own.
        {"huge wedges reaching far past the view", 256, 256, TextureWrap::Clamp, 30, 0.2f, 1},
        {"the same, repeating", 256, 256, TextureWrap::Repeat, 30, 0.2f, 1},
        {"a texture wide enough to cut the view into tiles", 4096, 4, TextureWrap::Clamp, 8, 0.7f,
         1},
        // Texture lines every 16 pixels, each on a whole pixel, and u = 0 just by the centre:
        // a thin piece folded over its neighbours would show where they blend.
        {"translucent, repeating", 256, 256, TextureWrap::Repeat, 8, 2.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fan(c.radius, c.uvScale, White(c.textureWidth, c.textureHeight, c.wrap), c.alpha);
        Frame();
        Color expected = Color::Lerp(kBackground, kMeshColor, c.alpha);
        // The fan's inner circle (its widest wedges are 60 degrees), within the view.
        float inner = c.radius * 40 * std::cos(30 * kDegToRad) - 2;
        EXPECT_TRUE(Uniform(kFanCentre, inner, expected));
    }
}

TEST_F(Seam, CornerAHairShortOfAWholeTextureCoordinateOpensNoCrack) {
    // Two triangles sharing the long edge a-b, where a's u is within the splitter's slack of
    // 1: the triangle reaching down to u = 0.2 takes the line u = 1, its neighbour (u >= a's)
    // does not, and both must agree that the shared edge is not cut there.
    // From pixels (bottom-left origin) to world.
    auto world = [](float px, float py) { return Vector3{(px - 100) / 40, (py - 200) / 40, 0}; };
    auto mesh = Mesh::Create();
    mesh->vertices = {world(20.995f, 350), world(180, 50), world(180, 350), world(20, 50)};
    mesh->uv = {{0.99995f, 0.5f}, {1.6f, 0.5f}, {0.2f, 0.5f}, {1.3f, 0.5f}};
    mesh->triangles = {0, 1, 2, 0, 3, 1};
    Show(std::move(mesh), White(8, 8, TextureWrap::Repeat), 1);
    Frame();
    for (int y = 52; y < 348; ++y) {
        for (int x = 23; x < 178; ++x) {
            ASSERT_TRUE(Near(target.ReadPixel(x, y), kMeshColor))
                << "at (" << x << ", " << y << ")";
        }
    }
}
