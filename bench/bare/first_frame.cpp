// The start-up benchmark's baseline: a bare SDL2 program that opens a window with the game's own
// hints, loads one PNG, draws it and presents it (its splash), prints "presented"; then loads every
// image listed in SPRITES (one path a line: the sprites the game holds when it plays) as textures,
// presents a frame drawn from them, prints "loaded", and keeps presenting until it is closed.
// Usage: bare_first_frame IMAGE.png WIDTH HEIGHT [SPRITES]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s IMAGE.png WIDTH HEIGHT [SPRITES]\n", argv[0]);
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  // The hints the game's window sets: touches are not mice, and a software renderer presents
  // through the window system's own surface where there is one.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "offscreen") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Surface* image = IMG_Load(argv[1]);
  SDL_Texture* texture = renderer && image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "cannot draw %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(image);
  auto frame = [&](const std::vector<SDL_Texture*>& sprites) {
    SDL_SetRenderDrawColor(renderer, 116, 196, 238, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    for (size_t i = 0; i < sprites.size() && i < 16; ++i) {
      SDL_Rect at{int(i % 4) * 200, int(i / 4) * 200, 180, 180};
      SDL_RenderCopy(renderer, sprites[i], nullptr, &at);
    }
    SDL_RenderPresent(renderer);
  };
  frame({});
  std::printf("presented\n");
  std::fflush(stdout);
  std::vector<SDL_Texture*> sprites;
  if (argc > 4) {
    std::ifstream list(argv[4]);
    for (std::string path; std::getline(list, path);) {
      if (path.empty()) continue;
      SDL_Surface* s = IMG_Load(path.c_str());
      if (!s) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), IMG_GetError());
        continue;
      }
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s)) sprites.push_back(t);
      SDL_FreeSurface(s);
    }
    frame(sprites);
    std::printf("loaded %zu\n", sprites.size());
    std::fflush(stdout);
  }
  for (bool running = true; running;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
    }
    frame(sprites);
    SDL_Delay(16);
  }
  for (SDL_Texture* t : sprites) SDL_DestroyTexture(t);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
