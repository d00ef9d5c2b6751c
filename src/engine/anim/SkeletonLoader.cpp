/*
 * Turns skeleton JSON text into a SkeletonData, or into an error message and no data. Load reads
 * the text and works out its folder, then Parse builds the document and hands it to
 * SkeletonFileReader, which fills bones first, then slots, then animations. That order matters
 * because names become indices by searching what is already in the output. Each piece goes through
 * a small record type whose ReadSetting or VisitFields says what may be written, and is then
 * checked and converted. The bool results carry failure outwards, so reading stops at the first
 * error, and a partly filled skeleton is dropped in Parse.
 */
#include "engine/anim/SkeletonLoader.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/anim/Affine2.h"
#include "engine/anim/ShapeTessellator.h"
#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Printable.h"
#include "engine/core/Settings.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

using nlohmann::json;

// Names in messages come from the file, so they may hold control characters.
std::string QuotedName(std::string_view name) {
    return "\"" + Printable(name) + "\"";
}

std::string SkeletonSeconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A bone, slot or attachment name: a string that is not empty.
struct SkeletonName {
    std::string text;
};

// This overload is what lets the reader take a SkeletonName like a built-in type. The type test
// must come first, since `get_ref` throws on a value that is not a string. Refusing an empty
// string here lets later code read empty text as "key not given" and call `front()` on a sprite's
// path.
bool ReadSetting(const json& value, SkeletonName& name, SettingsReader& reader) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        return reader.Fail("a name (a string that is not empty)", value);
    }
    name.text = value.get<std::string>();
    return true;
}

// A part of the file read by hand once the keys of its object are checked: the value of an
// optional key whose shape depends on another key, or a map of names.
struct SkeletonJson {
    // Points into the parsed document and owns nothing, so it must not outlive the root that Parse
    // holds. Null means the key was absent; a key written as JSON null still gives a pointer, to a
    // null value.
    const json* value = nullptr;
};

bool ReadSetting(const json& value, SkeletonJson& part, SettingsReader&) {
    part.value = &value;
    return true;
}

// One number for both axes, or [x, y].
struct SkeletonScale {
    Vector2 value = {1, 1};
};

// A single number sets both axes, so 1.5 becomes {1.5, 1.5}. Other types than number and array are
// refused here so that the message can name both accepted forms. This function adds no range
// check: zero and negative scales pass.
bool ReadSetting(const json& value, SkeletonScale& scale, SettingsReader& reader) {
    if (value.is_number()) {
        float both = 0;
        if (!reader.Read(value, both)) {
            return false;
        }
        scale.value = {both, both};
        return true;
    }
    if (!value.is_array()) {
        return reader.Fail("a scale (a number or [x, y])", value);
    }
    return reader.Read(value, scale.value);
}

// [w, h], both greater than zero; a radius may also be one number.
struct SkeletonExtent {
    Vector2 value;
};

// The range test needs the pair to have been read, so it comes second. One bad axis is enough to
// fail: [3, 0] is refused.
bool ReadSetting(const json& value, SkeletonExtent& extent, SettingsReader& reader) {
    if (!reader.Read(value, extent.value)) {
        return false;
    }
    if (extent.value.x <= 0 || extent.value.y <= 0) {
        return reader.FailWith("both values must be greater than zero");
    }
    return true;
}

struct SkeletonRadius {
    Vector2 value;
};

// A number r becomes {r, r}, a circle; anything else is read as a SkeletonExtent, so the rule that
// both values exceed zero stays in one place. On that path the value is copied even after a
// failure, and the returned bool decides whether it counts.
bool ReadSetting(const json& value, SkeletonRadius& radius, SettingsReader& reader) {
    if (!value.is_number()) {
        SkeletonExtent extent;
        bool ok = reader.Read(value, extent);
        radius.value = extent.value;
        return ok;
    }
    float r = 0;
    if (!reader.Read(value, r)) {
        return false;
    }
    if (r <= 0) {
        return reader.FailWith("must be greater than zero");
    }
    radius.value = {r, r};
    return true;
}

// Pixels of a sprite's image: [x, y, width, height].
struct SkeletonRegion {
    Rect value;
};

