#pragma once
// The first screen (layer id 1): the studio animation plays once, then the loading
// screen replaces it.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <memory>

class GUILogo : public BaseLayer {
public:
    static std::shared_ptr<GUILogo> create(int32_t id, const std::string& layoutFile);

    void initGUI() override;
};
