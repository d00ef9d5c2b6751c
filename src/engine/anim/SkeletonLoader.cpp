#include "engine/anim/SkeletonLoader.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/Affine2.h"
#include "engine/anim/ShapeTessellator.h"
#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Printable.h"

namespace engine {

namespace {

// Ordered, so animations and attachments keep the order they were written in.
using Json = nlohmann::ordered_json;

// Thrown inside the reader only; Parse turns it into the result's message.
struct FormatError {
    std::string path;
    std::string what;
};

[[noreturn]] void Fail(const std::string& path, std::string what) {
    throw FormatError{path, std::move(what)};
}

std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void ExpectType(const Json& j, bool ok, const std::string& path, const char* expected) {
    if (!ok) {
        Fail(path, std::string("expected ") + expected + ", found " + j.type_name());
    }
}

const Json& RequireObject(const Json& j, const std::string& path) {
    ExpectType(j, j.is_object(), path, "an object");
    return j;
}

const Json& Array(const Json& j, const std::string& path) {
    ExpectType(j, j.is_array(), path, "an array");
    return j;
}

// Every key of the object must be one of `allowed`: a misspelt key is an error, not a default.
void AllowOnly(const Json& j, const std::string& path,
               std::initializer_list<std::string_view> allowed) {
    RequireObject(j, path);
    for (const auto& item : j.items()) {
        bool known = false;
        for (std::string_view key : allowed) {
            known = known || item.key() == key;
        }
        if (!known) {
            std::string list;
            for (std::string_view key : allowed) {
                list += (list.empty() ? "" : ", ") + std::string(key);
            }
            Fail(Member(path, item.key()), "unknown key (expected one of: " + list + ")");
        }
    }
}

const Json* Optional(const Json& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const Json& Required(const Json& j, const std::string& path, std::string_view key) {
    const Json* value = Optional(j, key);
    if (!value) {
        Fail(path, "missing key " + Quoted(key));
    }
    return *value;
}

float Number(const Json& j, const std::string& path) {
    ExpectType(j, j.is_number(), path, "a number");
    auto value = j.get<double>();
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        Fail(path, "expected a number within float range, got " + j.dump());
    }
    return static_cast<float>(value);
}

float Positive(const Json& j, const std::string& path) {
    float value = Number(j, path);
    if (value <= 0) {
        Fail(path, "must be greater than zero");
    }
    return value;
}

std::string Name(const Json& j, const std::string& path) {
    ExpectType(j, j.is_string(), path, "a name (string)");
    auto name = j.get<std::string>();
    if (name.empty()) {
        Fail(path, "must not be empty");
    }
    return name;
}

Vector2 Pair(const Json& j, const std::string& path) {
    ExpectType(j, j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(), path,
               "[x, y]");
    return {Number(j[0], Element(path, 0)), Number(j[1], Element(path, 1))};
}

Vector2 PositivePair(const Json& j, const std::string& path) {
    Vector2 v = Pair(j, path);
    if (v.x <= 0 || v.y <= 0) {
        Fail(path, "both values must be greater than zero");
    }
    return v;
}

// A scale is one number for both axes or [x, y].
Vector2 Scale(const Json& j, const std::string& path) {
    if (j.is_number()) {
        float s = Number(j, path);
        return {s, s};
    }
    ExpectType(j, j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(), path,
               "a scale (a number or [x, y])");
    return {Number(j[0], Element(path, 0)), Number(j[1], Element(path, 1))};
}

Color ColorValue(const Json& j, const std::string& path) {
    Color color;
    if (!j.is_string() || !Color::FromHex(j.get<std::string>().c_str(), color)) {
        Fail(path, std::string("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found ") +
                       (j.is_string() ? Quoted(j.get<std::string>()) : j.type_name()));
    }
    return color;
}

template <class T>
int IndexOf(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class Reader {
public:
    explicit Reader(std::string baseDirectory) : baseDirectory_(std::move(baseDirectory)) {}

    void Read(const Json& root, SkeletonData& out) {
        AllowOnly(root, "", {"bones", "slots", "animations"});
        ReadBones(Required(root, "", "bones"), out);
        if (const Json* slots = Optional(root, "slots")) {
            ReadSlots(*slots, out);
        }
        if (const Json* animations = Optional(root, "animations")) {
            const std::string path = "animations";
            for (const auto& item : RequireObject(*animations, path).items()) {
                out.animations.push_back(
                    ReadAnimation(item.value(), Member(path, item.key()), item.key(), out));
            }
        }
    }

private:
    void ReadBones(const Json& bones, SkeletonData& out) {
        const std::string path = "bones";
        if (Array(bones, path).empty()) {
            Fail(path, "a skeleton needs at least one bone");
        }
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string at = Element(path, i);
            const Json& j = bones[i];
            AllowOnly(j, at, {"name", "parent", "position", "rotation", "scale"});
            BoneData bone;
            bone.name = Name(Required(j, at, "name"), Member(at, "name"));
            if (IndexOf(out.bones, bone.name) >= 0) {
                Fail(Member(at, "name"), "a bone named " + Quoted(bone.name) + " already exists");
            }
            if (const Json* parent = Optional(j, "parent")) {
                std::string parentName = Name(*parent, Member(at, "parent"));
                bone.parent = IndexOf(out.bones, parentName);
                if (bone.parent < 0) {
                    bool later = false;
                    for (size_t k = i + 1; k < bones.size(); ++k) {
                        later = later ||
                                (bones[k].is_object() && bones[k].value("name", "") == parentName);
                    }
                    Fail(Member(at, "parent"),
                         later ? "parent " + Quoted(parentName) + " must be listed before this bone"
                               : "no bone named " + Quoted(parentName));
                }
            }
            if (const Json* v = Optional(j, "position")) {
                bone.position = Pair(*v, Member(at, "position"));
            }
            if (const Json* v = Optional(j, "rotation")) {
                bone.rotation = Number(*v, Member(at, "rotation"));
            }
            if (const Json* v = Optional(j, "scale")) {
                bone.scale = Scale(*v, Member(at, "scale"));
            }
            out.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& slots, SkeletonData& out) {
        const std::string path = "slots";
        Array(slots, path);
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string at = Element(path, i);
            const Json& j = slots[i];
            AllowOnly(j, at, {"name", "bone", "color", "attachment", "attachments"});
            SlotData slot;
            slot.name = Name(Required(j, at, "name"), Member(at, "name"));
            if (IndexOf(out.slots, slot.name) >= 0) {
                Fail(Member(at, "name"), "a slot named " + Quoted(slot.name) + " already exists");
            }
            std::string boneName = Name(Required(j, at, "bone"), Member(at, "bone"));
            slot.bone = IndexOf(out.bones, boneName);
            if (slot.bone < 0) {
                Fail(Member(at, "bone"), "no bone named " + Quoted(boneName));
            }
            if (const Json* v = Optional(j, "color")) {
                slot.color = ColorValue(*v, Member(at, "color"));
            }
            if (const Json* attachments = Optional(j, "attachments")) {
                std::string attachmentsPath = Member(at, "attachments");
                for (const auto& item : RequireObject(*attachments, attachmentsPath).items()) {
                    slot.attachments.push_back(ReadAttachment(
                        item.value(), Member(attachmentsPath, item.key()), item.key()));
                }
            }
            if (const Json* v = Optional(j, "attachment"); v && !v->is_null()) {
                slot.attachment = FindAttachment(slot, Name(*v, Member(at, "attachment")),
                                                 Member(at, "attachment"));
            }
            out.slots.push_back(std::move(slot));
        }
    }

    static int FindAttachment(const SlotData& slot, const std::string& name,
                              const std::string& path) {
        int index = slot.FindAttachment(name);
        if (index < 0) {
            Fail(path, "slot " + Quoted(slot.name) + " has no attachment named " + Quoted(name));
        }
        return index;
    }

    AttachmentData ReadAttachment(const Json& j, const std::string& path, const std::string& name) {
        RequireObject(j, path);
        AttachmentData attachment;
        attachment.name = name;
        bool hasShapes = j.contains("shapes");
        if (hasShapes == j.contains("sprite")) {
            Fail(path, "an attachment has either \"shapes\" or \"sprite\"");
        }
        if (hasShapes) {
            AllowOnly(j, path, {"shapes"});
            std::string shapesPath = Member(path, "shapes");
            const Json& shapes = Array(j["shapes"], shapesPath);
            if (shapes.empty()) {
                Fail(shapesPath, "needs at least one shape");
            }
            ShapeTessellator tessellator(attachment.vertices, attachment.indices);
            for (size_t i = 0; i < shapes.size(); ++i) {
                ReadShape(shapes[i], Element(shapesPath, i), tessellator);
            }
        } else {
            ReadSprite(j, path, attachment);
        }
        return attachment;
    }

    static void ReadShape(const Json& j, const std::string& path, ShapeTessellator& tessellator) {
        RequireObject(j, path);
        std::string type = Name(Required(j, path, "type"), Member(path, "type"));
        Color fill = Color::White();
        if (const Json* v = Optional(j, "fill")) {
            fill = ColorValue(*v, Member(path, "fill"));
        }
        float rotation = 0;
        if (type != "polygon") {
            if (const Json* v = Optional(j, "rotation")) {
                rotation = Number(*v, Member(path, "rotation"));
            }
        }
        Vector2 center;
        if (const Json* v = Optional(j, "center"); v && type != "polygon") {
            center = Pair(*v, Member(path, "center"));
        }
        if (type == "polygon") {
            AllowOnly(j, path, {"type", "points", "fill", "colors"});
            std::string pointsPath = Member(path, "points");
            const Json& points = Array(Required(j, path, "points"), pointsPath);
            std::vector<Vector2> corners;
            for (size_t i = 0; i < points.size(); ++i) {
                corners.push_back(Pair(points[i], Element(pointsPath, i)));
            }
            std::vector<Color> colors(corners.size(), fill);
            if (const Json* v = Optional(j, "colors")) {
                std::string colorsPath = Member(path, "colors");
                if (Optional(j, "fill")) {
                    Fail(colorsPath, "give either fill or colors, not both");
                }
                const Json& list = Array(*v, colorsPath);
                if (list.size() != corners.size()) {
                    Fail(colorsPath,
                         "needs one colour per point (" + std::to_string(corners.size()) + ")");
                }
                for (size_t i = 0; i < list.size(); ++i) {
                    colors[i] = ColorValue(list[i], Element(colorsPath, i));
                }
            }
            if (!tessellator.Polygon(corners, colors)) {
                Fail(pointsPath,
                     "a polygon needs at least three corners, an area and no crossing edges");
            }
        } else if (type == "ellipse") {
            AllowOnly(j, path, {"type", "center", "radius", "rotation", "fill"});
            std::string radiusPath = Member(path, "radius");
            const Json& radius = Required(j, path, "radius");
            Vector2 r = radius.is_number()
                            ? Vector2{Positive(radius, radiusPath), Positive(radius, radiusPath)}
                            : PositivePair(radius, radiusPath);
            tessellator.Ellipse(center, r, rotation, fill);
        } else if (type == "roundedRect") {
            AllowOnly(j, path, {"type", "center", "size", "corner", "rotation", "fill"});
            Vector2 size = PositivePair(Required(j, path, "size"), Member(path, "size"));
            float corner = 0;
            if (const Json* v = Optional(j, "corner")) {
                corner = Number(*v, Member(path, "corner"));
                if (corner < 0 || corner > std::min(size.x, size.y) / 2) {
                    Fail(Member(path, "corner"), "must be between 0 and half the shorter side");
                }
            }
            tessellator.RoundedRect(center, size, corner, rotation, fill);
        } else {
            Fail(Member(path, "type"),
                 "unknown shape " + Quoted(type) + " (expected polygon, ellipse or roundedRect)");
        }
    }

    void ReadSprite(const Json& j, const std::string& path, AttachmentData& out) const {
        AllowOnly(j, path, {"sprite", "region", "center", "size", "rotation"});
        std::string image = Name(j["sprite"], Member(path, "sprite"));
        out.texture = image.front() == '/' ? image : baseDirectory_ + "/" + image;
        if (const Json* v = Optional(j, "region")) {
            std::string at = Member(path, "region");
            ExpectType(*v, v->is_array() && v->size() == 4, at, "[x, y, width, height] in pixels");
            out.region = {Number((*v)[0], at), Number((*v)[1], at), Number((*v)[2], at),
                          Number((*v)[3], at)};
            if (out.region.width <= 0 || out.region.height <= 0) {
                Fail(at, "width and height must be greater than zero");
            }
        }
        Vector2 size = PositivePair(Required(j, path, "size"), Member(path, "size"));
        Vector2 center;
        float rotation = 0;
        if (const Json* v = Optional(j, "center")) {
            center = Pair(*v, Member(path, "center"));
        }
        if (const Json* v = Optional(j, "rotation")) {
            rotation = Number(*v, Member(path, "rotation"));
        }
        Affine2 place = Affine2::FromPose(center, rotation, {1, 1});
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (Vector2 uv : corners) {
            Vector2 local = {(uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y};
            out.vertices.push_back({place.Apply(local), Color::White(), uv});
        }
        out.indices = {0, 1, 2, 0, 2, 3};
    }

    template <class T, class ReadValue>
    static Timeline<T> ReadKeys(const Json& j, const std::string& path, bool curves,
                                ReadValue readValue) {
        if (Array(j, path).empty()) {
            Fail(path, "needs at least one key");
        }
        Timeline<T> timeline;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = Element(path, i);
            const Json& key = j[i];
            size_t most = curves ? 3 : 2;
            ExpectType(
                key, key.is_array() && key.size() >= 2 && key.size() <= most, at,
                curves ? "a key [time, value] or [time, value, curve]" : "a key [time, value]");
            TimelineKey<T> k;
            k.time = Number(key[0], Element(at, 0));
            if (k.time < 0) {
                Fail(Element(at, 0), "key times cannot be negative");
            }
            if (!timeline.keys.empty() && k.time <= timeline.keys.back().time) {
                Fail(Element(at, 0), "key times must increase");
            }
            k.value = readValue(key[1], Element(at, 1));
            if (key.size() == 3) {
                std::string curve = Name(key[2], Element(at, 2));
                if (curve == "Stepped") {
                    k.interpolation.stepped = true;
                } else if (!ParseEase(curve, k.interpolation.ease)) {
                    Fail(Element(at, 2), "unknown curve " + Quoted(curve) +
                                             " (expected Stepped or an ease name such as Linear, "
                                             "InOutSine, OutBack)");
                }
            }
            timeline.keys.push_back(k);
        }
        return timeline;
    }

    static Animation ReadAnimation(const Json& j, const std::string& path, const std::string& name,
                                   const SkeletonData& skeleton) {
        AllowOnly(j, path, {"duration", "channels"});
        Animation animation;
        animation.name = name;
        float lastKey = 0;
        if (const Json* channels = Optional(j, "channels")) {
            std::string channelsPath = Member(path, "channels");
            Array(*channels, channelsPath);
            for (size_t i = 0; i < channels->size(); ++i) {
                lastKey = std::max(lastKey, ReadChannel((*channels)[i], Element(channelsPath, i),
                                                        skeleton, animation));
            }
        }
        animation.duration = lastKey;
        if (const Json* v = Optional(j, "duration")) {
            animation.duration = Number(*v, Member(path, "duration"));
            if (animation.duration < lastKey) {
                Fail(Member(path, "duration"),
                     "is shorter than the last key, at " + Seconds(lastKey) + " s");
            }
        }
        return animation;
    }

    // Adds one channel to the animation; returns the time of its last key.
    static float ReadChannel(const Json& j, const std::string& path, const SkeletonData& skeleton,
                             Animation& animation) {
        RequireObject(j, path);
        bool isBone = j.contains("bone");
        if (isBone == j.contains("slot")) {
            Fail(path, "a channel names either a \"bone\" or a \"slot\"");
        }
        float last = 0;
        auto keysOf = [&](std::string_view key) -> const Json* { return Optional(j, key); };
        if (isBone) {
            AllowOnly(j, path, {"bone", "rotation", "position", "scale"});
            BoneChannel channel;
            std::string boneName = Name(j["bone"], Member(path, "bone"));
            channel.bone = skeleton.FindBone(boneName);
            if (channel.bone < 0) {
                Fail(Member(path, "bone"), "no bone named " + Quoted(boneName));
            }
            for (const BoneChannel& other : animation.bones) {
                if (other.bone == channel.bone) {
                    Fail(Member(path, "bone"),
                         "bone " + Quoted(boneName) + " already has a channel in this animation");
                }
            }
            if (const Json* keys = keysOf("rotation")) {
                channel.rotation = ReadKeys<float>(*keys, Member(path, "rotation"), true, Number);
                last = std::max(last, channel.rotation.endTime());
            }
            if (const Json* keys = keysOf("position")) {
                channel.position = ReadKeys<Vector2>(*keys, Member(path, "position"), true, Pair);
                last = std::max(last, channel.position.endTime());
            }
            if (const Json* keys = keysOf("scale")) {
                channel.scale = ReadKeys<Vector2>(*keys, Member(path, "scale"), true, Scale);
                last = std::max(last, channel.scale.endTime());
            }
            if (j.size() == 1) {
                Fail(path, "a bone channel needs \"rotation\", \"position\" or \"scale\" keys");
            }
            animation.bones.push_back(std::move(channel));
        } else {
            AllowOnly(j, path, {"slot", "color", "attachment"});
            SlotChannel channel;
            std::string slotName = Name(j["slot"], Member(path, "slot"));
            channel.slot = skeleton.FindSlot(slotName);
            if (channel.slot < 0) {
                Fail(Member(path, "slot"), "no slot named " + Quoted(slotName));
            }
            for (const SlotChannel& other : animation.slots) {
                if (other.slot == channel.slot) {
                    Fail(Member(path, "slot"),
                         "slot " + Quoted(slotName) + " already has a channel in this animation");
                }
            }
            const SlotData& slot = skeleton.slots[static_cast<size_t>(channel.slot)];
            if (const Json* keys = keysOf("color")) {
                channel.color = ReadKeys<Color>(*keys, Member(path, "color"), true, ColorValue);
                last = std::max(last, channel.color.endTime());
            }
            if (const Json* keys = keysOf("attachment")) {
                // Attachments switch at their key's time, so they take no curve.
                channel.attachment = ReadKeys<int>(
                    *keys, Member(path, "attachment"), false,
                    [&slot](const Json& v, const std::string& at) {
                        return v.is_null() ? -1 : FindAttachment(slot, Name(v, at), at);
                    });
                for (auto& key : channel.attachment.keys) {
                    key.interpolation.stepped = true;
                }
                last = std::max(last, channel.attachment.endTime());
            }
            if (j.size() == 1) {
                Fail(path, "a slot channel needs \"color\" or \"attachment\" keys");
            }
            animation.slots.push_back(std::move(channel));
        }
        return last;
    }

    std::string baseDirectory_;
};

std::string Describe(const std::string& source, const FormatError& error) {
    // Keys and names come from the file, so they may hold control characters.
    return source + ": " + (error.path.empty() ? "" : Printable(error.path) + ": ") +
           Printable(error.what);
}

}  // namespace

SkeletonLoadResult SkeletonLoader::Parse(std::string_view text, const std::string& source,
                                         const std::string& baseDirectory) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        nlohmann::json unused;
        std::string error;
        ParseJson(text, unused, error);  // the shared parser words the error
        return {nullptr, source + ": " + error};
    }
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    try {
        Reader(baseDirectory).Read(root, *data);
    } catch (const FormatError& e) {
        return {nullptr, Describe(source, e)};
    }
    return {std::move(data), {}};
}

SkeletonLoadResult SkeletonLoader::Load(const std::string& path) {
    std::string text;
    std::string error;
    if (!FileReader::Read(path, FileReader::kMaxDataBytes, text, error)) {
        return {nullptr, error};
    }
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return Parse(text, path, folder);
}

}  // namespace engine
