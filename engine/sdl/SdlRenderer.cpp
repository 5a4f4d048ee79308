#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/PngFile.h"

namespace engine {

namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Faded copies kept per picture; a picture drawn at more opacities uses SDL's slower modulation.
constexpr size_t kMaxFadedCopies = 4;
// Pixels of all pre-scaled copies together (16 MB); past it quads are stretched as they are drawn.
constexpr size_t kMaxScaledPixels = size_t{1} << 22;
// A pre-scaled copy not drawn for this many frames is freed (the zoom moved on, or the sprite).
constexpr std::uint64_t kScaledKeptFrames = 120;

// A rectangle of the picture's pixels in the upload format, with every alpha scaled by
// `opacity` / 255.
std::vector<std::uint8_t> uploadPixels(const Texture& texture, const SDL_Rect& rect, std::uint8_t opacity) {
    const size_t stride = static_cast<size_t>(texture.getPixelsWide()) * 4;
    std::vector<std::uint8_t> converted(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h) * 4);
    if (texture.getPixels().empty()) return converted;  // known by its size only: transparent
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32,
                      texture.getPixels().data() + static_cast<size_t>(rect.y) * stride + static_cast<size_t>(rect.x) * 4,
                      static_cast<int>(stride), kPixelFormat, converted.data(), rect.w * 4);
    if (opacity != 255) {
        // ARGB8888 in memory on a little-endian machine: B, G, R, A.
        for (size_t i = 3; i < converted.size(); i += 4) converted[i] = static_cast<std::uint8_t>(converted[i] * opacity / 255);
    }
    return converted;
}

std::vector<std::uint8_t> uploadPixels(const Texture& texture, std::uint8_t opacity) {
    return uploadPixels(texture, {0, 0, texture.getPixelsWide(), texture.getPixelsHigh()}, opacity);
}

// Turns a 32-bit surface's picture over in place.
void mirror(SDL_Surface* surface, bool horizontally, bool vertically) {
    auto row = [surface](int y) { return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch); };
    for (int y = 0; horizontally && y < surface->h; ++y) std::reverse(row(y), row(y) + surface->w);
    for (int y = 0; vertically && y < surface->h / 2; ++y) std::swap_ranges(row(y), row(y) + surface->w, row(surface->h - 1 - y));
}

struct PixelBounds {
    SDL_Rect shown{};     // the smallest rectangle holding every pixel that is not transparent
    bool opaque = false;  // and every pixel in it is fully opaque
};

// Of a 32-bit surface in the upload format (alpha in the top byte).
PixelBounds shownBounds(const SDL_Surface* surface) {
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    for (int y = top; opaque && y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = left; x <= right; ++x) {
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    return {{left, top, right - left + 1, bottom - top + 1}, opaque};
}

// The blend mode the software renderer draws `mode` with (it has none of the composed ones).
SDL_BlendMode softwareBlend(BlendMode mode, bool intoTarget) {
    return mode == BlendMode::Additive && !intoTarget ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_BlendMode sdlBlend(BlendMode mode, bool intoTarget) {
    if (mode == BlendMode::Alpha) return SDL_BLENDMODE_BLEND;
    if (!intoTarget) return SDL_BLENDMODE_ADD;
    // In a render target the picture's alpha must add up too, or the target stays transparent.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

bool sameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

bool sameColour(const std::optional<SDL_Color>& a, const std::optional<SDL_Color>& b) {
    if (!a || !b) return !a && !b;
    return a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a;
}

template <class T>
bool sameItems(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) out = {0, 0, 0, 0};
    return out;
}

}  // namespace

// The SDL copy of a texture, handed back with the texture unless the renderer went first. The
// renderer frees it between frames: a frame's recorded commands may still name it.
struct SdlRenderer::TextureData : Texture::BackendData {
    TextureData(SDL_Texture* t, bool isSmooth, std::shared_ptr<BackendState> rendererState)
        : texture(t), smooth(isSmooth), state(std::move(rendererState)) {}
    ~TextureData() override {
        if (!state->alive) return;
        ++state->textureChanges;
        state->retired.push_back(texture);
        for (const auto& copy : faded) state->retired.push_back(copy.second);
    }
    SDL_Texture* texture;
    bool smooth;  // the filtering set on the SDL copy
    std::shared_ptr<BackendState> state;
    std::vector<std::pair<std::uint8_t, SDL_Texture*>> faded;  // copies with their alpha scaled down
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize, SDL_Surface* softwareSurface)
    : renderer_(renderer), designSize_(designSize), backend_(std::make_shared<BackendState>()) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Our own blits write the surface's pixels directly: the layout they are made for only.
    if (software_ && softwareSurface && softwareSurface->format->format == kPixelFormat && !SDL_MUSTLOCK(softwareSurface)) {
        softwareSurface_ = softwareSurface;
    }
    // SDL's software renderer stretches a picture through a fresh surface each time it is drawn
    // and fills untextured triangles pixel by pixel: unscaled blits of pre-scaled copies and plain
    // rectangle fills are several times cheaper.
    blitUpright_ = software_;
    updateLetterbox();
}

