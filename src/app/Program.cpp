#include "app/Program.h"

#include <memory>

#include "app/AppModules.h"
#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/ProgressReset.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace app {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The game narrates every step in the log; the terminal gets only what needs a look, and
    // the trace keeps the rest.
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    ParsedCommandLine parsed = CommandLine::Parse(args);
    if (!parsed.ok()) {
        err << "reachling: " << engine::Printable(parsed.error) << "\n";
        return 2;
    }
    std::string problem;
    if (!parsed.options.help &&
        !ResolveAssetsFolder(parsed.options.assetsDir, parsed.options.assetsDir, problem)) {
        err << "reachling: " << problem << "\n";
        return 2;
    }
    auto app = std::make_unique<Application>(parsed.options);
    InstallAppModules(*app);
    if (parsed.options.help) {
        out << CommandLine::Usage() << "\nScenes:";
        for (const auto& name : app->scenes().Names()) {
            out << " " << name;
        }
        out << "\n";
        return 0;
    }
    std::string error;
    if (parsed.options.resetProgress) {
        int status = ResetProgress(parsed.options, out, error);
        if (status != 0) {
            err << "reachling: " << engine::Printable(error) << "\n";
        }
        return status;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after Run has handed it the loop and this stack is gone,
    // so there the application lives on with the page.
    int status = app.release()->Run(error);
#else
    int status = app->Run(error);
#endif
    if (status != 0) {
        err << "reachling: " << engine::Printable(error) << "\n";
    }
    return status;
}

}  // namespace app
