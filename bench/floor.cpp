// The floor the tutor is measured against: the least an SDL2 program can do to show
// a window of the main menu's size. It opens one borderless window, fills it,
// presents one frame through the window surface and exits; with --wait-close it
// waits for the window system's close request first, as the tutor does.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 353;
constexpr int kHeight = 169;

bool WaitForClose() {
  SDL_Event e;
  while (SDL_WaitEvent(&e) != 0)
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool waitClose = argc > 1 && std::strcmp(argv[1], "--wait-close") == 0;
  // As the tutor's sdl driver: a surface must not bring in the GL stack.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "j3-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("j3-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "j3-floor: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 240, 240, 240));
  SDL_UpdateWindowSurface(window);
  const bool closed = !waitClose || WaitForClose();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return closed ? 0 : 1;
}
