/*
 * Draws the scene with an SDL renderer into an offscreen frame texture, which present() then
 * copies to the window. Each rectangle or image becomes a unit square scaled to its size, moved by
 * the world and view transforms and sent as two triangles. Images are drawn from renderer copies,
 * made at first use, kept by texture id and freed after a long time undrawn. The frame texture
 * stays the render target between calls, and drawing does nothing when it could not be made.
 */
#include "Platform/Backend/SDL/SdlCanvas.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Texture.h"

#include <SDL.h>

#include <cmath>

namespace platform {

namespace {

// Frames a texture copy may go undrawn before it is freed (about four seconds at 60 fps).
constexpr uint64_t kUnusedFrames = 240;

SDL_Vertex vertex(const Transform& m, float u, float v, SDL_Color colour, float tu, float tv) {
    const Vec2 p = m.apply({u, v});
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, colour, SDL_FPoint{tu, tv}};
}

// Two triangles covering the unit square under `m`, texture coordinates from the texel
// rectangle (origin top-left, so the node's bottom edge takes the rectangle's last row).
void quad(const Transform& m, SDL_Color colour, float u0, float v0, float u1, float v1, SDL_Vertex out[4]) {
    out[0] = vertex(m, 0.f, 0.f, colour, u0, v1);
    out[1] = vertex(m, 1.f, 0.f, colour, u1, v1);
    out[2] = vertex(m, 1.f, 1.f, colour, u1, v0);
    out[3] = vertex(m, 0.f, 1.f, colour, u0, v0);
}

// Both triangles share the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool usable(const Transform& m) {
    // The transform already includes the size, so the determinant is the quad's area in pixels and
    // a value near zero means nothing to see. A NaN determinant fails the comparison as well.
    return std::fabs(m.determinant()) >= 1e-9f && std::isfinite(m.a) && std::isfinite(m.b) &&
           std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int width, int height)
    : Canvas(width, height), renderer_(renderer) {
    // A base constructor cannot reach this override, so the frame texture is made here.
    SdlCanvas::resize(width, height);
}

// The renderer is not destroyed here and must outlive the canvas, because destroying it would take
// these textures with it.
SdlCanvas::~SdlCanvas() {
    for (auto& [id, kept] : kept_) {
        if (kept.colour) SDL_DestroyTexture(kept.colour);
        if (kept.grey) SDL_DestroyTexture(kept.grey);
    }
    if (target_) SDL_DestroyTexture(target_);
}

