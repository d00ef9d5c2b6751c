/*
 * Keeps named JSON documents in memory and writes a whole document back to its file when a key
 * changes. A file is read on first use and served from the cache afterwards, so later edits made
 * to it from outside are not seen. Changes go into the cached document first and are undone there
 * if the write fails, which keeps memory and disk in step. A write fills a temporary file and
 * renames it over the target, so an interrupted save leaves the old file whole. A file that can be
 * neither read nor moved aside blocks saving to its document.
 */
#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/FileReader.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "?tag=";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Names come from the game, but a name that could leave the save directory is still refused.
// A save being written is "<name>.saving" until it is renamed over "<name>".
constexpr std::string_view kWritingSuffix = ".saving";

bool IsBeingWritten(std::string_view name) {
    // The name must be longer than the suffix, so a file called just ".saving" does not count as a
    // write in progress.
    return name.size() > kWritingSuffix.size() &&
           name.substr(name.size() - kWritingSuffix.size()) == kWritingSuffix;
}

bool CheckFileName(std::string_view name) {
    // The length is given because the set ends in a NUL character, which a plain literal would
    // drop. '?' is refused because it begins the tag separator in addresses.
    constexpr std::string_view kForbidden("/\\?\0", 4);
    if (!name.empty() && name != "." && name != ".." &&
        name.find_first_of(kForbidden) == std::string_view::npos && !IsBeingWritten(name)) {
        return true;
    }
    Log::Error("save store: refusing file name " + Quoted(name) +
               ": it must be a plain name inside the save directory, not ending in " +
               std::string(kWritingSuffix));
    return false;
}

// Bytes in the UTF-8 sequence that starts with `lead`; 0 when no sequence starts with it.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

// nlohmann refuses to write strings that are not UTF-8, so they are turned away before they
// reach the cache.
bool IsUtf8(std::string_view text) {
    // Smallest code point that needs each length, indexed by length. It catches overlong forms: C0
    // 80 decodes to 0 in two bytes, below 0x80, and is refused.
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = Utf8Length(lead);
        // The second test refuses a sequence cut off by the end of the text, so the loop below
        // cannot read past it.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
        uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < kShortest[length] || codePoint > 0x10FFFF || surrogate) {
            return false;
        }
        i += length;
    }
    return true;
}

// Makes a finished rename durable; a filesystem that cannot sync directories only loses that.
// Passes what a stream writes straight on to a C file, so a save is written without first
// being built up in a string.
void SyncDirectory(const fs::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SaveAddress ParseSaveAddress(std::string_view address) {
    // Splits at the first separator, so "a?tag=b?tag=c" is file "a" with key "b?tag=c". Without a
    // separator the whole address is the file and the key is empty.
    size_t tag = address.find(kTag);
    if (tag == std::string_view::npos) {
        return {address, {}};
    }
    return {address.substr(0, tag), address.substr(tag + kTag.size())};
}

// Writes documents through one serializer kept for the store's life: making one allocates its
// indentation and its output, which every save would pay again.
class SaveStore::Writer {
public:
    // The serializer shares output_, which is declared first and so exists before it.
    Writer() : output_(std::make_shared<FileOutput>()), serializer_(output_, ' ') {}

    // The document as dump(2) prints it, and a newline; false when the file refused a byte.
    bool Write(std::FILE* file, const nlohmann::json& values) {
        // The output points at a file only during this call; the caller opens and closes it.
        output_->file = file;
        serializer_.dump(values, true, false, 2);
        output_->write_character('\n');
        output_->file = nullptr;
        // Results of the single writes are not looked at, because a C stream keeps its error flag
        // once set, so one check at the end covers them all.
        return std::ferror(file) == 0;
    }

private:
    struct FileOutput final : nlohmann::detail::output_adapter_protocol<char> {
        std::FILE* file = nullptr;
        void write_character(char c) override { std::fputc(c, file); }
        void write_characters(const char* s, std::size_t length) override {
            std::fwrite(s, 1, length, file);
        }
    };

    std::shared_ptr<FileOutput> output_;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
};

SaveStore::SaveStore(fs::path directory)
    : directory_(std::move(directory)), writer_(std::make_unique<Writer>()) {}

SaveStore::~SaveStore() = default;

fs::path SaveStore::DefaultDirectory() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return fs::path(data) / "reachling";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "reachling";
    }
    // With neither variable usable, saves go to a directory relative to the working directory.
    return "reachling-save";
}

