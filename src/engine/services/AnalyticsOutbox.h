#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One backend's events waiting to be collected, as JSON lines in a file of the save directory:
// {"seq":N,"time":MS,"event":{...}}. Appending writes one line straight to the file (no
// fsync, so the main thread never waits on the disk); a crash loses at most the line being
// written, and a torn line is dropped when the file is next opened.
//
// What a collector has acknowledged is recorded in "<file>.acked" (the highest sequence
// number, replaced atomically); acknowledged lines are left out when the file is next
// compacted: at Open, and when it grows past its bound. Past the bound the oldest
// unacknowledged events are dropped too, with a log line, so the file never grows without
// end when nobody collects.
//
// Thread-safe: the main thread opens and appends, an uploader thread reads batches and
// acknowledges. Only Open and Append write log lines, so they stay on the main thread.
class AnalyticsOutbox {
public:
    struct Entry {
        uint64_t seq = 0;
        std::string line;
    };

    AnalyticsOutbox() = default;
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Reads what an earlier run left, drops what was acknowledged and opens the file for
    // appending. False (with a log line) when the file can't be written.
    bool Open(std::filesystem::path path, size_t maxBytes);
    bool isOpen() const;
    void Close();

    // Appends an event; returns its sequence number, or 0 when the outbox is not open.
    uint64_t Append(const nlohmann::json& event);
    // Up to `count` unacknowledged entries, oldest first.
    std::vector<Entry> Pending(size_t count) const;
    size_t pendingCount() const;
    // Marks everything up to `seq` as collected. False when the mark could not be saved: the
    // events then count as collected for this run and are sent again by the next.
    bool Acknowledge(uint64_t seq);
    uint64_t acknowledged() const;

    const std::filesystem::path& path() const { return path_; }
    // Bytes in the file now.
    size_t fileBytes() const;

private:
    std::filesystem::path AckedPath() const;
    // Rewrites the file with the pending entries only; caller holds the lock.
    bool Compact();
    bool WriteAcked(uint64_t seq) const;

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    size_t maxBytes_ = 0;
    std::FILE* file_ = nullptr;
    size_t fileBytes_ = 0;
    std::deque<Entry> pending_;
    uint64_t lastSeq_ = 0;
    uint64_t acked_ = 0;
    std::string lineBuffer_;
};

}  // namespace engine