void SdlCanvas::resize(int width, int height) {
    Canvas::resize(width, height);
    clippedAway_ = false;
    if (target_) {
        int w = 0, h = 0;
        SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
        // An unchanged size keeps the texture and its pixels; only the target and the clip are set
        // again.
        if (w == this->width() && h == this->height()) {
            SDL_SetRenderTarget(renderer_, target_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // The texture is detached from the renderer before it is destroyed.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target_);
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, this->width(),
                                this->height());
    if (!target_) {
        PLOG("cannot make a %d x %d frame texture: %s", this->width(), this->height(), SDL_GetError());
        return;
    }
    // Without blending, present() copies the frame as it is, whatever alpha its pixels hold.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, target_);
    // Untextured geometry takes its blend mode from the renderer, so translucent fillRect colours
    // depend on this.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::clipChanged() {
    const PixelBox b = clipBox();
    // An empty box, say x from 10 to 10, is not passed to SDL; the flag makes the draw methods
    // return early instead.
    clippedAway_ = b.x1 <= b.x0 || b.y1 <= b.y0;
    if (b.x0 == 0 && b.y0 == 0 && b.x1 == width() && b.y1 == height()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (!clippedAway_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::clear(Color4B color) {
    if (!target_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    // This restores the clip lifted above from the current clip box.
    clipChanged();
}

void SdlCanvas::fillRect(const Transform& world, const Size& size, Color4B color) {
    if (!target_ || clippedAway_ || color.a == 0 || size.width <= 0.f || size.height <= 0.f) return;
    const Transform m = viewTransform() * world * Transform::scaling(size.width, size.height);
    if (!usable(m)) return;
    SDL_Vertex v[4];
    quad(m, SDL_Color{color.r, color.g, color.b, color.a}, 0.f, 0.f, 1.f, 1.f, v);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6);
}

void SdlCanvas::drawTexture(const Transform& world, const Texture& texture, const Rect& texels,
                            const Size& size, Color4B tint, bool grey) {
    // A texture of zero width is turned away here, before its size is used as a divisor.
    if (!target_ || clippedAway_ || tint.a == 0 || size.width <= 0.f || size.height <= 0.f ||
        texture.width() == 0)
        return;
    const Transform m = viewTransform() * world * Transform::scaling(size.width, size.height);
    if (!usable(m)) return;
    // The copy is fetched after the early returns, so a draw that is skipped neither uploads the
    // texture nor counts as a use.
    SDL_Texture* copy = copyOf(texture, grey);
    if (!copy) return;
    const float tw = float(texture.width()), th = float(texture.height());
    SDL_Vertex v[4];
    // Texels become fractions of the texture: columns 32 to 64 of a 128 wide one give 0.25 to 0.5.
    quad(m, SDL_Color{tint.r, tint.g, tint.b, tint.a}, texels.minX() / tw, texels.minY() / th,
         texels.maxX() / tw, texels.maxY() / th, v);
    SDL_RenderGeometry(renderer_, copy, v, 4, kQuadIndices, 6);
}

SDL_Texture* SdlCanvas::copyOf(const Texture& texture, bool grey) {
    Kept& kept = kept_[texture.id()];
    // The colour and grey copies share this stamp, so drawing either keeps both.
    kept.lastFrame = frame_;
    SDL_Texture*& copy = grey ? kept.grey : kept.colour;
    // A failed upload leaves null and is tried again at the next draw. A copy that exists is
    // reused as it is, so pixels changed under the same id would not show.
    if (!copy) copy = upload(texture, grey);
    return copy;
}

SDL_Texture* SdlCanvas::upload(const Texture& texture, bool grey) {
    // Textures hold premultiplied colour; SDL's blending everywhere (its software renderer
    // included) wants it straight, so the copy is un-premultiplied once here.
    const int w = texture.width(), h = texture.height();
    scratch_.resize(size_t(w) * size_t(h) * 4);
    const uint8_t* src = texture.pixels();
    for (size_t i = 0; i < scratch_.size(); i += 4) {
        const unsigned a = src[i + 3];
        unsigned r = 0, g = 0, b = 0;
        if (a == 255) {
            r = src[i], g = src[i + 1], b = src[i + 2];
        } else if (a != 0) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // cap covers a colour value larger than its alpha. Alpha 0 skips the division and
            // stays black.
            r = std::min(255u, (src[i] * 255u + a / 2) / a);
            g = std::min(255u, (src[i + 1] * 255u + a / 2) / a);
            b = std::min(255u, (src[i + 2] * 255u + a / 2) / a);
        }
        // The weights add up to 256, so white stays 255 after the shift.
        if (grey) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
        scratch_[i] = uint8_t(r);
        scratch_[i + 1] = uint8_t(g);
        scratch_[i + 2] = uint8_t(b);
        scratch_[i + 3] = uint8_t(a);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        PLOG("cannot upload a %d x %d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, scratch_.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++uploads_;
    return t;
}

const uint8_t* SdlCanvas::pixels() const {
    // The buffer starts as zeros, which is what the caller gets when there is no frame texture.
    // The next call overwrites it, so the returned pointer should not be kept.
    readBack_.assign(size_t(width()) * size_t(height()) * 4, 0);
    if (target_ &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, readBack_.data(), width() * 4) != 0)
        PLOG("cannot read the frame back: %s", SDL_GetError());
    return readBack_.data();
}

void SdlCanvas::present() {
    if (!target_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Drawing goes back to the frame texture, whose pixels remain until they are cleared or drawn
    // over.
    SDL_SetRenderTarget(renderer_, target_);
    ++frame_;
    if (frame_ % 60 == 0) dropUnused();
}

void SdlCanvas::dropUnused() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        // The check runs every 60 frames, so a copy can outlast the limit a little: last drawn in
        // frame 10, it survives the check at 240 and goes at 300.
        if (frame_ - it->second.lastFrame <= kUnusedFrames) {
            ++it;
            continue;
        }
        if (it->second.colour) SDL_DestroyTexture(it->second.colour);
        if (it->second.grey) SDL_DestroyTexture(it->second.grey);
        it = kept_.erase(it);
    }
}

} // namespace platform