void SaveStore::SetDirectory(fs::path directory) {
    directory_ = std::move(directory);
    // Cached documents belong to the old directory. Dropping them makes the next access read from
    // the new one, and ends the life of pointers that Open() or Find() returned earlier.
    documents_.clear();
    leftoversRemoved_ = false;
}

void SaveStore::RemoveLeftoverWrites() {
    // Set before the walk, so a directory that cannot be listed is not tried again on each access.
    leftoversRemoved_ = true;
    std::error_code error;
    // With an error code given, a missing directory yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(directory_, error)) {
        std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (IsBeingWritten(name) && entry.is_regular_file(ignored)) {
            // A write killed before its rename; the file it was to replace is intact.
            if (std::remove(entry.path().c_str()) == 0) {
                Log::Info("save store: removed " + entry.path().string() +
                          ", left by an interrupted save");
            }
        }
    }
}

void SaveStore::SetRenameFunction(RenameFunction rename) {
    rename_ = std::move(rename);
}

// Goes through Open(), so a corrupt file is moved aside first and then reported as not existing.
bool SaveStore::FileExists(std::string_view file) {
    Document* document = Open(file);
    return document != nullptr && document->onDisk;
}

bool SaveStore::KeyExists(std::string_view file, std::string_view key) {
    return Find(file, key) != nullptr;
}

bool SaveStore::KeyExists(std::string_view address) {
    SaveAddress parts;
    return SplitKeyAddress(address, parts) && KeyExists(parts.file, parts.key);
}

bool SaveStore::DeleteKey(std::string_view file, std::string_view key) {
    Document* document = Open(file);
    if (document == nullptr) {
        return false;
    }
    auto it = document->values.find(key);
    // A key that is not there counts as deleted, and the file is not written.
    if (it == document->values.end()) {
        return true;
    }
    // Taken out before the erase, which destroys the element, so that a failed write can put it
    // back.
    nlohmann::json previous = std::move(*it);
    document->values.erase(it);
    if (!WriteFile(file, document->values)) {
        document->values[std::string(key)] = std::move(previous);
        return false;
    }
    document->onDisk = true;
    return true;
}

bool SaveStore::DeleteKey(std::string_view address) {
    SaveAddress parts;
    return SplitKeyAddress(address, parts) && DeleteKey(parts.file, parts.key);
}

