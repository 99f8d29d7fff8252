#pragma once
// The one place that knows the concrete back ends: video and audio back ends made by
// name. "sdl" is the SDL2 window and sound device (for people), "null" the window-less,
// silent pair (tests, headless and scripted runs). The Director, the audio engine and
// the programs all get their back ends here.
#include "Platform/Backend/AudioBackend.h"
#include "Platform/Backend/VideoBackend.h"
#include "Platform/Scene/Size.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class BackendFactory {
public:
    static constexpr const char* kSdl = "sdl";
    static constexpr const char* kNull = "null";

    // The names the factory knows ("sdl", "null").
    static const std::vector<std::string>& names();
    static bool isKnown(const std::string& name);

    // A video back end for a design of `design` points: "null" a window-less frame of the
    // design's size, "sdl" a window titled `title`, at the `remembered` place when it still
    // fits on a screen. Null, with the reason in `why`, for an unknown name or when the
    // window cannot be opened (no display).
    static std::unique_ptr<VideoBackend> createVideo(const std::string& name, const std::string& title,
                                                     Size design, std::string& why,
                                                     std::optional<WindowPlace> remembered = std::nullopt);
    // The window-less video back end of a frame of `frame` pixels.
    static std::unique_ptr<VideoBackend> createNullVideo(Size frame = {720.f, 1280.f});

    // An audio back end: "null" the silent recorder, "sdl" the default sound device. Null,
    // with the reason in `why`, for an unknown name or when there is no sound device.
    static std::unique_ptr<AudioBackend> createAudio(const std::string& name, std::string& why);
    static std::unique_ptr<AudioBackend> createNullAudio();
};

} // namespace platform
