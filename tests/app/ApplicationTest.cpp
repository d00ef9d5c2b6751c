/*
 * Tests application runs from the outside: a test sets options, registers a scene, calls Run and
 * checks the status, the error text or the trace, which holds one JSON record per line. The
 * fixture supplies an empty scratch directory and default options, to be changed before the
 * application is constructed. Input tests go through RunProbe, whose Probe component records what
 * the engine shows it in `seen_`, so that this view can be compared with the trace. Exact frame
 * numbers can be expected because headless runs advance in fixed steps of 1/60 second.
 */
#include "app/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What a probe component saw, frame by frame.
struct Seen {
    struct Touch {
        int64_t frame;
        engine::Gesture gesture;
    };
    // `afterFrame` is the frame count read inside the callback. Scripted focus changes arrive
    // between frames, so it names the frame just finished: a change scripted for @5 gives 4.
    struct Focus {
        int64_t afterFrame;
        bool focused;
    };
    std::vector<Touch> touches;
    std::vector<int64_t> upArrowDown;
    std::vector<int64_t> upArrowUp;
    std::vector<Focus> focus;
};

class Probe : public engine::Component {
public:
    // Keeps a reference to the fixture's record, not a copy, so the results can still be read once
    // RunProbe's local application is destroyed.
    explicit Probe(Seen& seen) : seen_(seen) {}
    void Update() override {
        const engine::Input& input = engine().input();
        int64_t frame = engine().time().frameCount;
        if (input.HasGesture()) {
            seen_.touches.push_back({frame, input.gesture()});
        }
        if (input.GetKeyDown(engine::Key::UpArrow)) {
            seen_.upArrowDown.push_back(frame);
        }
        if (input.GetKeyUp(engine::Key::UpArrow)) {
            seen_.upArrowUp.push_back(frame);
        }
    }
    void OnApplicationFocus(bool hasFocus) override {
        seen_.focus.push_back({engine().time().frameCount, hasFocus});
    }

private:
    Seen& seen_;
};

// Headless runs in a scratch directory, with a "Probe" scene that watches input and focus.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("reachling-app-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears whatever is left under the same name, which also lets a test call SetUp again for
        // a fresh start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        options_ = {};
        options_.mode = app::RunMode::Headless;
        options_.scene = "Empty";
        // Ends the runs of tests that set no other limit.
        options_.frameLimit = 30;
        options_.saveDir = (dir_ / "save").string();
        options_.tracePath = (dir_ / "trace.jsonl").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string WriteScript(const std::string& text) {
        std::string path = (dir_ / "input.txt").string();
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a run reads it.
        std::ofstream(path) << text;
        options_.inputPath = path;
        return path;
    }

    // Runs the options with the probe scene; fails the test on a non-zero status.
    void RunProbe(const std::function<void(app::Application&)>& configure = {}) {
        // Replaces any scene the test chose, and must come before the application is constructed
        // from the options.
        options_.scene = "Probe";
        app::Application application(options_);
        application.scenes().Add("Probe", [this](engine::Scene& scene) {
            scene.engine().CreateObject("Probe").AddComponent<Probe>(seen_);
        });
        // Called between construction and Run, which is the place to set a clicker, a screenshot
        // taker or a startup hook.
        if (configure) {
            configure(application);
        }
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test goes on, so its later checks
        // may fail as well.
        ASSERT_EQ(application.Run(error), 0) << error;
    }

    // Reads the file anew at each call. A line that is not valid JSON makes the parser throw,
    // which fails the test.
    std::vector<json> Trace() const {
        std::vector<json> records;
        std::ifstream file(options_.tracePath);
        for (std::string line; std::getline(file, line);) {
            records.push_back(json::parse(line));
        }
        return records;
    }
    std::vector<json> TraceOf(const std::string& type) const {
        std::vector<json> records;
        for (auto& r : Trace()) {
            if (r["type"] == type) {
                records.push_back(r);
            }
        }
        return records;
    }

    fs::path dir_;
    app::Options options_;
    Seen seen_;
};

