#include "Platform/Backend/SDL/AlsaQuiet.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceAlsaMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loaded the way SDL loads it, and kept loaded so the handler stays in place.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return;
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&ignoreAlsaMessage);
    });
}

} // namespace platform
