// A bare SDL window that presents frames the way the game's window does (an accelerated
// renderer, one clear, one drawn rectangle and one present a frame, at 60 frames a second),
// then prints its resident memory. It is the baseline the game's window memory is measured
// against: what the display, SDL and the OpenGL driver cost before the game holds anything.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// "VmHWM" or "VmRSS" of this process in kilobytes, from /proc/self/status.
long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 450, 975, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_Rect box{100, 300, 250, 250};
    for (int frame = 0; frame < frames; ++frame) {
        Uint64 start = SDL_GetPerformanceCounter();
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 240, 200, 40, 255);
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
        if (elapsed < 1.0 / 60) {
            SDL_Delay(static_cast<Uint32>((1.0 / 60 - elapsed) * 1000));
        }
    }
    std::printf("VmHWM %ld kB\nVmRSS %ld kB\n", StatusKilobytes("VmHWM"), StatusKilobytes("VmRSS"));
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
