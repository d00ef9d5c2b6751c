/*
 * Keeps analytics events until they are acknowledged, as numbered JSON lines in a file mirrored by
 * pending_ in memory. A second file, ".acked", holds the highest acknowledged number, and Open
 * combines the two to find what is still unsent. Append adds events, Pending hands out the oldest,
 * and Acknowledge removes them from memory; their lines leave the outbox file only when Compact
 * rewrites it. Public methods take mutex_ themselves, since the game and the uploader's thread
 * share this state.
 */
#include "engine/services/AnalyticsOutbox.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Kept below the bound after a compaction, so a full outbox is not rewritten on every append.
constexpr double kCompactedShare = 0.75;

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

AnalyticsOutbox::~AnalyticsOutbox() {
    Close();
}

std::filesystem::path AnalyticsOutbox::AckedPath() const {
    std::filesystem::path acked = path_;
    acked += ".acked";
    return acked;
}

bool AnalyticsOutbox::Open(std::filesystem::path path, size_t maxBytes) {
    // Close takes mutex_ itself, so it has to finish before the lock below.
    Close();
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
    maxBytes_ = maxBytes;
    pending_.clear();
    lastSeq_ = 0;
    acked_ = 0;
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);

    if (std::ifstream ackedFile(AckedPath()); ackedFile) {
        unsigned long long seq = 0;
        if (ackedFile >> seq) {
            acked_ = seq;
        }
    }
    // Numbering continues after the acknowledged number even when the outbox is empty: with 7
    // acknowledged, the next event is 8. Starting again from 1 would make the next Open skip new
    // events as already acknowledged.
    lastSeq_ = acked_;
    size_t torn = 0;
    if (std::ifstream in(path_); in) {
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions off, a half-written line parses to a discarded value, which fails
            // is_object and is counted as torn.
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_object() || !parsed.contains("seq") ||
                !parsed["seq"].is_number_unsigned()) {
                ++torn;
                continue;
            }
            uint64_t seq = parsed["seq"].get<uint64_t>();
            lastSeq_ = std::max(lastSeq_, seq);
            if (seq > acked_) {
                pending_.push_back({seq, line});
            }
        }
    }
    if (torn > 0) {
        Log::Warning("Analytics outbox " + path_.filename().string() + ": dropped " +
                     std::to_string(torn) + " unreadable line(s)");
    }
    // Starting from a compacted file means the append handle always follows a whole line.
    if (!Compact()) {
        return false;
    }
    return true;
}

// Rewrites the file from pending_; the caller holds mutex_. After a false return file_ is null, so
// Append returns 0 until a later Open succeeds.
bool AnalyticsOutbox::Compact() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    size_t bytes = 0;
    for (const Entry& entry : pending_) {
        bytes += entry.line.size() + 1;
    }
    size_t dropped = 0;
    // A bound of 1,048,576 bytes keeps at most 786,432, leaving 262,144 for appends before the
    // next rewrite.
    const size_t keep = size_t(double(maxBytes_) * kCompactedShare);
    while (!pending_.empty() && bytes > keep) {
        bytes -= pending_.front().line.size() + 1;
        pending_.pop_front();
        ++dropped;
    }
    if (dropped > 0) {
        Log::Warning("Analytics outbox " + path_.filename().string() + " is full: dropped the " +
                     std::to_string(dropped) + " oldest event(s)");
    }
    std::filesystem::path temporary = path_;
    temporary += ".saving";
    {
        // The old file stays whole until the rename, and this block closes the stream before that.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const Entry& entry : pending_) {
            out << entry.line << '\n';
        }
        out.flush();
        if (!out) {
            Log::Error("Analytics outbox " + path_.string() + " can't be written");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        Log::Error("Analytics outbox " + path_.string() + " can't be replaced: " + error.message());
        return false;
    }
    file_ = std::fopen(path_.string().c_str(), "ab");
    if (!file_) {
        Log::Error("Analytics outbox " + path_.string() + " can't be opened for appending");
        return false;
    }
    fileBytes_ = bytes;
    return true;
}

bool AnalyticsOutbox::isOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void AnalyticsOutbox::Close() {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

uint64_t AnalyticsOutbox::Append(const nlohmann::json& event) {
    std::lock_guard lock(mutex_);
    if (!file_) {
        return 0;
    }
    // Numbers start at 1, which leaves 0 to mean that the event was not accepted.
    uint64_t seq = ++lastSeq_;
    nlohmann::json record = {{"seq", seq}, {"time", NowMilliseconds()}, {"event", event}};
    lineBuffer_ = record.dump();
    // With a bound of 1000, 950 bytes used and a 60-byte line, 1011 exceeds the bound. Compact
    // then writes the new event together with the pending ones, so there is no separate append.
    if (fileBytes_ + lineBuffer_.size() + 1 > maxBytes_ && !pending_.empty()) {
        pending_.push_back({seq, lineBuffer_});
        Compact();
        return seq;
    }
    pending_.push_back({seq, lineBuffer_});
    lineBuffer_ += '\n';
    // Flushing each event hands it to the system at once. If this fails, the event is still in
    // pending_ and can be sent during this run.
    if (std::fwrite(lineBuffer_.data(), 1, lineBuffer_.size(), file_) != lineBuffer_.size() ||
        std::fflush(file_) != 0) {
        Log::Error("Analytics outbox " + path_.filename().string() + ": an event was not written");
    }
    fileBytes_ += lineBuffer_.size();
    return seq;
}

// Returns copies, so the caller can work on the batch without the lock. The entries stay pending
// until Acknowledge.
std::vector<AnalyticsOutbox::Entry> AnalyticsOutbox::Pending(size_t count) const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> batch;
    for (size_t i = 0; i < pending_.size() && i < count; ++i) {
        batch.push_back(pending_[i]);
    }
    return batch;
}

size_t AnalyticsOutbox::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool AnalyticsOutbox::Acknowledge(uint64_t seq) {
    {
        std::lock_guard lock(mutex_);
        if (seq <= acked_) {
            return true;
        }
        // Limited to numbers already given out. If lastSeq_ is 12 and 20 were stored, events 13 to
        // 20 would be dropped at the next Open.
        seq = std::min(seq, lastSeq_);
        acked_ = seq;
        while (!pending_.empty() && pending_.front().seq <= seq) {
            pending_.pop_front();
        }
    }
    // Runs after the lock is released, so Append doesn't wait for this disk write.
    return WriteAcked(seq);
}

uint64_t AnalyticsOutbox::acknowledged() const {
    std::lock_guard lock(mutex_);
    return acked_;
}

size_t AnalyticsOutbox::fileBytes() const {
    std::lock_guard lock(mutex_);
    return fileBytes_;
}

bool AnalyticsOutbox::WriteAcked(uint64_t seq) const {
    // Called by the uploader thread, so it may wait for the disk.
    std::filesystem::path temporary = AckedPath();
    temporary += ".saving";
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) {
        return false;
    }
    std::string text = std::to_string(seq) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    // The number must reach the disk before the rename, or a crash could leave an empty file in
    // place of the old number.
    ok = ok && fsync(fileno(out)) == 0;
    // fclose comes first in the expression so that the file is closed even when an earlier step
    // failed.
    ok = std::fclose(out) == 0 && ok;
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporary, AckedPath(), error);
    }
    return ok && !error;
}

}  // namespace engine
