// The particle-file reader (ParticleSystem::parse) and a system run from what it takes,
// for a few frames including long ones: a file must never stall a frame.
#include "Platform/Core/LogOutput.h"
#include "Platform/UI/ParticleSystem.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ParticleConfig config;
    std::string error;
    if (!platform::ParticleSystem::parse(fuzz::text(data, size), config, error)) return 0;
    config.texture.clear(); // no picture to load here
    auto system = platform::ParticleSystem::create(config);
    if (!system) return 0;
    for (float dt : {1.f / 60.f, 0.25f, 1.f / 60.f, 0.25f}) {
        system->update(dt);
        fuzz::require(system->getParticleCount() <= static_cast<size_t>(config.maxParticles));
    }
    return 0;
}
