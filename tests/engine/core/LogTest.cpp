/*
 * Checks that a log sink gets the level, text and context name of what is logged while it is
 * attached, and nothing once it is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(LogTest, SinksReceiveLevelMessageAndContext) {
    Engine engine;
    Log::SetStderrEnabled(false);
    std::vector<std::string> lines;
    int sink =
        Log::AddSink([&](LogLevel level, std::string_view message, std::string_view context) {
            lines.push_back(std::string(LogLevelName(level)) + ":" + std::string(message) + ":" +
                            std::string(context));
        });
    GameObject& object = engine.CreateObject("Crate");
    Log::Info("hello");
    Log::Warning("careful", &object);
    // A component works as context too and is reported under its object's name, so this line also
    // ends in Crate.
    Log::Error("broken", &object.transform());
    Log::RemoveSink(sink);
    Log::Info("unheard");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"info:hello:", "warning:careful:Crate",
                                               "error:broken:Crate"}));
}

}  // namespace
