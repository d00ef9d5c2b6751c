#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One sitting of the game: the program run with these options until the bot closes it.
struct Sitting {
    std::string name;
    std::vector<std::string> options;
};

std::vector<Sitting> ReadSittings(const fs::path& path) {
    std::vector<Sitting> sittings;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        Sitting sitting;
        if (!(words >> sitting.name)) {
            continue;
        }
        for (std::string word; words >> word;) {
            sitting.options.push_back(word);
        }
        sittings.push_back(std::move(sitting));
    }
    return sittings;
}

// What one sitting left: its trace, whether the program was killed where the bot closed
// it, and the save files afterwards.
struct SittingRun {
    std::vector<json> records;
    bool killed = false;
    json main;
    json snakes;
    json backgrounds;

    std::vector<json> Of(const std::string& type) const {
        std::vector<json> found;
        for (const json& record : records) {
            if (record["type"] == type) {
                found.push_back(record);
            }
        }
        return found;
    }
    size_t Count(const std::string& type) const { return Of(type).size(); }
    std::vector<std::string> LevelsStarted() const {
        std::vector<std::string> levels;
        for (const json& record : Of("level_started")) {
            levels.push_back(record["level"]);
        }
        return levels;
    }
    // The store's actions of the bot, as "buy GlassOfWater".
    std::vector<std::string> StoreActions() const {
        std::vector<std::string> actions;
        for (const json& record : Of("bot_store")) {
            if (record["action"] != "drag") {
                actions.push_back(record["action"].get<std::string>() + " " +
                                  record["item"].get<std::string>());
            }
        }
        return actions;
    }
    // The main character of each level played, in order: the one the set-up reset.
    std::vector<std::string> CharactersPlayed() const {
        std::vector<std::string> characters;
        std::string reset;
        for (const json& record : records) {
            if (record["type"] == "snake_hook" && record["hook"] == "OnReset") {
                reset = record["character"];
            } else if (record["type"] == "level_started") {
                characters.push_back(reset);
            }
        }
        return characters;
    }
    bool SavedUnlocked(const std::string& item) const {
        return !snakes.value("store;" + item, true);
    }
    int SavedLevel() const { return main.value("currentLevel", 0); }
    int SavedCrystals() const { return main.value("collectibles", 0); }
    int SavedTheme() const { return main.value("currentTheme", 0); }
    bool SavedExtraLife() const { return main.value("withExtraSnake", false); }
};

// The crystal price of each store item.
const std::map<std::string, int>& Prices() {
    static const std::map<std::string, int> prices = [] {
        std::map<std::string, int> read;
        std::ifstream in(fs::path(REACHLING_ASSETS_DIR) / "store/store.json");
        const json store = json::parse(in);
        for (const json& item : store["items"]) {
            read[item["name"].get<std::string>()] = item.value("crystalCount", 0);
        }
        return read;
    }();
    return prices;
}

json ReadSave(const fs::path& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json::object();
}

// Plays the sittings of the game file one after another on one save directory. Each runs
// the real program in a child process, which is killed the moment the bot closes the game:
// whatever was not saved by then is gone, as when a phone stops the game.
class EndToEndScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reachling-end-to-end-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
    }
    void TearDown() override { fs::remove_all(dir_); }

    SittingRun Play(const Sitting& sitting) {
        fs::path trace = dir_ / (sitting.name + ".jsonl");
        std::vector<std::string> args = sitting.options;
        args.insert(args.end(), {"--headless", "--seconds", "600", "--save-dir",
                                 (dir_ / "save").string(), "--trace", trace.string()});
        pid_t child = ::fork();
        if (child == 0) {
            engine::Log::AddSink([](engine::LogLevel, std::string_view message, std::string_view) {
                if (message.rfind("Closing the game at ", 0) == 0) {
                    ::raise(SIGKILL);
                }
            });
            std::ostringstream out, err;
            int status = app::RunProgram(args, out, err);
            ::_exit(status);
        }
        SittingRun run;
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);) {
            run.records.push_back(json::parse(line));
        }
        run.main = ReadSave(dir_ / "save" / "main.txt");
        run.snakes = ReadSave(dir_ / "save" / "snakes.txt");
        run.backgrounds = ReadSave(dir_ / "save" / "backgrounds.txt");
        return run;
    }

    fs::path dir_;
};

