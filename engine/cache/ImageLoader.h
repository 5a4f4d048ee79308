#pragma once
// Decodes picture files (PNG and the other formats SDL_image reads) into RGBA pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// The decoded picture, or nothing with the decoder's reason in `error`.
std::optional<Image> decodeImageFile(const std::string& path, std::string& error);
// The picture's size without its pixels (`rgba` empty) for a PNG, read from its header alone;
// other formats are decoded whole.
std::optional<Image> readImageSize(const std::string& path, std::string& error);

}  // namespace engine
