/* The yardstick for the web build's start-up: a bare SDL2 program built the same way (same
   compiler, flags and SDL library) that clears its canvas once per animation frame and reports
   its first frame to the page as the game does (Module.firstFrameTime). */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frames;

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 63, 143, 232, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frames++ == 0) EM_ASM({ Module.firstFrameTime = performance.now(); });
}

int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 360, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