// The count is checked before the loop, which indexes four elements. Going through ReadElement
// ties an error to the number's own position. A written region cannot have a zero size, because in
// AttachmentData that stands for the whole texture, which a file asks for by leaving the key out.
bool ReadSetting(const json& value, SkeletonRegion& region, SettingsReader& reader) {
    if (!value.is_array() || value.size() != 4) {
        return reader.Fail("[x, y, width, height] in pixels", value);
    }
    float numbers[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        if (!reader.ReadElement(value[i], i, numbers[i])) {
            return false;
        }
    }
    region.value = {numbers[0], numbers[1], numbers[2], numbers[3]};
    if (region.value.width <= 0 || region.value.height <= 0) {
        return reader.FailWith("width and height must be greater than zero");
    }
    return true;
}

enum class ShapeKind { Polygon, Ellipse, RoundedRect };

inline constexpr EnumName<ShapeKind> kShapeKindNames[] = {
    {ShapeKind::Polygon, "polygon"},
    {ShapeKind::Ellipse, "ellipse"},
    {ShapeKind::RoundedRect, "roundedRect"},
};
// The unnamed parameter serves to pick this overload by enum type; its value is not used.
inline const auto& SettingNames(ShapeKind) {
    return kShapeKindNames;
}

// A bone as written, with its parent still a name. AddBone turns that into an index, and an empty
// parent text means a root.
struct BoneFile {
    SkeletonName name;
    SkeletonName parent;
    Vector2 position;
    float rotation = 0;
    SkeletonScale scale;

    // Lists the keys once for whatever visitor the reader passes in. Keys given to Require must be
    // present; the others leave the member's initial value when absent, so a bone with just a name
    // sits at its parent with scale {1, 1}.
    template <class V>
    void VisitFields(V& v) {
        v.Require("name", name);
        v("parent", parent);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// A slot as written. Both attachment members stay raw JSON because the shown attachment can be
// looked up only after the map of attachments has been read.
struct SlotFile {
    SkeletonName name;
    SkeletonName bone;
    Color color = Color::White();
    SkeletonJson attachment;
    SkeletonJson attachments;

    template <class V>
    void VisitFields(V& v) {
        v.Require("name", name);
        v.Require("bone", bone);
        v("color", color);
        v("attachment", attachment);
        v("attachments", attachments);
    }
};

// `fill` and `colors` are alternatives. The record cannot tell a default fill from a written one,
// so ReadPolygon asks the JSON object itself which key is there.
struct PolygonFile {
    ShapeKind type = ShapeKind::Polygon;
    std::vector<Vector2> points;
    Color fill = Color::White();
    std::vector<Color> colors;

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v.Require("points", points);
        v("fill", fill);
        v("colors", colors);
    }
};

struct EllipseFile {
    ShapeKind type = ShapeKind::Ellipse;
    Vector2 center;
    SkeletonRadius radius;
    float rotation = 0;
    Color fill = Color::White();

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("center", center);
        v.Require("radius", radius);
        v("rotation", rotation);
        v("fill", fill);
    }
};

struct RoundedRectFile {
    ShapeKind type = ShapeKind::RoundedRect;
    Vector2 center;
    SkeletonExtent size;
    float corner = 0;
    float rotation = 0;
    Color fill = Color::White();

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("center", center);
        v.Require("size", size);
        v("corner", corner);
        v("rotation", rotation);
        v("fill", fill);
    }

    // Compares two fields, so it cannot sit in the reading of either one. A 4 by 2 rectangle
    // accepts corners from 0 to 1, both ends included; beyond that, two corners on the shorter
    // side would overlap.
    bool CheckFields(SettingsReader& reader) const {
        if (corner < 0 || corner > std::min(size.value.x, size.value.y) / 2) {
            return reader.FailField("corner", "must be between 0 and half the shorter side");
        }
        return true;
    }
};

struct SpriteFile {
    SkeletonName sprite;
    SkeletonRegion region;
    SkeletonExtent size;
    Vector2 center;
    float rotation = 0;

    template <class V>
    void VisitFields(V& v) {
        v.Require("sprite", sprite);
        v("region", region);
        v.Require("size", size);
        v("center", center);
        v("rotation", rotation);
    }
};

// A duration of 0 here may be the default or a written 0, which is why ReadAnimation checks for
// the key rather than the value.
struct AnimationFile {
    float duration = 0;
    std::vector<SkeletonJson> channels;

    template <class V>
    void VisitFields(V& v) {
        v("duration", duration);
        v("channels", channels);
    }
};

