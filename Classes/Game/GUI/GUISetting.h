#pragma once
// The settings dialog (layer id 102): music, sound effects, vibration, turning the board at
// each turn of a game of two players, who moves first,
// the language, and the app's version. Every change takes effect at once and, except
// the first move (kept for this run only), is saved at once. A first move chosen during a
// game applies from the next game, and a toast says so.
// Over the lobby its Statistics button opens the statistics sheet over it; the back key
// closes the sheet first, then the dialog.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/GUI/StatisticsSheet.h"
#include "Platform/Scene/Color.h"

#include <memory>

namespace platform {
class Sprite;
class Text;
} // namespace platform

class GUISetting : public BaseLayer {
public:
    static constexpr int kTagClose = 1;
    static constexpr int kTagMusic = 2;
    static constexpr int kTagSound = 3;
    static constexpr int kTagVibrate = 4;
    // The player's colour: alternate, black, red (the stored meanings of the old first-move
    // choices random, computer first and player first).
    static constexpr int kTagAuto = 5;
    static constexpr int kTagComputer = 6;
    static constexpr int kTagPlayer = 7;
    static constexpr int kTagVietnamese = 8;
    static constexpr int kTagEnglish = 9;
    // Over the lobby only: the statistics sheet.
    static constexpr int kTagStatistics = 10;
    // The check: a game of two players turns the board at each turn.
    static constexpr int kTagTurnBoard = 12;
    // The shade of the button of the language not in use.
    static constexpr platform::Color3B kInactiveLanguage{120, 110, 100};

    static std::shared_ptr<GUISetting> create(int32_t id, const std::string& layoutFile);

    void initGUI() override;
    void afterShowGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    // While the statistics sheet is open the dialog keeps every key but the back key from
    // the screen behind: Enter or Space closes the sheet as its Close button does, the
    // others do nothing (the dialog's own buttons are hidden under the sheet).
    bool takesKey(platform::KeyCode code) override;
    void onKeyPressed(platform::KeyCode code) override;
    void onKeyReleased(platform::KeyCode code) override;
    void localization() override;
    void customButton(platform::Button* button) override;

    platform::Sprite* getRadioMarker() const { return radio_; }

    StatisticsSheet& statistics() { return statistics_; }

private:
    // Shows one of the three colour choices as chosen (tag 5, 6 or 7).
    void showColour(int tag);
    // The four check buttons show their settings.
    void showChecks();
    // The button of the language in use stands out.
    void showLanguage();
    void changeColour(int tag);
    // The statistics sheet over the dialog, the dialog's own controls hidden under it
    // meanwhile; closing it shows them again.
    void openStatistics();
    void closeStatistics();

    platform::Text* lblTitle_ = nullptr;
    platform::Text* txtMusic_ = nullptr;
    platform::Text* txtSound_ = nullptr;
    platform::Text* txtVibrate_ = nullptr;
    platform::Text* txtTurnBoard_ = nullptr;
    platform::Text* labelMove_ = nullptr;
    platform::Text* txtAuto_ = nullptr;
    platform::Text* txtComputer_ = nullptr;
    platform::Text* txtPlayer_ = nullptr;
    platform::Text* labelLanguage_ = nullptr;
    platform::Button* btnMusic_ = nullptr;
    platform::Button* btnSound_ = nullptr;
    platform::Button* btnVibrate_ = nullptr;
    platform::Button* btnTurnBoard_ = nullptr;
    platform::Button* btnAuto_ = nullptr;
    platform::Button* btnComputer_ = nullptr;
    platform::Button* btnPlayer_ = nullptr;
    platform::Node* imgAuto_ = nullptr;
    platform::Node* imgComputer_ = nullptr;
    platform::Node* imgPlayer_ = nullptr;
    platform::Sprite* radio_ = nullptr;
    StatisticsSheet statistics_;
};
