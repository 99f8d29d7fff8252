/*
 * Sizes and places a scene from the Director's visible area, read once in the constructor.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Core/Director.h"

namespace platform {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    Director& d = Director::instance();
    setContentSize(d.getVisibleSize());
    setPosition(d.getVisibleOrigin());
}

} // namespace platform
