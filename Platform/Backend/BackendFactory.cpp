/*
 * Maps a back end's name to a new object that the caller owns, seen only through its interface.
 * The null kind needs no device, so its branches leave `why` alone; the SDL branches pass `why` on
 * to the class that opens the window or device.
 */
#include "Platform/Backend/BackendFactory.h"

#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Backend/SDL/SdlAudioBackend.h"
#include "Platform/Backend/SDL/SdlVideo.h"

#include <algorithm>

namespace platform {

// A name added here also needs a branch in createVideo and createAudio, which do not consult this
// list.
const std::vector<std::string>& BackendFactory::names() {
    static const std::vector<std::string> known{kSdl, kNull};
    return known;
}

bool BackendFactory::isKnown(const std::string& name) {
    const auto& known = names();
    return std::find(known.begin(), known.end(), name) != known.end();
}

std::unique_ptr<VideoBackend> BackendFactory::createVideo(const std::string& name, const std::string& title,
                                                          Size design, std::string& why,
                                                          std::optional<WindowPlace> remembered) {
    // `remembered` has no use here, as there is no window to put back; `design` becomes the frame
    // size.
    if (name == kNull) {
        auto video = std::make_unique<NullVideo>(design);
        video->setTitle(title);
        return video;
    }
    if (name == kSdl) return SdlVideo::open(title, design, why, remembered);
    why = "no video back end named '" + name + "'";
    return nullptr;
}

std::unique_ptr<VideoBackend> BackendFactory::createNullVideo(Size frame) {
    return std::make_unique<NullVideo>(frame);
}

std::unique_ptr<AudioBackend> BackendFactory::createAudio(const std::string& name, std::string& why) {
    if (name == kNull) return std::make_unique<NullAudioBackend>();
    if (name == kSdl) {
        return SdlAudioBackend::create(&why);
    }
    why = "no audio back end named '" + name + "'";
    return nullptr;
}

std::unique_ptr<AudioBackend> BackendFactory::createNullAudio() {
    return std::make_unique<NullAudioBackend>();
}

} // namespace platform
