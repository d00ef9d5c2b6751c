/*
 * Runs the reachability verifier and the curl transport against a real HTTP server on the loopback
 * address and checks which status each kind of answer leads to. A test with an engine calls Start,
 * waits in WaitForProbe for the request to end, then ticks once more before it reads the status.
 * Handlers run on the server's threads while the test thread drives the frames. The last two tests
 * send requests through the transport directly, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/LocalServer.h"
#include "engine/services/ReachabilityVerifier.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Starts the verifier on `url` and runs frames until its first probe has been judged.
ReachabilityStatus FirstStatus(const std::string& url, const std::string& expected,
                               std::vector<ReachabilityStatus>* reported = nullptr,
                               double timeout = 2) {
    // A new engine for each call, so probesJudged can be compared with 1 and no status carries
    // over from an earlier row.
    Engine engine;
    auto& verifier = engine.Module<ReachabilityVerifier>();
    // Subscribed before Start, so a change reported early would be recorded too.
    if (reported) {
        verifier.statusChanged.Add([reported](ReachabilityStatus s) { reported->push_back(s); });
    }
    ReachabilityConfig config;
    config.url = url;
    config.expectedText = expected;
    config.timeoutSeconds = timeout;
    verifier.Start(config, std::make_shared<CurlHttpTransport>());
    engine.Tick();
    // The first frame must leave the status pending; a verdict is expected only from the frame
    // after the wait.
    EXPECT_EQ(verifier.status(), ReachabilityStatus::PendingVerification);
    // Waits five seconds longer than the request may take, so a probe that times out still ends
    // inside the wait: a timeout of 0.3 allows up to 5.3.
    EXPECT_TRUE(verifier.WaitForProbe(timeout + 5));
    engine.Tick();
    EXPECT_EQ(verifier.probesJudged(), 1);
    return verifier.status();
}

TEST(ReachabilityProbeTest, StatusFollowsWhatTheProbeFinds) {
    LogCapture log;
    LocalServer server;
    server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>reachling-online</html>", "text/html");
    });
    server.server().Get("/portal", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Please log in to the hotel Wi-Fi</body></html>", "text/html");
    });
    // The body holds the expected text, so the Error expected for this page shows that status 500
    // outweighs a matching body.
    server.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("reachling-online", "text/plain");
    });
    // The redirect answer itself must count as an Error. Its target uses the reserved .example
    // domain, which no real site can own.
    server.server().Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://portal.example/login");
    });
    struct Case {
        std::string url;
        const char* expected;
        ReachabilityStatus status;
    };
    // No handler is registered for /missing, so httplib answers 404. Only the closed port, where
    // no connection comes about, is Offline; an HTTP answer with a failing status is an Error.
    const Case cases[] = {
        {server.Url("/ok"), "reachling-online", ReachabilityStatus::Verified},
        {server.Url("/portal"), "reachling-online", ReachabilityStatus::Mismatch},
        {server.Url("/ok"), "", ReachabilityStatus::Mismatch},
        {server.Url("/broken"), "reachling-online", ReachabilityStatus::Error},
        {server.Url("/redirect"), "reachling-online", ReachabilityStatus::Error},
        {server.Url("/missing"), "reachling-online", ReachabilityStatus::Error},
        {ClosedPortUrl(), "reachling-online", ReachabilityStatus::Offline},
    };
    for (const Case& c : cases) {
        // Comparing the whole list demands exactly one report per row: a repeated status or a
        // reported PendingVerification would fail.
        std::vector<ReachabilityStatus> reported;
        EXPECT_EQ(FirstStatus(c.url, c.expected, &reported), c.status) << c.url;
        EXPECT_EQ(reported, std::vector<ReachabilityStatus>{c.status}) << c.url;
    }
}

// The connection succeeds but the answer is held past the 0.3 second timeout, which must give
// Error rather than Offline. Nothing calls Release here; the destructor of LocalServer does so
// before it stops the server, otherwise the held handler would keep the join from returning.
TEST(ReachabilityProbeTest, AServerThatDoesNotAnswerInTimeIsAnError) {
    LogCapture log;
    LocalServer server;
    server.server().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.HoldUntilReleased();
        res.set_content("reachling-online", "text/plain");
    });
    EXPECT_EQ(FirstStatus(server.Url("/slow"), "reachling-online", nullptr, 0.3),
              ReachabilityStatus::Error);
}

TEST(ReachabilityProbeTest, TheFramesGoOnWhileAProbeWaits) {
    LogCapture log;
    LocalServer server;
    server.server().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.HoldUntilReleased();
        res.set_content("reachling-online", "text/plain");
    });
    Engine engine;
    auto& verifier = engine.Module<ReachabilityVerifier>();
    ReachabilityConfig config;
    config.url = server.Url("/slow");
    config.expectedText = "reachling-online";
    verifier.Start(config, std::make_shared<CurlHttpTransport>());
    for (int i = 0; i < 30; ++i) {
        engine.Tick();
    }
    // Had a Tick waited for the answer, it would have hung until the request timed out, since only
    // this thread releases the handler, and the status below would no longer be pending.
    EXPECT_EQ(engine.time().frameCount, 30);
    EXPECT_EQ(verifier.status(), ReachabilityStatus::PendingVerification);
    // The answer cannot be sent before this call, so the pending check above does not depend on
    // timing.
    server.Release();
    ASSERT_TRUE(verifier.WaitForProbe(5));
    engine.Tick();
    EXPECT_EQ(verifier.status(), ReachabilityStatus::Verified);
}

// The body "anything" does not contain "token", which the text comparison would judge a Mismatch.
// Verified can therefore only come from the callback, which receives the response and the expected
// text.
TEST(ReachabilityProbeTest, ACustomVerificationJudgesTheAnswer) {
    LogCapture log;
    LocalServer server;
    server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("anything", "text/plain");
    });
    Engine engine;
    auto& verifier = engine.Module<ReachabilityVerifier>();
    std::string seenBody;
    verifier.SetCustomVerification([&seenBody](const HttpResponse& r, const std::string& e) {
        seenBody = r.body;
        return e == "token";
    });
    // No frame runs between Start and the wait, so the probe has to get under way without one.
    verifier.Start({server.Url("/ok"), "token"}, std::make_shared<CurlHttpTransport>());
    ASSERT_TRUE(verifier.WaitForProbe(5));
    engine.Tick();
    EXPECT_EQ(seenBody, "anything");
    EXPECT_EQ(verifier.status(), ReachabilityStatus::Verified);
}

// The handler offers 1,048,576 bytes and the limit is 1000. Reaching the limit must still count as
// Answered, and the body must hold exactly 1000 bytes, so the piece that crosses the limit is
// trimmed, not dropped or kept whole.
TEST(ReachabilityProbeTest, ALongPageIsCutAtTheLimit) {
    LocalServer server;
    server.server().Get("/long", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1 << 20, 'x'), "text/plain");
    });
    CurlHttpTransport transport;
    HttpRequest request;
    request.url = server.Url("/long");
    request.maxResponseBytes = 1000;
    HttpResponse response = transport.Send(request);
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::Answered);
    EXPECT_EQ(response.body.size(), 1000u);
}

TEST(ReachabilityProbeTest, WithoutLibcurlARequestFailsNamingTheLibrary) {
    // Declared before the transport, which is given a pointer to it, so it is destroyed after the
    // transport.
    CurlLibrary missing("libcurl-not-installed.so.4");
    EXPECT_FALSE(missing.loaded());
    CurlHttpTransport transport(&missing);
    HttpRequest request;
    request.url = "http://127.0.0.1:1/";
    HttpResponse response = transport.Send(request);
    EXPECT_EQ(response.outcome, HttpResponse::Outcome::Failed);
    EXPECT_NE(response.error.find("libcurl-not-installed.so.4"), std::string::npos)
        << response.error;
}

}  // namespace
}  // namespace engine