TEST_F(ApplicationTest, HeadlessRunTracesItsStartSceneAndEnd) {
    options_.seed = 7;
    app::Application application(options_);
    application.scenes().Add("Empty", [](engine::Scene&) {});
    std::string error;
    ASSERT_EQ(application.Run(error), 0) << error;

    // The application is still alive here, so Run itself must have brought the trace to disk by
    // the time it returns.
    auto trace = Trace();
    ASSERT_GE(trace.size(), 3u);
    const json& start = trace.front();
    EXPECT_EQ(start["type"], "run_start");
    EXPECT_EQ(start["frame"], 0);
    EXPECT_EQ(start["mode"], "headless");
    EXPECT_EQ(start["seed"], 7);
    EXPECT_EQ(start["scene"], "Empty");
    EXPECT_EQ(start["screen"], json({{"width", 1080}, {"height", 2340}}));
    EXPECT_EQ(start["frame_limit"], 30);
    EXPECT_EQ(start["save_dir"], options_.saveDir);

    auto loaded = TraceOf("scene_loaded");
    ASSERT_EQ(loaded.size(), 1u);
    // The start scene loads in frame 1, while the run_start record before it carries frame 0.
    EXPECT_EQ(loaded[0]["frame"], 1);
    EXPECT_EQ(loaded[0]["name"], "Empty");
    EXPECT_EQ(loaded[0]["mode"], "single");

    const json& end = trace.back();
    EXPECT_EQ(end["type"], "run_end");
    EXPECT_EQ(end["frames"], 30);
    EXPECT_EQ(end["reason"], "frame_limit");
    // 30 frames of 1/60 second make 0.5 seconds.
    EXPECT_DOUBLE_EQ(end["unscaled_time"].get<double>(), 0.5);
}

TEST_F(ApplicationTest, SecondsLimitCountsUnscaledFixedSteps) {
    // SetUp's limit of 30 frames would end the run at 0.5 seconds, before the time limit is
    // reached. Two seconds at 60 steps each make the 120 frames expected below.
    options_.frameLimit.reset();
    options_.secondsLimit = 2.0;
    RunProbe();
    auto end = TraceOf("run_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["frames"], 120);
    EXPECT_EQ(end[0]["reason"], "time_limit");
}

TEST_F(ApplicationTest, ScriptedTouchesAndKeysReachInputOnTheirFrames) {
    WriteScript(
        "@10 touch start 100 200\n"
        "0.25 touch up\n"  // frame 15, at the last touch
        "@20 key down up\n"
        "@22 key up up\n");
    // A script line names its moment by frame, with @, or by seconds: 0.25 × 60 is frame 15.
    RunProbe();
    ASSERT_EQ(seen_.touches.size(), 2u);
    EXPECT_EQ(seen_.touches[0].frame, 10);
    EXPECT_EQ(seen_.touches[0].gesture.eventType, engine::TouchEventType::TouchStart);
    EXPECT_EQ(seen_.touches[0].gesture.position, engine::Vector2(100, 200));
    EXPECT_EQ(seen_.touches[1].frame, 15);
    EXPECT_EQ(seen_.touches[1].gesture.eventType, engine::TouchEventType::TouchUp);
    EXPECT_EQ(seen_.touches[1].gesture.position, engine::Vector2(100, 200));
    // Exactly one entry: the key is held until frame 22, but GetKeyDown reports it only on the
    // frame of the press.
    EXPECT_EQ(seen_.upArrowDown, std::vector<int64_t>{20});
    EXPECT_EQ(seen_.upArrowUp, std::vector<int64_t>{22});

    auto inputs = TraceOf("input");
    // Times in the records are rounded to three decimals: frame 9 is 9/60 = 0.15 exactly, and
    // frame 19 is 19/60 = 0.31667, written as 0.317.
    ASSERT_EQ(inputs.size(), 4u);
    // Written between frames, so they carry the frame just finished.
    EXPECT_EQ(inputs[0], json({{"frame", 9},
                               {"time", 0.15},
                               {"type", "input"},
                               {"line", 1},
                               {"action", "touch"},
                               {"phase", "start"},
                               {"x", 100.0},
                               {"y", 200.0}}));
    EXPECT_EQ(inputs[1]["phase"], "up");
    EXPECT_EQ(inputs[1]["frame"], 14);
    EXPECT_EQ(inputs[2], json({{"frame", 19},
                               {"time", 0.317},
                               {"type", "input"},
                               {"line", 3},
                               {"action", "key"},
                               {"phase", "down"},
                               {"key", "up"}}));
}

TEST_F(ApplicationTest, ScriptedFocusChangesReachComponentsBetweenFrames) {
    WriteScript("@5 focus lost\n@8 focus gained\n");
    RunProbe();
    ASSERT_EQ(seen_.focus.size(), 2u);
    EXPECT_EQ(seen_.focus[0].afterFrame, 4);
    EXPECT_FALSE(seen_.focus[0].focused);
    EXPECT_EQ(seen_.focus[1].afterFrame, 7);
    EXPECT_TRUE(seen_.focus[1].focused);

    auto focus = TraceOf("focus");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0]["focused"], false);
    EXPECT_EQ(focus[0]["source"], "script");
    EXPECT_EQ(focus[1]["focused"], true);
}

