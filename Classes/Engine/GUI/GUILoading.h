#pragma once
// The loading screen (layer id 2): it starts the sound preload, loads the pictures of
// `res` (every picture a screen shows when it opens) into the texture cache one at a time while the bar fills
// and the particle rides its end, then opens the lobby. A picture that cannot be loaded is skipped; the bar
// still reaches 100 and the lobby still opens.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <array>
#include <memory>

class AsyncImageLoader;

namespace platform {
class ImageView;
class LoadingBar;
class ParticleSystem;
} // namespace platform

// The pictures the loading screen puts in the texture cache, in loading order.
extern const std::array<const char*, 101> res;

class GUILoading : public BaseLayer {
public:
    static std::shared_ptr<GUILoading> create(int32_t id, const std::string& layoutFile);

    void initGUI() override;
    void onEnter() override;

    void startLoading();
    void prepareImageList();
    void onImageLoaded(int32_t index);
    void onImageLoadingFinished(bool ok);
    void updateProgress();
    void endLoading();

    int32_t getImagesLeft() const { return imagesLeft_; }
    platform::LoadingBar* getLoadingBar() const { return loadingBar_; }
    platform::ParticleSystem* getParticleNode() const { return particle_; }

private:
    std::shared_ptr<AsyncImageLoader> loader_;
    platform::ImageView* imgBG_ = nullptr;
    platform::LoadingBar* loadingBar_ = nullptr;
    platform::ParticleSystem* particle_ = nullptr;
    int32_t imagesLeft_ = -1;
};
