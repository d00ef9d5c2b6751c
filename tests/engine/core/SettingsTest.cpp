/*
 * Exercises the loader that fills plain records from JSON text or from a file. The types in the
 * fixture namespace describe themselves to it: records through VisitFields, named enums through a
 * names table, and other types through a ReadSetting hook. Tests start from a record holding its
 * defaults, load JSON over it, then compare either the values or the full error text. A load is
 * all or nothing: on failure the record keeps what it had, and the error, with source name and key
 * path, is both returned and logged.
 */
#include "engine/core/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fixture {

enum class Mode { Calm, Wild };
inline constexpr EnumName<Mode> kModeNames[] = {{Mode::Calm, "calm"}, {Mode::Wild, "wild"}};
// The unused parameter serves to select this overload by the enum's type. It has to sit in the
// enum's own namespace, where argument-dependent lookup can find it from the loader's templates.
// Returning a reference to the array keeps its length in the type.
inline const auto& SettingNames(Mode) {
    return kModeNames;
}

// No names table: read as its integer value.
enum class Rank { Low, High };

// A type the loader learns through the ReadSetting hook, as other modules do.
struct Range {
    float low = 0;
    float high = 1;
    bool operator==(const Range&) const = default;
};

// Accepts an array of exactly two numbers, low then high. The reader builds the error text and
// also supplies the result to return, so a failure passes straight out.
bool ReadSetting(const nlohmann::json& json, Range& range, SettingsReader& reader) {
    if (!json.is_array() || json.size() != 2) {
        return reader.Fail("[low, high]", json);
    }
    // Filled as a local first, so that range changes only once both ends have been read and found
    // in order.
    Range read;
    // The second element is not read when the first has failed, so a single error is reported.
    if (!reader.ReadElement(json[0], 0, read.low) || !reader.ReadElement(json[1], 1, read.high)) {
        return false;
    }
    // Equal ends are allowed: [1, 1] passes and [3, 1] fails.
    if (read.low > read.high) {
        return reader.FailWith("low end above high end");
    }
    range = read;
    return true;
}

// A nested record, used both on its own as main and as the element type of levels. The order of
// calls in VisitFields is also the order in which an unknown-key error lists the keys.
struct Level {
    int speed = 3;
    std::string name = "first";

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
        v("name", name);
    }
    bool operator==(const Level&) const = default;
};

// Holds a field for each kind of value the tests load. The defaults differ from the values in
// ReadsEveryFieldType, so a field that was skipped would show up there.
struct Sample {
    bool enabled = false;
    int count = 7;
    float ratio = 0.5f;
    double precise = 0.25;
    unsigned char small = 4;
    std::string title = "untitled";
    Mode mode = Mode::Calm;
    Rank rank = Rank::Low;
    Vector2 offset{1, 2};
    Vector3 position{0, 0, 0};
    Color tint = Color::White();
    Range range;
    std::vector<int> counts{1, 2};
    std::vector<Level> levels;
    Level main;

    // Ties each JSON key to its field. A field missing here would be rejected as an unknown key,
    // and adding or moving one changes the key list expected by the "cont" case below.
    template <class V>
    void VisitFields(V& v) {
        v("enabled", enabled);
        v("count", count);
        v("ratio", ratio);
        v("precise", precise);
        v("small", small);
        v("title", title);
        v("mode", mode);
        v("rank", rank);
        v("offset", offset);
        v("position", position);
        v("tint", tint);
        v("range", range);
        v("counts", counts);
        v("levels", levels);
        v("main", main);
    }
    bool operator==(const Sample&) const = default;
};

}  // namespace fixture

