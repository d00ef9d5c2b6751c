#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A save address names a file, or a key in a file: "difficulty.txt?tag=progressCount".
struct SaveAddress {
    std::string_view file;
    // Empty when the address names only a file.
    std::string_view key;
};

// Splits at the first "?tag="; the views point into `address`.
SaveAddress ParseSaveAddress(std::string_view address);

// The types a save file holds. Enums are stored as their 32-bit integer value.
template <class T>
concept SaveValue = std::same_as<T, std::int32_t> || std::same_as<T, float> ||
    std::same_as<T, bool> || std::same_as<T, std::string> ||
    (std::is_enum_v<T> && sizeof(T) <= sizeof(std::int32_t));

// What Save accepts: a SaveValue, or anything that reads as a string.
template <class T>
concept SaveArgument = SaveValue<T> || std::convertible_to<const T&, std::string_view>;

// One key and its value for SaveAll.
struct SaveEntry {
    template <SaveArgument T>
    SaveEntry(std::string_view name, const T& stored) : key(name) {
        if constexpr (std::is_enum_v<T>) {
            value = static_cast<std::int32_t>(stored);
        } else if constexpr (SaveValue<T>) {
            value = stored;
        } else {
            value = std::string(std::string_view(stored));
        }
    }

    std::string_view key;
    nlohmann::json value;
};

// Typed values under string keys in named files, one JSON document per file in the save
// directory. Every save goes to disk at once, through a flushed temporary file
// ("<name>.saving") renamed over the old one, so a crash leaves either the old file or the new
// one; temporary files a crash left behind are deleted when the store first reads its directory. A
// file that cannot be parsed is moved aside (to "<name>.corrupt-<n>"), logged and read as empty.
// Failures are logged and reported through return values; nothing throws. Every key written
// adds a "save_written" record (file, key) to the trace.
//
// Files are read once and then served from memory, so the store must be the only writer to
// its directory while it runs. File names are plain names inside the directory: a name with
// '/', '\', '?' or one that is "." or ".." is refused with a logged error. Main thread only.
// The game's store is the engine service Engine::Module<SaveStore>(); the program points it
// at the save directory it was given.
class SaveStore {
public:
    // The directory is created by the first save that needs it.
    explicit SaveStore(std::filesystem::path directory = DefaultDirectory());
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // "$XDG_DATA_HOME/reachling", else "$HOME/.local/share/reachling", else "reachling-save"
    // in the working directory.
    static std::filesystem::path DefaultDirectory();

    const std::filesystem::path& directory() const { return directory_; }
    // Moves the store to another directory; nothing read from the old one is kept.
    void SetDirectory(std::filesystem::path directory);

    // True when the file is in the save directory and readable as a save file.
    bool FileExists(std::string_view file);
    // True when the key has been saved, whatever its type.
    bool KeyExists(std::string_view file, std::string_view key);
    bool KeyExists(std::string_view address);

    // The value saved under the key, or `fallback` when there is none. A value of another type
    // is logged as an error and also yields `fallback`.
    template <SaveValue T>
    T Load(std::string_view file, std::string_view key, T fallback);
    template <SaveValue T>
    T Load(std::string_view address, T fallback);

    // Saves the value and writes the file. Returns true once it is on disk; on failure the
    // error is logged and the store still holds what the file holds.
    template <SaveArgument T>
    bool Save(std::string_view file, std::string_view key, const T& value);
    template <SaveArgument T>
    bool Save(std::string_view address, const T& value);

    // Saves every entry and writes the file once, so the values reach the disk together or not
    // at all. Returns true once they are on disk; on failure none of them is kept. A file that
    // already holds every value is not written again.
    bool SaveAll(std::string_view file, std::initializer_list<SaveEntry> entries);

    // Removes the key and writes the file; true also when the key was not there.
    bool DeleteKey(std::string_view file, std::string_view key);
    bool DeleteKey(std::string_view address);
    // Removes the file; true also when it did not exist.
    bool DeleteFile(std::string_view file);

    // Creates `directory` if needed and proves that a save can be written there (a probe file
    // written, renamed and removed). False with `error` saying why when it can't.
    static bool CheckWritable(const std::filesystem::path& directory, std::string& error);

