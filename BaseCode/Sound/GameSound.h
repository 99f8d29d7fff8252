#pragma once
// The game's sounds on top of the sound manager: the one music track, the move and
// capture sounds of each piece kind, and the player's switches. With music off nothing
// starts, pauses or resumes the music (stopping it always works); with sound off no
// effect plays.
//
// GameSound reads the sound manager and the switches when it plays, through the
// functions it is made with (start-up gives it the global sound manager and the user
// record's enableMusic and enableSound), so it always follows the current settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SoundMgr;

class GameSound {
public:
    struct Sources {
        std::function<SoundMgr*()> soundMgr; // may answer null: nothing plays
        std::function<bool()> musicOn;       // enableMusic == 1
        std::function<bool()> soundOn;       // enableSound == 1
    };

    static constexpr const char* kMusic = "sound/music/ChineseChess.mp3";
    static constexpr const char* kButtonClick = "sound/ButtonClick.mp3";
    static constexpr const char* kDoorBell = "sound/DoorBell.mp3";
    static constexpr const char* kStartGame = "sound/StartGame.mp3";
    static constexpr const char* kChessMove = "sound/ChessMove.mp3";
    static constexpr const char* kGeneralChecked = "sound/GeneralChecked.mp3";
    static constexpr const char* kWin = "sound/Win.mp3";
    static constexpr const char* kLose = "sound/Lose.mp3";
    static constexpr const char* kDraw = "sound/Draw.mp3";
    static constexpr const char* kTimeCountDown = "sound/TimeCountDown.mp3";

    // The 16 effects preloaded at loading time, product folder written out.
    static const std::vector<std::string> sounds;
    // The capture sound of a piece kind (0 general ... 6 soldier); null outside 0-6.
    static const char* captureSound(int pieceKind);

    static std::unique_ptr<GameSound> create(Sources sources);
    explicit GameSound(Sources sources);

    // Preloads the music and the 16 effects; the music starts (when on) once all are in.
    void loadGameSound();
    void playMusic();
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    void playEffectSound(const std::string& path);
    // A move: targetKind -1 (empty destination) sounds "sound/ChessMove.mp3", a capture
    // the mover's sound; a mover outside 0-6 plays nothing.
    void playChessSound(int moverKind, int targetKind);

private:
    SoundMgr* soundMgr() const;
    bool musicOn() const;
    bool soundOn() const;

    Sources sources_;
};
