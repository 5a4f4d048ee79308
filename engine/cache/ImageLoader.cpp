#include "engine/cache/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

// Far above the game's largest picture (under a megabyte, 3600 pixels a side); a small file can
// still claim a huge picture, so the side is checked before decoding too.
constexpr std::size_t kMaxPictureFileBytes = std::size_t(64) << 20;
constexpr std::uint32_t kMaxPictureSide = 16384;

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// A PNG whose header claims a side above kMaxPictureSide; other formats are left to the decoder.
bool claimsHugePng(const std::string& path, std::string& error) {
    unsigned char header[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof header || std::memcmp(header, kSignature, sizeof kSignature) != 0) return false;
    const std::uint32_t width = bigEndian32(header + 16);
    const std::uint32_t height = bigEndian32(header + 20);
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) return false;
    error = "it claims " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
            std::to_string(kMaxPictureSide) + " a side";
    return true;
}

}  // namespace

std::optional<Image> decodeImageFile(const std::string& path, std::string& error) {
    if (!posix::fitsSizeLimit(path, kMaxPictureFileBytes, error) || claimsHugePng(path, error)) return std::nullopt;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
