/*
 * Centres the studio animation in the visible area and plays it once; when it ends, its callback
 * replaces the scene with layer 2.
 */
#include "Classes/Game/GUI/GUILogo.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"

std::shared_ptr<GUILogo> GUILogo::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUILogo>(id, layoutFile);
}

void GUILogo::initGUI() {
    auto& director = platform::Director::instance();
    const auto origin = director.getVisibleOrigin();
    const auto size = director.getVisibleSize();
    auto effect = g_animationMgr->buildArmatureNode("efxLogoStudio");
    effect->setPosition(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
    addChild(effect, 100);
    // Set before play(), so the end of the animation always finds its callback.
    effect->setCallBack([] { g_layerMgr->replaceScene(2); });
    effect->play("1", 1);
}
