#pragma once
// Reads back a saved PNG picture for colour checks.
#include <SDL_image.h>

#include <string>

namespace ztest {

// The colour at a pixel (top-left origin); false when the picture cannot be read.
inline bool pixelAt(const std::string& png, int x, int y, int rgb[3])
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) return false;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return false;
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
    for (int i = 0; i < 3; ++i) rgb[i] = row[x * 4 + i];
    SDL_FreeSurface(surface);
    return true;
}

} // namespace ztest
