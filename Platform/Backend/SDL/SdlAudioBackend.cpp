/*
 * Plays music and effects through SDL_mixer, whose state belongs to the whole process, so one
 * object at a time may hold the device. Music is decoded while it plays and needs its file bytes
 * kept; an effect is decoded whole at load, and copies at other pitches are made on first use and
 * cached. Each effect started gets a voice, with its id and gain stored under the voice's index.
 * Whatever frees sound data first stops the playback that reads it.
 */
#include "Platform/Backend/SDL/SdlAudioBackend.h"

#include "Platform/Backend/SDL/AlsaQuiet.h"
#include "Platform/Core/LogOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// The number of mixer channels, and the length of voiceIds_ and voiceGain_, so a voice below it is
// a valid index into both.
constexpr int kVoices = 32;
// Set while an object holds the device. Without it a second object could open the shared mixer,
// and its destructor would halt the sounds of the first.
std::atomic<bool> g_deviceHeld{false};

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. NaN and infinity are caught first,
// because clamp does not remove a NaN and rounding one gives no usable integer.
int toMixVolume(float v) {
    if (!std::isfinite(v)) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Linear resampling of interleaved frames: `pitch` 2 plays twice as fast (and an octave up).
template <typename T>
std::vector<unsigned char> resample(const unsigned char* src, size_t bytes, int channels, double pitch) {
    // Output frame f is read at position f * pitch and blended from the two input frames around
    // it. With 5 input frames and pitch 2 there are 4 / 2 + 1 = 3 output frames, at positions 0, 2
    // and 4. An incomplete frame at the end of the input is dropped.
    const size_t frameBytes = sizeof(T) * static_cast<size_t>(channels);
    const size_t inFrames = bytes / frameBytes;
    std::vector<unsigned char> out;
    // Blending needs two frames, and the unsigned subtractions below would wrap with fewer. The
    // empty result tells chunkFor to play the original.
    if (inFrames < 2) return out;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames - 1) / pitch) + 1;
    out.resize(outFrames * frameBytes);
    std::vector<T> in(inFrames * static_cast<size_t>(channels));
    std::memcpy(in.data(), src, inFrames * frameBytes);
    std::vector<T> res(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * pitch;
        // Held at the last but one frame so that i + 1 stays inside the input. In the example
        // above, position 4 gives i = 3 and frac = 1, which is exactly the last frame.
        const size_t i = std::min(static_cast<size_t>(pos), inFrames - 2);
        const double frac = std::min(pos - static_cast<double>(i), 1.0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * channels + c];
            const double b = in[(i + 1) * channels + c];
            res[f * channels + c] = static_cast<T>(a + (b - a) * frac);
        }
    }
    std::memcpy(out.data(), res.data(), out.size());
    return out;
}

// Whether the bytes start as a format the game plays: WAV, MP3 (an ID3 tag or a frame's
// sync bits) or Ogg. SDL_mixer has decoders for more (FLAC, MOD, MIDI, ...) that the
// game never needs; some leak on a broken stream (found by fuzz_sound), so they get
// nothing.
bool playedFormat(const std::vector<unsigned char>& bytes) {
    const auto startsWith = [&bytes](const char* magic, size_t at = 0) {
        const size_t n = std::strlen(magic);
        return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
    };
    // RIFF alone is not enough, as other kinds of file share that container; the form name at byte
    // 8 must be WAVE.
    if (startsWith("RIFF") && startsWith("WAVE", 8)) return true;
    if (startsWith("ID3") || startsWith("OggS")) return true;
    // An MP3 without a tag starts with eleven set bits: all of the first byte and the top three of
    // the second. FF FB passes, since FB & E0 is E0.
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(std::string* why) {
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return nullptr;
    };
    // exchange tests and sets in one step, so of two threads arriving together only one goes on.
    // Each failure after this point must clear the flag again, or no later call could open the
    // device.
    if (g_deviceHeld.exchange(true)) return refuse("the sound device is already open");
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_deviceHeld = false;
        return refuse(std::string("no sound device (") + SDL_GetError() + ")");
    }
    // Not a reason to refuse: the device still opens, and only the log tells that MP3 is missing.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        PLOG("mp3 decoding is not available: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the shutdown calls, which may change the stored error.
        const std::string reason = std::string("no sound device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceHeld = false;
        return refuse(reason);
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Decoded effects are converted to the mixer's actual output format, so chunkFor needs these
    // values to read their samples.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
    Mix_AllocateChannels(kVoices);
    backend->voiceIds_.assign(kVoices, 0);
    backend->voiceGain_.assign(kVoices, 1.0f);
    return backend;
}

