/*
 * Decides which sound belongs to a game event and whether the player's switches allow it, then
 * passes the path to the sound manager. The manager and switches are fetched through the supplied
 * functions at each call, so nothing is cached; a missing function or null manager means silence.
 * loadGameSound queues the preloading and leaves a callback that starts the music.
 */
#include "BaseCode/Sound/GameSound.h"

#include "BaseCode/Sound/SoundMgr.h"

#include <array>

const std::vector<std::string> GameSound::sounds = [] {
    const char* names[] = {"ButtonClick", "DoorBell", "StartGame", "ChessMove",
                           "General",     "Guard",    "Elephant",  "Cavalry",
                           "Rook",        "Catapult", "Soldier",   "GeneralChecked",
                           "Win",         "Lose",     "Draw",      "TimeCountDown"};
    std::vector<std::string> list;
    for (const char* name : names)
        list.push_back(std::string("Quorlin/sound/") + name + ".mp3");
    return list;
}();

// The piece kind is the index, so the table order must follow the kind numbers: 4 gives
// "sound/Rook.mp3".
const char* GameSound::captureSound(int pieceKind) {
    static constexpr std::array<const char*, 7> kCapture = {
        "sound/General.mp3", "sound/Guard.mp3",    "sound/Elephant.mp3", "sound/Cavalry.mp3",
        "sound/Rook.mp3",    "sound/Catapult.mp3", "sound/Soldier.mp3",
    };
    if (pieceKind < 0 || pieceKind >= static_cast<int>(kCapture.size())) return nullptr;
    return kCapture[static_cast<size_t>(pieceKind)];
}

std::unique_ptr<GameSound> GameSound::create(Sources sources) {
    return std::make_unique<GameSound>(std::move(sources));
}

GameSound::GameSound(Sources sources) : sources_(std::move(sources)) {}

SoundMgr* GameSound::soundMgr() const {
    return sources_.soundMgr ? sources_.soundMgr() : nullptr;
}

bool GameSound::musicOn() const {
    return sources_.musicOn && sources_.musicOn();
}

bool GameSound::soundOn() const {
    return sources_.soundOn && sources_.soundOn();
}

void GameSound::loadGameSound() {
    SoundMgr* mgr = soundMgr();
    if (!mgr) return;
    mgr->preloadMusic(kMusic);
    mgr->preloadSound(sounds);
    // Runs on the main thread when the last effect is in; `this` lives as long as the
    // process's sound handles, which outlive every completion that can still count.
    mgr->setCallback([this] { playMusic(); });
}

void GameSound::playMusic() {
    // Checked when called, so music switched off during loading does not start when the preload
    // callback arrives.
    if (!musicOn()) return;
    if (SoundMgr* mgr = soundMgr()) mgr->playMusic(kMusic);
}

void GameSound::pauseMusic() {
    if (!musicOn()) return;
    if (SoundMgr* mgr = soundMgr()) mgr->pauseMusic();
}

void GameSound::resumeMusic() {
    if (!musicOn()) return;
    if (SoundMgr* mgr = soundMgr()) mgr->resumeMusic();
}

void GameSound::stopMusic() {
    // Not tied to the switch, so music can still be silenced after the setting has been turned
    // off.
    if (SoundMgr* mgr = soundMgr()) mgr->stopMusic();
}

void GameSound::playEffectSound(const std::string& path) {
    if (!soundOn()) return;
    if (SoundMgr* mgr = soundMgr()) mgr->playEffectSound(path);
}

void GameSound::playChessSound(int moverKind, int targetKind) {
    if (!soundOn()) return;
    // Mover 4 onto an empty square gives the move sound, and onto a piece the rook's. Only a
    // capture looks at moverKind, so captureSound can return null only there.
    const char* file = targetKind == -1 ? kChessMove : captureSound(moverKind);
    if (!file) return;
    if (SoundMgr* mgr = soundMgr()) mgr->playEffectSound(file);
}
