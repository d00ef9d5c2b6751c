#pragma once

#include <concepts>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileReader.h"
#include "engine/core/Math.h"
#include "engine/core/Printable.h"

// Settings records are plain structs whose member initialisers are the defaults. A record
// lists its fields once, in declaration order:
//
//     struct MotorSettings {
//         int maxLength = 12;
//         float moveSpeed = 4.5f;
//         std::vector<Level> levels;
//
//         template <class V>
//         void VisitFields(V& v) {
//             v("maxLength", maxLength);
//             v("moveSpeed", moveSpeed);
//             v("levels", levels);
//         }
//     };
//
// A record may also check its values once they are read, in
//
//         bool CheckFields(SettingsReader& reader) const {
//             return reader.CheckRange("moveSpeed", moveSpeed, 0.1, 100);
//         }
//
// returning true, or the result of the reader's CheckRange or FailField.
//
// Supported field types: bool, integers (range-checked), float, double, std::string,
// Vector2 and Vector3 ([x, y] or {"x": .., "y": ..}), Color ("#RRGGBB", "#RRGGBBAA" or
// [r, g, b] / [r, g, b, a] in 0..1), enums, std::vector of any supported type, nested records,
// and any type with a ReadSetting overload (see SettingsReader).

namespace engine {

class SettingsReader;

// The name an enum value has in settings files. An enum's owner opts in by declaring, beside
// the enum, a function found by argument-dependent lookup that returns the whole table:
//
//     inline constexpr EnumName<LevelType> kLevelTypeNames[] = {{LevelType::Easy, "easy"}, ...};
//     inline const auto& SettingNames(LevelType) { return kLevelTypeNames; }
//
// Enums without a table are read as their integer value.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

// Outcome of loading settings: an empty `error` means success.
struct SettingsResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

bool ReadSetting(const nlohmann::json& json, Vector2& value, SettingsReader& reader);
bool ReadSetting(const nlohmann::json& json, Vector3& value, SettingsReader& reader);
bool ReadSetting(const nlohmann::json& json, Color& value, SettingsReader& reader);

namespace settings_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace settings_detail

// A type other modules teach the loader through
//     bool ReadSetting(const nlohmann::json&, T&, SettingsReader&);
// declared in T's namespace. It returns true on success, or the result of reader.Fail.
template <class T>
concept HasReadSetting = requires(const nlohmann::json& json, T& value, SettingsReader& reader) {
    { ReadSetting(json, value, reader) } -> std::same_as<bool>;
};

template <class E>
concept HasSettingNames = std::is_enum_v<E> && requires(E e) {
    { *std::begin(SettingNames(e)) } -> std::convertible_to<const EnumName<E>&>;
};

// Reads JSON values into settings and keeps the first error, which names the source file and
// the full key path of the value ("levels[2].speed") and says what was expected.
// Extension hooks receive one to read parts of their value and to report errors.
class SettingsReader {
public:
    explicit SettingsReader(std::string source) : source_(std::move(source)) {}

    // Reads `json` into `value`. Returns false if it, or anything read before, failed;
    // `value` may then be partly written.
    template <class T>
    bool Read(const nlohmann::json& json, T& value);
    // As Read, for the field `name` (whose value is `json`) of the value being read.
    template <class T>
    bool ReadField(const nlohmann::json& json, std::string_view name, T& value);
    // As Read, for element `index` (whose value is `json`) of the array being read.
    template <class T>
    bool ReadElement(const nlohmann::json& json, size_t index, T& value);
    // Reads a JSON object by fields: `visitFields(fields)` calls `fields(name, member)` for each
    // known field. Missing fields keep their values; a key that names no field is an error.
    template <class VisitFields>
    bool ReadObject(const nlohmann::json& json, VisitFields&& visitFields);
    // Reads a JSON object whose keys are names the file gives (a skeleton's animations, say),
    // not fields: `each(key, value)` for every member in key order, with the path at that
    // member; returns false as soon as one does. A file cannot rely on the order of its keys.
    template <class Each>
    bool ReadMembers(const nlohmann::json& json, Each&& each);

