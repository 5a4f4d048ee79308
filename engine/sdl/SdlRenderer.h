#pragma once
// Draws nodes with SDL_Renderer: quads become textured triangles in design space (y up),
// consecutive quads of one texture and blend mode go out in one call, and each texture is
// uploaded once. In the software renderer upright quads and fills are blitted instead, from
// copies of the pictures scaled and mirrored to the size they are drawn at; given the surface the
// software renderer draws on, those blits go through our own copy of the pictures cut into runs
// (clear runs skipped, solid runs copied, SDL's blend only in between).

#include <SDL.h>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SpanPicture.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws through `renderer` (not owned), letterboxing the design area into its output.
    // `softwareSurface` is the surface a software renderer draws on (not owned), if known.
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize, SDL_Surface* softwareSurface = nullptr);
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

    // With `keep` on, a frame that would draw exactly what the last one drew is not drawn again:
    // endFrame then reports false and the window can keep showing what it shows (the caller
    // presents only drawn frames). Off (the default), every command draws at once.
    void setKeepUnchangedFrames(bool keep);
    // The next frame is drawn whatever it holds (the window was exposed or resized).
    void invalidate() { drawnValid_ = false; }
    // False when the last frame was not drawn because nothing had changed.
    bool lastFrameDrawn() const { return lastFrameDrawn_; }

    // In the software renderer upright quads are blitted (the default); off, they go through SDL's
    // triangles like every other quad (pixel tests compare the two).
    void setBlitUprightQuads(bool blit) { blitUpright_ = blit && software_; }

    // The picture drawn so far in the current output, RGBA rows top to bottom.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the current output to a PNG file; false (with a log line) on failure.
    bool savePng(const std::string& path) override;

    struct Stats {
        int drawCalls = 0;    // batches sent to SDL in the last frame: a geometry call or a run of blits
        int quads = 0;
        int blits = 0;        // quads and fills of the last frame that were blitted
        int scaledPictures = 0;  // pre-scaled copies kept now
        int uploads = 0;      // textures uploaded since the renderer was made
    };
    const Stats& stats() const { return stats_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct Output {
        SDL_Texture* target = nullptr;  // null: the window
        Letterbox box;                  // design space (or the target's pixels) to output pixels
        std::optional<SDL_Rect> area;   // the window's design area: nothing is drawn outside it
        std::vector<SDL_Rect> clips;
    };
    // What the SDL renderer is told, in order; a frame is a list of them over shared vertices.
    struct Command {
        enum class Kind { Frame, Geometry, Blits, Clip, Target } kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;  // Geometry: the picture (null: a plain fill); Target: null for the window
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_BlendMode fallbackBlend = SDL_BLENDMODE_BLEND;  // when the renderer refuses `blend`
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        int firstBlit = 0, blitCount = 0;
        std::optional<SDL_Rect> rect;    // Frame: the design area; Clip: the clip, none to lift it
        std::optional<SDL_Color> clear;  // Frame and Target: the colour to clear with
        bool operator==(const Command& other) const;
    };
    // One unscaled copy of a rectangle of a picture (a fill without one), in output pixels.
    struct Blit {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_Rect target{};
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    // A rectangle of an uploaded picture (or of its faded copy) scaled and mirrored to a size.
    struct ScaledKey {
        SDL_Texture* picture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        int scaledWidth = 0, scaledHeight = 0;
        bool mirrorX = false, mirrorY = false, smooth = true;
        auto operator<=>(const ScaledKey&) const = default;
    };
    // Kept trimmed to the pixels that show: the transparent margins of a picture are never blitted.
    struct Scaled {
        SDL_Texture* texture = nullptr;  // null when no pixel of the scaled picture shows
        SDL_Rect shown{};                // where the kept pixels lie in the scaled picture
        bool opaque = false;             // every kept pixel is fully opaque
        std::uint64_t lastUsed = 0;      // frame number
    };
    // Backend state that uploaded pictures share with the renderer.
    struct BackendState {
        bool alive = true;                   // textures check it before handing back their SDL copy
        std::uint64_t textureChanges = 0;    // pictures made, freed or changed since the start
        std::vector<SDL_Texture*> retired;   // handed back, freed between frames
    };
    struct TextureData;
    void freeRetiredTextures();
    // The window's output with its design area in whole pixels.
    Output windowOutput() const;
    SDL_Texture* textureFor(const Texture& texture);
    // A copy of an uploaded picture with its alpha scaled by `opacity`, or null when there are too
    // many copies of it already.
    SDL_Texture* fadedTextureFor(const Texture& texture, std::uint8_t opacity);
    // The picture of `key` scaled, built from `texture` with its alpha scaled by `opacity`; null
    // when the copies already hold too many pixels.
    const Scaled* scaledPictureFor(const ScaledKey& key, const Texture& texture, std::uint8_t opacity);
    void dropScaledPictures(bool all);
    // Keeps the pixels of an SDL texture cut into runs, for blitting them ourselves.
    void keepSpans(SDL_Texture* texture, const std::uint8_t* argb, int width, int height, int pitch);
    // Sends the following commands into `target` (none for the screen). The target left is read
    // back and kept in runs, so what was drawn into it is blitted ourselves like any picture.
    void runInto(SDL_Texture* target);
    void destroyTexture(SDL_Texture* texture);
    // Blits the picture ourselves when we hold its runs and it is blended, or copied untinted; false otherwise.
    bool blitOurselves(const Blit& blit);
    // Blits an upright quad in the software renderer; false when it must go through geometry.
    bool blitQuad(const SpriteQuad& quad, const Vec2 (&points)[4], SDL_Texture* texture, std::uint8_t opacity,
                  const SDL_Color& color);
    void addBlit(const Blit& blit);
    // Output pixels covered by an upright rectangle with these corners (design space).
    SDL_Rect outputRect(const Vec2& corner, const Vec2& opposite) const;
    void flush();
    // Forgets the frame being recorded (its commands, vertices and blits) and the batch marks.
    void clearRecording();
    void record(Command command);
    void run(const Command& command);
    void runRecorded();
    // True when the rectangle (in window pixels) leaves nothing of the window outside it.
    bool coversOutput(const SDL_Rect& rect) const;
    SDL_Rect wholeOutput() const;
    void startBatch(SDL_Texture* texture, BlendMode blend, bool opaqueFill = false);
    void addVertex(const Vec2& designPoint, const SDL_Color& color, float u, float v);
    // True when a quad with these corners (design space) cannot touch the current output.
    bool isOutsideOutput(const Vec2 (&designPoints)[4]) const;
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* softwareSurface_ = nullptr;
    std::unordered_map<SDL_Texture*, SpanPicture> spans_;
    // While running commands: the render target drawn into (none for the screen), and the clip there.
    SDL_Texture* runTarget_ = nullptr;
    SDL_Rect runClip_{};
    bool software_ = false;
    bool blitUpright_ = false;
    Size designSize_;
    Letterbox letterbox_;
    std::shared_ptr<BackendState> backend_;
    std::vector<Output> outputs_;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchOpaqueFill_ = false;
    int batchFirstVertex_ = 0;
    int batchFirstIndex_ = 0;
    // This frame's commands and vertices, and the last drawn frame's to compare them with.
    int batchFirstBlit_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Blit> blits_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> drawnVertices_;
    std::vector<int> drawnIndices_;
    std::vector<Blit> drawnBlits_;
    std::vector<Command> drawnCommands_;
    std::map<ScaledKey, Scaled> scaled_;
    size_t scaledPixels_ = 0;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t drawnTextureChanges_ = 0;
    size_t commandsRun_ = 0;  // commands of this frame already sent to SDL
    bool keepUnchanged_ = false;
    bool drawnValid_ = false;  // drawnCommands_ are what the window shows
    bool frameUsesTarget_ = false;
    bool lastFrameDrawn_ = true;
    Stats stats_;
};

}  // namespace engine