std::vector<std::string> Levels(std::initializer_list<int> numbers) {
    std::vector<std::string> levels;
    for (int number : numbers) {
        levels.push_back("level_" + std::to_string(number));
    }
    return levels;
}

// Each sitting's own checks: `run` is this sitting, `before` what the one before left.
using SittingCheck = std::function<void(const SittingRun& run, const SittingRun& before)>;

const std::map<std::string, SittingCheck>& SittingChecks() {
    static const std::map<std::string, SittingCheck> checks = {
        {"tutorial_closed",
         [](const SittingRun& run, const SittingRun&) {
             EXPECT_EQ(run.LevelsStarted(), Levels({1}));
             EXPECT_EQ(run.Of("level_choice")[0]["pool"], "tutorial");
             EXPECT_EQ(run.SavedLevel(), 0);
         }},
        {"tutorial_retry",
         [](const SittingRun& run, const SittingRun&) {
             // The tutorial's miss only pulls the body back: the same target is tried again.
             std::vector<json> judgements = run.Of("judgement");
             ASSERT_GE(judgements.size(), 2u);
             EXPECT_EQ(judgements[0]["rating"], "Fail");
             EXPECT_EQ(judgements[1]["target"], 0);
             EXPECT_NE(judgements[1]["rating"], "Fail");
             EXPECT_EQ(run.Count("level_failed"), 0u);
             EXPECT_EQ(run.Count("level_completed"), 1u);
             // Closed before the reward: the completion was not saved, the tutorial comes back.
             EXPECT_EQ(run.SavedLevel(), 0);
         }},
        {"tutorial_reward",
         [](const SittingRun& run, const SittingRun& before) {
             EXPECT_EQ(run.LevelsStarted(), Levels({1}));
             // Closed during the count-up: the reward was paid in the same write that moved the
             // level on, so the tutorial is not played (and paid) again.
             std::vector<json> paid = run.Of("reward_paid");
             ASSERT_EQ(paid.size(), 1u);
             EXPECT_EQ(run.SavedCrystals(), before.SavedCrystals() + paid[0]["amount"].get<int>());
             EXPECT_EQ(run.SavedLevel(), 1);
         }},
        {"count_up_reopened",
         [](const SittingRun& run, const SittingRun& before) {
             // Reopened after the close during the count-up: in the store, which plays the
             // next level; the tutorial is neither replayed nor paid again.
             ASSERT_FALSE(run.StoreActions().empty());
             EXPECT_EQ(run.StoreActions()[0], "play DefaultSnake");
             EXPECT_EQ(run.LevelsStarted(), Levels({2}));
             EXPECT_EQ(run.Of("bot_close")[0]["screen"], "play");
             EXPECT_EQ(run.Count("reward_paid"), 0u);
             EXPECT_EQ(run.SavedCrystals(), before.SavedCrystals());
             EXPECT_EQ(run.SavedLevel(), 1);
         }},
        {"ad_reward",
         [](const SittingRun& run, const SittingRun& before) {
             // Reopened in the store, which plays the character kept; closed while the
             // reward's advertisement played: nothing paid.
             ASSERT_FALSE(run.StoreActions().empty());
             EXPECT_EQ(run.StoreActions()[0], "play DefaultSnake");
             EXPECT_LT(run.Of("bot_store")[0]["frame"], run.Of("level_started")[0]["frame"]);
             EXPECT_EQ(run.LevelsStarted(), Levels({2}));
             EXPECT_EQ(run.Count("ad_requested"), 1u);
             EXPECT_EQ(run.Count("reward_paid"), 0u);
             EXPECT_EQ(run.SavedCrystals(), before.SavedCrystals());
             EXPECT_EQ(run.SavedLevel(), 1);
         }},
        {"continue_by_ad",
         [](const SittingRun& run, const SittingRun&) {
             EXPECT_EQ(run.LevelsStarted(), Levels({2}));
             EXPECT_EQ(run.Count("level_failed"), 1u);
             EXPECT_EQ(run.Count("continued"), 1u);
             EXPECT_EQ(run.Count("restart_requested"), 0u);
             EXPECT_EQ(run.Count("level_completed"), 1u);
             ASSERT_EQ(run.Count("reward_paid"), 1u);
             EXPECT_TRUE(run.Of("reward_paid")[0]["watchedAds"].get<bool>());
             EXPECT_EQ(run.SavedLevel(), 2);
         }},
        {"bought",
         [](const SittingRun& run, const SittingRun& before) {
             // The crystals saved before the close buy the cheapest character, which then
             // plays the next level; the purchase is saved.
             EXPECT_EQ(run.StoreActions(),
                       (std::vector<std::string>{"buy GlassOfWater", "play GlassOfWater"}));
             EXPECT_TRUE(run.SavedUnlocked("GlassOfWater"));
             EXPECT_EQ(run.SavedCrystals(), before.SavedCrystals() - Prices().at("GlassOfWater"));
             EXPECT_EQ(run.CharactersPlayed(), (std::vector<std::string>{"GlassOfWater"}));
         }},
        {"restarted",
         [](const SittingRun& run, const SittingRun& before) {
             // Without an advertisement the game over leads through the store to the same
             // level built again.
             EXPECT_EQ(run.LevelsStarted(), Levels({3, 3}));
             EXPECT_EQ(run.Of("level_choice")[1]["pool"], "again");
             EXPECT_EQ(run.Count("restart_requested"), 1u);
             EXPECT_EQ(run.Count("level_failed"), 2u);
             EXPECT_EQ(run.StoreActions().size(), 2u);
             EXPECT_EQ(run.SavedCrystals(), before.SavedCrystals());
         }},
        {"extra_life_earned",
         [](const SittingRun& run, const SittingRun&) {
             // The third attempt finds an extra life on its first target and takes it.
             EXPECT_EQ(run.LevelsStarted(), Levels({3, 3, 3}));
             EXPECT_EQ(run.Count("extra_life_offered"), 1u);
             EXPECT_EQ(run.Count("extra_life_taken"), 1u);
             EXPECT_EQ(run.Count("level_completed"), 1u);
             EXPECT_TRUE(run.SavedExtraLife());
         }},
        {"store_ad",
         [](const SittingRun& run, const SittingRun&) {
             // The extra life kept over the close saves the first miss: no failure.
             EXPECT_EQ(run.Count("extra_life_used"), 1u);
             EXPECT_EQ(run.Count("level_failed"), 0u);
             EXPECT_FALSE(run.SavedExtraLife());
             // Store after store the bot goes on to the next character: the free one, the one
             // bought before, then one that takes an advertisement, closed while it plays.
             EXPECT_EQ(
                 run.StoreActions(),
                 (std::vector<std::string>{"play ClockTower", "play GlassOfWater", "watch Radio"}));
             EXPECT_EQ(run.CharactersPlayed(),
                       (std::vector<std::string>{"ClockTower", "GlassOfWater"}));
             ASSERT_FALSE(run.Of("ad_requested").empty());
             EXPECT_EQ(run.Of("ad_requested").back()["reward"], "Character");
             // An advertisement not watched to the end counts for nothing.
             EXPECT_FALSE(run.SavedUnlocked("Radio"));
             EXPECT_EQ(run.snakes.value("storeAdsWatchedRadio", 0), 0);
             EXPECT_EQ(run.LevelsStarted(), Levels({3, 4}));
             EXPECT_EQ(run.SavedLevel(), 4);
         }},
        {"ad_unlock",
         [](const SittingRun& run, const SittingRun&) {
             // Reopened, the carousel starts at its first item again; this time the
             // advertisement is watched and the character unlocks and plays.
             EXPECT_EQ(run.StoreActions(),
                       (std::vector<std::string>{"play ClockTower", "play GlassOfWater",
                                                 "watch Radio", "play Radio"}));
             EXPECT_TRUE(run.SavedUnlocked("Radio"));
             EXPECT_EQ(run.snakes.value("storeAdsWatchedRadio", 0), 1);
             EXPECT_EQ(run.CharactersPlayed(),
                       (std::vector<std::string>{"ClockTower", "GlassOfWater", "Radio"}));
             EXPECT_EQ(run.LevelsStarted(), Levels({5, 6, 7}));
             EXPECT_EQ(run.Of("level_choice").back()["pool"], "boss");
             EXPECT_EQ(run.SavedLevel(), 6);
         }},
        {"boss_beaten",
         [](const SittingRun& run, const SittingRun&) {
             // The boss dies and the world moves on, but closed before the reward the theme
             // is not saved without the level index: the boss level comes back in its theme.
             EXPECT_EQ(run.LevelsStarted(), Levels({7}));
             ASSERT_EQ(run.Count("world_theme"), 1u);
             EXPECT_EQ(run.Of("world_theme")[0]["themeIndex"], 1);
             EXPECT_EQ(run.SavedLevel(), 6);
             EXPECT_EQ(run.SavedTheme(), 0);
         }},
        {"boss",
         [](const SittingRun& run, const SittingRun&) {
             EXPECT_EQ(run.LevelsStarted(), Levels({7, 8}));
             EXPECT_EQ(run.Of("level_choice")[0]["pool"], "boss");
             ASSERT_EQ(run.Count("world_theme"), 1u);
             // The boss pays the first reward of the sitting, counted up from the saved balance.
             ASSERT_FALSE(run.Of("reward_paid").empty());
             EXPECT_LT(run.Of("world_theme")[0]["frame"], run.Of("reward_paid")[0]["frame"]);
             EXPECT_EQ(run.SavedLevel(), 7);
             EXPECT_EQ(run.SavedTheme(), 1);
             // Level 8 is set in the second theme.
             EXPECT_TRUE(run.backgrounds.contains("rock2")) << run.backgrounds.dump();
         }},
        {"next_theme",
         [](const SittingRun& run, const SittingRun&) {
             // Reopened in the second theme, which stays.
             EXPECT_EQ(run.LevelsStarted(), Levels({8, 9, 10}));
             EXPECT_EQ(run.Count("world_theme"), 0u);
             EXPECT_EQ(run.SavedLevel(), 9);
             EXPECT_EQ(run.SavedTheme(), 1);
         }},
    };
    return checks;
}