// Playback halts before anything is freed, and each track's music goes before the stream it reads
// from. The flag is cleared last, so a new object cannot open the device while this one is still
// closing it.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, effect] : effects_) {
        for (auto& [pitch, samples] : effect.pitched)
            Mix_FreeChunk(samples.chunk);
        Mix_FreeChunk(effect.chunk);
    }
    for (auto& [key, track] : music_) {
        Mix_FreeMusic(track->music);
        SDL_RWclose(track->rw);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceHeld = false;
}

bool SdlAudioBackend::loadMusic(const std::string& key, std::vector<unsigned char> bytes) {
    if (music_.count(key)) return true;
    if (!playedFormat(bytes)) {
        PLOG("music %s: not WAV, MP3 or Ogg", key.c_str());
        return false;
    }
    auto track = std::make_unique<Track>();
    track->bytes = std::move(bytes);
    // The stream reads these bytes in place and the music is decoded as it plays, so the track
    // must own them until it is unloaded.
    track->rw = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
    // The stream is closed here, not by SDL_mixer, which leaves it open when it refuses
    // the bytes.
    track->music = track->rw ? Mix_LoadMUS_RW(track->rw, 0) : nullptr;
    if (!track->music) {
        PLOG("cannot decode music %s: %s", key.c_str(), Mix_GetError());
        if (track->rw) SDL_RWclose(track->rw);
        return false;
    }
    music_.emplace(key, std::move(track));
    return true;
}

bool SdlAudioBackend::playMusic(const std::string& key, bool loop) {
    auto it = music_.find(key);
    if (it == music_.end()) return false;
    // For music the last argument counts plays, so 1 means once; for Mix_PlayChannel in playEffect
    // it counts repeats, so once is 0. In both, -1 loops without end.
    if (Mix_PlayMusic(it->second->music, loop ? -1 : 1) != 0) {
        PLOG("cannot play music %s: %s", key.c_str(), Mix_GetError());
        return false;
    }
    currentMusic_ = key;
    return true;
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    currentMusic_.clear();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // A paused track still counts as playing for Mix_PlayingMusic, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioBackend::unloadMusic(const std::string& key) {
    auto it = music_.find(key);
    if (it == music_.end()) return;
    if (currentMusic_ == key) stopMusic();
    Mix_FreeMusic(it->second->music);
    SDL_RWclose(it->second->rw);
    music_.erase(it);
}

