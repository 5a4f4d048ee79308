#include "engine/sdl/SpanPicture.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace engine {

namespace {

// The source's half of SDL's blend of a pixel whose alpha a is neither 0 nor 255: s·a >> 8 in the
// colour channels and a·255 >> 8 (a − 1) in the alpha channel.
std::uint32_t softTerm(std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t red = (s >> 16 & 0xff) * a >> 8, green = (s >> 8 & 0xff) * a >> 8, blue = (s & 0xff) * a >> 8;
    return (a - 1) << 24 | red << 16 | green << 8 | blue;
}

// A soft term over the pixel d: each channel term + (d·(255 − a) >> 8). Two channels a product,
// each within its own 16 bits (255 · 254 < 65,536); no channel's sum passes 254, so none carries.
std::uint32_t blendTerm(std::uint32_t term, std::uint32_t d) {
    const std::uint32_t keep = 254 - (term >> 24);
    const std::uint32_t redBlue = ((d & 0x00ff00ff) * keep >> 8) & 0x00ff00ff;
    const std::uint32_t alphaGreen = ((d >> 8 & 0x00ff00ff) * keep) & 0xff00ff00;
    return term + redBlue + alphaGreen;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define EKIMAE_SPAN_AVX2 1
// blendTerm on eight pixels.
__attribute__((target("avx2"))) inline __m256i blendEightAvx2(__m256i t, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keep32 = _mm256_sub_epi32(_mm256_set1_epi32(254), _mm256_srli_epi32(t, 24));
    const __m256i keep16 = _mm256_or_si256(keep32, _mm256_slli_epi32(keep32, 16));  // in both halves of each pixel
    const __m256i low = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(keep16, keep16)), 8);
    const __m256i high = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(keep16, keep16)), 8);
    return _mm256_add_epi8(t, _mm256_packus_epi16(low, high));
}

// blendTerm over a run of at least eight pixels, eight at a time, on processors that have AVX2
// (checked once, at run time: the program is built for every x86-64). The last eight are blended
// from the pixels as they were before the run began, so where they overlap the eight before
// them, the pixels are written twice with the same values and blended once.
__attribute__((target("avx2"))) void blendRunAvx2(const std::uint32_t* terms, std::uint32_t* to, int count) {
    const int last = count - 8;
    const __m256i lastTerms = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(terms + last));
    const __m256i lastPixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + last));
    for (int i = 0; i < last; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(terms + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), blendEightAvx2(t, d));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + last), blendEightAvx2(lastTerms, lastPixels));
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#ifdef __SSE2__
// blendTerm on four pixels.
inline __m128i blendFour(__m128i t, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep32 = _mm_sub_epi32(_mm_set1_epi32(254), _mm_srli_epi32(t, 24));
    const __m128i keep16 = _mm_or_si128(keep32, _mm_slli_epi32(keep32, 16));  // in both halves of each pixel
    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep16, keep16)), 8);
    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep16, keep16)), 8);
    return _mm_add_epi8(t, _mm_packus_epi16(low, high));
}
#endif

// blendTerm over a run of pixels: eight at a time with AVX2 where the processor has it, four at a
// time with SSE2, the last ones in a step that overlaps the one before as blendRunAvx2 does; a
// run too short for a step one by one.
void blendRun(const std::uint32_t* terms, std::uint32_t* to, int count) {
#ifdef EKIMAE_SPAN_AVX2
    if (count >= 8 && hasAvx2()) {
        blendRunAvx2(terms, to, count);
        return;
    }
#endif
#ifdef __SSE2__
    if (count >= 4) {
        const int last = count - 4;
        const __m128i lastTerms = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms + last));
        const __m128i lastPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + last));
        for (int i = 0; i < last; i += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), blendFour(t, d));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + last), blendFour(lastTerms, lastPixels));
        return;
    }
#endif
    for (int i = 0; i < count; ++i) to[i] = blendTerm(terms[i], to[i]);
}