TEST_F(EndToEndScenarioTest, TheWholeGameOverManySittingsLosesNothingAtAnyClose) {
    std::vector<Sitting> sittings =
        ReadSittings(fs::path(REACHLING_SOURCE_DIR) / "tests/scenarios/end_to_end/game.txt");
    ASSERT_FALSE(sittings.empty());
    SittingRun before;
    before.main = json::object();
    for (size_t i = 0; i < sittings.size(); ++i) {
        const Sitting& sitting = sittings[i];
        SCOPED_TRACE("sitting " + sitting.name);
        auto check = SittingChecks().find(sitting.name);
        ASSERT_NE(check, SittingChecks().end()) << "no checks for this sitting";
        SittingRun run = Play(sitting);
        ASSERT_FALSE(run.records.empty());
        EXPECT_TRUE(run.killed) << "the bot never closed the game";
        ASSERT_EQ(run.Count("bot_close"), 1u);

        // Reopened where the save said, with its balance: the first payment counts up from it.
        std::vector<std::string> started = run.LevelsStarted();
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started[0], "level_" + std::to_string(before.SavedLevel() + 1));
        std::vector<json> saved = run.Of("crystals_saved");
        std::vector<json> paid = run.Of("reward_paid");
        if (!paid.empty()) {
            ASSERT_FALSE(saved.empty());
            EXPECT_EQ(saved[0]["count"].get<int>(),
                      before.SavedCrystals() + paid[0]["amount"].get<int>());
        }
        // Nothing saved goes back: the level index only grows, the crystals only by what the
        // store took, and an unlocked character stays unlocked.
        EXPECT_GE(run.SavedLevel(), before.SavedLevel());
        int spent = 0;
        for (const std::string& action : run.StoreActions()) {
            if (action.rfind("buy ", 0) == 0) {
                spent += Prices().at(action.substr(4));
            }
        }
        EXPECT_GE(run.SavedCrystals(), before.SavedCrystals() - spent);
        for (const auto& [key, locked] : before.snakes.items()) {
            if (key.rfind("store;", 0) == 0 && !locked.get<bool>()) {
                EXPECT_TRUE(run.SavedUnlocked(key.substr(6))) << key;
            }
        }
        for (const json& log : run.Of("log")) {
            EXPECT_NE(log["level"], "error") << log.dump();
            EXPECT_NE(log["message"].get<std::string>().rfind("Store bot:", 0), 0u) << log.dump();
        }
        check->second(run, before);
        before = std::move(run);
    }
}

}  // namespace
