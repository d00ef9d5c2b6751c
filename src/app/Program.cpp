#include "app/Program.h"

#include "app/AppModules.h"
#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "engine/core/Printable.h"

namespace app {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    Application app(parsed.options);
    InstallAppModules(app);
    if (parsed.options.help) {
        out << CommandLine::Usage() << "\nScenes:";
        for (const auto& name : app.scenes().Names()) {
            out << " " << name;
        }
        out << "\n";
        return 0;
    }
    std::string error;
    int status = app.Run(error);
    if (status != 0) {
        err << "reachling: " << engine::Printable(error) << "\n";
    }
    return status;
}

}  // namespace app