bool SdlAudioBackend::loadEffect(const std::string& key, std::vector<unsigned char> bytes) {
    if (effects_.count(key)) return true;
    if (!playedFormat(bytes)) {
        PLOG("effect %s: not WAV, MP3 or Ogg", key.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    // Unlike music, the effect is fully decoded by now, so the stream and the file bytes can go.
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        PLOG("cannot decode effect %s: %s", key.c_str(), Mix_GetError());
        return false;
    }
    effects_[key].chunk = chunk;
    return true;
}

// Pitch is held between 0.25 and 4 and rounded to hundredths, which limits how many copies one
// effect can collect. 1.258 becomes key 126, while 1.004 becomes 100 and uses the original chunk.
// A pitch that is zero, negative or not finite counts as 1.
Mix_Chunk* SdlAudioBackend::chunkFor(Effect& effect, float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
    const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (hundredths == 100) return effect.chunk;
    auto found = effect.pitched.find(hundredths);
    if (found != effect.pitched.end()) return found->second.chunk;
    Samples samples;
    const double p = hundredths / 100.0;
    if (format_ == AUDIO_S16SYS)
        samples.bytes = resample<int16_t>(effect.chunk->abuf, effect.chunk->alen, channels_, p);
    else if (format_ == AUDIO_F32SYS)
        samples.bytes = resample<float>(effect.chunk->abuf, effect.chunk->alen, channels_, p);
    if (samples.bytes.empty())
        return effect.chunk; // a sample format we do not resample, or a sound too short to
                             // change: play it unchanged
    samples.chunk = Mix_QuickLoad_RAW(samples.bytes.data(), static_cast<Uint32>(samples.bytes.size()));
    if (!samples.chunk) return effect.chunk;
    // The chunk points into samples.bytes without copying. Moving the vector into the map keeps
    // its buffer at the same address, so the pointer stays valid for as long as the entry lives.
    return effect.pitched.emplace(hundredths, std::move(samples)).first->second.chunk;
}

unsigned SdlAudioBackend::playEffect(const std::string& key, bool loop, float pitch, float pan, float gain) {
    auto it = effects_.find(key);
    if (it == effects_.end()) return 0;
    Mix_Chunk* chunk = chunkFor(it->second, pitch);
    // -1 asks for a free voice; the call fails when all are busy, and paused voices count as busy.
    const int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (voice < 0 || voice >= kVoices) {
        PLOG("no free voice for effect %s", key.c_str());
        return 0;
    }
    if (!std::isfinite(pan)) pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(pan <= 0.0f ? 255.0f : 255.0f * (1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(pan >= 0.0f ? 255.0f : 255.0f * (1.0f + pan)));
    Mix_SetPanning(voice, left, right);
    voiceGain_[voice] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    applyVoiceVolume(voice);
    const unsigned id = nextId_++;
    // Overwrites the id of the sound that used this voice before, so a stopEffect with that old id
    // cannot stop the new sound.
    voiceIds_[voice] = id;
    return id;
}

// The sound's own gain is kept apart from the common volume so that either can change alone: gain
// 0.5 at effects volume 0.5 gives 0.25, which is 32 of 128.
void SdlAudioBackend::applyVoiceVolume(int voice) {
    Mix_Volume(voice, toMixVolume(voiceGain_[voice] * effectsVolume_));
}

void SdlAudioBackend::stopEffect(unsigned id) {
    for (int voice = 0; voice < kVoices; ++voice)
        if (voiceIds_[voice] == id && Mix_Playing(voice)) Mix_HaltChannel(voice);
}

void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::haltVoicesOf(const Effect& effect) {
    for (int voice = 0; voice < kVoices; ++voice) {
        // May be the chunk of a sound that has already ended, so it is only compared, never read,
        // and the voice must still be playing.
        Mix_Chunk* playing = Mix_GetChunk(voice);
        if (!playing || !Mix_Playing(voice)) continue;
        bool ours = playing == effect.chunk;
        for (const auto& [pitch, samples] : effect.pitched)
            ours = ours || playing == samples.chunk;
        if (ours) Mix_HaltChannel(voice);
    }
}

void SdlAudioBackend::unloadEffect(const std::string& key) {
    auto it = effects_.find(key);
    if (it == effects_.end()) return;
    haltVoicesOf(it->second); // a voice must never read a freed chunk
    // Freeing a pitched chunk leaves its sample buffer alone, as the mixer does not own it; the
    // erase below releases that.
    for (auto& [pitch, samples] : it->second.pitched)
        Mix_FreeChunk(samples.chunk);
    Mix_FreeChunk(it->second.chunk);
    effects_.erase(it);
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixVolume(volume));
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (int voice = 0; voice < kVoices; ++voice)
        applyVoiceVolume(voice);
}

// Counts paused voices too, since the mixer treats them as playing.
int SdlAudioBackend::soundingEffectCount() const {
    return Mix_Playing(-1);
}

} // namespace platform
