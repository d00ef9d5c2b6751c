/*
 * Runs analytics channels against a local HTTP collector to check that events survive until they
 * are acknowledged. Events sent on a channel go to an outbox on disk, and an uploader posts them
 * in batches and retries on failure. The collector records what arrives and answers as the test
 * tells it to, so a test can compare what was stored with what the outbox still holds. Requests
 * arrive on other threads: the collector guards its state with a mutex, and tests wait on its
 * counts before they check anything.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/LocalServer.h"
#include "engine/services/AnalyticsChannel.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace engine {
namespace {

// A collector that stores what it receives and answers as told: acknowledge everything, only
// up to a number, or fail.
class Collector {
public:
    // All and UpTo reply with the sequence number of the last event stored. Fail replies 503 and
    // stores nothing, while NoAck stores the events but replies with an empty object.
    enum class Answer { All, UpTo, Fail, NoAck };

    explicit Collector(LocalServer& server) {
        server.server().Post(
            "/collect", [this](const httplib::Request& req, httplib::Response& res) {
                nlohmann::json body = nlohmann::json::parse(req.body);
                // The handler runs on a server thread while the test reads and changes the same
                // state, so the lock is held to the end of the handler.
                std::lock_guard lock(mutex_);
                ++requests_;
                if (answer_ == Answer::Fail) {
                    res.status = 503;
                } else {
                    // Follows the last event stored. With a limit of 2 and events 1 to 5, the loop
                    // stores 1 and 2, stops at 3 and answers 2; if even the first event is over
                    // the limit, the answer is 0.
                    uint64_t acknowledged = 0;
                    for (const auto& event : body["events"]) {
                        uint64_t seq = event["seq"].get<uint64_t>();
                        if (answer_ == Answer::UpTo && seq > upTo_) {
                            break;
                        }
                        stored_.push_back(event);
                        acknowledged = seq;
                    }
                    backends_.push_back(body["backend"].get<std::string>());
                    batchSizes_.push_back(body["events"].size());
                    res.set_content(answer_ == Answer::NoAck
                                        ? std::string("{}")
                                        : nlohmann::json{{"acknowledged", acknowledged}}.dump(),
                                    "application/json");
                }
                // Sent for failed requests as well, since WaitForRequests counts those too.
                changed_.notify_all();
            });
    }

    // May be called while uploads are running; the new answer applies from the next request that
    // takes the lock. The upTo value matters only for UpTo.
    void SetAnswer(Answer answer, uint64_t upTo = 0) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
        upTo_ = upTo;
    }
    // Waits (for the uploader's thread, bounded) until the collector has seen `count` requests.
    bool WaitForRequests(int count) {
        // The condition is tested before sleeping, so requests that came in earlier still count.
        // After ten seconds without success the result is false, and the test fails instead of
        // hanging.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return requests_ >= count; });
    }
    bool WaitForStored(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return stored_.size() >= count; });
    }
    // Returns a copy made under the lock, so the caller can walk through it while further requests
    // arrive.
    std::vector<nlohmann::json> stored() {
        std::lock_guard lock(mutex_);
        return stored_;
    }
    std::vector<size_t> batchSizes() {
        std::lock_guard lock(mutex_);
        return batchSizes_;
    }
    std::vector<std::string> backends() {
        std::lock_guard lock(mutex_);
        return backends_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Answer answer_ = Answer::All;
    uint64_t upTo_ = 0;
    int requests_ = 0;
    std::vector<nlohmann::json> stored_;
    std::vector<size_t> batchSizes_;
    std::vector<std::string> backends_;
};

class AnalyticsUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ =
            TempPath("reachling-upload-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An outbox left by an earlier run that was cut short would be picked up and uploaded
        // along with this test's events.
        std::filesystem::remove_all(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    AnalyticsChannelConfig Config(const std::string& url, size_t batchSize = 50) {
        AnalyticsChannelConfig config;
        config.directory = directory_;
        config.upload.url = url;
        config.upload.batchSize = batchSize;
        config.upload.timeoutSeconds = 2;
        // Short waits so a retry comes soon; the test waits for it, not for a time.
        config.upload.retrySeconds = 0.01;
        config.upload.maxRetrySeconds = 0.05;
        // Uses the real HTTP transport, so the tests cover the whole way from the channel to the
        // server.
        config.transport = std::make_shared<CurlHttpTransport>();
        return config;
    }
    static std::vector<int> Numbers(const std::vector<nlohmann::json>& stored) {
        std::vector<int> numbers;
        for (const auto& record : stored) {
            // The payload given to Send sits under "event" in each stored record, next to its
            // "seq".
            numbers.push_back(record["event"]["n"].get<int>());
        }
        return numbers;
    }

    std::filesystem::path directory_;
    LogCapture log_;
};

TEST_F(AnalyticsUploadTest, EventsGoInBatchesAndLeaveTheOutboxOnceAcknowledged) {
    LocalServer server;
    Collector collector(server);
    // Set before the channel opens, so that no event can be acknowledged before the pending count
    // is checked.
    collector.SetAnswer(Collector::Answer::Fail);
    AnalyticsChannel channel("gameanalytics", "outbox.jsonl");
    channel.Configure(Config(server.Url("/collect"), 3));
    ASSERT_TRUE(channel.Open());
    for (int n = 1; n <= 7; ++n) {
        channel.Send({{"n", n}});
    }
    // Three requests mean at least two attempts after a failure.
    ASSERT_TRUE(collector.WaitForRequests(3)) << "a failing collector is retried";
    EXPECT_EQ(channel.outbox().pendingCount(), 7u) << "nothing is deleted without an answer";
    collector.SetAnswer(Collector::Answer::All);
    ASSERT_TRUE(collector.WaitForStored(7));
    // The collector has stored an event before the uploader has dealt with the answer, so the
    // outbox is checked for being empty only after Close.
    channel.Close();
    EXPECT_EQ(Numbers(collector.stored()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Sizes are recorded only for requests that did not fail, and the batch size was set to 3, so
    // seven events need at least three of them.
    for (size_t size : collector.batchSizes()) {
        EXPECT_LE(size, 3u);
    }
    EXPECT_EQ(collector.backends().front(), "gameanalytics");
    EXPECT_EQ(channel.outbox().pendingCount(), 0u);
}

TEST_F(AnalyticsUploadTest, OnlyWhatTheCollectorAcknowledgedIsForgotten) {
    LocalServer server;
    Collector collector(server);
    // The limit is on the sequence number, so events 3 to 5 stay unacknowledged however the events
    // are split over requests.
    collector.SetAnswer(Collector::Answer::UpTo, 2);
    AnalyticsChannel channel("facebook", "outbox.jsonl");
    channel.Configure(Config(server.Url("/collect")));
    ASSERT_TRUE(channel.Open());
    for (int n = 1; n <= 5; ++n) {
        channel.Send({{"n", n}});
    }
    ASSERT_TRUE(collector.WaitForRequests(2));
    channel.Close();
    EXPECT_EQ(channel.outbox().acknowledged(), 2u);

    // The next run finds the three unacknowledged events and sends them.
    collector.SetAnswer(Collector::Answer::All);
    // The same name and file lead it to the outbox that the first channel left behind.
    AnalyticsChannel next("facebook", "outbox.jsonl");
    next.Configure(Config(server.Url("/collect")));
    ASSERT_TRUE(next.Open());
    ASSERT_TRUE(collector.WaitForStored(5));
    next.Close();
    // One entry per number also shows that events 1 and 2, acknowledged in the first run, were not
    // sent again.
    EXPECT_EQ(Numbers(collector.stored()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AnalyticsUploadTest, NothingIsLostAcrossARestartWithoutACollector) {
    {
        // No collector exists yet, so the four events can only wait in the outbox. The channel is
        // destroyed at the end of the block without a call to Close, and the events must outlast
        // that too.
        AnalyticsChannel offline("gameanalytics", "outbox.jsonl");
        offline.Configure(Config(ClosedPortUrl()));
        ASSERT_TRUE(offline.Open());
        for (int n = 1; n <= 4; ++n) {
            offline.Send({{"n", n}});
        }
        EXPECT_EQ(offline.outbox().pendingCount(), 4u);
    }
    LocalServer server;
    Collector collector(server);
    AnalyticsChannel online("gameanalytics", "outbox.jsonl");
    online.Configure(Config(server.Url("/collect")));
    ASSERT_TRUE(online.Open());
    // Queued behind the four events found on disk, so the collector must receive it last.
    online.Send({{"n", 5}});
    ASSERT_TRUE(collector.WaitForStored(5));
    online.Close();
    EXPECT_EQ(Numbers(collector.stored()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AnalyticsUploadTest, AnAnswerWithoutAnAcknowledgementKeepsTheEvents) {
    LocalServer server;
    Collector collector(server);
    collector.SetAnswer(Collector::Answer::NoAck);
    AnalyticsChannel channel("gameanalytics", "outbox.jsonl");
    channel.Configure(Config(server.Url("/collect")));
    ASSERT_TRUE(channel.Open());
    channel.Send({{"n", 1}});
    ASSERT_TRUE(collector.WaitForRequests(2));
    // The collector has stored the event, perhaps more than once by now, but without a number in
    // the reply the outbox must keep it. That is why the outbox is checked here and not the stored
    // list.
    EXPECT_EQ(channel.outbox().pendingCount(), 1u);
    // Asserted, not merely expected, because the next check goes through the pointer.
    ASSERT_NE(channel.uploader(), nullptr);
    // The first failure is counted before the retry that the collector saw second.
    EXPECT_GE(channel.uploader()->failedAttempts(), 1u);
    channel.Close();
}

}  // namespace
}  // namespace engine