namespace {

using fixture::Level;
using fixture::Sample;

TEST(SettingsTest, MissingKeysKeepTheDefaults) {
    Sample sample;
    ASSERT_TRUE(LoadSettingsFromString("{}", sample).ok());
    EXPECT_EQ(sample, Sample{});

    // A nested record is merged key by key: speed is replaced while name stays "first".
    ASSERT_TRUE(LoadSettingsFromString(R"({"main": {"speed": 9}})", sample).ok());
    EXPECT_EQ(sample.main, (Level{9, "first"}));
}

TEST(SettingsTest, ReadsEveryFieldType) {
    Sample sample;
    SettingsResult result = LoadSettingsFromString(R"({
        "enabled": true, "count": -12, "ratio": 2, "precise": 0.125, "small": 255,
        "title": "Reach", "mode": "wild", "rank": 1,
        "offset": {"y": 5}, "position": [1, 2.5, -3], "tint": "#FF000080",
        "range": [0.5, 4], "counts": [9],
        "levels": [{"speed": 1}, {"name": "second"}],
        "main": {"speed": 4, "name": "boss"}
    })",
                                                   sample);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(sample.enabled);
    EXPECT_EQ(sample.count, -12);
    EXPECT_FLOAT_EQ(sample.ratio, 2.0f);
    EXPECT_DOUBLE_EQ(sample.precise, 0.125);
    EXPECT_EQ(sample.small, 255);
    EXPECT_EQ(sample.title, "Reach");
    EXPECT_EQ(sample.mode, fixture::Mode::Wild);
    // Rank has no names table, so the number 1 selects its second value.
    EXPECT_EQ(sample.rank, fixture::Rank::High);
    // The JSON object gives only y, so x keeps its default of 1.
    EXPECT_EQ(sample.offset, Vector2(1, 5));
    EXPECT_EQ(sample.position, Vector3(1, 2.5f, -3));
    // The last two hex digits are alpha: 80 in hex is 128, which gives 128/255.
    EXPECT_EQ(sample.tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(sample.range, (fixture::Range{0.5f, 4}));
    // An array replaces the default contents rather than merging into them.
    EXPECT_EQ(sample.counts, std::vector<int>{9});
    // Each record in an array starts from the record's defaults.
    EXPECT_EQ(sample.levels, (std::vector<Level>{{1, "first"}, {3, "second"}}));
    EXPECT_EQ(sample.main, (Level{4, "boss"}));
}