    // Run `step` (returning bool) with the path extended by a field name or an element index,
    // for checks that look across values already read ("parent must be listed first").
    template <class Step>
    bool InField(std::string_view name, Step step) {
        size_t mark = path_.size();
        if (!path_.empty()) {
            path_ += '.';
        }
        path_ += name;
        bool ok = step();
        path_.resize(mark);
        return ok;
    }
    template <class Step>
    bool InElement(size_t index, Step step) {
        size_t mark = path_.size();
        path_ += '[' + std::to_string(index) + ']';
        bool ok = step();
        path_.resize(mark);
        return ok;
    }

    // Records that the value at the current path should have been `expected`; returns false.
    bool Fail(std::string_view expected, const nlohmann::json& got);
    // Records any other error at the current path; returns false.
    bool FailWith(std::string_view message);
    // Records an error at the field `name` of the value being read; returns false.
    bool FailField(std::string_view name, std::string_view message);
    // Fails at the field `name` unless min <= value <= max (false for NaN).
    bool CheckRange(std::string_view name, double value, double min, double max);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& source() const { return source_; }
    // Key path of the value being read; empty at the document's root.
    const std::string& path() const { return path_; }

    // What a record's VisitFields receives while it is read: `fields(name, member)` reads the
    // member from the key `name` when the object has it.
    class FieldReader {
    public:
        FieldReader(SettingsReader& reader, const nlohmann::json& object)
            : reader_(reader), object_(object) {}

        template <class T>
        void operator()(std::string_view name, T& field) {
            names_.push_back(name);
            if (reader_.failed()) {
                return;
            }
            if (auto it = object_.find(name); it != object_.end()) {
                reader_.ReadField(*it, name, field);
            }
        }
        // As above, for a field the object must have: leaving it out is an error.
        template <class T>
        void Require(std::string_view name, T& field) {
            names_.push_back(name);
            if (reader_.failed()) {
                return;
            }
            if (auto it = object_.find(name); it != object_.end()) {
                reader_.ReadField(*it, name, field);
            } else {
                reader_.FailField(name, "missing");
            }
        }
        const std::vector<std::string_view>& names() const { return names_; }

    private:
        SettingsReader& reader_;
        const nlohmann::json& object_;
        std::vector<std::string_view> names_;
    };

private:
    template <class T>
    bool ReadInteger(const nlohmann::json& json, T& value);
    template <class T>
    bool ReadNumber(const nlohmann::json& json, T& value);
    template <class E>
    bool ReadEnumName(const nlohmann::json& json, E& value);
    bool FailInteger(const nlohmann::json& got, long long min, unsigned long long max);
    // Fails on the first key of `object` that is not in `known`.
    bool CheckKnownKeys(const nlohmann::json& object, const std::vector<std::string_view>& known);

    std::string source_;
    std::string path_;
    std::string error_;
};

template <class T>
concept SettingsRecord = requires(T& record, SettingsReader::FieldReader& fields) {
    record.VisitFields(fields);
};

template <class T>
concept HasFieldCheck = requires(const T& record, SettingsReader& reader) {
    { record.CheckFields(reader) } -> std::same_as<bool>;
};

// Reads the settings file at `path` into `record`. A key the file leaves out keeps the
// record's value; an unknown key, a wrong type or an unreadable file is an error, returned and
// reported to AssetFaults in one line ("settings/motor.json: levels[2].speed: expected a number,
// got string "fast""). On error `record` is left unchanged.
template <class Record>
SettingsResult LoadSettings(const std::string& path, Record& record);

// As LoadSettings, from JSON text; `source` names it in errors.
template <class Record>
SettingsResult LoadSettingsFromString(std::string_view text, Record& record,
                                      std::string_view source = "<string>");

namespace settings_detail {

bool ParseDocument(std::string_view text, std::string_view source, nlohmann::json& document,
                   std::string& error);
// Reports `error` as a broken asset and wraps it in a result.
SettingsResult Failure(std::string error);

}  // namespace settings_detail

template <class T>
bool SettingsReader::Read(const nlohmann::json& json, T& value) {
    if (failed()) {
        return false;
    }
    if constexpr (HasReadSetting<T>) {
        return ReadSetting(json, value, *this);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Fail("true or false", json);
        }
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadNumber(json, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Fail("a string", json);
        }
        value = json.get<std::string>();
        return true;
    } else if constexpr (settings_detail::IsVector<T>::value) {
        if (!json.is_array()) {
            return Fail("an array", json);
        }
        value.clear();
        value.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            // Elements start from their defaults, so records in arrays keep theirs too.
            typename T::value_type element{};
            if (!ReadElement(json[i], i, element)) {
                return false;
            }
            value.push_back(std::move(element));
        }
        return true;
    } else if constexpr (SettingsRecord<T>) {
        if (!ReadObject(json, [&value](auto& fields) { value.VisitFields(fields); })) {
            return false;
        }
        if constexpr (HasFieldCheck<T>) {
            return value.CheckFields(*this);
        }
        return true;
    } else if constexpr (HasSettingNames<T>) {
        return ReadEnumName(json, value);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw)) {
            return false;
        }
        value = static_cast<T>(raw);
        return true;
    } else {
        static_assert(settings_detail::kUnsupported<T>,
                      "not a settings type: give it VisitFields or a ReadSetting overload");
        return false;
    }
}