// The three properties stay raw because their keys are arrays of mixed type, [time, value, curve],
// which ReadKeys takes apart by hand.
struct BoneChannelFile {
    SkeletonName bone;
    SkeletonJson rotation;
    SkeletonJson position;
    SkeletonJson scale;

    template <class V>
    void VisitFields(V& v) {
        v("bone", bone);
        v("rotation", rotation);
        v("position", position);
        v("scale", scale);
    }
};

struct SlotChannelFile {
    SkeletonName slot;
    SkeletonJson color;
    SkeletonJson attachment;

    template <class V>
    void VisitFields(V& v) {
        v("slot", slot);
        v("color", color);
        v("attachment", attachment);
    }
};

// Turns the file's records into SkeletonData, checking what refers to what: parents before
// children, slots on bones, attachments and channels by name. Every error goes to `reader_`,
// at the place it was found.
class SkeletonFileReader {
public:
    // Keeps references to the reader and the output, so both must outlive this object; the base
    // directory is its own copy.
    SkeletonFileReader(SettingsReader& reader, std::string baseDirectory, SkeletonData& out)
        : reader_(reader), baseDirectory_(std::move(baseDirectory)), out_(out) {}

    bool Read(const json& root) {
        SkeletonJson bones;
        SkeletonJson slots;
        SkeletonJson animations;
        if (!reader_.ReadObject(root, [&](auto& fields) {
                fields.Require("bones", bones);
                fields("slots", slots);
                fields("animations", animations);
            })) {
            return false;
        }
        // The && chain fixes the order: slots look up bones, and channels look up both. Absent
        // slots or animations count as success and leave their lists empty, while bones can be
        // dereferenced without a test because the key is required.
        return reader_.InField("bones", [&] { return ReadBones(*bones.value); }) &&
               (!slots.value ||
                reader_.InField("slots", [&] { return ReadSlots(*slots.value); })) &&
               (!animations.value || reader_.InField("animations", [&] {
                   return reader_.ReadMembers(*animations.value,
                                              [&](const std::string& name, const json& value) {
                                                  return ReadAnimation(name, value);
                                              });
               }));
    }

private:
    // All records are read before the first bone is added, so that AddBone can look ahead in the
    // list and tell a misplaced parent from an unknown one.
    bool ReadBones(const json& value) {
        std::vector<BoneFile> files;
        if (!reader_.Read(value, files)) {
            return false;
        }
        if (files.empty()) {
            return reader_.FailWith("a skeleton needs at least one bone");
        }
        for (size_t i = 0; i < files.size(); ++i) {
            if (!reader_.InElement(i, [&] { return AddBone(files, i); })) {
                return false;
            }
        }
        return true;
    }

    bool AddBone(const std::vector<BoneFile>& files, size_t index) {
        const BoneFile& file = files[index];
        // Searches the bones added so far, so of two bones with one name the second is the one
        // reported.
        if (out_.FindBone(file.name.text) >= 0) {
            return reader_.FailField(
                "name", "a bone named " + QuotedName(file.name.text) + " already exists");
        }
        BoneData bone;
        bone.name = file.name.text;
        if (!file.parent.text.empty()) {
            // Because the search sees earlier bones alone, success also proves the order: a stored
            // parent index is always smaller than the bone's own. Code that poses bones in one
            // forward pass can lean on this.
            bone.parent = out_.FindBone(file.parent.text);
            if (bone.parent < 0) {
                // Runs just to choose the message. If "arm" at index 0 names "body" at index 1,
                // the error says that "body" must be listed before it. The scan starts after the
                // current bone, so a bone naming itself gets the "no bone named" text.
                bool later = std::any_of(
                    files.begin() + static_cast<long>(index) + 1, files.end(),
                    [&](const BoneFile& other) { return other.name.text == file.parent.text; });
                return reader_.FailField("parent",
                                         later ? "parent " + QuotedName(file.parent.text) +
                                                     " must be listed before this bone"
                                               : "no bone named " + QuotedName(file.parent.text));
            }
        }
        bone.position = file.position;
        bone.rotation = file.rotation;
        bone.scale = file.scale.value;
        out_.bones.push_back(std::move(bone));
        return true;
    }

    // Unlike bones, an empty list is accepted here and gives a skeleton that draws nothing.
    bool ReadSlots(const json& value) {
        std::vector<SlotFile> files;
        if (!reader_.Read(value, files)) {
            return false;
        }
        for (size_t i = 0; i < files.size(); ++i) {
            if (!reader_.InElement(i, [&] { return AddSlot(files[i]); })) {
                return false;
            }
        }
        return true;
    }