TEST_F(ApplicationTest, ClicksGoToTheClickerAndUnknownPathsAreLogged) {
    WriteScript("@3 click Canvas/StoreUI/PlayButton\n@4 click Canvas/Nowhere\n");
    std::vector<std::pair<int64_t, std::string>> clicks;
    RunProbe([&](app::Application& application) {
        // The clicker is asked about both paths; its answer becomes `found` in the trace, and
        // false also brings the warning checked below.
        application.SetClicker([&](std::string_view path) {
            clicks.emplace_back(application.engine()->time().frameCount, std::string(path));
            return path == "Canvas/StoreUI/PlayButton";
        });
    });
    ASSERT_EQ(clicks.size(), 2u);
    // The click scripted for @3 comes before frame 3 begins, while the count still reads 2.
    EXPECT_EQ(clicks[0], std::make_pair(int64_t{2}, std::string("Canvas/StoreUI/PlayButton")));
    auto inputs = TraceOf("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]["found"], true);
    EXPECT_EQ(inputs[1]["found"], false);
    bool warned = false;
    // Looks for one matching record rather than a fixed position, so other log lines do not
    // disturb the test.
    for (const auto& log : TraceOf("log")) {
        warned = warned || (log["level"] == "warning" &&
                            log["message"] == "Input script line 2: no button at 'Canvas/Nowhere'");
    }
    EXPECT_TRUE(warned);
}

// No clicker is set here. The click must leave a warning as the last log record, and the run must
// still reach its limit of 30 frames.
TEST_F(ApplicationTest, ClickWithoutAUserInterfaceIsAWarningNotAFailure) {
    WriteScript("@3 click Canvas/StoreUI/PlayButton\n");
    RunProbe();
    auto logs = TraceOf("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()["level"], "warning");
    EXPECT_EQ(TraceOf("run_end")[0]["frames"], 30);
}

TEST_F(ApplicationTest, ScriptedQuitEndsTheRunBeforeItsFrame) {
    WriteScript("@12 quit\n");
    RunProbe();
    auto end = TraceOf("run_end");
    ASSERT_EQ(end.size(), 1u);
    // The quit for @12 takes effect before that frame runs, so 11 frames are complete.
    EXPECT_EQ(end[0]["frames"], 11);
    EXPECT_EQ(end[0]["reason"], "quit");
}

TEST_F(ApplicationTest, ScreenshotsAreTakenAfterTheirFrames) {
    // Listed out of order on purpose: the shots must still come in frame order, 2 and then 4.
    options_.screenshotFrames = {4, 2};
    // A relative pattern is resolved against `screenshotDir`, and {frame} gives way to the frame
    // number.
    options_.screenshotPattern = "shots/s-{frame}.png";
    options_.screenshotDir = dir_.string();
    std::vector<std::pair<int64_t, std::string>> taken;
    RunProbe([&](app::Application& application) {
        application.SetScreenshotTaker([&](const std::string& path) {
            taken.emplace_back(application.engine()->time().frameCount, path);
            return true;
        });
    });
    std::string shots = (dir_ / "shots").string();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], std::make_pair(int64_t{2}, shots + "/s-2.png"));
    EXPECT_EQ(taken[1], std::make_pair(int64_t{4}, shots + "/s-4.png"));
    // The taker above writes nothing, so the directory must have been made by the application.
    EXPECT_TRUE(fs::is_directory(shots));
    auto records = TraceOf("screenshot");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["path"], shots + "/s-2.png");
    EXPECT_EQ(records[0]["written"], true);
}

// With no screenshot taker set, the request still leaves its record in the trace, with `written`
// false, and the run ends with status 0.
TEST_F(ApplicationTest, ScreenshotWithoutARendererIsRecordedAsNotWritten) {
    options_.screenshotFrames = {3};
    RunProbe();
    auto records = TraceOf("screenshot");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["frame"], 3);
    EXPECT_EQ(records[0]["written"], false);
}

TEST_F(ApplicationTest, StartupHooksSeeTheEngineWithItsSaveDirectoryBeforeTheFirstFrame) {
    // Starts at a value no frame count takes, so a hook that never ran fails the check for 0.
    int64_t frameAtHook = -1;
    std::string saveDir;
    RunProbe([&](app::Application& application) {
        application.AddStartupHook([&](engine::Engine& engine) {
            frameAtHook = engine.time().frameCount;
            saveDir = engine.Module<engine::SaveStore>().directory().string();
        });
    });
    EXPECT_EQ(frameAtHook, 0);
    EXPECT_EQ(saveDir, options_.saveDir);
}

