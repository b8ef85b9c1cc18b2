#pragma once
// A translucent colour over the whole software frame. SDL's software renderer blends a filled
// rectangle one pixel and one channel at a time; a full-screen dimmer (every open panel's mask)
// costs it a third of a frame. This does the same arithmetic on many channels at once, with the
// same rounding, so the picture is the same to the byte.
#include <SDL.h>

namespace engine {

// Blends `color` over all of `surface` as SDL's blended fill does (each channel c becomes
// c * (255 - a) / 255 + value * a / 255, both divisions truncated; alpha too on a surface that has it).
// False, with nothing drawn, for a surface other than 32-bit RGB with or without alpha.
bool BlendFillSurface(SDL_Surface& surface, SDL_Color color);

// The same over a software renderer's whole output, when it draws straight into its window and
// nothing (a render target, a clip, a letterbox) makes "the whole output" mean less. False, with
// nothing drawn, when it cannot: the caller then fills as usual.
bool BlendFillOutput(SDL_Renderer* renderer, SDL_Color color);

}  // namespace engine
