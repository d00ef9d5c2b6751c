/*
 * Turns the argument list into Options or a one-line error. Parse looks each argument up in the
 * table from Definitions, fetches its value and calls the entry's apply function, which checks and
 * stores it and returns an empty string or the error; the first error ends the parse. Arguments
 * apply in the order given, so a repeated option replaces its earlier value, except that
 * --screenshot adds its frames to those before. Checks across several options wait until after the
 * loop, when their final values are known.
 */
#include "app/CommandLine.h"

#include <functional>
#include <limits>
#include <string_view>

#include "app/BotCloser.h"
#include "app/LevelBot.h"
#include "app/Parsing.h"
#include "app/ScreensBot.h"
#include "app/StoreBot.h"
#include "engine/save/SaveStore.h"
#include "game/core/Enums.h"

namespace app {

namespace {

// Leaves out as it was unless the value passes, so callers may hand in a field that already holds
// a default.
bool ParseAtLeast(std::string_view text, int64_t minimum, int64_t& out) {
    int64_t value = 0;
    if (!ParseWhole(text, value) || value < minimum) {
        return false;
    }
    out = value;
    return true;
}

// Reads 64 bits first, so that 5000000000 is compared with the maximum as it is and refused. The
// cast then can't lose anything, as the value lies between two ints.
bool ParseInt(std::string_view text, int minimum, int maximum, int& out) {
    int64_t value = 0;
    if (!ParseAtLeast(text, minimum, value) || value > maximum) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// The value a handler was given and, for its error message, the option it belongs to.
struct Argument {
    // Both are views, into the option table and into the arguments given to Parse. A handler that
    // keeps the value has to copy it into a string, as the ones below do.
    std::string_view option;
    std::string_view value;

    // Builds the whole error line, for example "--frames expects a whole number of frames, 1 or
    // more, got " followed by the refused value in quotes.
    std::string Expected(std::string_view what) const {
        return std::string(option) + " expects " + std::string(what) + ", got " + Quoted(value);
    }
};

// Largest window or screen side we accept; far beyond any display, small enough for ints.
constexpr int kMaxPixels = 16384;

// Splits at the first x, so 450x975 gives 450 and 975. Both sides are read into locals first, so a
// bad height does not leave a new width behind. The test for a missing x must come first: npos + 1
// wraps to 0, and the second substr would read the whole text as the height.
std::string SetSize(Options& options, const Argument& arg) {
    size_t x = arg.value.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string_view::npos || !ParseInt(arg.value.substr(0, x), 1, kMaxPixels, width) ||
        !ParseInt(arg.value.substr(x + 1), 1, kMaxPixels, height)) {
        return arg.Expected("WIDTHxHEIGHT in pixels, such as 450x975");
    }
    options.windowWidth = width;
    options.windowHeight = height;
    return {};
}

std::string SetScreenWidth(Options& options, const Argument& arg) {
    // May write straight into the options, as ParseInt changes its output only on success.
    if (!ParseInt(arg.value, 1, kMaxPixels, options.screenWidth)) {
        return arg.Expected("a pixel width from 1 to " + std::to_string(kMaxPixels));
    }
    return {};
}

// The limit is the last frame that runs: Application::Frame stops when the coming frame's number
// is above it.
std::string SetFrames(Options& options, const Argument& arg) {
    int64_t frames = 0;
    if (!ParseAtLeast(arg.value, 1, frames)) {
        return arg.Expected("a whole number of frames, 1 or more");
    }
    options.frameLimit = frames;
    return {};
}

std::string SetSeconds(Options& options, const Argument& arg) {
    double seconds = 0;
    if (!ParseReal(arg.value, seconds) || seconds <= 0) {
        return arg.Expected("a number of seconds above 0");
    }
    options.secondsLimit = seconds;
    return {};
}

// The field is an optional, so a seed of 0 counts as given and is not replaced by the default.
std::string SetSeed(Options& options, const Argument& arg) {
    uint64_t seed = 0;
    if (!ParseWhole(arg.value, seed)) {
        return arg.Expected("a whole number from 0 to " +
                            std::to_string(std::numeric_limits<uint64_t>::max()));
    }
    options.seed = seed;
    return {};
}

// For 60,120:shot-{frame}.png the frames are 60 and 120 and the pattern is shot-{frame}.png. The
// colon is found before the commas are, so commas in the pattern do no harm. Nothing is stored
// until the whole value has been checked.
std::string SetScreenshot(Options& options, const Argument& arg) {
    std::string_view frames = arg.value;
    std::string_view pattern;
    if (size_t colon = frames.find(':'); colon != std::string_view::npos) {
        pattern = frames.substr(colon + 1);
        frames = frames.substr(0, colon);
    }
    std::vector<int64_t> parsed;
    while (true) {
        size_t comma = frames.find(',');
        int64_t frame = 0;
        // On the last piece comma is npos, and substr(0, npos) takes all that is left.
        if (!ParseAtLeast(frames.substr(0, comma), 1, frame)) {
            return arg.Expected(
                "FRAME[,FRAME...][:PATTERN] with frames of 1 or more, such as "
                "60,120:shot-{frame}.png");
        }
        parsed.push_back(frame);
        if (comma == std::string_view::npos) {
            break;
        }
        frames = frames.substr(comma + 1);
    }
    // The colon is looked for again because an empty pattern alone can't tell "60", which keeps
    // the current pattern, from "60:", which is an error.
    if (size_t colon = arg.value.find(':'); colon != std::string_view::npos) {
        if (pattern.empty()) {
            return arg.Expected("a file name pattern after ':'");
        }
        // There is one pattern for the run: a later --screenshot with a pattern changes it for the
        // frames of earlier ones too.
        options.screenshotPattern = std::string(pattern);
    }
    options.screenshotFrames.insert(options.screenshotFrames.end(), parsed.begin(), parsed.end());
    return {};
}

// Returns a handler with the mode bound in, so that two table rows can share it. Giving both modes
// is not noticed here but at the end of Parse.
std::function<std::string(Options&, const Argument&)> SetMode(RunMode mode) {
    return [mode](Options& options, const Argument&) {
        options.mode = mode;
        return std::string();
    };
}

// The member pointer lets one handler serve the path options. An empty path is refused because an
// empty field stands for "not given" elsewhere, as with the trace path in Application::Run.
std::function<std::string(Options&, const Argument&)> SetPath(std::string Options::*member) {
    return [member](Options& options, const Argument& arg) -> std::string {
        if (arg.value.empty()) {
            return std::string(arg.option) + " expects a path";
        }
        options.*member = std::string(arg.value);
        return {};
    };
}

std::function<std::string(Options&, const Argument&)> SetAddress(std::string Options::*member) {
    return [member](Options& options, const Argument& arg) -> std::string {
        // rfind from position 0 can match only at the start, so this asks whether the text begins
        // with the scheme. The rest of the address is not looked at here.
        if (arg.value.rfind("http://", 0) != 0 && arg.value.rfind("https://", 0) != 0) {
            return arg.Expected("an http:// or https:// address");
        }
        options.*member = std::string(arg.value);
        return {};
    };
}

// One row per option. When takesValue is false, Parse refuses a value written after '=', and apply
// gets an empty one. What apply returns becomes the parse's error, so success has to be the empty
// string.
struct OptionDefinition {
    std::string_view name;
    bool takesValue;
    std::function<std::string(Options&, const Argument&)> apply;
};

// Built on the first call and kept until the program ends, so Parse's pointer to a row and the
// name inside Argument stay valid. A new option needs its row here and its lines in Usage, which
// is separate text.
const std::vector<OptionDefinition>& Definitions() {
    static const std::vector<OptionDefinition> definitions = {
        {"--window", false, SetMode(RunMode::Window)},
        {"--headless", false, SetMode(RunMode::Headless)},
        {"--size", true, SetSize},
        {"--screen-width", true, SetScreenWidth},
        {"--frames", true, SetFrames},
        {"--seconds", true, SetSeconds},
        {"--input", true, SetPath(&Options::inputPath)},
        {"--save-dir", true, SetPath(&Options::saveDir)},
        {"--assets", true, SetPath(&Options::assetsDir)},
        {"--seed", true, SetSeed},
        {"--probe", true, SetAddress(&Options::probeUrl)},
        {"--probe-expect", true,
         [](Options& o, const Argument& arg) {
             if (arg.value.empty()) {
                 return std::string("--probe-expect expects the text the probe's answer holds");
             }
             o.probeExpect = std::string(arg.value);
             return std::string();
         }},
        {"--analytics-url", true, SetAddress(&Options::analyticsUrl)},
        {"--trace", true, SetPath(&Options::tracePath)},
        {"--screenshot", true, SetScreenshot},
        {"--screenshot-dir", true, SetPath(&Options::screenshotDir)},
        {"--scene", true,
         [](Options& o, const Argument& arg) {
             // Only an empty name is caught here. Whether the scene exists is checked in
             // Application::Run, once the modules have registered theirs.
             if (arg.value.empty()) {
                 return std::string("--scene expects a scene name");
             }
             o.scene = std::string(arg.value);
             return std::string();
         }},
        {"--level", true,
         [](Options& o, const Argument& arg) {
             std::string error = SetPath(&Options::levelPath)(o, arg);
             // Moves to the sandbox only while the scene is still the default, so a scene chosen
             // before --level stays, and one given after it overwrites the sandbox. Naming the
             // default scene explicitly before --level looks the same as not naming one, and the
             // sandbox is chosen.
             if (error.empty() && o.scene == Options{}.scene) {
                 o.scene = kLevelSandboxScene;
             }
             return error;
         }},
        {"--character", true,
         [](Options& o, const Argument& arg) {
             if (arg.value.empty()) {
                 return std::string("--character expects a character name");
             }
             o.character = std::string(arg.value);
             return std::string();
         }},
        {"--language", true,
         [](Options& o, const Argument& arg) {
             // Parsed just to check the text; the options keep the text itself and the parsed
             // value is dropped. --bot, --bot-ads, --bot-store and --bot-close-at work the same
             // way, so whoever uses them parses again, as AddBotCloser does.
             Reachling::LanguageSet language;
             if (!Reachling::ParseLanguage(arg.value, language)) {
                 return arg.Expected(
                     "english, chinese, spanish, korean, portuguese, japanese or german");
             }
             o.language = std::string(arg.value);
             return std::string();
         }},
        {"--bot", true,
         [](Options& o, const Argument& arg) {
             std::vector<BotAim> aims;
             if (!ParseBotAims(arg.value, aims)) {
                 return arg.Expected("perfect, great, good, miss or mixed, or a list of them");
             }
             o.bot = std::string(arg.value);
             return std::string();
         }},
        {"--reset-progress", false,
         [](Options& o, const Argument&) {
             o.resetProgress = true;
             return std::string();
         }},
        {"--ads", true,
         [](Options& o, const Argument& arg) {
             // The accepted words are listed here, in the message below and in Usage; a new mode
             // has to be added to the three together.
             if (arg.value != "ready" && arg.value != "unavailable" && arg.value != "fail" &&
                 arg.value != "slow") {
                 return arg.Expected("ready, unavailable, fail or slow");
             }
             o.ads = std::string(arg.value);
             return std::string();
         }},
        {"--bot-ads", true,
         [](Options& o, const Argument& arg) {
             BotAds ads;
             if (!ParseBotAds(arg.value, ads)) {
                 return arg.Expected("watch or skip");
             }
             o.botAds = std::string(arg.value);
             return std::string();
         }},
        {"--bot-store", true,
         [](Options& o, const Argument& arg) {
             BotStore store;
             if (!ParseBotStore(arg.value, store)) {
                 return arg.Expected("keep, cycle or buy");
             }
             o.botStore = std::string(arg.value);
             return std::string();
         }},
        {"--bot-close-at", true,
         [](Options& o, const Argument& arg) {
             BotScreen screen;
             int count = 1;
             if (!ParseBotCloseAt(arg.value, screen, count)) {
                 return arg.Expected(
                     "play, tutorial, boss, level_complete, reward, count_up, game_over, ad or "
                     "store, optionally with :N");
             }
             o.botCloseAt = std::string(arg.value);
             return std::string();
         }},
        {"--help", false,
         [](Options& o, const Argument&) {
             // Sets a flag and lets the parse go on, so a bad option elsewhere on the line still
             // gives its error.
             o.help = true;
             return std::string();
         }},
    };
    return definitions;
}

}  // namespace

// On an error the options hold whatever was applied before it, without the later checks and
// defaults, so a caller must look at the error before using them.
ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& options = result.options;
    bool sawWindow = false;
    bool sawHeadless = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::string_view inlineValue;
        // Kept apart from the value itself: "--scene=" has a value, an empty one, and must not
        // take the next argument in its place.
        bool hasInlineValue = false;
        // Splits at the first '=', so "--probe-expect=a=b" gives the value "a=b". An argument
        // without the two dashes is left whole.
        if (size_t equals = arg.find('=');
            arg.rfind("--", 0) == 0 && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
            hasInlineValue = true;
        }
        const OptionDefinition* definition = nullptr;
        for (const auto& candidate : Definitions()) {
            if (candidate.name == name) {
                definition = &candidate;
                break;
            }
        }
        if (!definition) {
            // Text with a leading dash was meant as an option and is shown without its value;
            // anything else is a stray argument, as the program takes none of its own.
            result.error = arg.rfind("-", 0) == 0
                               ? "unknown option " + Quoted(name) + " (see --help)"
                               : "unexpected argument " + Quoted(arg) + " (see --help)";
            return result;
        }
        Argument argument{definition->name, {}};
        if (definition->takesValue) {
            if (hasInlineValue) {
                argument.value = inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument as it stands, even one that begins with dashes, and the
                // ++i keeps the loop from reading it again as an option.
                argument.value = args[++i];
            } else {
                result.error = std::string(definition->name) + " needs a value (see --help)";
                return result;
            }
        } else if (hasInlineValue) {
            result.error = std::string(definition->name) + " takes no value";
            return result;
        }
        result.error = definition->apply(options, argument);
        if (!result.ok()) {
            return result;
        }
        // Remembered separately because the mode field holds just the last one given, which would
        // hide a conflict.
        sawWindow = sawWindow || definition->name == "--window";
        sawHeadless = sawHeadless || definition->name == "--headless";
    }
    if (sawWindow && sawHeadless) {
        result.error = "--window and --headless can't be used together";
        return result;
    }
    // Without {frame} the screenshots would share one file name and overwrite each other. The list
    // counts repeats, so 60,60 needs it as well.
    if (options.screenshotFrames.size() > 1 &&
        options.screenshotPattern.find("{frame}") == std::string::npos) {
        result.error = "--screenshot pattern " + Quoted(options.screenshotPattern) +
                       " needs {frame} when more than one frame is shot";
        return result;
    }
    for (int64_t frame : options.screenshotFrames) {
        // A frame equal to the limit is accepted, since that frame still runs: --frames 120 allows
        // a screenshot of frame 120. Without --frames there is nothing to compare with, and
        // --seconds is not considered.
        if (options.frameLimit && frame > *options.frameLimit) {
            result.error = "--screenshot frame " + std::to_string(frame) +
                           " is past the last frame, --frames " +
                           std::to_string(*options.frameLimit);
            return result;
        }
    }
    // Sizes that pass one by one can still give too tall a screen: a 100x2000 window with a screen
    // width of 1080 makes it 21600 high. This has to wait for the final values of both options.
    if (options.screenHeight() > kMaxPixels) {
        result.error = "--screen-width " + std::to_string(options.screenWidth) +
                       " gives a screen height of " + std::to_string(options.screenHeight()) +
                       " at the window's aspect, past " + std::to_string(kMaxPixels);
        return result;
    }
    // Empty here means that --save-dir was not given, as SetPath refuses an empty path.
    if (options.saveDir.empty()) {
        options.saveDir = engine::SaveStore::DefaultDirectory().string();
    }
    return result;
}

