#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

const Color kBack{0, 1, 0, 1};
const Color kMesh{1, 0, 1, 1};

class Seam : public RenderFixture {
protected:
    // A fan of `count` triangles round `centre`, radius `radius` (world).
    MeshRenderer& Fan(Vector2 centre, float radius, int count, float uvScale,
                      std::shared_ptr<Texture> texture) {
        auto mesh = Mesh::Create();
        mesh->vertices.push_back({centre.x, centre.y, 0});
        mesh->uv.push_back({centre.x * uvScale, centre.y * uvScale});
        const float angles[] = {60, 15, 15, 60, 15, 15, 60, 15, 15, 60, 15, 15};
        float a = 0.1f;
        if (std::getenv("SEAM_IRR")) count = 12;
        for (int i = 0; i < count; ++i) {
            if (std::getenv("SEAM_IRR")) a += angles[i] * 3.14159265f / 180; else
            a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count) + 0.1f;
            Vector2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
            mesh->vertices.push_back({p.x, p.y, 0});
            mesh->uv.push_back({p.x * uvScale, p.y * uvScale});
            mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % count});
        }
        mesh->RecalculateBounds();
        GameObject& object = engine.CreateObject("Fan");
        object.AddComponent<MeshFilter>().mesh = mesh;
        auto& renderer = object.AddComponent<MeshRenderer>();
        auto material = texture ? Material::Textured(std::move(texture)) : Material::Create();
        material->color = kMesh;
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    int Holes(Vector2 centre, float radiusPx) {
        Vector3 c = camera->WorldToScreenPoint(centre);
        int holes = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                float dx = static_cast<float>(x) + 0.5f - c.x;
                float dy = static_cast<float>(y) + 0.5f - c.y;
                if (dx * dx + dy * dy < radiusPx * radiusPx &&
                    Near(target.ReadPixel(x, y), kBack, 0.2f)) {
                    ++holes;
                }
            }
        }
        return holes;
    }
};

}  // namespace

TEST_F(Seam, Experiment) {
    camera->backgroundColor = kBack;
    int ts = std::getenv("SEAM_TS") ? std::stoi(std::getenv("SEAM_TS")) : 8; auto white = Texture::Create(ts, ts);
    const char* tex = std::getenv("SEAM_TEX");
    float uvScale = std::getenv("SEAM_UV") ? std::stof(std::getenv("SEAM_UV")) : 1.0f;
    float radius = std::getenv("SEAM_R") ? std::stof(std::getenv("SEAM_R")) : 2.3f;
    int count = std::getenv("SEAM_N") ? std::stoi(std::getenv("SEAM_N")) : 40;
    if (tex && std::string(tex) == "clamp") white->wrap = TextureWrap::Clamp;
    Vector2 centre{0.013f, 0.37f};
    Fan(centre, radius, count, uvScale, tex && *tex ? white : nullptr);
    Frame();
    target.SavePng("/tmp/seams/exp.png");
    std::printf("holes %d\n", Holes(centre, std::min(radius * 40 * std::cos(3.14159f / 3) - 1.5f, 2000.f)));
}