    // Builds the slot in a local and appends it once everything has passed. The order of the list
    // in the file becomes the draw order, back to front.
    bool AddSlot(const SlotFile& file) {
        if (out_.FindSlot(file.name.text) >= 0) {
            return reader_.FailField(
                "name", "a slot named " + QuotedName(file.name.text) + " already exists");
        }
        SlotData slot;
        slot.name = file.name.text;
        slot.bone = out_.FindBone(file.bone.text);
        if (slot.bone < 0) {
            return reader_.FailField("bone", "no bone named " + QuotedName(file.bone.text));
        }
        slot.color = file.color;
        // Must run before the shown attachment is read below, since that name is searched for in
        // `slot.attachments`, which this step fills.
        if (file.attachments.value && !reader_.InField("attachments", [&] {
                return reader_.ReadMembers(*file.attachments.value,
                                           [&](const std::string& name, const json& attachment) {
                                               return ReadAttachment(name, attachment, slot);
                                           });
            })) {
            return false;
        }
        // An absent key and an explicit null both keep the index at -1, so the slot starts out
        // showing nothing.
        if (file.attachment.value && !file.attachment.value->is_null() &&
            !reader_.InField("attachment", [&] {
                return ReadAttachmentName(*file.attachment.value, slot, slot.attachment);
            })) {
            return false;
        }
        out_.slots.push_back(std::move(slot));
        return true;
    }

    // Reads the name at the current place as one of `slot`'s attachments.
    bool ReadAttachmentName(const json& value, const SlotData& slot, int& index) {
        SkeletonName name;
        if (!reader_.Read(value, name)) {
            return false;
        }
        index = slot.FindAttachment(name.text);
        if (index < 0) {
            return reader_.FailWith("slot " + QuotedName(slot.name) + " has no attachment named " +
                                    QuotedName(name.text));
        }
        return true;
    }

    bool ReadAttachment(const std::string& name, const json& value, SlotData& slot) {
        if (!value.is_object()) {
            return reader_.Fail("an object", value);
        }
        bool hasShapes = value.contains("shapes");
        // One comparison catches both mistakes: the two sides are equal when both keys are present
        // and when neither is.
        if (hasShapes == value.contains("sprite")) {
            return reader_.FailWith("an attachment has either \"shapes\" or \"sprite\"");
        }
        AttachmentData attachment;
        attachment.name = name;
        bool ok = hasShapes ? ReadShapes(value, attachment) : ReadSprite(value, attachment);
        if (ok) {
            slot.attachments.push_back(std::move(attachment));
        }
        return ok;
    }

    bool ReadShapes(const json& value, AttachmentData& attachment) {
        std::vector<SkeletonJson> shapes;
        if (!reader_.ReadObject(value, [&](auto& fields) { fields("shapes", shapes); })) {
            return false;
        }
        if (shapes.empty()) {
            return reader_.FailField("shapes", "needs at least one shape");
        }
        // The tessellator writes straight into the attachment's lists, and one instance serves all
        // the shapes, so they end up as a single mesh in file order, later shapes after earlier
        // ones. If a shape fails, the lists may hold part of the mesh, and ReadAttachment then
        // drops the attachment.
        ShapeTessellator tessellator(attachment.vertices, attachment.indices);
        bool read = reader_.InField("shapes", [&] {
            for (size_t i = 0; i < shapes.size(); ++i) {
                if (!reader_.InElement(i,
                                       [&] { return ReadShape(*shapes[i].value, tessellator); })) {
                    return false;
                }
            }
            return true;
        });
        // The shapes grew the lists one by one; the attachment keeps them for the whole run.
        attachment.vertices.shrink_to_fit();
        attachment.indices.shrink_to_fit();
        return read;
    }