    // Every rename the store makes (a finished temporary over its file, a corrupt file aside)
    // goes through this function, with ::rename's contract. Tests swap it to fail the step a
    // crash or a failing disk would; an empty function restores ::rename.
    using RenameFunction = std::function<int(const char* from, const char* to)>;
    void SetRenameFunction(RenameFunction rename);

    // Called after each change the store makes to its directory (a file written, deleted or
    // moved aside), so a platform whose files live in memory can carry them on to lasting
    // storage at once. An empty function stops the calls.
    using ChangeObserver = std::function<void()>;
    void SetChangeObserver(ChangeObserver observer) { changeObserver_ = std::move(observer); }

private:
    class Writer;
    struct Document {
        nlohmann::json values = nlohmann::json::object();
        bool onDisk = false;
        // The file could not be read or moved aside, so writing would destroy it.
        bool writeBlocked = false;
    };

    // The cached document, read on first use; null (and logged) for a refused name.
    Document* Open(std::string_view file);
    // Deletes the temporary files of saves killed mid-write; runs before the first read.
    void RemoveLeftoverWrites();
    Document ReadDocument(const std::string& file);
    bool MoveAside(const std::filesystem::path& path, std::string& movedTo);
    // The stored value, or null when the key is absent or the address is refused.
    const nlohmann::json* Find(std::string_view file, std::string_view key);
    bool PutAll(std::string_view file, std::initializer_list<SaveEntry> entries);
    bool WriteFile(std::string_view file, const nlohmann::json& values);
    int Rename(const char* from, const char* to);
    // Sets targetName_ and temporaryName_ to the file's path and its temporary's.
    void NameFiles(std::string_view file);
    void NotifyChange() const;

    // Each reads a stored value of its type; false when the value has another type.
    static bool Decode(const nlohmann::json& stored, std::int32_t& out);
    static bool Decode(const nlohmann::json& stored, float& out);
    static bool Decode(const nlohmann::json& stored, bool& out);
    static bool Decode(const nlohmann::json& stored, std::string& out);
    static void LogWrongType(std::string_view file, std::string_view key,
                             const nlohmann::json& stored, std::string_view expected);
    static const char* TypeName(std::int32_t) { return "a 32-bit integer"; }
    static const char* TypeName(float) { return "a number"; }
    static const char* TypeName(bool) { return "true or false"; }
    static const char* TypeName(const std::string&) { return "a string"; }

    // Resolves an address for a keyed operation; false (and logged) when it names no key.
    static bool SplitKeyAddress(std::string_view address, SaveAddress& out);

    std::filesystem::path directory_;
    std::map<std::string, Document, std::less<>> documents_;
    RenameFunction rename_;
    bool leftoversRemoved_ = false;
    ChangeObserver changeObserver_;
    // Reused by every write, so saving between levels takes no new storage once warm.
    std::string targetName_;
    std::string temporaryName_;
    std::unique_ptr<Writer> writer_;
    // What a write replaced, put back should it fail.
    struct Replaced {
        std::string_view key;
        nlohmann::json value;
        bool added = false;
    };
    std::vector<Replaced> replaced_;
};

template <SaveValue T>
T SaveStore::Load(std::string_view file, std::string_view key, T fallback) {
    const nlohmann::json* stored = Find(file, key);
    if (stored == nullptr) {
        return fallback;
    }
    using Stored = std::conditional_t<std::is_enum_v<T>, std::int32_t, T>;
    Stored value{};
    if (!Decode(*stored, value)) {
        LogWrongType(file, key, *stored, TypeName(value));
        return fallback;
    }
    return static_cast<T>(value);
}

template <SaveValue T>
T SaveStore::Load(std::string_view address, T fallback) {
    SaveAddress parts;
    return SplitKeyAddress(address, parts) ? Load(parts.file, parts.key, std::move(fallback))
                                           : fallback;
}

template <SaveArgument T>
bool SaveStore::Save(std::string_view file, std::string_view key, const T& value) {
    return PutAll(file, {SaveEntry(key, value)});
}

template <SaveArgument T>
bool SaveStore::Save(std::string_view address, const T& value) {
    SaveAddress parts;
    return SplitKeyAddress(address, parts) && Save(parts.file, parts.key, value);
}

}  // namespace engine
