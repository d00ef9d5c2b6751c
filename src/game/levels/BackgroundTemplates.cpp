/*
 * Turns background looks into templates that can be instantiated many times.
 * RegisterBackgroundTemplates reads the JSON files in sorted order and hands each look to
 * BackgroundTemplate, which computes the outlines up front and returns a name with a builder
 * function. Each run of that function creates a root, the optional sky and the element objects,
 * and copies the outlines from the shared list.
 */
#include "game/levels/BackgroundTemplates.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/shapes/Shape2D.h"
#include "game/core/GameArt.h"
#include "game/levels/BackgroundShapes.h"

namespace Reachling {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

struct BuiltElement {
    Settings::BackgroundShapeLook look;
    std::vector<std::vector<Vector2>> outlines;
};

// Takes the outline by value, so each shape gets its own vertices and the shared list stays
// unchanged.
void AddShape(GameObject& object, std::vector<Vector2> outline,
              const Settings::BackgroundShapeLook& look, const std::string& sortingLayer) {
    auto& shape = object.AddComponent<engine::Shape2D>();
    shape.SetVertices(std::move(outline));
    shape.fillColor = look.color;
    shape.SetSortingLayerName(sortingLayer);
    shape.sortingOrder = look.sortingOrder;
}

}  // namespace

engine::Template BackgroundTemplate(std::shared_ptr<GameArt> art, std::string sortingLayer,
                                    Settings::BackgroundLook look) {
    // Held by shared pointer because the returned function outlives this call; copies of the
    // function then share one list.
    auto elements = std::make_shared<std::vector<BuiltElement>>();
    for (const Settings::BackgroundShapeLook& shape : look.shapes) {
        elements->push_back({shape, BackgroundShapeOutlines(shape)});
    }
    std::string name = look.name;
    Settings::SpriteLook sky = look.sky;
    return {name,
            [art, sortingLayer, name, sky, elements](engine::Engine& engine,
                                                     Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                if (!sky.name.empty()) {
                    // The sky stays with the camera the most: it sits on the first layer.
                    art->AddSprite(engine, root.transform(), sky, sortingLayer)
                        .gameObject()
                        .SetLayer(11);
                }
                for (const BuiltElement& element : *elements) {
                    GameObject& holder = engine.CreateObject(element.look.name, &root.transform());
                    holder.SetLayer(element.look.layer);
                    // A single outline sits on the holder itself. Several get a child each,
                    // numbered from 1: an element "rocks" with two outlines gives "rocks 1" and
                    // "rocks 2". None leaves the holder empty.
                    if (element.outlines.size() == 1) {
                        AddShape(holder, element.outlines.front(), element.look, sortingLayer);
                        continue;
                    }
                    for (size_t i = 0; i < element.outlines.size(); ++i) {
                        GameObject& piece = engine.CreateObject(
                            element.look.name + " " + std::to_string(i + 1), &holder.transform());
                        piece.SetLayer(element.look.layer);
                        AddShape(piece, element.outlines[i], element.look, sortingLayer);
                    }
                }
                return root;
            }};
}

std::vector<std::string> RegisterBackgroundTemplates(engine::TemplateLibrary& library,
                                                     const std::shared_ptr<GameArt>& art) {
    std::vector<std::string> files;
    // With an error code a folder that cannot be opened gives an empty walk, and so no names,
    // where the plain form would throw.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(art->Path("world/backgrounds"), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified, so sorting keeps the order of registration and names the
    // same on each run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const std::string& file : files) {
        auto backgrounds =
            art->LoadSettings<Settings::BackgroundFileLook>("world/backgrounds/" + file);
        for (Settings::BackgroundLook& look : backgrounds.backgrounds) {
            // The name is copied before the look is moved away below.
            names.push_back(look.name);
            library.Add(BackgroundTemplate(art, backgrounds.sortingLayer, std::move(look)));
        }
    }
    return names;
}

}  // namespace Reachling
