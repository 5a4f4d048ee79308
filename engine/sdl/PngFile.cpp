/*
 * Encodes a surface to PNG through an SDL stream that collects the bytes in a string, and hands
 * the string to the file replacement only once encoding has succeeded.
 */
#include "engine/sdl/PngFile.h"

#include <SDL_image.h>

#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

// An SDL stream that appends every write to a string.
SDL_RWops* openStringWriter(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the string must outlive the stream.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // The encoder only asks where it is; the bytes are written in order.
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // After 100 bytes a query returns 100; every real move is refused with -1.
        return whence == RW_SEEK_CUR && offset == 0 ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    SDL_RWops* stream = openStringWriter(bytes);
    // The final 1 makes the encoder close the stream, which frees it; the bytes stay in the
    // string.
    if (!stream || IMG_SavePNG_RW(surface, stream, 1) != 0) {
        error = std::string("cannot make the PNG: ") + SDL_GetError();
        return false;
    }
    return posix::replaceFileAtomically(path, bytes, error, 0644);
}

}  // namespace engine
