#pragma once
// The list of the set positions (layer id 106, "res/GUISetPositionList.csb"): all of them
// as a grid of numbered walnut tiles, ten to a row. A solved tile's number is gold, one
// solved with help a paler gold, the next one to solve is ringed, and one not yet reached
// is greyed. A tap on a reached tile (a solved one or the next) closes the dialog and
// joins the room with that position (LogicGame::playSetPosition); a tap on another does
// nothing. The close button, the back key or a tap beside the dialog close it.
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

    static std::shared_ptr<GUISetPositionList> create(int32_t id, const std::string& layoutFile) {
        return BaseLayer::createLayer<GUISetPositionList>(id, layoutFile);
    }

    void initGUI() override;
    void localization() override;
    void afterShowGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;

    // The tile of `position` (null outside 1 to the last).
    platform::Button* tile(int position) const;

private:
    void addTiles(platform::Node* body);
    void leave();

    bool leaving_ = false;
};