// The text is printed as it stands, line breaks included. Its defaults, such as 450x975 and 1080,
// are typed in and not taken from Options, so a changed default has to be changed here too.
std::string CommandLine::Usage() {
    return R"(Usage: reachling [options]

Plays Reachling in a window, or runs it headless at a fixed step of 1/60 s.

  --window                 open a window (the default)
  --headless               no display, fixed step, repeatable runs
  --size WxH               window size (default 450x975)
  --screen-width N         pixel width the game believes its screen has (default 1080;
                           1125 and 1536 have layouts of their own); the height follows
                           the window's aspect
  --frames N               stop after N frames
  --seconds S              stop after S seconds of unscaled game time
  --input FILE             play the input script FILE
  --save-dir DIR           where saves live (default $XDG_DATA_HOME/reachling
                           or ~/.local/share/reachling)
  --assets DIR             the game's data (default: share/reachling/assets where the
                           program is installed, else assets/ of its source tree)
  --seed N                 random seed (default 1 headless, the clock in the window)
  --probe URL              check the internet connection by fetching URL (default: none,
                           the connection counts as verified)
  --probe-expect TEXT      the text the probe's answer must hold (default from
                           settings/services.json)
  --analytics-url URL      send the analytics outboxes to the collector at URL (default:
                           none, events stay in the save directory)
  --trace FILE             write the run's trace to FILE, one JSON object a line
  --screenshot F[,F...][:PATTERN]
                           save a screenshot after each frame F; {frame} in PATTERN
                           becomes the frame number (default frame-{frame}.png)
  --screenshot-dir DIR     directory for relative screenshot patterns (default .)
  --scene NAME             the scene to run (default Loading: the game itself)
  --level FILE             play the level file FILE with the default character, again and
                           again (the level sandbox; picks the scene Level)
  --language NAME          play in this language (english, chinese, spanish, korean,
                           portuguese, japanese or german) instead of the saved or the
                           system's, without saving it
  --character NAME         the character the level sandbox plays, by its name in the
                           catalogue (characters/snake_settings.json)
  --bot AIM[,AIM...]       let a bot play, aiming for perfect, great, good or miss;
                           mixed aims at random and misses now and then (by --seed);
                           a list gives the first throws' aims in turn, the last repeats
  --reset-progress         delete this game's save files in the save directory and exit
  --bot-ads watch|skip     the bot presses the advertisement buttons too, and watches each
                           advertisement to the end or closes it early
  --bot-store keep|cycle|buy
                           in the store the bot keeps its character (the default), goes
                           on to the next one it can play or unlock, or buys the cheapest
                           one its crystals pay for (with --bot-ads it also unlocks by
                           watching advertisements)
  --bot-close-at SCREEN[:N]
                           the bot closes the game a fifth of a second into the N-th showing
                           (default 1) of SCREEN: play, tutorial or boss (a level in
                           play), level_complete, reward, count_up, game_over, ad or
                           store
  --ads MODE               the local advertisement: ready (default), unavailable, fail
                           (every showing fails) or slow (ready 3 s after start-up)
  --help                   show this and exit

Exit status: 0 done, 1 the window could not be opened, 2 a bad option, assets folder,
input script, level, trace path, scene name or shipped asset.
)";
}

}  // namespace app