TEST(SettingsTest, ColourForms) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Each pair of hex digits is divided by 255: 33 is 51 and gives 0.2, 66 is 102 and gives 0.4,
    // 99 is 153 and gives 0.6. The forms without alpha come out opaque.
    const Case cases[] = {
        {R"("#336699")", {0.2f, 0.4f, 0.6f, 1}},
        {R"("#33669900")", {0.2f, 0.4f, 0.6f, 0}},
        {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
        {"[0.5, 0.25, 1, 0.75]", {0.5f, 0.25f, 1, 0.75f}},
    };
    for (const Case& c : cases) {
        Sample sample;
        std::string text = std::string(R"({"tint": )") + c.json + "}";
        ASSERT_TRUE(LoadSettingsFromString(text, sample).ok()) << c.json;
        // Compared with a tolerance because a division by 255 need not give the same last bit as
        // the decimal literal.
        EXPECT_NEAR(sample.tint.r, c.expected.r, 1e-6) << c.json;
        EXPECT_NEAR(sample.tint.g, c.expected.g, 1e-6) << c.json;
        EXPECT_NEAR(sample.tint.b, c.expected.b, 1e-6) << c.json;
        EXPECT_NEAR(sample.tint.a, c.expected.a, 1e-6) << c.json;
    }
}

TEST(SettingsTest, ErrorsNameTheFileTheKeyPathAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages are compared whole, so any change of wording in the loader has to be repeated here.
    // Array indexes in a path count from zero: the third level is levels[2]. Enum names are
    // case-sensitive, so "Wild" is refused. 3000000000 is over the int limit and 1e39 over the
    // largest float, about 3.4e38. Unprintable characters are escaped, and a quoted value is cut
    // after 32 characters and followed by dots.
    const Case cases[] = {
        {R"({"levels": [{}, {}, {"speed": "fast"}]})",
         R"(motor.json: levels[2].speed: expected an integer from -2147483648 to 2147483647, got string "fast")"},
        {R"({"levels": [{}, {"sped": 1}]})",
         "motor.json: levels[1].sped: unknown key, expected one of speed, name"},
        {R"({"cont": 1})",
         "motor.json: cont: unknown key, expected one of enabled, count, ratio, precise, small, "
         "title, mode, rank, offset, position, tint, range, counts, levels, main"},
        {R"({"count": 2.5})",
         "motor.json: count: expected an integer from -2147483648 to 2147483647, got number 2.5"},
        {R"({"count": 3000000000})",
         "motor.json: count: expected an integer from -2147483648 to 2147483647, got number "
         "3000000000"},
        {R"({"small": -1})", "motor.json: small: expected an integer from 0 to 255, got number -1"},
        {R"({"enabled": 1})", "motor.json: enabled: expected true or false, got number 1"},
        {R"({"ratio": "half"})", R"(motor.json: ratio: expected a number, got string "half")"},
        {R"({"ratio": 1e39})",
         "motor.json: ratio: expected a number within float range, got number 1e+39"},
        {R"({"title": null})", "motor.json: title: expected a string, got null"},
        {"{\"ratio\": \"\x7F\\n\"}",
         R"(motor.json: ratio: expected a number, got string "\x7F\n")"},
        {R"({"mode": "Wild"})",
         R"(motor.json: mode: expected one of "calm", "wild", got string "Wild")"},
        {R"({"rank": "high"})",
         R"(motor.json: rank: expected an integer from -2147483648 to 2147483647, got string "high")"},
        {R"({"offset": [1]})", "motor.json: offset: expected [x, y], got an array"},
        {R"({"offset": {"x": 1, "z": 2}})",
         "motor.json: offset.z: unknown key, expected one of x, y"},
        {R"({"offset": {"x": 1, "\u0007z\n": 2}})",
         R"(motor.json: offset.\x07z\x0A: unknown key, expected one of x, y)"},
        {R"({"tint": "#12345"})",
         R"(motor.json: tint: expected a colour "#RRGGBB", "#RRGGBBAA" or [r, g, b, a], got string "#12345")"},
        {R"({"tint": [1, 0, "a"]})", R"(motor.json: tint[2]: expected a number, got string "a")"},
        {R"({"range": [3, 1]})", "motor.json: range: low end above high end"},
        {R"({"counts": {"a": 1}})", "motor.json: counts: expected an array, got an object"},
        {R"({"main": 5})", "motor.json: main: expected an object, got number 5"},
        {"[1, 2]", "motor.json: expected an object, got an array"},
        {R"({"count": "a very long value that goes on well past what a log line shows"})",
         "motor.json: count: expected an integer from -2147483648 to 2147483647, got string "
         R"("a very long value that goes on w"...)"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        Sample sample;
        // The last argument only names the source in messages; the JSON comes from the string.
        SettingsResult result = LoadSettingsFromString(c.json, sample, "motor.json");
        EXPECT_FALSE(result.ok()) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
    }
}

TEST(SettingsTest, AFailedLoadLeavesTheRecordUnchangedAndLogsTheError) {
    LogCapture log;
    Sample sample;
    sample.count = 40;
    // The count and title are valid and come before the bad speed, so a loader that wrote fields
    // as it read them would be caught by the checks below.
    SettingsResult result = LoadSettingsFromString(
        R"({"count": 1, "title": "new", "main": {"speed": true}})", sample, "motor.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(sample.count, 40);
    EXPECT_EQ(sample.title, "untitled");
    // Exactly one entry is logged, with the same text that the caller gets.
    EXPECT_EQ(log.errors(), std::vector<std::string>{result.error});
}

TEST(SettingsTest, InvalidJsonGivesTheLineAndColumn) {
    LogCapture log;
    Sample sample;
    SettingsResult result = LoadSettingsFromString("{\n  \"count\": 1,\n}", sample, "motor.json");
    EXPECT_THAT(result.error, StartsWith("motor.json: parse error at line 3, column 1:"));
    // The message must fit on one log line, even though the input has line breaks.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

TEST(SettingsTest, AParseErrorQuotesRawBytesEscaped) {
    LogCapture log;
    Sample sample;
    // The byte 0x7F cannot start a JSON value, so parsing stops at column 1. The message must show
    // it as the four characters \x7F and not as the raw byte.
    SettingsResult result = LoadSettingsFromString("\x7F\"", sample, "motor.json");
    EXPECT_THAT(result.error, StartsWith("motor.json: parse error at line 1, column 1:"));
    EXPECT_THAT(result.error, HasSubstr("last read: '\\x7F'"));
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id go into the directory name, so that tests running at
        // the same time do not share or delete each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            std::filesystem::temp_directory_path() /
            (std::string("reachling-settings-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, LoadsFromAFile) {
    std::string path = (dir_ / "motor.json").string();
    // The temporary stream is closed, and so flushed, at the end of this statement, before
    // LoadSettings opens the file.
    std::ofstream(path) << R"({"count": 11, "levels": [{"name": "x"}]})";
    Sample sample;
    SettingsResult result = LoadSettings(path, sample);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(sample.count, 11);
    // The level names no speed, so it gets the default of 3.
    EXPECT_EQ(sample.levels, (std::vector<Level>{{3, "x"}}));
}

TEST_F(SettingsFileTest, AMissingFileIsAnErrorNamingThePath) {
    LogCapture log;
    std::string path = (dir_ / "absent.json").string();
    Sample sample;
    SettingsResult result = LoadSettings(path, sample);
    // With no separate source name given, the path itself opens the message, followed by the
    // system's text for a missing file.
    EXPECT_EQ(result.error, path + ": cannot open: No such file or directory");
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
