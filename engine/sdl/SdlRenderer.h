#pragma once
// Draws nodes with SDL_Renderer: quads become textured triangles in design space (y up),
// consecutive quads of one texture and blend mode go out in one call, and each texture is
// uploaded once.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/sdl/Letterbox.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws through `renderer` (not owned), letterboxing the design area into its output.
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize);
    // Fits the design area to the output again (after the window changed size).
    void updateLetterbox();
    const Letterbox& letterbox() const { return letterbox_; }
    ~SdlRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void drawQuad(const SpriteQuad& quad) override;
    void drawRect(const Affine& transform, const Size& size, const Color4B& color) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginTarget(const Texture& target, std::optional<Color4B> clear) override;
    void endTarget() override;
    std::optional<Rect> visibleArea() const override;

    // The picture drawn so far in the current output, RGBA rows top to bottom.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the current output to a PNG file; false (with a log line) on failure.
    bool savePng(const std::string& path) override;

    struct Stats {
        int drawCalls = 0;    // SDL geometry calls in the last frame
        int quads = 0;
        int uploads = 0;      // textures uploaded since the renderer was made
    };
    const Stats& stats() const { return stats_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct Output {
        SDL_Texture* target = nullptr;  // null: the window
        Letterbox box;                  // design space (or the target's pixels) to output pixels
        std::vector<SDL_Rect> clips;
    };
    SDL_Texture* textureFor(const Texture& texture);
    // A copy of an uploaded picture with its alpha scaled by `opacity`, or null when there are too
    // many copies of it already.
    SDL_Texture* fadedTextureFor(const Texture& texture, std::uint8_t opacity);
    void flush();
    void startBatch(SDL_Texture* texture, BlendMode blend);
    void addVertex(const Vec2& designPoint, const SDL_Color& color, float u, float v);
    // True when a quad with these corners (design space) cannot touch the current output.
    bool isOutsideOutput(const Vec2 (&designPoints)[4]) const;
    void applyClip();

    SDL_Renderer* renderer_;
    bool software_ = false;
    Size designSize_;
    Letterbox letterbox_;
    std::shared_ptr<bool> alive_;  // textures check it before freeing their SDL copy
    std::vector<Output> outputs_;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Stats stats_;
};

}  // namespace engine