TEST_F(ApplicationTest, RefusesBadInputsBeforeRunningWithStatusTwo) {
    struct Case {
        std::function<void()> setUp;
        std::string error;
    };
    // Each case spoils the options in one way, and `error` is the part of the message that does
    // not depend on the scratch directory's name.
    const std::vector<Case> cases = {
        {[this] {
             std::string path = WriteScript("@1 touch start 1 2\n@2 tap\n");
             options_.tracePath = path + ".never.jsonl";
         },
         "/input.txt:2: expected an action (touch, key, focus, click or quit), got 'tap'"},
        {[this] { options_.scene = "Nowhere"; }, "unknown scene 'Nowhere' (scenes: Empty)"},
        {[this] { options_.tracePath = (dir_ / "missing" / "trace.jsonl").string(); },
         "/missing/trace.jsonl': No such file or directory"},
    };
    for (const auto& c : cases) {
        // Resets the options and the directory, so that one case's faulty script or path does not
        // carry over into the next.
        SetUp();
        c.setUp();
        app::Application application(options_);
        application.scenes().Add("Empty", [](engine::Scene&) {});
        std::string error;
        EXPECT_EQ(application.Run(error), 2);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir_ / "input.txt.never.jsonl"));
    }
}

}  // namespace

namespace {

TEST_F(ApplicationTest, ABrokenAssetEndsTheRunAfterItsFrameWithItsLineAndStatusTwo) {
    std::string texture = (dir_ / "bad_texture.json").string();
    // 31 lies outside the accepted range of 1 to 12, so Load returns null and reports the fault
    // that ends the run.
    std::ofstream(texture) << R"({"kind": "noise", "octaves": 31})";
    options_.scene = "Art";
    options_.screenshotFrames = {1, 2};
    options_.screenshotPattern = (dir_ / "shot-{frame}.png").string();
    int framesBuilt = 0;
    app::Application application(options_);
    application.SetScreenshotTaker([](const std::string& path) {
        // Writes a real file, so that the absence of shot-1.png below shows the taker was not
        // called for that frame.
        std::ofstream(path) << "png";
        return true;
    });
    application.scenes().Add("Art", [&](engine::Scene&) {
        ++framesBuilt;
        EXPECT_EQ(engine::ProceduralTexture::Load(texture), nullptr);
    });
    std::string error;
    EXPECT_EQ(application.Run(error), 2);
    EXPECT_EQ(error, texture + ": octaves: expected a value from 1 to 12, got 31");
    EXPECT_EQ(framesBuilt, 1);
    // Nothing is written for the frame the fault came in.
    EXPECT_FALSE(fs::exists(dir_ / "shot-1.png"));
    auto end = TraceOf("run_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["reason"], "asset_error");
    EXPECT_EQ(end[0]["frames"], 1);
    auto logged = TraceOf("log");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["message"], error);
}

TEST_F(ApplicationTest, AFaultReportedWhileModulesSetUpStopsTheRunBeforeItStarts) {
    app::Application application(options_);
    application.scenes().Add("Empty", [](engine::Scene&) {});
    // Reported after construction and before Run, without going through the application object;
    // Run has to find the pending fault itself.
    engine::AssetFaults::Report("fonts/x.json: file: expected a string, got number 7");
    std::string error;
    EXPECT_EQ(application.Run(error), 2);
    EXPECT_EQ(error, "fonts/x.json: file: expected a string, got number 7");
    // The run is refused before the trace file is created, unlike a fault inside a frame, which
    // still gets its run_end record.
    EXPECT_FALSE(fs::exists(options_.tracePath));
}

TEST_F(ApplicationTest, ATracePathThatIsAnInputIsRefusedAndTheInputKept) {
    const std::string script = "@1 quit\n";
    std::string path = WriteScript(script);
    // The second spelling has an extra "." step, so it differs as text but names the same file.
    // Comparing the strings alone would miss it.
    for (std::string trace : {path, (dir_ / "." / "input.txt").string()}) {
        SCOPED_TRACE(trace);
        options_.tracePath = trace;
        app::Application application(options_);
        application.scenes().Add("Empty", [](engine::Scene&) {});
        std::string error;
        EXPECT_EQ(application.Run(error), 2);
        EXPECT_EQ(error, "the trace path '" + trace +
                             "' is the input script; writing the trace would overwrite it");
        // Read back after the refused run: a trace opened for writing would have emptied or
        // changed the script.
        std::ifstream in(path);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, script);
    }
}

TEST_F(ApplicationTest, ATraceThatCannotBeWrittenFailsTheRun) {
    // This Linux device can be opened, but each write to it fails as if the disk were full, so the
    // fault shows only when the trace is written, not when it is opened.
    options_.tracePath = "/dev/full";
    app::Application application(options_);
    application.scenes().Add("Empty", [](engine::Scene&) {});
    std::string error;
    EXPECT_EQ(application.Run(error), 2);
    EXPECT_EQ(error, "can't write the trace to '/dev/full': No space left on device");
}

}  // namespace
