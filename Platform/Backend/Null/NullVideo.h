#pragma once
// The video back end without a window: a frame size, a queue of input events that
// tests and scripts fill, fixed-step frames, frames drawn only on request, and a
// clipboard kept in memory.
#include "Platform/Backend/VideoBackend.h"

#include <cstdint>

namespace platform {

class NullVideo : public VideoBackend {
public:
    explicit NullVideo(Size frame = {720.f, 1280.f});

    const char* name() const override { return "null"; }
    Size frameSize() const override { return frame_; }
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& title() const { return title_; }
    bool isFixedStep() const override { return true; }
    bool rendersEveryFrame() const override { return renderEveryFrame_; }
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    void pollEvents(std::vector<InputEvent>& out) override;
    void present(const Canvas& canvas) override;
    std::string clipboardText() override { return clipboard_; }
    bool setClipboardText(const std::string& text) override {
        clipboard_ = text;
        return true;
    }

    // Input handed to the Director at the start of the next frame (pixels, y down).
    void queue(const InputEvent& event) { queued_.push_back(event); }
    void queueTouch(TouchPhase phase, float x, float y);
    void queueKey(KeyCode key, bool pressed);
    uint64_t presentedFrames() const { return presented_; }

private:
    Size frame_;
    std::string title_;
    bool renderEveryFrame_ = false;
    std::vector<InputEvent> queued_;
    uint64_t presented_ = 0;
    std::string clipboard_;
};

} // namespace platform