    // The type has to be known before the rest can be read, since it decides which record, and so
    // which keys, apply. The chosen record then reads the whole object again, `type` included.
    bool ReadShape(const json& value, ShapeTessellator& tessellator) {
        if (!value.is_object()) {
            return reader_.Fail("an object", value);
        }
        ShapeKind kind = ShapeKind::Polygon;
        auto type = value.find("type");
        if (type == value.end()) {
            return reader_.FailField("type", "missing");
        }
        if (!reader_.ReadField(*type, "type", kind)) {
            return false;
        }
        switch (kind) {
            case ShapeKind::Polygon:
                return ReadPolygon(value, tessellator);
            case ShapeKind::Ellipse: {
                EllipseFile ellipse;
                if (!reader_.Read(value, ellipse)) {
                    return false;
                }
                tessellator.Ellipse(ellipse.center, ellipse.radius.value, ellipse.rotation,
                                    ellipse.fill);
                return true;
            }
            case ShapeKind::RoundedRect: {
                RoundedRectFile rect;
                if (!reader_.Read(value, rect)) {
                    return false;
                }
                tessellator.RoundedRect(rect.center, rect.size.value, rect.corner, rect.rotation,
                                        rect.fill);
                return true;
            }
        }
        // Each ShapeKind returns from the switch; this line gives the function a result on the
        // remaining path.
        return false;
    }

    bool ReadPolygon(const json& value, ShapeTessellator& tessellator) {
        PolygonFile polygon;
        if (!reader_.Read(value, polygon)) {
            return false;
        }
        bool ok = true;
        // Presence is tested on the JSON, so an empty `colors` array still counts as given and
        // fails the size check when there are points. With four points, exactly four colours are
        // needed, matched by position.
        if (value.contains("colors")) {
            if (value.contains("fill")) {
                return reader_.FailField("colors", "give either fill or colors, not both");
            }
            if (polygon.colors.size() != polygon.points.size()) {
                return reader_.FailField("colors", "needs one colour per point (" +
                                                       std::to_string(polygon.points.size()) + ")");
            }
            ok = tessellator.Polygon(polygon.points, polygon.colors);
        } else {
            ok = tessellator.Polygon(polygon.points, polygon.fill);
        }
        return ok || reader_.FailField("points",
                                       "a polygon needs at least three corners, an area and no "
                                       "crossing edges");
    }