bool SaveStore::DeleteFile(std::string_view file) {
    if (!CheckFileName(file)) {
        return false;
    }
    fs::path path = directory_ / file;
    // A file or directory that does not exist is as good as deleted, so those two errors pass.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
        Log::Error("save store: cannot delete " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // An empty document replaces the cached one, so the next access need not go to disk. It also
    // lifts a write block, since the file that the block protected is gone.
    documents_.insert_or_assign(std::string(file), Document{});
    NotifyChange();
    return true;
}

SaveStore::Document* SaveStore::Open(std::string_view file) {
    if (!CheckFileName(file)) {
        return nullptr;
    }
    // Done before the first document is read, and so before PutAll() or DeleteKey() has a
    // temporary file of its own in this directory.
    if (!leftoversRemoved_) {
        RemoveLeftoverWrites();
    }
    auto it = documents_.find(file);
    if (it == documents_.end()) {
        std::string name(file);
        it = documents_.emplace(name, ReadDocument(name)).first;
    }
    return &it->second;
}

SaveStore::Document SaveStore::ReadDocument(const std::string& file) {
    Document document;
    fs::path path = directory_ / file;
    std::error_code statError;
    fs::file_status status = fs::status(path, statError);
    // No file, or no directory yet, is a fresh start.
    if (status.type() == fs::file_type::not_found) {
        return document;
    }
    std::string text;
    std::string readError;
    // Other status errors also end up here, so that the message gives the reason the read failed.
    if (!FileReader::Read(path.string(), FileReader::kMaxDataBytes, text, readError)) {
        Log::Error("save store: " + readError + "; reading it as empty and not saving over it");
        // The file exists and may be good. Without the block, the next save would replace it with
        // a nearly empty document.
        document.writeBlocked = true;
        return document;
    }

    nlohmann::json values;
    std::string problem;
    if (ParseJson(text, values, problem) && values.is_object()) {
        document.values = std::move(values);
        document.onDisk = true;
        return document;
    }
    // Still empty when the text parsed but is not an object, such as [1, 2], so the message is
    // made here.
    if (problem.empty()) {
        problem = "expected an object of keys, got " + DescribeJson(values);
    }
    std::string movedTo;
    if (MoveAside(path, movedTo)) {
        Log::Warning("save store: " + path.string() + " is corrupt (" + problem +
                     "); moved it to " + movedTo + " and reading it as empty");
    } else {
        Log::Error("save store: " + path.string() + " is corrupt (" + problem +
                   ") and could not be moved aside (" + movedTo +
                   "); reading it as empty and not saving over it");
        document.writeBlocked = true;
    }
    return document;
}

// On success `movedTo` is the new path; on failure it holds the reason, which ReadDocument() puts
// in its message.
bool SaveStore::MoveAside(const fs::path& path, std::string& movedTo) {
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code error;
        // Renaming would silently replace an older copy, so the first free number from 1 to 999 is
        // taken. symlink_status does not follow links, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        if (Rename(path.c_str(), aside.c_str()) != 0) {
            movedTo = std::strerror(errno);
            return false;
        }
        movedTo = aside.string();
        NotifyChange();
        return true;
    }
    movedTo = "too many corrupt copies already";
    return false;
}

// The result points into the cached document, so it must not be kept across a save or delete,
// which may replace or remove the value.
const nlohmann::json* SaveStore::Find(std::string_view file, std::string_view key) {
    Document* document = Open(file);
    if (document == nullptr) {
        return nullptr;
    }
    auto it = document->values.find(key);
    return it == document->values.end() ? nullptr : &*it;
}

bool SaveStore::SaveAll(std::string_view file, std::initializer_list<SaveEntry> entries) {
    return PutAll(file, entries);
}

