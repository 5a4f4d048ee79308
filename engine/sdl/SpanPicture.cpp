#include "engine/sdl/SpanPicture.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace engine {

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define EKIMAE_SPAN_AVX2 1
// Half of the pixels of blendRunAvx2, widened to 16 bits a channel.
__attribute__((target("avx2"))) inline __m256i blendHalfAvx2(__m256i s16, __m256i d16, __m256i a16) {
    const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i sourceWeight = _mm256_or_si256(a16, alphaLane);
    const __m256i keepWeight = _mm256_xor_si256(a16, _mm256_set1_epi16(0xff));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, sourceWeight), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, keepWeight), 8));
}

// blendPixel eight pixels at a time, on processors that have AVX2 (checked once, at run time: the
// program is built for every x86-64). The same steps as the SSE2 loop in both 128-bit halves, so
// the same bits. Returns how many pixels it blended: a multiple of eight.
__attribute__((target("avx2"))) int blendRunAvx2(const std::uint32_t* from, std::uint32_t* to, int count) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i low = blendHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(a16, a16));
        const __m256i high = blendHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(a16, a16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_packus_epi16(low, high));
    }
    return i;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// blendPixel over a run of pixels whose alpha is neither 0 nor 255: eight at a time with AVX2, four
// with SSE2, the rest one by one.
void blendRun(const std::uint32_t* from, std::uint32_t* to, int count) {
    int i = 0;
#ifdef EKIMAE_SPAN_AVX2
    if (count >= 8 && hasAvx2()) i = blendRunAvx2(from, to, count);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(0xff);
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
        const __m128i sourceWeight = _mm_or_si128(a16, alphaLane);  // the alpha lane weighs 255
        const __m128i keepWeight = _mm_xor_si128(a16, all255);      // 255 - a in every lane
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sourceWeight), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, keepWeight), 8));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));  // a in both halves of each pixel
        const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a16, a16));
        const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a16, a16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) to[i] = blendPixel(from[i], to[i]);
}

}  // namespace

SpanPicture::SpanPicture(const std::uint8_t* argb, int width, int height, int pitch)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    rowRuns_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::memcpy(row, argb + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width) * 4);
        rowRuns_.push_back(runs_.size());
        for (int x = 0; x < width;) {
            const std::uint32_t alpha = row[x] >> 24;
            int end = x + 1;
            if (alpha == 0) {
                while (end < width && (row[end] >> 24) == 0) ++end;
            } else {
                const bool opaque = alpha == 255;
                while (end < width && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
                runs_.push_back({x, end - x, opaque});
            }
            x = end;
        }
    }
    rowRuns_.push_back(runs_.size());
}

void SpanPicture::draw(SDL_Surface& target, const SDL_Rect& wanted, int x, int y, const SDL_Rect& clip, bool blend) const {
    // Only the part of the rectangle that lies on the picture, as SDL clips a blit's source.
    SDL_Rect source = wanted;
    if (source.x < 0) {
        x -= source.x;
        source.w += source.x;
        source.x = 0;
    }
    if (source.y < 0) {
        y -= source.y;
        source.h += source.y;
        source.y = 0;
    }
    source.w = std::min(source.w, width_ - source.x);
    source.h = std::min(source.h, height_ - source.y);
    if (source.w <= 0 || source.h <= 0) return;
    // The part of the source that lands inside the clip and the target.
    const int left = std::max({x, clip.x, 0});
    const int top = std::max({y, clip.y, 0});
    const int right = std::min({x + source.w, clip.x + clip.w, target.w});
    const int bottom = std::min({y + source.h, clip.y + clip.h, target.h});
    if (left >= right || top >= bottom) return;
    const int firstColumn = source.x + (left - x);
    const int lastColumn = source.x + (right - x);  // one past
    for (int outY = top; outY < bottom; ++outY) {
        const int row = source.y + (outY - y);
        const std::uint32_t* from = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(outY) * target.pitch) +
                   (x - source.x);  // indexed by source column
        if (!blend) {
            std::memcpy(to + firstColumn, from + firstColumn, static_cast<std::size_t>(lastColumn - firstColumn) * 4);
            continue;
        }
        for (std::size_t r = rowRuns_[static_cast<std::size_t>(row)]; r < rowRuns_[static_cast<std::size_t>(row) + 1]; ++r) {
            const Run& run = runs_[r];
            const int start = std::max(run.start, firstColumn);
            const int end = std::min(run.start + run.length, lastColumn);
            if (start >= end) continue;
            if (run.opaque) {
                std::memcpy(to + start, from + start, static_cast<std::size_t>(end - start) * 4);
            } else {
                blendRun(from + start, to + start, end - start);
            }
        }
    }
}

}  // namespace engine