    bool ReadSprite(const json& value, AttachmentData& out) {
        SpriteFile sprite;
        if (!reader_.Read(value, sprite)) {
            return false;
        }
        const std::string& image = sprite.sprite.text;
        // A path starting with '/' is used as it stands; others are taken relative to the
        // skeleton's folder, so "art" and "head.png" make "art/head.png".
        out.texture = image.front() == '/' ? image : baseDirectory_ + "/" + image;
        out.region = sprite.region.value;
        // The quad is built around the origin and then rotated and moved, so `center` is the
        // sprite's middle and the rotation turns about it. With size [4, 2], uv (1, 0) gives the
        // local corner (2, -1). The uv stay 0 to 1 whatever the region, as AttachmentData expects.
        Affine2 place = Affine2::FromPose(sprite.center, sprite.rotation, {1, 1});
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (Vector2 uv : corners) {
            Vector2 local = {(uv.x - 0.5f) * sprite.size.value.x,
                             (uv.y - 0.5f) * sprite.size.value.y};
            out.vertices.push_back({place.Apply(local), Color::White(), uv});
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the numbers follow the order
        // of `corners`.
        out.indices = {0, 1, 2, 0, 2, 3};
        return true;
    }

    bool ReadAnimation(const std::string& name, const json& value) {
        AnimationFile file;
        if (!reader_.Read(value, file)) {
            return false;
        }
        Animation animation;
        animation.name = name;
        // Shared by all channels of this animation and raised as their keys are read. It stays 0
        // when there are none.
        float lastKey = 0;
        bool ok = reader_.InField("channels", [&] {
            for (size_t i = 0; i < file.channels.size(); ++i) {
                if (!reader_.InElement(i, [&] {
                        return ReadChannel(*file.channels[i].value, animation, lastKey);
                    })) {
                    return false;
                }
            }
            return true;
        });
        if (!ok) {
            return false;
        }
        // Without a written duration the animation ends at its last key. With keys up to 1.5, a
        // duration of 2 holds for another half second, 1.5 is accepted and 1 is refused. As
        // `lastKey` is at least 0, a negative duration fails too, even without channels.
        animation.duration = lastKey;
        if (value.contains("duration")) {
            if (file.duration < lastKey) {
                return reader_.FailField("duration", "is shorter than the last key, at " +
                                                         SkeletonSeconds(lastKey) + " s");
            }
            animation.duration = file.duration;
        }
        out_.animations.push_back(std::move(animation));
        return true;
    }

    // Adds one channel to the animation; `lastKey` takes the time of its last key.
    bool ReadChannel(const json& value, Animation& animation, float& lastKey) {
        if (!value.is_object()) {
            return reader_.Fail("an object", value);
        }
        // Like the shapes and sprite test, equality here means that both keys or neither were
        // given.
        bool isBone = value.contains("bone");
        if (isBone == value.contains("slot")) {
            return reader_.FailWith("a channel names either a \"bone\" or a \"slot\"");
        }
        return isBone ? ReadBoneChannel(value, animation, lastKey)
                      : ReadSlotChannel(value, animation, lastKey);
    }

    bool ReadBoneChannel(const json& value, Animation& animation, float& lastKey) {
        BoneChannelFile file;
        if (!reader_.Read(value, file)) {
            return false;
        }
        BoneChannel channel;
        channel.bone = out_.FindBone(file.bone.text);
        if (channel.bone < 0) {
            return reader_.FailField("bone", "no bone named " + QuotedName(file.bone.text));
        }
        // Keeps one channel per bone in an animation, so two sets of keys cannot compete for the
        // same bone. SlotChannel entries follow the same rule.
        for (const BoneChannel& other : animation.bones) {
            if (other.bone == channel.bone) {
                return reader_.FailField("bone", "bone " + QuotedName(file.bone.text) +
                                                     " already has a channel in this animation");
            }
        }
        if (!file.rotation.value && !file.position.value && !file.scale.value) {
            return reader_.FailWith(
                "a bone channel needs \"rotation\", \"position\" or \"scale\" keys");
        }
        // ReadKeys handles times and curves for all properties and leaves the value to these
        // functions. `plain` serves both the float rotation and the Vector2 position; `scale` goes
        // through SkeletonScale so that a key may write 2 for {2, 2}.
        auto plain = [this](const json& key, auto& out) { return reader_.Read(key, out); };
        auto scale = [this](const json& key, Vector2& out) {
            SkeletonScale read;
            bool ok = reader_.Read(key, read);
            out = read.value;
            return ok;
        };
        // An absent property returns true with its timeline left empty, so this chain stops just
        // for real errors.
        if (!ReadKeys(file.rotation, "rotation", true, channel.rotation, plain, lastKey) ||
            !ReadKeys(file.position, "position", true, channel.position, plain, lastKey) ||
            !ReadKeys(file.scale, "scale", true, channel.scale, scale, lastKey)) {
            return false;
        }
        animation.bones.push_back(std::move(channel));
        return true;
    }

    bool ReadSlotChannel(const json& value, Animation& animation, float& lastKey) {
        SlotChannelFile file;
        if (!reader_.Read(value, file)) {
            return false;
        }
        SlotChannel channel;
        channel.slot = out_.FindSlot(file.slot.text);
        if (channel.slot < 0) {
            return reader_.FailField("slot", "no slot named " + QuotedName(file.slot.text));
        }
        for (const SlotChannel& other : animation.slots) {
            if (other.slot == channel.slot) {
                return reader_.FailField("slot", "slot " + QuotedName(file.slot.text) +
                                                     " already has a channel in this animation");
            }
        }
        if (!file.color.value && !file.attachment.value) {
            return reader_.FailWith("a slot channel needs \"color\" or \"attachment\" keys");
        }
        // The reference stays valid because the slot list no longer grows once animations are
        // being read.
        const SlotData& slot = out_.slots[static_cast<size_t>(channel.slot)];
        auto color = [this](const json& key, Color& out) { return reader_.Read(key, out); };
        // A null key hides the slot from its time on, stored as -1. Other values must name an
        // attachment of this very slot and are stored as its index.
        auto attachment = [this, &slot](const json& key, int& out) {
            out = -1;
            return key.is_null() || ReadAttachmentName(key, slot, out);
        };
        // Attachments switch at their key's time, so they take no curve.
        if (!ReadKeys(file.color, "color", true, channel.color, color, lastKey) ||
            !ReadKeys(file.attachment, "attachment", false, channel.attachment, attachment,
                      lastKey)) {
            return false;
        }
        // Marks the keys here because ReadKeys was told to accept no curve for them, which leaves
        // the flag unset.
        for (auto& key : channel.attachment.keys) {
            key.interpolation.stepped = true;
        }
        animation.slots.push_back(std::move(channel));
        return true;
    }

    // Reads the keys of one property, if the channel has them, into `timeline`; `lastKey`
    // takes the time of the last.
    template <class T, class ReadValue>
    bool ReadKeys(const SkeletonJson& keys, std::string_view field, bool curves,
                  Timeline<T>& timeline, ReadValue readValue, float& lastKey) {
        if (!keys.value) {
            return true;
        }
        return reader_.InField(field, [&] {
            const json& list = *keys.value;
            if (!list.is_array()) {
                return reader_.Fail("an array of keys", list);
            }
            if (list.empty()) {
                return reader_.FailWith("needs at least one key");
            }
            for (size_t i = 0; i < list.size(); ++i) {
                TimelineKey<T> key;
                if (!reader_.InElement(
                        i, [&] { return ReadKey(list[i], curves, timeline, readValue, key); })) {
                    return false;
                }
                // A key joins the timeline after it has passed, so ReadKey can compare the next
                // time with `back()`.
                timeline.keys.push_back(key);
            }
            // Takes the maximum because properties and channels end at different times: after one
            // ending at 1.5, another ending at 0.8 leaves 1.5.
            lastKey = std::max(lastKey, timeline.endTime());
            return true;
        });
    }

    template <class T, class ReadValue>
    bool ReadKey(const json& value, bool curves, const Timeline<T>& timeline, ReadValue& readValue,
                 TimelineKey<T>& key) {
        size_t most = curves ? 3 : 2;
        if (!value.is_array() || value.size() < 2 || value.size() > most) {
            return reader_.Fail(
                curves ? "a key [time, value] or [time, value, curve]" : "a key [time, value]",
                value);
        }
        if (!reader_.ReadElement(value[0], 0, key.time)) {
            return false;
        }
        if (key.time < 0) {
            return reader_.InElement(
                0, [&] { return reader_.FailWith("key times cannot be negative"); });
        }
        // Times must strictly increase, so 0, 0.5, 0.5 fails at the third key. This keeps the list
        // sorted without a sort and rules out two values at one time.
        if (!timeline.keys.empty() && key.time <= timeline.keys.back().time) {
            return reader_.InElement(0,
                                     [&] { return reader_.FailWith("key times must increase"); });
        }
        if (!reader_.InElement(1, [&] { return readValue(value[1], key.value); })) {
            return false;
        }
        // Leaving the curve out keeps the interpolation that a new TimelineKey starts with.
        return value.size() < 3 || reader_.InElement(2, [&] { return ReadCurve(value[2], key); });
    }

    template <class T>
    bool ReadCurve(const json& value, TimelineKey<T>& key) {
        // "Stepped" is a flag on the key and not an ease, so it is matched before the ease names
        // are tried, with its exact capitals.
        if (value.is_string() && value.get_ref<const std::string&>() == "Stepped") {
            key.interpolation.stepped = true;
            return true;
        }
        if (value.is_string() &&
            ParseEase(value.get_ref<const std::string&>(), key.interpolation.ease)) {
            return true;
        }
        return reader_.Fail(
            "\"Stepped\" or an ease name such as \"Linear\", \"InOutSine\" or "
            "\"OutBack\"",
            value);
    }

    SettingsReader& reader_;
    std::string baseDirectory_;
    SkeletonData& out_;
};

}  // namespace

// The result holds either data and an empty error, or null and a message. `root` lives until the
// end of this function, which covers the SkeletonJson pointers into it. Relative sprite paths are
// joined to `baseDirectory`; `source` is kept for messages.
SkeletonLoadResult SkeletonLoader::Parse(std::string_view text, const std::string& source,
                                         const std::string& baseDirectory) {
    json root;
    std::string error;
    if (!ParseJson(text, root, error)) {
        return {nullptr, source + ": " + error};
    }
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    SettingsReader reader(source);
    if (!SkeletonFileReader(reader, baseDirectory, *data).Read(root)) {
        return {nullptr, reader.error()};
    }
    return {std::move(data), {}};
}

SkeletonLoadResult SkeletonLoader::Load(const std::string& path) {
    std::string text;
    std::string error;
    if (!FileReader::Read(path, FileReader::kMaxDataBytes, text, error)) {
        return {nullptr, error};
    }
    // The folder is what precedes the last slash: "a/b/c.json" gives "a/b", and a bare "c.json"
    // gives ".". For "/c.json" it is empty, which still works, since ReadSprite adds its own slash
    // and makes "/x.png" from "x.png".
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return Parse(text, path, folder);
}

}  // namespace engine