bool SaveStore::PutAll(std::string_view file, std::initializer_list<SaveEntry> entries) {
    // The whole list is checked before anything is stored, so one bad entry leaves both the cache
    // and the file as they were.
    for (const SaveEntry& entry : entries) {
        auto where = [&] { return std::string(file) + ": " + Quoted(entry.key); };
        if (entry.key.empty()) {
            Log::Error("save store: " + std::string(file) + ": refusing an empty key");
            return false;
        }
        // JSON has no NaN or infinity; nlohmann would write null, and the number would be lost on
        // the next read.
        if (entry.value.is_number_float() && !std::isfinite(entry.value.get<double>())) {
            Log::Error("save store: " + where() + ": refusing to save a number that is not finite");
            return false;
        }
        if (entry.value.is_string() && !IsUtf8(entry.value.get_ref<const std::string&>())) {
            Log::Error("save store: " + where() + ": refusing to save a string that is not UTF-8");
            return false;
        }
    }
    Document* document = Open(file);
    if (document == nullptr) {
        return false;
    }
    if (document->writeBlocked) {
        Log::Error("save store: not saving " + std::string(file) +
                   ": the file on disk could not be read or moved aside, and saving would "
                   "destroy it");
        return false;
    }
    // The file already holds these values: writing it again would only wait for the disk.
    bool unchanged = document->onDisk;
    for (const SaveEntry& entry : entries) {
        auto stored = document->values.find(entry.key);
        unchanged = unchanged && stored != document->values.end() && *stored == entry.value;
    }
    // Sets targetName_ for the check below.
    NameFiles(file);
    // The cache may match while the file has been removed from outside; then it is written again.
    if (unchanged && ::access(targetName_.c_str(), F_OK) == 0) {
        return true;
    }
    // Changed in place and put back should the write fail: a copy of the document would take
    // storage for every value it holds.
    replaced_.clear();
    for (const SaveEntry& entry : entries) {
        auto stored = document->values.find(entry.key);
        if (stored == document->values.end()) {
            // The flag is needed because null is also a valid stored value: it tells the undo to
            // erase the key instead of restoring null.
            replaced_.push_back({entry.key, nullptr, true});
            document->values[std::string(entry.key)] = entry.value;
        } else {
            replaced_.push_back({entry.key, std::move(*stored), false});
            *stored = entry.value;
        }
    }
    const bool written = WriteFile(file, document->values);
    if (!written) {
        // Latest first, so a key given twice gets its first value back before it goes.
        for (auto undo = replaced_.rbegin(); undo != replaced_.rend(); ++undo) {
            auto stored = document->values.find(undo->key);
            if (undo->added) {
                document->values.erase(stored);
            } else {
                *stored = std::move(undo->value);
            }
        }
    }
    replaced_.clear();
    if (!written) {
        return false;
    }
    // Set after the write succeeds, since the unchanged test above and FileExists() take it to
    // mean that the file was there.
    document->onDisk = true;
    if (Trace::IsOpen()) {
        for (const SaveEntry& entry : entries) {
            Trace::Record("save_written", {{"file", file}, {"key", entry.key}});
        }
    }
    return true;
}

// Tries the steps of a real save with a throwaway file: create the directory, write a temporary,
// rename it. The temporary carries the writing suffix, so if this is interrupted
// RemoveLeftoverWrites() can clear it.
bool SaveStore::CheckWritable(const fs::path& directory, std::string& error) {
    std::error_code code;
    fs::create_directories(directory, code);
    if (code) {
        error = "can't create the save directory " + directory.string() + ": " + code.message();
        return false;
    }
    fs::path probe = directory / ".write-check";
    fs::path temporary = probe;
    temporary += kWritingSuffix;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out != nullptr && std::fputs("{}\n", out) >= 0 && std::fflush(out) == 0;
    // Saved at once, because fclose() may change errno.
    int writeError = errno;
    if (out != nullptr) {
        // fclose() stands first so that the file is closed even after a failed write.
        written = std::fclose(out) == 0 && written;
    }
    if (!written || std::rename(temporary.c_str(), probe.c_str()) != 0) {
        writeError = written ? errno : writeError;
        std::remove(temporary.c_str());
        error = "can't write saves in " + directory.string() + ": " + std::strerror(writeError);
        return false;
    }
    std::remove(probe.c_str());
    return true;
}

// Puts the document in a temporary file beside the target and renames it into place. On a false
// return the target still has its old content, and the caller has to undo its change to the cached
// values.
bool SaveStore::WriteFile(std::string_view file, const nlohmann::json& values) {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) {
        Log::Error("save store: cannot create the save directory " + directory_.string() + ": " +
                   error.message());
        return false;
    }
    NameFiles(file);
    std::FILE* out = std::fopen(temporaryName_.c_str(), "wb");
    if (out == nullptr) {
        Log::Error("save store: cannot write " + temporaryName_ + ": " + std::strerror(errno));
        return false;
    }
    // The order matters: fflush() hands the buffered bytes to the system, and fsync() then waits
    // until they are on disk. Renaming before that could leave an empty or partial file under the
    // real name after a power cut.
    bool written = writer_->Write(out, values) && std::fflush(out) == 0 && std::ferror(out) == 0 &&
                   ::fsync(::fileno(out)) == 0;
    int writeError = errno;
    written = std::fclose(out) == 0 && written;
    if (!written) {
        std::remove(temporaryName_.c_str());
        Log::Error("save store: cannot write " + temporaryName_ + ": " + std::strerror(writeError) +
                   "; " + targetName_ + " is unchanged");
        return false;
    }
    // Both names are in one directory, so the rename replaces the target in one step and a reader
    // sees either the old file or the new one.
    if (Rename(temporaryName_.c_str(), targetName_.c_str()) != 0) {
        // Kept before remove(), which may overwrite errno.
        int renameError = errno;
        std::remove(temporaryName_.c_str());
        Log::Error("save store: cannot replace " + targetName_ + ": " + std::strerror(renameError) +
                   "; it is unchanged");
        return false;
    }
    SyncDirectory(directory_);
    NotifyChange();
    return true;
}

