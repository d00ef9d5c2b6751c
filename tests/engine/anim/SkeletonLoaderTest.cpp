/*
 * Pins down how the JSON skeleton loader answers broken and sound documents. The table-driven part
 * parses one small document per case and compares the whole error string, so a change in wording,
 * in the way a place is written or in the order of checks shows up here. Cases that need a usable
 * bone list wrap their text with a helper that supplies one, leaving the fault under test as the
 * only fault in the document. The remaining tests cover text that stops halfway, a path that
 * cannot be opened, one document read back in detail, and the skeleton assets on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/SkeletonLoader.h"

using namespace engine;

namespace {

// A document that is wrong in one place, and the message that must come back for it.
struct BadCase {
    // Shown only when an expectation fails; it plays no part in the parse.
    const char* label;
    // Owns its text because many cases build the document at run time: a plain pointer into the
    // string WithRoot returns would dangle once the table entry had been made.
    std::string json;
    const char* message;  // the whole error after "bad.json: "
};

// Each table entry runs as a test of its own, so one wrong message does not keep the later cases
// from being checked.
class BadSkeleton : public ::testing::TestWithParam<BadCase> {};

// The name passed to Parse stands in for a path and comes back as the prefix of the error. For the
// document {} the full text must be "bad.json: bones: missing". Both checks are EXPECT, so a
// document that loads by mistake still shows what the error string held.
TEST_P(BadSkeleton, ErrorNamesTheFileThePlaceAndTheProblem) {
    const BadCase& c = GetParam();
    SkeletonLoadResult result = SkeletonLoader::Parse(c.json, "bad.json");
    EXPECT_FALSE(result) << c.label;
    EXPECT_EQ(result.error, std::string("bad.json: ") + c.message) << c.label;
}

// A bare object member without the outer braces, so that other members can be joined on after a
// comma.
constexpr const char* kRootBone = R"("bones": [{"name": "root"}])";

// Given "slots": [] as the rest, this yields {"bones": [{"name": "root"}], "slots": []}. The rest
// must hold at least one member, as the comma before it is written regardless and JSON does not
// allow a trailing one.
std::string WithRoot(const std::string& rest) {
    return std::string("{") + kRootBone + ", " + rest + "}";
}

// Places are written as keys joined by dots with zero-based indices in brackets, so rotation[2][0]
// is the time of the third key. Raw strings leave \n and \t for the JSON parser to decode, and the
// error must show the decoded character as \x0A or \x09. Some values sit just past a limit: 1e39
// fits a double but not a float, whose largest value is about 3.4e38; a corner of 0.3 exceeds half
// of the shorter side 0.4, which is 0.2; two keys at 0.5 fail because times must strictly
// increase.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSkeleton,
    ::testing::Values(
        BadCase{"no bones", "{}", "bones: missing"},
        BadCase{"not an object", "[]", "expected an object, got an array"},
        BadCase{"bone without a name", R"({"bones": [{"position": [0, 1]}]})",
                "bones[0].name: missing"},
        BadCase{"empty bone name", R"({"bones": [{"name": ""}]})",
                "bones[0].name: expected a name (a string that is not empty), got string \"\""},
        BadCase{"number past float range", R"({"bones": [{"name": "root", "rotation": 1e39}]})",
                "bones[0].rotation: expected a number within float range, got number 1e+39"},
        BadCase{"unknown parent holding a line break",
                R"({"bones": [{"name": "root"}, {"name": "a", "parent": "h\nip"}]})",
                "bones[1].parent: no bone named \"h\\x0Aip\""},
        BadCase{"unknown animation key holding a tab",
                WithRoot(R"("animations": {"wa\tve": {"length": 1}})"),
                "animations.wa\\x09ve.length: unknown key, expected one of duration, channels"},
        BadCase{"empty bones", R"({"bones": []})", "bones: a skeleton needs at least one bone"},
        BadCase{"unknown top-level key", R"({"bones": [{"name": "root"}], "bone": []})",
                "bone: unknown key, expected one of bones, slots, animations"},
        BadCase{"unknown key holding a tab", R"({"bones": [{"name": "root"}], "a\tb": []})",
                "a\\x09b: unknown key, expected one of bones, slots, animations"},
        BadCase{"misspelt bone key", R"({"bones": [{"name": "root", "rotate": 4}]})",
                "bones[0].rotate: unknown key, expected one of name, parent, position, rotation, "
                "scale"},
        BadCase{"duplicate bone", R"({"bones": [{"name": "root"}, {"name": "root"}]})",
                "bones[1].name: a bone named \"root\" already exists"},
        BadCase{
            "parent listed later",
            R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
            "bones[1].parent: parent \"b\" must be listed before this bone"},
        BadCase{"unknown parent",
                R"({"bones": [{"name": "root"}, {"name": "a", "parent": "hip"}]})",
                "bones[1].parent: no bone named \"hip\""},
        BadCase{"position not a pair", R"({"bones": [{"name": "root", "position": [1]}]})",
                "bones[0].position: expected [x, y], got an array"},
        BadCase{"slot on unknown bone", WithRoot(R"("slots": [{"name": "s", "bone": "arm"}])"),
                "slots[0].bone: no bone named \"arm\""},
        BadCase{"bad colour",
                WithRoot(R"("slots": [{"name": "s", "bone": "root", "color": "red"}])"),
                "slots[0].color: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got "
                "string \"red\""},
        BadCase{"setup attachment missing",
                WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachment": "fist"}])"),
                "slots[0].attachment: slot \"s\" has no attachment named \"fist\""},
        BadCase{"attachment with neither shapes nor sprite",
                WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {}}}])"),
                "slots[0].attachments.a: an attachment has either \"shapes\" or \"sprite\""},
        BadCase{
            "unknown shape",
            WithRoot(
                R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [{"type": "star"}]}}}])"),
            "slots[0].attachments.a.shapes[0].type: expected one of \"polygon\", \"ellipse\", "
            "\"roundedRect\", got string \"star\""},
        BadCase{
            "corner colours short of the points",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]],
                     "colors": ["#FFFFFF", "#FFFFFF00"]}]}}}])"),
            "slots[0].attachments.a.shapes[0].colors: needs one colour per point (3)"},
        BadCase{
            "fill and corner colours together",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "fill": "#FFFFFF",
                     "colors": ["#FFFFFF", "#FFFFFF", "#FFFFFF"]}]}}}])"),
            "slots[0].attachments.a.shapes[0].colors: give either fill or colors, not both"},
        BadCase{
            "polygon of two points",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "polygon", "points": [[0, 0], [1, 0]]}]}}}])"),
            "slots[0].attachments.a.shapes[0].points: a polygon needs at least three corners, an "
            "area and no "
            "crossing edges"},
        BadCase{
            "bow-tie polygon",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "polygon", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}]}}}])"),
            "slots[0].attachments.a.shapes[0].points: a polygon needs at least three corners, an "
            "area and no "
            "crossing edges"},
        BadCase{
            "zero radius",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "ellipse", "radius": [1, 0]}]}}}])"),
            "slots[0].attachments.a.shapes[0].radius: both values must be greater than zero"},
        BadCase{
            "corner too round",
            WithRoot(R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"shapes": [
                    {"type": "roundedRect", "size": [1, 0.4], "corner": 0.3}]}}}])"),
            "slots[0].attachments.a.shapes[0].corner: must be between 0 and half the shorter side"},
        BadCase{
            "sprite without size",
            WithRoot(
                R"("slots": [{"name": "s", "bone": "root", "attachments": {"a": {"sprite": "x.png"}}}])"),
            "slots[0].attachments.a.size: missing"},
        BadCase{"animation on unknown bone", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "arm", "rotation": [[0, 1]]}]}})"),
                "animations.wave.channels[0].bone: no bone named \"arm\""},
        BadCase{"channel naming both", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "slot": "s"}]}})"),
                "animations.wave.channels[0]: a channel names either a \"bone\" or a \"slot\""},
        BadCase{"channel without keys",
                WithRoot(R"("animations": {"wave": {"channels": [{"bone": "root"}]}})"),
                "animations.wave.channels[0]: a bone channel needs \"rotation\", \"position\" or "
                "\"scale\" keys"},
        BadCase{"slot property on a bone", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "color": [[0, "#FFFFFF"]]}]}})"),
                "animations.wave.channels[0].color: unknown key, expected one of bone, rotation, "
                "position, scale"},
        BadCase{"key times going back", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "rotation": [[0, 0], [0.5, 10], [0.5, 20]]}]}})"),
                "animations.wave.channels[0].rotation[2][0]: key times must increase"},
        BadCase{"key not an array", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "rotation": [{"t": 0, "v": 1}]}]}})"),
                "animations.wave.channels[0].rotation[0]: expected a key [time, value] or [time, "
                "value, curve], got an object"},
        BadCase{"unknown curve", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "rotation": [[0, 0, "bouncy"], [1, 5]]}]}})"),
                "animations.wave.channels[0].rotation[0][2]: expected \"Stepped\" or an ease name "
                "such as \"Linear\", \"InOutSine\" or \"OutBack\", got string \"bouncy\""},
        BadCase{
            "wrong value type", WithRoot(R"("animations": {"wave": {"channels": [
                    {"bone": "root", "position": [[0, 3]]}]}})"),
            "animations.wave.channels[0].position[0][1]: expected [x, y] or {\"x\", \"y\"}, got "
            "number 3"},
        BadCase{"duration before last key",
                WithRoot(R"("animations": {"wave": {"duration": 0.5, "channels": [
                    {"bone": "root", "rotation": [[0, 0], [1, 5]]}]}})"),
                "animations.wave.duration: is shorter than the last key, at 1 s"},
        BadCase{
            "attachment key with a curve",
            WithRoot(
                R"("slots": [{"name": "s", "bone": "root"}], "animations": {"wave": {"channels": [
                    {"slot": "s", "attachment": [[0, null, "Linear"]]}]}})"),
            "animations.wave.channels[0].attachment[0]: expected a key [time, value], got an "
            "array"}));

// The text has 11 characters, so the parser runs out of input at column 12. The parser's own
// wording is part of the comparison, which means that a change to it fails here even if the loader
// still rejects the text.
TEST(SkeletonLoader, BrokenJsonIsReportedWithTheFileName) {
    SkeletonLoadResult result = SkeletonLoader::Parse("{\"bones\": [", "broken.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error,
              "broken.json: parse error at line 1, column 12: syntax error while parsing value - "
              "unexpected end of input; expected '[', '{', or a literal");
}

// The last part is the system's message for a file that does not exist, so the expected text holds
// only where the platform words it this way. The path itself takes the place that the given name
// has in Parse.
TEST(SkeletonLoader, MissingFileIsReported) {
    SkeletonLoadResult result = SkeletonLoader::Load("/nonexistent/hand.json");
    EXPECT_EQ(result.error, "/nonexistent/hand.json: cannot open: No such file or directory");
}

// Covers in one document what the error cases cannot: colours, triangulated shapes, a sprite with
// its region, and an animation that has a length but no channels.
TEST(SkeletonLoader, ReadsBonesSlotsAttachmentsAndAnimations) {
    // The raw string opens with a comma because it continues the object begun by the brace and the
    // bone member. The last argument to Parse is the folder that the sprite path is joined to.
    SkeletonLoadResult result = SkeletonLoader::Parse(std::string("{") + kRootBone + R"(,
        "slots": [
            {"name": "body", "bone": "root", "color": "#80808080", "attachment": "disc", "attachments": {
                "disc": {"shapes": [{"type": "ellipse", "center": [1, 0], "radius": [2, 1]},
                                    {"type": "polygon", "points": [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]],
                                     "fill": "#FF0000"}]},
                "photo": {"sprite": "pictures/face.png", "region": [0, 32, 32, 32], "size": [1, 1]}}}],
        "animations": {"idle": {"duration": 2, "channels": []}}
    })",
                                                      "good.json", "/assets/skeletons");
    // Stops the test on failure, since the next line dereferences the data; the loader's message
    // is printed to tell why.
    ASSERT_TRUE(result) << result.error;
    const SkeletonData& data = *result.data;
    EXPECT_EQ(data.source, "good.json");
    // Has to hold before slot 0 is touched below.
    ASSERT_EQ(data.slots.size(), 1u);
    const SlotData& slot = data.slots[0];
    // Hex 80 is 128, so each channel becomes 128 / 255, about 0.502. Red, green and blue are
    // expected as written, not multiplied by the alpha.
    EXPECT_EQ(slot.color, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    // FindAttachment gives a signed index into the slot's attachments, hence the cast before
    // subscripting.
    const AttachmentData& disc = slot.attachments[static_cast<size_t>(slot.FindAttachment("disc"))];
    // The setup attachment is named in the JSON but kept as an index, so it must equal what a
    // lookup of the same name returns.
    EXPECT_EQ(slot.attachment, slot.FindAttachment("disc"));
    EXPECT_TRUE(disc.texture.empty());
    // The concave pentagon becomes three triangles after the ellipse's fan.
    size_t ellipseIndices = 3 * 48;
    // The ellipse takes 48 triangles, or 144 indices, and a polygon of five corners takes 5 - 2 =
    // 3 more, or 9, which makes 153. The loop below relies on this total to read whole triangles
    // that belong to the polygon alone.
    ASSERT_EQ(disc.indices.size(), ellipseIndices + 9);
    // Shapes are appended in the order listed, so the last vertex is the polygon's. Its fill has
    // six hex digits and no alpha pair, which must mean fully opaque.
    EXPECT_EQ(disc.vertices.back().color, Color(1, 0, 0, 1));
    // Sums signed areas, so a triangle wound against the others would lower the total instead of
    // adding to it. The outline is a 2 by 2 square, area 4, less the notch between (2, 2), (1, 1)
    // and (0, 2), which has base 2, height 1 and area 1. That leaves 3.
    float area = 0;
    for (size_t i = ellipseIndices; i < disc.indices.size(); i += 3) {
        Vector2 a = disc.vertices[disc.indices[i]].position;
        Vector2 b = disc.vertices[disc.indices[i + 1]].position;
        Vector2 c = disc.vertices[disc.indices[i + 2]].position;
        area += Vector2::Cross(b - a, c - a) / 2;
    }
    EXPECT_NEAR(area, 3, 1e-5);

    const AttachmentData& photo =
        slot.attachments[static_cast<size_t>(slot.FindAttachment("photo"))];
    // The relative sprite path is resolved against the folder given to Parse, not against the
    // document's name.
    EXPECT_EQ(photo.texture, "/assets/skeletons/pictures/face.png");
    EXPECT_EQ(photo.region, (Rect{0, 32, 32, 32}));
    // A sprite is one quad: four corners shared by two triangles, hence six indices.
    EXPECT_EQ(photo.vertices.size(), 4u);
    EXPECT_EQ(photo.indices.size(), 6u);

    // Must be an ASSERT, because the pointer is dereferenced right after.
    ASSERT_NE(data.FindAnimation("idle"), nullptr);
    // With no keys to take a length from, the 2 can only come from the duration written in the
    // document.
    EXPECT_FLOAT_EQ(data.FindAnimation("idle")->duration, 2);
}

// New skeletons are covered as soon as they are placed under the folder, with no list to maintain.
// The folder macro has to expand to a string literal, since it is joined to "/skeletons" at
// compile time.
TEST(SkeletonLoader, EveryAuthoredSkeletonLoads) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(REACHLING_ASSETS_DIR "/skeletons")) {
        // Anything else stored beside the skeletons is passed over and does not count.
        if (entry.path().extension() == ".json") {
            SkeletonLoadResult result = SkeletonLoader::Load(entry.path().string());
            // An EXPECT lets the walk go on, so a single run reports all the files that fail to
            // load.
            EXPECT_TRUE(result) << result.error;
            // A character's still parts (a shell, a basket) need no animation.
            bool characterPart = entry.path().parent_path().filename() == "characters";
            // Testing the result first keeps the data from being read after a failed load, and
            // such a file is then reported once rather than twice.
            EXPECT_FALSE(result && result.data->animations.empty() && !characterPart)
                << entry.path() << " has no animations";
            ++count;
        }
    }
    // Without this, a folder holding no JSON would pass having checked nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