void SdlRenderer::updateLetterbox() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = Letterbox::fit({static_cast<float>(width), static_cast<float>(height)}, designSize_);
    outputs_.assign(1, windowOutput());
}

SdlRenderer::Output SdlRenderer::windowOutput() const {
    // Rounded edges, so the area's fill and its clip cover the same pixels.
    const Vec2 topLeft = letterbox_.origin;
    const Vec2 bottomRight = letterbox_.toOutput({designSize_.width, 0});
    SDL_Rect area{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), 0, 0};
    area.w = static_cast<int>(std::lround(bottomRight.x)) - area.x;
    area.h = static_cast<int>(std::lround(bottomRight.y)) - area.y;
    return {nullptr, letterbox_, area, {}};
}

SdlRenderer::~SdlRenderer() {
    dropScaledPictures(true);
    freeRetiredTextures();
    backend_->alive = false;
}

void SdlRenderer::freeRetiredTextures() {
    dropScaledPictures(false);
    for (SDL_Texture* texture : backend_->retired) destroyTexture(texture);
    backend_->retired.clear();
}

void SdlRenderer::destroyTexture(SDL_Texture* texture) {
    spans_.erase(texture);
    SDL_DestroyTexture(texture);
}

void SdlRenderer::keepSpans(SDL_Texture* texture, const std::uint8_t* argb, int width, int height, int pitch) {
    if (softwareSurface_) spans_.insert_or_assign(texture, SpanPicture(argb, width, height, pitch));
}

