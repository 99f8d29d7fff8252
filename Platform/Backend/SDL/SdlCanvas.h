#pragma once
// A canvas drawn by SDL2's renderer: on the graphics card where the window has an
// accelerated renderer, in SDL's own software renderer otherwise. Each texture is
// uploaded once (textures never change; a changed picture is a new texture) and its
// grey copy is made once when grey drawing asks for it; copies no frame has drawn for a
// few seconds are freed. Frames are drawn into a target texture of the frame size, so
// that screenshots read exactly the frame back, and then shown letterboxed in the window.
#include "Platform/Scene/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlCanvas : public Canvas {
public:
    // Draws with `renderer` (not owned; it must outlive the canvas).
    SdlCanvas(SDL_Renderer* renderer, int width, int height);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Whether the frame's target texture could be made.
    bool isValid() const { return target_ != nullptr; }

    void resize(int width, int height) override;
    void clear(Color4B color) override;
    void fillRect(const Transform& world, const Size& size, Color4B color) override;
    void drawTexture(const Transform& world, const Texture& texture, const Rect& texels, const Size& size,
                     Color4B tint, bool grey = false) override;
    const uint8_t* pixels() const override;

    // Shows the frame in the renderer's window (letterboxed by its logical size), then
    // frees the copies of textures that have not been drawn for a while.
    void present();

    // How many textures have been uploaded so far, and how many copies are kept now.
    size_t uploadCount() const { return uploads_; }
    size_t keptTextures() const { return kept_.size(); }

protected:
    void clipChanged() override;

private:
    struct Kept {
        SDL_Texture* colour = nullptr;
        SDL_Texture* grey = nullptr;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* copyOf(const Texture& texture, bool grey);
    SDL_Texture* upload(const Texture& texture, bool grey);
    void dropUnused();

    SDL_Renderer* renderer_;
    SDL_Texture* target_ = nullptr;
    std::unordered_map<uint64_t, Kept> kept_;
    uint64_t frame_ = 0;
    size_t uploads_ = 0;
    // The innermost clip holds no pixel: nothing is drawn.
    bool clippedAway_ = false;
    mutable std::vector<uint8_t> readBack_;
    std::vector<uint8_t> scratch_;
};

} // namespace platform
