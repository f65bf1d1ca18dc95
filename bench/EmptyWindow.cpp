// The baseline of the client's window: SDL alone showing an empty window of the given size
// the way the client shows its frames (white copied into the window's own pixels), then saying
// "first frame" on stderr and leaving; with "stay" as a third argument it waits for events until it
// is closed, as a window at rest does.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 640;
    int height = argc > 2 ? std::atoi(argv[2]) : 960;
    bool stay = argc > 3 && std::strcmp(argv[3], "stay") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!pixels) return 1;
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    std::fputs("first frame\n", stderr);
    std::fflush(stderr);
    SDL_Event event;
    while (stay && SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