void SdlRenderer::runInto(SDL_Texture* target) {
    if (softwareSurface_ && runTarget_ && runTarget_ != target) {
        // Runs of what the target held before would draw it as it was; without new ones SDL blits it.
        spans_.erase(runTarget_);
        int width = 0, height = 0;
        SDL_QueryTexture(runTarget_, nullptr, nullptr, &width, &height);
        std::vector<std::uint8_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (!argb.empty() && SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, argb.data(), width * 4) == 0) {
            keepSpans(runTarget_, argb.data(), width, height, width * 4);
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    runTarget_ = target;
}

bool SdlRenderer::blitOurselves(const Blit& blit) {
    if (!softwareSurface_ || runTarget_ || !blit.texture) return false;
    const SDL_Color& c = blit.color;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (blit.blend != SDL_BLENDMODE_BLEND && (blit.blend != SDL_BLENDMODE_NONE || tinted)) return false;
    const auto found = spans_.find(blit.texture);
    if (found == spans_.end()) return false;
    if (tinted) {
        found->second.drawTinted(*softwareSurface_, blit.source, blit.target.x, blit.target.y, runClip_, c);
    } else {
        found->second.draw(*softwareSurface_, blit.source, blit.target.x, blit.target.y, runClip_,
                           blit.blend == SDL_BLENDMODE_BLEND);
    }
    return true;
}

void SdlRenderer::dropScaledPictures(bool all) {
    const std::vector<SDL_Texture*>& retired = backend_->retired;
    const size_t before = scaled_.size();
    std::erase_if(scaled_, [&](const auto& entry) {
        const ScaledKey& key = entry.first;
        // Copies of a freed picture go with it: another picture may be uploaded at its address.
        const bool drop = all || frameNumber_ - entry.second.lastUsed > kScaledKeptFrames ||
                          std::find(retired.begin(), retired.end(), key.picture) != retired.end();
        if (drop) {
            if (entry.second.texture) destroyTexture(entry.second.texture);
            scaledPixels_ -= static_cast<size_t>(key.scaledWidth) * static_cast<size_t>(key.scaledHeight);
        }
        return drop;
    });
    if (scaled_.size() != before) ++backend_->textureChanges;
    stats_.scaledPictures = static_cast<int>(scaled_.size());
}

const SdlRenderer::Scaled* SdlRenderer::scaledPictureFor(const ScaledKey& key, const Texture& texture, std::uint8_t opacity) {
    if (auto found = scaled_.find(key); found != scaled_.end()) {
        found->second.lastUsed = frameNumber_;
        return &found->second;
    }
    const size_t pixels = static_cast<size_t>(key.scaledWidth) * static_cast<size_t>(key.scaledHeight);
    if (scaledPixels_ + pixels > kMaxScaledPixels) return nullptr;
    // Only the picture's own rectangle is scaled, so nothing of its neighbours in a sheet bleeds in.
    std::vector<std::uint8_t> piece = uploadPixels(texture, {key.x, key.y, key.width, key.height}, opacity);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(piece.data(), key.width, key.height, 32, key.width * 4, kPixelFormat);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.scaledWidth, key.scaledHeight, 32, kPixelFormat);
    Scaled scaled;
    bool made = false;
    // The same stretch SDL does when it draws a scaled picture.
    if (from && to &&
        (key.smooth ? SDL_SoftStretchLinear(from, nullptr, to, nullptr) : SDL_SoftStretch(from, nullptr, to, nullptr)) == 0) {
        mirror(to, key.mirrorX, key.mirrorY);
        const PixelBounds bounds = shownBounds(to);
        scaled.shown = bounds.shown;
        scaled.opaque = bounds.opaque;
        made = scaled.shown.w == 0;  // nothing shows: nothing to keep
        if (!made) {
            scaled.texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, scaled.shown.w, scaled.shown.h);
            made = scaled.texture &&
                   SDL_UpdateTexture(scaled.texture, nullptr,
                                     static_cast<const std::uint8_t*>(to->pixels) + scaled.shown.y * to->pitch + scaled.shown.x * 4,
                                     to->pitch) == 0;
            if (made) {
                keepSpans(scaled.texture,
                          static_cast<const std::uint8_t*>(to->pixels) + scaled.shown.y * to->pitch + scaled.shown.x * 4,
                          scaled.shown.w, scaled.shown.h, to->pitch);
            }
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!made) {
        if (scaled.texture) destroyTexture(scaled.texture);
        return nullptr;
    }
    scaled.lastUsed = frameNumber_;
    auto placed = scaled_.emplace(key, scaled).first;
    scaledPixels_ += pixels;
    ++backend_->textureChanges;
    stats_.scaledPictures = static_cast<int>(scaled_.size());
    return &placed->second;
}

bool SdlRenderer::Command::operator==(const Command& other) const {
    return kind == other.kind && texture == other.texture && blend == other.blend &&
           fallbackBlend == other.fallbackBlend && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount && firstIndex == other.firstIndex && indexCount == other.indexCount &&
           firstBlit == other.firstBlit && blitCount == other.blitCount &&
           sameRect(rect, other.rect) && sameColour(clear, other.clear);
}

