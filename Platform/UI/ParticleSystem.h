#pragma once
// A small particle system: particles born at the node's origin (spread by a position
// variance), flying at an angle and speed, pulled by gravity, changing size and colour
// over their life. Particles live in the node's own space, so they follow the node.
// The emitter advances once a frame while the node is in the running scene; `update`
// can also be called directly (tests step it with a fixed dt). Random choices come from
// the system's own generator, seeded by `setSeed`, so a run can be repeated exactly.
//
// A particle file is JSON (see docs/layout-format.md, "Particle files").
#include "Platform/UI/Widget.h"

#include <random>

namespace platform {

class Texture;

struct ParticleConfig {
    std::string texture;     // resource name; "" draws plain squares
    int maxParticles = 50;   // 1 to 10000
    float emissionRate = 10; // particles a second
    float duration = -1;     // seconds of emission; -1 for ever
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    float speed = 50, speedVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 8, startSizeVariance = 0, endSize = 8;
    Color4B startColor{255, 255, 255, 255};
    Color4B endColor{255, 255, 255, 0};
};

class ParticleSystem : public Widget {
public:
    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config);
    // Null, with a log line, when the file is missing or breaks the format.
    static std::shared_ptr<ParticleSystem> create(const std::string& particleFile);
    // Reads a particle file's text; false and `error` set when it breaks the format.
    static bool parse(const std::string& json, ParticleConfig& config, std::string& error);

    explicit ParticleSystem(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return config_; }
    void setSeed(unsigned seed) { random_.seed(seed); }
    // Stops emitting (live particles finish their life) / starts again from scratch.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }

    void update(float dt);

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0, life = 1;
        float startSize = 0;
    };
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void onExit() override;
    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;

private:
    void emitOne();
    float vary(float base, float variance);

    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    double emitCarry_ = 0; // the part of a birth owed from earlier frames
    float elapsed_ = 0;
    bool active_ = true;
};

} // namespace platform
