// An input script as a tester might write it: the parser must answer with one error line or
// events whose times and places are real numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ErrorLine.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = app::InputScript::Parse(text, "script.txt", error);
    if (!script) {
        RequireErrorLine(error);
        return 0;
    }
    for (const app::ScriptEvent& event : script->events()) {
        if (!std::isfinite(event.seconds) ||
            (event.position &&
             !(std::isfinite(event.position->x) && std::isfinite(event.position->y)))) {
            std::fprintf(stderr, "fuzz check failed: line %d: a number out of range was accepted\n",
                         event.line);
            std::abort();
        }
    }
    return 0;
}