// SDL's blend of a pixel s under a tint (colour and alpha modulation) over the pixel d, in each
// channel: the source scaled by the tint, s' = s·tint / 255; its colours by its alpha,
// c'' = c'·a' / 255; then c'' + d·(255 − a') / 255, the alpha a' + d·(255 − a') / 255.
std::uint32_t blendTinted(std::uint32_t s, std::uint32_t d, SDL_Color tint) {
    const std::uint32_t a = (s >> 24) * tint.a / 255;
    const std::uint32_t keep = 255 - a;
    auto channel = [&](int shift, std::uint32_t weight) {
        const std::uint32_t c = ((s >> shift) & 0xff) * weight / 255 * a / 255;
        return (c + ((d >> shift) & 0xff) * keep / 255) << shift;
    };
    return (a + (d >> 24) * keep / 255) << 24 | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

// blendTinted over a run of pixels: four at a time with SSE2, the rest one by one. x / 255 is
// (x · 0x8081) >> 23 for every 16-bit x. The alpha lane is weighted by 255 where the colours are
// weighted by the alpha, which leaves a' as it is (a'·255 / 255).
void blendTintedRun(const std::uint32_t* from, std::uint32_t* to, int count, SDL_Color tint) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(0xff);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i tint16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    auto div255 = [](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); };
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i tinted = div255(_mm_mullo_epi16(s16, tint16));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);  // a' in every lane of its pixel
        const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, all255));
        const __m128i source = div255(_mm_mullo_epi16(tinted, weight));
        return _mm_add_epi16(source, div255(_mm_mullo_epi16(d16, _mm_xor_si128(alpha, all255))));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) to[i] = blendTinted(from[i], to[i], tint);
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
                runs_.push_back({x, end - x, opaque, static_cast<std::uint32_t>(softTerms_.size())});
                if (!opaque) std::transform(row + x, row + end, std::back_inserter(softTerms_), softTerm);
            }
            x = end;
        }
    }
    rowRuns_.push_back(runs_.size());
}

template <class DrawRow>
void SpanPicture::eachRow(SDL_Surface& target, const SDL_Rect& wanted, int x, int y, const SDL_Rect& clip, DrawRow drawRow) const {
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
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(outY) * target.pitch) +
                   (x - source.x);  // indexed by source column
        drawRow(static_cast<std::size_t>(row), to, firstColumn, lastColumn);
    }
}

template <class DrawRun>
void SpanPicture::eachRun(std::size_t row, int firstColumn, int lastColumn, DrawRun drawRun) const {
    for (std::size_t r = rowRuns_[row]; r < rowRuns_[row + 1]; ++r) {
        const Run& run = runs_[r];
        const int start = std::max(run.start, firstColumn);
        const int end = std::min(run.start + run.length, lastColumn);
        if (start < end) drawRun(run, start, end);
    }
}

void SpanPicture::draw(SDL_Surface& target, const SDL_Rect& source, int x, int y, const SDL_Rect& clip, bool blend) const {
    eachRow(target, source, x, y, clip, [&](std::size_t row, std::uint32_t* to, int firstColumn, int lastColumn) {
        const std::uint32_t* from = pixels_.data() + row * static_cast<std::size_t>(width_);
        if (!blend) {
            std::memcpy(to + firstColumn, from + firstColumn, static_cast<std::size_t>(lastColumn - firstColumn) * 4);
            return;
        }
        eachRun(row, firstColumn, lastColumn, [&](const Run& run, int start, int end) {
            if (run.opaque) {
                std::memcpy(to + start, from + start, static_cast<std::size_t>(end - start) * 4);
            } else {
                blendRun(softTerms_.data() + run.firstTerm + (start - run.start), to + start, end - start);
            }
        });
    });
}

void SpanPicture::drawTinted(SDL_Surface& target, const SDL_Rect& source, int x, int y, const SDL_Rect& clip,
                             SDL_Color tint) const {
    eachRow(target, source, x, y, clip, [&](std::size_t row, std::uint32_t* to, int firstColumn, int lastColumn) {
        const std::uint32_t* from = pixels_.data() + row * static_cast<std::size_t>(width_);
        eachRun(row, firstColumn, lastColumn,
                [&](const Run&, int start, int end) { blendTintedRun(from + start, to + start, end - start, tint); });
    });
}

}  // namespace engine