void SdlRenderer::setKeepUnchangedFrames(bool keep) {
    keepUnchanged_ = keep;
    drawnValid_ = false;
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    // Only this backend stores data in textures; a copy made by another renderer is made anew.
    if (auto* data = static_cast<TextureData*>(texture.getBackendData()); data && data->state == backend_) {
        // Filtering may change after the upload (outlines switch to smooth once drawn).
        if (data->smooth != texture.isSmooth()) {
            ++backend_->textureChanges;
            data->smooth = texture.isSmooth();
            SDL_SetTextureScaleMode(data->texture, data->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
        return data->texture;
    }
    // ARGB8888 is the layout SDL's software blitters have fast paths for.
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    SDL_Texture* sdlTexture = SDL_CreateTexture(renderer_, kPixelFormat,
                                                texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
    if (sdlTexture && !texture.isRenderTarget()) {
        const std::vector<std::uint8_t> pixels = uploadPixels(texture, 255);
        SDL_UpdateTexture(sdlTexture, nullptr, pixels.data(), w * 4);
        keepSpans(sdlTexture, pixels.data(), w, h, w * 4);
    }
    if (!sdlTexture) {
        log("picture \"%s\": cannot be uploaded: %s", texture.getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(sdlTexture, texture.isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture.setBackendData(std::make_unique<TextureData>(sdlTexture, texture.isSmooth(), backend_));
    ++backend_->textureChanges;
    ++stats_.uploads;
    return sdlTexture;
}

SDL_Texture* SdlRenderer::fadedTextureFor(const Texture& texture, std::uint8_t opacity) {
    auto* data = static_cast<TextureData*>(texture.getBackendData());
    if (!data || data->state != backend_ || texture.isRenderTarget()) return nullptr;
    for (const auto& copy : data->faded) {
        if (copy.first == opacity) return copy.second;
    }
    if (data->faded.size() >= kMaxFadedCopies) return nullptr;
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    SDL_Texture* copy = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!copy) return nullptr;
    const std::vector<std::uint8_t> pixels = uploadPixels(texture, opacity);
    SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4);
    keepSpans(copy, pixels.data(), w, h, w * 4);
    SDL_SetTextureScaleMode(copy, data->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    data->faded.emplace_back(opacity, copy);
    ++backend_->textureChanges;
    return copy;
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    stats_.drawCalls = 0;
    stats_.quads = 0;
    stats_.blits = 0;
    ++frameNumber_;
    freeRetiredTextures();
    outputs_.assign(1, windowOutput());
    clearRecording();
    frameUsesTarget_ = false;
    Command start;
    start.kind = Command::Kind::Frame;
    start.rect = outputs_.back().area;
    start.clear = SDL_Color{clear.r, clear.g, clear.b, clear.a};
    record(start);
}

void SdlRenderer::endFrame() {
    flush();
    lastFrameDrawn_ = true;
    if (!keepUnchanged_) return;
    const bool unchanged = drawnValid_ && commandsRun_ == 0 && !frameUsesTarget_ &&
                           backend_->textureChanges == drawnTextureChanges_ && commands_ == drawnCommands_ &&
                           sameItems(vertices_, drawnVertices_) && sameItems(indices_, drawnIndices_) &&
                           sameItems(blits_, drawnBlits_);
    if (unchanged) {
        lastFrameDrawn_ = false;
    } else {
        runRecorded();
    }
    std::swap(commands_, drawnCommands_);
    std::swap(vertices_, drawnVertices_);
    std::swap(indices_, drawnIndices_);
    std::swap(blits_, drawnBlits_);
    drawnTextureChanges_ = backend_->textureChanges;
    drawnValid_ = !frameUsesTarget_;
    clearRecording();
    freeRetiredTextures();
}

void SdlRenderer::clearRecording() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    blits_.clear();
    commandsRun_ = 0;
    batchFirstVertex_ = batchFirstIndex_ = batchFirstBlit_ = 0;
}

void SdlRenderer::record(Command command) {
    commands_.push_back(command);
    if (keepUnchanged_) return;
    // Drawing at once: nothing is kept beyond the command just sent.
    runRecorded();
    clearRecording();
}

void SdlRenderer::runRecorded() {
    for (; commandsRun_ < commands_.size(); ++commandsRun_) run(commands_[commandsRun_]);
}

void SdlRenderer::run(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Frame:
            // Black borders around the letterboxed design area, the clear colour inside it;
            // everything after is clipped to the area, so no scene draws over the borders.
            runInto(nullptr);
            runClip_ = *command.rect;
            SDL_RenderSetClipRect(renderer_, nullptr);
            if (coversOutput(*command.rect)) {
                // No borders to paint (a window of the design's shape, or off screen): one clear.
                SDL_SetRenderDrawColor(renderer_, command.clear->r, command.clear->g, command.clear->b, command.clear->a);
                SDL_RenderClear(renderer_);
            } else {
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, command.clear->r, command.clear->g, command.clear->b, command.clear->a);
                SDL_RenderFillRect(renderer_, &*command.rect);
            }
            SDL_RenderSetClipRect(renderer_, &*command.rect);
            break;
        case Command::Kind::Geometry:
            if (command.texture) {
                if (SDL_SetTextureBlendMode(command.texture, command.blend) != 0) {
                    SDL_SetTextureBlendMode(command.texture, command.fallbackBlend);
                }
                // The vertices carry the colour; a blit may have left its own on the picture.
                SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(command.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, command.blend);
            }
            SDL_RenderGeometry(renderer_, command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                               indices_.data() + command.firstIndex, command.indexCount);
            ++stats_.drawCalls;
            break;
        case Command::Kind::Blits:
            for (int i = command.firstBlit; i < command.firstBlit + command.blitCount; ++i) {
                const Blit& blit = blits_[static_cast<size_t>(i)];
                const SDL_Color& c = blit.color;
                // Whatever SDL still holds back is drawn before our own blits write the surface.
                if (softwareSurface_) SDL_RenderFlush(renderer_);
                if (blitOurselves(blit)) continue;
                if (blit.texture) {
                    SDL_SetTextureColorMod(blit.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(blit.texture, c.a);
                    SDL_SetTextureBlendMode(blit.texture, blit.blend);
                    SDL_RenderCopy(renderer_, blit.texture, &blit.source, &blit.target);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, blit.blend);
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(renderer_, &blit.target);
                }
            }
            ++stats_.drawCalls;
            break;
        case Command::Kind::Clip:
            SDL_RenderSetClipRect(renderer_, command.rect ? &*command.rect : nullptr);
            runClip_ = command.rect ? *command.rect : wholeOutput();
            break;
        case Command::Kind::Target:
            runInto(command.texture);
            SDL_RenderSetClipRect(renderer_, nullptr);
            runClip_ = wholeOutput();
            if (command.clear) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, command.clear->r, command.clear->g, command.clear->b, command.clear->a);
                SDL_RenderClear(renderer_);
            }
            break;
    }
}

