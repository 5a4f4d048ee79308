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

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size a PNG's header gives (its first chunk, IHDR); nothing for a file that is not a PNG.
std::optional<PngSize> pngHeaderSize(const std::string& path) {
    unsigned char header[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kFirstChunk[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (got < sizeof header || std::memcmp(header, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(header + 8, kFirstChunk, sizeof kFirstChunk) != 0) {
        return std::nullopt;
    }
    return PngSize{bigEndian32(header + 16), bigEndian32(header + 20)};
}

// A PNG whose header claims a side above kMaxPictureSide.
bool claimsHugePng(const PngSize& size, std::string& error) {
    if (size.width <= kMaxPictureSide && size.height <= kMaxPictureSide) return false;
    error = "it claims " + std::to_string(size.width) + "x" + std::to_string(size.height) + " pixels, more than " +
            std::to_string(kMaxPictureSide) + " a side";
    return true;
}

}  // namespace

std::optional<Image> decodeImageFile(const std::string& path, std::string& error) {
    if (!posix::fitsSizeLimit(path, kMaxPictureFileBytes, error)) return std::nullopt;
    // Other formats than PNG are left to the decoder.
    if (const auto size = pngHeaderSize(path); size && claimsHugePng(*size, error)) return std::nullopt;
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

std::optional<Image> readImageSize(const std::string& path, std::string& error) {
    if (!posix::fitsSizeLimit(path, kMaxPictureFileBytes, error)) return std::nullopt;
    const auto size = pngHeaderSize(path);
    if (!size) return decodeImageFile(path, error);
    if (claimsHugePng(*size, error)) return std::nullopt;
    Image image;
    image.width = static_cast<int>(size->width);
    image.height = static_cast<int>(size->height);
    return image;
}

}  // namespace engine
