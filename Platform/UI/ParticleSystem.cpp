/*
 * Simulates and draws short-lived particles from a ParticleConfig, which is either given directly
 * or parsed from a JSON file. While the node is entered, the scheduler calls update, which moves
 * the live particles, removes the expired ones and then emits new ones into the room left; draw
 * only reads the result and blends size and colour by age. Stopping ends the births but not the
 * movement.
 */
#include "Platform/UI/ParticleSystem.h"

#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxParticles = 10000;

// The difference is taken as int, so it may be negative: from 255 to 0 at t 0.25 gives 191.25,
// rounded to 191. t must lie between 0 and 1 for the result to fit a byte.
uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

} // namespace

bool ParticleSystem::parse(const std::string& json, ParticleConfig& config, std::string& error) {
    rapidjson::Document doc;
    if (!JsonFields::parseObject(json, doc, error)) return false;
    try {
        const JsonFields f(doc, "particles");
        // Filled separately and copied out only after every check, so a failed parse leaves the
        // caller's config as it was. Its initial values serve as the defaults for absent keys.
        ParticleConfig c;
        c.texture = f.text("texture");
        c.maxParticles = f.integer("maxParticles", c.maxParticles, 1, kMaxParticles);
        c.emissionRate = f.number("emissionRate", c.emissionRate);
        c.duration = f.number("duration", c.duration);
        c.life = f.number("life", c.life);
        c.lifeVariance = f.number("lifeVariance", c.lifeVariance);
        c.angle = f.number("angle", c.angle);
        c.angleVariance = f.number("angleVariance", c.angleVariance);
        c.speed = f.number("speed", c.speed);
        c.speedVariance = f.number("speedVariance", c.speedVariance);
        c.gravity = f.pair("gravity").value_or(c.gravity);
        c.positionVariance = f.pair("positionVariance").value_or(c.positionVariance);
        c.startSize = f.number("startSize", c.startSize);
        c.startSizeVariance = f.number("startSizeVariance", c.startSizeVariance);
        c.endSize = f.number("endSize", c.endSize);
        c.startColor = f.color("startColor", true).value_or(c.startColor);
        c.endColor = f.color("endColor", true).value_or(c.endColor);
        if (c.emissionRate < 0 || c.life <= 0 || c.lifeVariance < 0 || c.startSize < 0 || c.endSize < 0)
            JsonFields::fail("particles",
                             "rates, lives and sizes must not be negative (and the life above 0)");
        config = c;
        return true;
    } catch (const JsonFields::Error& e) {
        error = e.what;
        return false;
    }
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    return std::make_shared<ParticleSystem>(config);
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& particleFile) {
    const std::optional<std::string> text = FileUtils::instance().readText(particleFile);
    if (!text) {
        PLOG("particle file not found: %s", particleFile.c_str());
        return nullptr;
    }
    ParticleConfig config;
    std::string error;
    if (!parse(*text, config, error)) {
        PLOG("particle file %s: %s", particleFile.c_str(), error.c_str());
        return nullptr;
    }
    return create(config);
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : config_(config) {
    // A config built in code has not been through parse, so the limit is enforced again here. It
    // also keeps the reserve below bounded, and update never holds more particles than were
    // reserved.
    config_.maxParticles = std::clamp(config_.maxParticles, 1, kMaxParticles);
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    if (!config_.texture.empty()) {
        texture_ = Director::instance().getTextureCache().addImage(config_.texture);
        if (!texture_) PLOG("particle picture not loaded: %s", config_.texture.c_str());
    }
}

void ParticleSystem::onEnter() {
    Widget::onEnter();
    // The callback holds a bare this pointer, so onExit has to unschedule it under the same key.
    Scheduler::instance().schedule(this, "particles", [this](float dt) { update(dt); });
}

void ParticleSystem::onExit() {
    Scheduler::instance().unschedule(this, "particles");
    Widget::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

// The random generator is not reseeded, so a new run goes on with the sequence; call setSeed as
// well to repeat one exactly.
void ParticleSystem::resetSystem() {
    particles_.clear();
    emitCarry_ = 0;
    elapsed_ = 0;
    active_ = true;
}

float ParticleSystem::vary(float base, float variance) {
    // A zero variance draws no random number, so turning one on or off shifts all later choices
    // for the same seed.
    if (variance == 0) return base;
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return base + variance * d(random_);
}

void ParticleSystem::emitOne() {
    Particle p;
    // The order of the vary calls is part of what a seed reproduces; swapping them changes every
    // run.
    p.position = {vary(0, config_.positionVariance.x), vary(0, config_.positionVariance.y)};
    // Degrees become radians; 90 sends the particle along +y.
    const float angle = vary(config_.angle, config_.angleVariance) * kPi / 180.0f;
    const float speed = vary(config_.speed, config_.speedVariance);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // A variance larger than the life could give zero or less, and draw divides by the life.
    p.life = std::max(0.001f, vary(config_.life, config_.lifeVariance));
    p.startSize = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // The negated test also rejects a NaN, which would otherwise spread into every position.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, with gravity -100 and a dt of 0.1, the
        // speed becomes -10 and the particle moves by -1 in the same step.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before the births are counted, so their places can be filled in this
    // frame.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!active_) return;
    elapsed_ += dt;
    // Births owed this frame, counted whole and never more than the room left: a huge
    // rate or a long frame costs at most maxParticles births, and no backlog is kept.
    const size_t most = static_cast<size_t>(config_.maxParticles);
    const size_t room = most - std::min(particles_.size(), most);
    const double owed = emitCarry_ + static_cast<double>(config_.emissionRate) * dt;
    size_t births = room;
    emitCarry_ = 0;
    // With a rate of 10 and a dt of 0.25, 2.5 births are owed: 2 happen and 0.5 is carried, making
    // 3 in the next equal frame. When the room is smaller than the debt, the room is filled and
    // the carry stays 0.
    if (owed < static_cast<double>(room)) {
        births = static_cast<size_t>(owed);
        emitCarry_ = owed - static_cast<double>(births);
    }
    for (size_t i = 0; i < births; ++i)
        emitOne();
    // Checked after the births, so the frame that reaches the duration still emits; a duration of
    // 0 emits for one update, and a negative one does not end.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
}

void ParticleSystem::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Each particle runs from its own varied start size to the shared end size.
        const float size = p.startSize + (config_.endSize - p.startSize) * t;
        if (size <= 0) continue;
        const Color4B c{
            mixByte(config_.startColor.r, config_.endColor.r, t),
            mixByte(config_.startColor.g, config_.endColor.g, t),
            mixByte(config_.startColor.b, config_.endColor.b, t),
            static_cast<uint8_t>(mixByte(config_.startColor.a, config_.endColor.a, t) * displayed.a / 255)};
        // Moves the corner back by half the size, so the particle stays centred on its position
        // while it grows or shrinks.
        const Transform at =
            world * Transform::translation(p.position.x - size * 0.5f, p.position.y - size * 0.5f);
        if (texture_)
            canvas.drawTexture(
                at, *texture_,
                Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())),
                Size(size, size), c);
        else
            canvas.fillRect(at, Size(size, size), c);
    }
}

} // namespace platform
