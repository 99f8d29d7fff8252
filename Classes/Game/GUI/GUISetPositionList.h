#pragma once
// The list of the set positions (layer id 106, "res/GUISetPositionList.csb"): all of them
// as a grid of numbered tiles, ten to a row. Each state has its face and its mark, so it
// reads without telling colours apart: a solved tile is red lacquer with a gold number and
// a tick, one solved with help walnut with a gold number and a lamp, the next one to solve
// walnut ringed in gold, and one not yet reached walnut greyed. A tap on a reached tile (a
// solved one or the next) closes the dialog and plays that position
// (LogicGame::playSetPosition): from the lobby it joins the room, in the room (opened from
// the "Solved" notice) that position is set up there. "Show solution" turns the list to
// choosing a solved position whose solution the room then plays (the title says so, the
// tiles not solved are greyed, the button reads "Cancel" and turns it back); a tap on a
// tile not solved then does nothing. The close button, the back key or a tap beside the
// dialog close it.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <cstdint>
#include <memory>
#include <string>

class GUISetPositionList : public BaseLayer {
public:
    static constexpr int kColumns = 10;
    // A tile's tag is kTileTag + its position.
    static constexpr int kTileTag = 1000;
    static constexpr int kCloseTag = 2;
    static constexpr int kSolutionTag = 3;
    // The tiles' faces, and the names of their marks.
    static constexpr const char* kWalnut = "res/Common/btnCancel.png";
    static constexpr const char* kLacquer = "res/Common/btnOK.png";
    static constexpr const char* kSolvedMark = "markSolved";
    static constexpr const char* kHelpMark = "markHelp";
    static constexpr const char* kNextRing = "ringNext";

    static std::shared_ptr<GUISetPositionList> create(int32_t id, const std::string& layoutFile) {
        return BaseLayer::createLayer<GUISetPositionList>(id, layoutFile);
    }

    void initGUI() override;
    void localization() override;
    void afterShowGUI() override;
    void customButton(platform::Button* button) override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;

    // The tile of `position` (null outside 1 to the last).
    platform::Button* tile(int position) const;
    // Choosing a solved position to watch its solution.
    bool choosingSolution() const { return choosingSolution_; }

private:
    void addTiles(platform::Node* body);
    // Each tile's face, number colour, mark and greying for the progress and the mode.
    void markTiles();
    void choose(int position);
    void leave();

    bool leaving_ = false;
    bool choosingSolution_ = false;
};
