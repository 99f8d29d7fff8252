#pragma once
// ALSA writes its own error lines on standard error while SDL looks for a sound device
// ("ALSA lib pcm.c: Unknown PCM default" on a machine without a sound card). The game
// says once, in its log, that it is silent instead: this turns ALSA's lines off in the
// ALSA library SDL loads (the same libasound.so.2 of the process), when there is one.
namespace platform {

// Once per process, before SDL opens its audio; nothing when ALSA is not installed.
void silenceAlsaMessages();

} // namespace platform
