// The start-up benchmark's baseline: a bare SDL2 program that opens a window, loads one PNG, draws
// it and presents it, prints "presented" and keeps presenting that frame until it is closed.
// Usage: bare_first_frame IMAGE.png WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s IMAGE.png WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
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
  bool first = true;
  for (bool running = true; running;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
    }
    SDL_SetRenderDrawColor(renderer, 116, 196, 238, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (first) {
      std::printf("presented\n");
      std::fflush(stdout);
      first = false;
    }
    SDL_Delay(16);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
