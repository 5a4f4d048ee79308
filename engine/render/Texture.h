#pragma once
// A picture in memory: RGBA pixels (straight alpha, rows top to bottom) and its pixel size.
// Drawing backends upload it once and keep their copy in the backend slot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // Whatever a drawing backend keeps for this texture (an uploaded copy, say).
    struct BackendData {
        virtual ~BackendData() = default;
    };

    static Texture* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba, const std::string& name);
    // A picture known by its size only, for runs whose pictures nobody sees: no pixels in memory
    // (a backend that draws it anyway draws it transparent).
    static Texture* createSizeOnly(int width, int height, const std::string& name);
    // A texture that a renderer draws into (see Renderer::beginTarget); it has no pixels in memory.
    static Texture* createRenderTarget(int width, int height, const std::string& name);
    bool init(int width, int height, std::vector<std::uint8_t> rgba, const std::string& name);
    bool initRenderTarget(int width, int height, const std::string& name);
    bool initSizeOnly(int width, int height, const std::string& name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& getName() const { return name_; }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    bool isRenderTarget() const { return renderTarget_; }
    // Smooth (linear) rather than nearest-pixel sampling when scaled.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }

    BackendData* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) const { backend_ = std::move(data); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    bool smooth_ = true;
    bool renderTarget_ = false;
    mutable std::unique_ptr<BackendData> backend_;
};

}  // namespace engine