SDL_Rect SdlRenderer::wholeOutput() const {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
    return whole;
}

bool SdlRenderer::coversOutput(const SDL_Rect& rect) const {
    const SDL_Rect whole = wholeOutput();
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= whole.w && rect.y + rect.h >= whole.h;
}

void SdlRenderer::startBatch(SDL_Texture* texture, BlendMode blend, bool opaqueFill) {
    if (texture == batchTexture_ && blend == batchBlend_ && opaqueFill == batchOpaqueFill_ &&
        static_cast<int>(vertices_.size()) > batchFirstVertex_) {
        return;
    }
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    batchOpaqueFill_ = opaqueFill;
}

void SdlRenderer::addVertex(const Vec2& p, const SDL_Color& color, float u, float v) {
    Vec2 out = outputs_.back().box.toOutput(p);
    // The software renderer blits quads with their left edge and width truncated one by one, so
    // pieces that meet at a fractional point (the slices of a panel) leave a seam between them:
    // meeting at whole pixels, they close up.
    if (software_) out = {std::round(out.x), std::round(out.y)};
    vertices_.push_back({{out.x, out.y}, color, {u, v}});
}

SDL_Rect SdlRenderer::outputRect(const Vec2& corner, const Vec2& opposite) const {
    // Whole pixels as addVertex gives them, so blitted and drawn pieces meet alike.
    const Letterbox& box = outputs_.back().box;
    const Vec2 a = box.toOutput(corner), b = box.toOutput(opposite);
    const int x0 = static_cast<int>(std::round(std::min(a.x, b.x))), x1 = static_cast<int>(std::round(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::round(std::min(a.y, b.y))), y1 = static_cast<int>(std::round(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::addBlit(const Blit& blit) {
    if (static_cast<int>(vertices_.size()) > batchFirstVertex_) flush();
    blits_.push_back(blit);
    ++stats_.blits;
}

bool SdlRenderer::blitQuad(const SpriteQuad& quad, const Vec2 (&points)[4], SDL_Texture* texture, std::uint8_t opacity,
                           const SDL_Color& color) {
    const Affine& t = quad.transform;
    if (!blitUpright_ || quad.rotated || t.b != 0 || t.c != 0) return false;
    const Texture& picture = *quad.texture;
    const Rect& src = quad.source;
    const SDL_Rect source{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y), static_cast<int>(src.size.width),
                          static_cast<int>(src.size.height)};
    // Pieces of pixels, or beyond the picture, are left to the triangles.
    if (source.x != src.origin.x || source.y != src.origin.y || source.w != src.size.width || source.h != src.size.height ||
        source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > picture.getPixelsWide() ||
        source.y + source.h > picture.getPixelsHigh()) {
        return false;
    }
    const SDL_Rect target = outputRect(points[0], points[3]);
    if (target.w <= 0 || target.h <= 0) return true;  // covers no pixel centre: nothing to draw
    // Which way the picture runs on the output: its left edge is at corner 0 unless flipped, its
    // top at corner 3 unless flipped (output rows run downwards).
    const Letterbox& box = outputs_.back().box;
    const Vec2 a = box.toOutput(points[0]), b = box.toOutput(points[3]);
    const bool mirrorX = quad.flipX ? b.x > a.x : a.x > b.x;
    const bool mirrorY = quad.flipY ? a.y > b.y : b.y > a.y;
    Blit blit{texture, source, target, color, softwareBlend(quad.blend, outputs_.back().target != nullptr)};
    if (mirrorX || mirrorY || target.w != source.w || target.h != source.h) {
        if (picture.isRenderTarget()) return false;  // no pixels in memory to scale
        const ScaledKey key{texture, source.x, source.y, source.w, source.h, target.w, target.h, mirrorX, mirrorY, picture.isSmooth()};
        const Scaled* scaled = scaledPictureFor(key, picture, opacity);
        if (!scaled) return false;
        if (!scaled->texture) return true;  // no pixel of it shows
        blit.texture = scaled->texture;
        blit.source = {0, 0, scaled->shown.w, scaled->shown.h};
        blit.target = {target.x + scaled->shown.x, target.y + scaled->shown.y, scaled->shown.w, scaled->shown.h};
        // Opaque pixels drawn unchanged replace what is below them: a copy, not a blend.
        const bool unchanged = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        // Into the screen only: a render target keeps the alpha it blends to.
        if (scaled->opaque && unchanged && blit.blend == SDL_BLENDMODE_BLEND && !outputs_.back().target) {
            blit.blend = SDL_BLENDMODE_NONE;
        }
    }
    addBlit(blit);
    return true;
}

void SdlRenderer::drawQuad(const SpriteQuad& quad) {
    if (!quad.texture || quad.color.a == 0 || quad.width <= 0 || quad.height <= 0) return;
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = quad.transform.apply(
            {quad.origin.x + corners[i][0] * quad.width, quad.origin.y + corners[i][1] * quad.height});
    }
    if (isOutsideOutput(points)) return;  // most of a zoomed-in station lies off the screen
    SDL_Texture* texture = textureFor(*quad.texture);
    if (!texture) return;
    SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    // SDL's software blitters are several times slower with a modulated alpha (the faint floors
    // of a station): draw a copy whose alpha is already scaled instead.
    const bool white = color.r == 255 && color.g == 255 && color.b == 255;
    std::uint8_t faded = 255;  // the opacity the picture drawn from carries already
    if (software_ && white && color.a < 255) {
        if (SDL_Texture* fadedCopy = fadedTextureFor(*quad.texture, color.a)) {
            texture = fadedCopy;
            faded = color.a;
            color.a = 255;
        }
    }
    if (blitQuad(quad, points, texture, faded, color)) {
        ++stats_.quads;
        return;
    }
    startBatch(texture, quad.blend);

    const float tw = static_cast<float>(quad.texture->getPixelsWide());
    const float th = static_cast<float>(quad.texture->getPixelsHigh());
    const Rect& src = quad.source;
    // Corners in the picture's own pixel space (origin top left), flips applied.
    auto pictureSpot = [&](float cornerX, float cornerY) {  // corner 0 or 1 of the quad, y up
        float px = quad.flipX ? 1.0f - cornerX : cornerX;
        float py = quad.flipY ? cornerY : 1.0f - cornerY;
        px *= src.size.width;
        py *= src.size.height;
        // A picture stored turned 90° clockwise: its pixel (px, py) sits at (h - py, px).
        if (quad.rotated) return std::pair<float, float>((src.origin.x + src.size.height - py) / tw, (src.origin.y + px) / th);
        return std::pair<float, float>((src.origin.x + px) / tw, (src.origin.y + py) / th);
    };
    const int base = static_cast<int>(vertices_.size()) - batchFirstVertex_;
    for (int i = 0; i < 4; ++i) {
        const auto [u, v] = pictureSpot(corners[i][0], corners[i][1]);
        addVertex(points[i], color, u, v);
    }
    // SDL's software renderer turns a triangle pair in this order back into a scaled blit; other
    // orders go through its per-pixel triangle filler, several times slower.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    ++stats_.quads;
}

bool SdlRenderer::isOutsideOutput(const Vec2 (&designPoints)[4]) const {
    const Output& output = outputs_.back();
    const Letterbox& box = output.box;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& p : designPoints) {
        const Vec2 out = box.toOutput(p);
        minX = std::min(minX, out.x);
        maxX = std::max(maxX, out.x);
        minY = std::min(minY, out.y);
        maxY = std::max(maxY, out.y);
    }
    if (output.area) {
        const SDL_Rect& a = *output.area;
        return maxX < a.x || maxY < a.y || minX > a.x + a.w || minY > a.y + a.h;
    }
    return maxX < 0 || maxY < 0 || minX > box.output.width || minY > box.output.height;
}

void SdlRenderer::drawRect(const Affine& transform, const Size& size, const Color4B& color) {
    if (color.a == 0) return;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    // An opaque fill replaces what is below it: no blending, several times cheaper in software.
    if (blitUpright_ && transform.b == 0 && transform.c == 0) {
        const SDL_Rect target = outputRect(transform.apply({0, 0}), transform.apply({size.width, size.height}));
        if (target.w > 0 && target.h > 0) addBlit({nullptr, {}, target, c, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
        return;
    }
    startBatch(nullptr, BlendMode::Alpha, color.a == 255);
    const int base = static_cast<int>(vertices_.size()) - batchFirstVertex_;
    addVertex(transform.apply({0, 0}), c, 0, 0);
    addVertex(transform.apply({size.width, 0}), c, 0, 0);
    addVertex(transform.apply({0, size.height}), c, 0, 0);
    addVertex(transform.apply({size.width, size.height}), c, 0, 0);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void SdlRenderer::flush() {
    if (const int blitCount = static_cast<int>(blits_.size()); blitCount > batchFirstBlit_) {
        static_assert(std::has_unique_object_representations_v<Blit>, "frames compare their blits byte by byte");
        Command blits;
        blits.kind = Command::Kind::Blits;
        blits.firstBlit = batchFirstBlit_;
        blits.blitCount = blitCount - batchFirstBlit_;
        batchFirstBlit_ = blitCount;
        record(blits);
    }
    const int vertexCount = static_cast<int>(vertices_.size());
    if (vertexCount == batchFirstVertex_) return;
    const bool intoTarget = outputs_.back().target != nullptr;
    Command batch;
    batch.texture = batchTexture_;
    if (batchTexture_) {
        batch.blend = sdlBlend(batchBlend_, intoTarget);
        // The software renderer knows only the built-in modes: blend normally instead.
        batch.fallbackBlend = softwareBlend(batchBlend_, intoTarget);
    } else {
        batch.blend = batch.fallbackBlend = batchOpaqueFill_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    batch.firstVertex = batchFirstVertex_;
    batch.vertexCount = vertexCount - batchFirstVertex_;
    batch.firstIndex = batchFirstIndex_;
    batch.indexCount = static_cast<int>(indices_.size()) - batchFirstIndex_;
    batchFirstVertex_ = vertexCount;
    batchFirstIndex_ = static_cast<int>(indices_.size());
    record(batch);
}

void SdlRenderer::applyClip() {
    const Output& out = outputs_.back();
    Command clip;
    clip.kind = Command::Kind::Clip;
    clip.rect = out.clips.empty() ? out.area : std::optional<SDL_Rect>(out.clips.back());
    record(clip);
}

void SdlRenderer::pushClip(const Rect& rect) {
    flush();
    Output& out = outputs_.back();
    const Vec2 topLeft = out.box.toOutput({rect.minX(), rect.maxY()});
    const Vec2 bottomRight = out.box.toOutput({rect.maxX(), rect.minY()});
    SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)), 0, 0};
    clip.w = static_cast<int>(std::ceil(bottomRight.x)) - clip.x;
    clip.h = static_cast<int>(std::ceil(bottomRight.y)) - clip.y;
    if (!out.clips.empty()) {
        clip = intersect(clip, out.clips.back());
    } else if (out.area) {
        clip = intersect(clip, *out.area);
    }
    out.clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    flush();
    if (!outputs_.back().clips.empty()) outputs_.back().clips.pop_back();
    applyClip();
}

void SdlRenderer::beginTarget(const Texture& target, std::optional<Color4B> clear) {
    SDL_Texture* texture = textureFor(target);
    if (!texture) return;
    flush();
    const Size size = target.getContentSize();
    outputs_.push_back({texture, Letterbox::fit(size, size), std::nullopt, {}});
    frameUsesTarget_ = true;
    Command start;
    start.kind = Command::Kind::Target;
    start.texture = texture;
    if (clear) start.clear = SDL_Color{clear->r, clear->g, clear->b, clear->a};
    record(start);
}

void SdlRenderer::endTarget() {
    if (outputs_.size() <= 1) return;
    flush();
    outputs_.pop_back();
    Command back;
    back.kind = Command::Kind::Target;
    back.texture = outputs_.back().target;
    record(back);
    applyClip();
}

std::optional<Rect> SdlRenderer::visibleArea() const {
    const Size& design = outputs_.back().box.design;
    return Rect(0, 0, design.width, design.height);
}

bool SdlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    flush();
    runRecorded();
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    if (SDL_Texture* target = outputs_.back().target) SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool SdlRenderer::savePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!readPixels(rgba, width, height)) {
        log("screenshot \"%s\": cannot read the picture: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    std::string error = surface ? "" : SDL_GetError();
    const bool saved = surface && writePngFile(surface, path, error);
    if (!saved) log("screenshot %s: cannot be written: %s", quotedForLog(path, kLongestLoggedPath).c_str(), error.c_str());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
