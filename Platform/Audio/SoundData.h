#pragma once
// A first look at a sound file before a decoder gets it. The decoders (SDL_mixer) take
// most damage in their stride, but not all of a WAV header's claims: zero channels, no
// sample rate or no bytes per frame make SDL divide by zero while it converts, and a data
// chunk that claims more bytes than the file holds makes it allocate what it claims
// (gigabytes for a few hundred bytes). Other containers (MP3, OGG, ...) are left to the
// decoder.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// For a RIFF/WAVE file: false, with the reason in `why`, when it has no format chunk or
// one (any: a decoder may take a later one) is cut short or says 0 or more than 8
// channels, a rate outside 4000 to 384000 Hz, no bytes per frame, or 0 or more than 64
// bits a sample; a data chunk that claims more bytes than follow it is cut to those that
// do. Anything else is left as it is (true).
bool prepareSoundData(std::vector<uint8_t>& bytes, std::string& why);

} // namespace platform