// Builds both paths in member strings, whose storage is reused from save to save. Directory "/a/b"
// and file "slot" give "/a/b/slot" and "/a/b/slot.saving".
void SaveStore::NameFiles(std::string_view file) {
    targetName_.assign(directory_.native());
    if (!targetName_.empty() && targetName_.back() != '/') {
        targetName_ += '/';
    }
    targetName_.append(file);
    temporaryName_.assign(targetName_);
    temporaryName_.append(kWritingSuffix);
}

// Called after a file was written, deleted or moved aside, so an observer finds the change already
// on disk.
void SaveStore::NotifyChange() const {
    if (changeObserver_) {
        changeObserver_();
    }
}

// A replacement function must return 0 on success and set errno on failure, as std::rename does,
// because callers build their messages from errno.
int SaveStore::Rename(const char* from, const char* to) {
    return rename_ ? rename_(from, to) : std::rename(from, to);
}

bool SaveStore::Decode(const nlohmann::json& stored, std::int32_t& out) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Tested first because is_number_integer() is also true for unsigned values. 3000000000
    // exceeds 2147483647 and is refused, leaving `out` untouched; -5 takes the signed branch.
    if (stored.is_number_unsigned()) {
        auto v = stored.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(Limits::max())) {
            out = static_cast<std::int32_t>(v);
            return true;
        }
    } else if (stored.is_number_integer()) {
        auto v = stored.get<std::int64_t>();
        if (v >= Limits::min() && v <= Limits::max()) {
            out = static_cast<std::int32_t>(v);
            return true;
        }
    }
    return false;
}

bool SaveStore::Decode(const nlohmann::json& stored, float& out) {
    // Whole numbers are accepted too: a hand-edited file may well write 1 for 1.0.
    if (!stored.is_number()) {
        return false;
    }
    double v = stored.get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined:
    // 1e39 is refused, while 0.1 just rounds to the nearest float.
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool SaveStore::Decode(const nlohmann::json& stored, bool& out) {
    // Numbers are not taken as booleans, so a stored 0 or 1 fails here.
    if (!stored.is_boolean()) {
        return false;
    }
    out = stored.get<bool>();
    return true;
}

bool SaveStore::Decode(const nlohmann::json& stored, std::string& out) {
    if (!stored.is_string()) {
        return false;
    }
    out = stored.get<std::string>();
    return true;
}

void SaveStore::LogWrongType(std::string_view file, std::string_view key,
                             const nlohmann::json& stored, std::string_view expected) {
    Log::Error("save store: " + std::string(file) + ": " + Quoted(key) + " holds " +
               DescribeJson(stored) + ", expected " + std::string(expected) +
               "; using the default");
}

bool SaveStore::SplitKeyAddress(std::string_view address, SaveAddress& out) {
    out = ParseSaveAddress(address);
    // Both "slot" and "slot?tag=" end up here, since either way the key is empty.
    if (out.key.empty()) {
        Log::Error("save store: address " + Quoted(address) +
                   " names no key; expected \"file?tag=key\"");
        return false;
    }
    return true;
}

}  // namespace engine
