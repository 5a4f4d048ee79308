#pragma once
// Writing a picture as a PNG file so that a failure is never silent: the PNG is made in memory,
// then written with the store's safe replacement, so a full disk or a missing folder leaves no
// truncated file behind and says which step failed.

#include <SDL.h>

#include <string>

namespace engine {

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