template <class T>
bool SettingsReader::ReadField(const nlohmann::json& json, std::string_view name, T& value) {
    return InField(name, [&] { return Read(json, value); });
}

template <class T>
bool SettingsReader::ReadElement(const nlohmann::json& json, size_t index, T& value) {
    return InElement(index, [&] { return Read(json, value); });
}

template <class VisitFields>
bool SettingsReader::ReadObject(const nlohmann::json& json, VisitFields&& visitFields) {
    if (failed()) {
        return false;
    }
    if (!json.is_object()) {
        return Fail("an object", json);
    }
    FieldReader fields(*this, json);
    visitFields(fields);
    return !failed() && CheckKnownKeys(json, fields.names());
}

template <class Each>
bool SettingsReader::ReadMembers(const nlohmann::json& json, Each&& each) {
    if (failed()) {
        return false;
    }
    if (!json.is_object()) {
        return Fail("an object", json);
    }
    for (const auto& item : json.items()) {
        // Keys come from the file, so they may hold control characters.
        if (!InField(Printable(item.key()), [&] { return each(item.key(), item.value()); })) {
            return false;
        }
    }
    return true;
}

template <class T>
bool SettingsReader::ReadInteger(const nlohmann::json& json, T& value) {
    using Limits = std::numeric_limits<T>;
    const auto min = static_cast<long long>(Limits::min());
    const auto max = static_cast<unsigned long long>(Limits::max());
    if (json.is_number_unsigned()) {
        auto v = json.get<unsigned long long>();
        if (v <= max) {
            value = static_cast<T>(v);
            return true;
        }
    } else if (json.is_number_integer()) {
        auto v = json.get<long long>();
        if (v >= min && (v < 0 || static_cast<unsigned long long>(v) <= max)) {
            value = static_cast<T>(v);
            return true;
        }
    }
    return FailInteger(json, min, max);
}

template <class T>
bool SettingsReader::ReadNumber(const nlohmann::json& json, T& value) {
    if (!json.is_number()) {
        return Fail("a number", json);
    }
    auto v = json.get<double>();
    if (v < std::numeric_limits<T>::lowest() || v > std::numeric_limits<T>::max()) {
        return Fail("a number within float range", json);
    }
    value = static_cast<T>(v);
    return true;
}

template <class E>
bool SettingsReader::ReadEnumName(const nlohmann::json& json, E& value) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const EnumName<E>& entry : SettingNames(value)) {
            if (text == entry.name) {
                value = entry.value;
                return true;
            }
        }
    }
    std::string expected = "one of";
    const char* separator = " ";
    for (const EnumName<E>& entry : SettingNames(value)) {
        expected += separator;
        expected += '"';
        expected += entry.name;
        expected += '"';
        separator = ", ";
    }
    return Fail(expected, json);
}

template <class Record>
SettingsResult LoadSettingsFromString(std::string_view text, Record& record,
                                      std::string_view source) {
    nlohmann::json document;
    std::string error;
    if (!settings_detail::ParseDocument(text, source, document, error)) {
        return settings_detail::Failure(std::move(error));
    }
    SettingsReader reader{std::string(source)};
    Record loaded = record;
    if (!reader.Read(document, loaded)) {
        return settings_detail::Failure(reader.error());
    }
    record = std::move(loaded);
    return {};
}

template <class Record>
SettingsResult LoadSettings(const std::string& path, Record& record) {
    std::string text;
    std::string error;
    if (!FileReader::Read(path, FileReader::kMaxDataBytes, text, error)) {
        return settings_detail::Failure(std::move(error));
    }
    return LoadSettingsFromString(text, record, path);
}

}  // namespace engine
