/*
 * Builds screens and dialogs through registered creators and hands each one to a scene or to the
 * main layer, which then owns it. Only raw pointers are kept here, paired with weak references
 * that tell whether the object still exists. Creators must be registered before a screen or dialog
 * of their id is asked for. Frame ticks, actions and language changes go to the layer that main()
 * returns, so they stop by themselves once a tracked main layer is gone.
 */
#include "BaseCode/BaseGUI/LayerMgr.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Scene.h"

// The message box and the solved notice share one layout file; their ids keep them apart.
std::string LayerMgr::layoutFor(int32_t id) {
    switch (id) {
    case kLogo:
        return "res/GUILogo.csb";
    case kLoading:
        return "res/GUILoading.csb";
    case kLobby:
        return "res/GUILobby.csb";
    case kReplay:
        return "res/GUIReplay.csb";
    case kDark:
        return "res/GUIDark.csb";
    case kRoom:
        return "res/GUIRoom.csb";
    case kMessageBox:
        return "res/GUIDialog.csb";
    case kSetting:
        return "res/GUISetting.csb";
    case kVote:
        return "res/GUIRateGame.csb";
    case kBossLevel:
        return "res/GUIBossLevel.csb";
    case kEndGame:
        return "res/GUIEndGame.csb";
    case kSetPositionList:
        return "res/GUISetPositionList.csb";
    case kSolvedNotice:
        return "res/GUIDialog.csb";
    default:
        return "";
    }
}

void LayerMgr::registerLayer(int32_t id, Creator creator) {
    // An empty creator removes the registration, so make() never calls an empty function; a second
    // creator for an id replaces the first.
    if (creator)
        creators_[id] = std::move(creator);
    else
        creators_.erase(id);
}

void LayerMgr::registerMessageDialog(MessageDialogCreator creator) {
    messageDialog_ = std::move(creator);
}

std::shared_ptr<BaseLayer> LayerMgr::make(int32_t id) const {
    auto it = creators_.find(id);
    if (it == creators_.end()) {
        QLOG("no layer %d: nothing registered for it", id);
        return nullptr;
    }
    std::shared_ptr<BaseLayer> layer = it->second(id, layoutFor(id));
    if (!layer) QLOG("layer %d could not be created", id);
    return layer;
}

// A tracked layer that has been destroyed reads as null. An untracked one is returned as it
// stands, so whoever set it must replace it before it dies.
BaseLayer* LayerMgr::main() const {
    if (mainTracked_ && mainRef_.expired()) return nullptr;
    return mainLayer_;
}

void LayerMgr::setMainLayer(BaseLayer* layer) {
    mainLayer_ = layer;
    mainRef_ = layer ? std::weak_ptr<void>(layer->weakRef()) : std::weak_ptr<void>();
    // Tracking is decided once, here: a layer whose weak reference is already expired at this
    // point has no shared owner to watch, and its expiry would say nothing about its life.
    mainTracked_ = layer && !mainRef_.expired();
}

// --- screens -------------------------------------------------------------------------------

void LayerMgr::runGameScene() {
    std::shared_ptr<BaseLayer> logo = make(kLogo);
    if (!logo) return;
    // The raw pointer has to be taken before the move below empties `logo`.
    setMainLayer(logo.get());
    auto scene = platform::Scene::create();
    scene->addChild(std::move(logo));
    platform::Director::instance().runWithScene(std::move(scene));
}

BaseLayer* LayerMgr::replaceScene(std::shared_ptr<BaseLayer> layer) {
    if (!layer) return nullptr;
    // This must come before setMainLayer, after which main() would return the new layer and the
    // old one would keep its scheduled updates.
    if (BaseLayer* old = main()) platform::Scheduler::instance().unscheduleAll(old);
    BaseLayer* raw = layer.get();
    setMainLayer(raw);
    auto scene = platform::Scene::create();
    scene->addChild(std::move(layer));
    platform::Director::instance().replaceScene(std::move(scene), kSceneFadeSeconds);
    return raw;
}

BaseLayer* LayerMgr::replaceScene(int32_t id) {
    // The logo is left out: it is shown only by runGameScene.
    if (id != kLoading && id != kLobby && id != kRoom && id != kReplay && id != kDark) {
        QLOG("replaceScene %d: not a screen", id);
        return nullptr;
    }
    // A failed make() gives null, which the other overload returns before it touches the current
    // screen.
    return replaceScene(make(id));
}

// --- dialogs -------------------------------------------------------------------------------

namespace {

// The open dialog drawn last among the children of `parent` (the higher z-order, then
// the later child), or null.
BaseLayer* lastOpenDialog(const platform::Node* parent) {
    BaseLayer* top = nullptr;
    if (!parent) return top;
    for (const auto& child : parent->getChildren()) {
        auto* layer = dynamic_cast<BaseLayer*>(child.get());
        if (!layer || !layer->isVisible() || layer->isClosing() || !LayerMgr::isDialogId(layer->getLayerId()))
            continue;
        // With `>=` the later child wins a tie: for z-orders 5, 201, 201 the third is returned.
        if (!top || layer->getLocalZOrder() >= top->getLocalZOrder()) top = layer;
    }
    return top;
}

} // namespace

BaseLayer* LayerMgr::topDialog() const {
    // The scene is searched first because message boxes are added to it, above the screen. The
    // screen is a child of the scene too, but screen ids are below 101 and fail isDialogId.
    if (BaseLayer* box = lastOpenDialog(platform::Director::instance().getRunningScene())) return box;
    return lastOpenDialog(getMainLayer());
}

void LayerMgr::backKey(BaseLayer* screen) {
    if (BaseLayer* dialog = topDialog()) {
        dialog->onBackKeyPress();
        return;
    }
    if (screen) screen->onBackKeyPress();
}

BaseLayer* LayerMgr::showMessageBox(const std::string& text, std::function<void(int)> onResult) {
    // The form is noted now, since `onResult` is moved into the creator further down.
    const bool question = static_cast<bool>(onResult);
    // Expiry is tested first, so the raw pointer is used only while the box exists. After this
    // sweep the loop below can read each remaining entry.
    std::erase_if(openBoxes_, [](const OpenBox& box) { return box.ref.expired() || box.layer->isClosing(); });
    // Form and text must both match: a notice and a question with the same words can be open
    // together.
    for (const OpenBox& box : openBoxes_)
        if (box.question == question && box.text == text) {
            QLOG("message dialog already open: not shown again");
            return box.layer;
        }
    if (!messageDialog_) {
        QLOG("no message dialog: nothing registered for it");
        return nullptr;
    }
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    if (!scene) {
        QLOG("message dialog without a running scene: not shown");
        return nullptr;
    }
    std::shared_ptr<BaseLayer> dialog =
        messageDialog_(kMessageBox, layoutFor(kMessageBox), text, std::move(onResult));
    if (!dialog) return nullptr;
    BaseLayer* raw = dialog.get();
    // The weak reference is taken while `dialog` still holds the box; the next line gives the
    // ownership to the scene.
    openBoxes_.push_back({dialog->weakRef(), raw, question, text});
    scene->addChild(std::move(dialog), kMessageBoxZOrder);
    return raw;
}

BaseLayer* LayerMgr::showDialogBox(const std::string& text) {
    return showMessageBox(text, {});
}

BaseLayer* LayerMgr::showDialogBox(const std::string& text, std::function<void(int)> onResult) {
    // An empty callback would select the notice form, so a do-nothing one stands in and the
    // question form is still shown.
    if (!onResult) onResult = [](int) {};
    return showMessageBox(text, std::move(onResult));
}

BaseLayer* LayerMgr::showOnMainLayer(int32_t id, int tag) {
    BaseLayer* parent = getMainLayer();
    if (!parent) {
        QLOG("dialog %d without a main layer: not shown", id);
        return nullptr;
    }
    // Hidden dialogs count as open here, unlike in topDialog. One that is closing does not, so a
    // new one can be opened while the old one goes away.
    for (const auto& child : parent->getChildren()) {
        auto* open = dynamic_cast<BaseLayer*>(child.get());
        if (open && open->getLayerId() == id && !open->isClosing()) {
            QLOG("dialog %d already open: not shown again", id);
            return open;
        }
    }
    std::shared_ptr<BaseLayer> dialog = make(id);
    if (!dialog) return nullptr;
    if (tag != platform::Node::kInvalidTag) dialog->setTag(tag);
    // showGUI runs before the dialog is added to the main layer, so it cannot rely on that parent.
    dialog->showGUI();
    BaseLayer* raw = dialog.get();
    parent->addChild(std::move(dialog));
    return raw;
}

BaseLayer* LayerMgr::showGUISetting() {
    return showOnMainLayer(kSetting, platform::Node::kInvalidTag);
}
BaseLayer* LayerMgr::showEndGame() {
    return showOnMainLayer(kEndGame, platform::Node::kInvalidTag);
}
BaseLayer* LayerMgr::showVote() {
    return showOnMainLayer(kVote, kVote);
}
BaseLayer* LayerMgr::showBossLevel() {
    return showOnMainLayer(kBossLevel, kBossLevel);
}
BaseLayer* LayerMgr::showSetPositionList() {
    return showOnMainLayer(kSetPositionList, kSetPositionList);
}

BaseLayer* LayerMgr::showSolvedNotice() {
    return showOnMainLayer(kSolvedNotice, kSolvedNotice);
}

// --- main layer and forwarding ---------------------------------------------------------------

BaseLayer* LayerMgr::getMainLayer() const {
    // The search by tag serves only this method. getMainLayerId and the forwarding methods use
    // main() alone, so they can find no layer where this one does.
    if (BaseLayer* layer = main()) return layer;
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    return scene ? scene->getChildByTag<BaseLayer>(BaseLayer::kLayerTag) : nullptr;
}

int32_t LayerMgr::getMainLayerId() const {
    BaseLayer* layer = main();
    return layer ? layer->getLayerId() : -1;
}

void LayerMgr::updateByTime(float dt) {
    BaseLayer* layer = main();
    if (layer && layer->getLayerId() >= 1) layer->updateByTime(dt);
}

void LayerMgr::updateByAction(int32_t action, const Payload& data) {
    BaseLayer* layer = main();
    if (layer && layer->getLayerId() >= 1) layer->updateByAction(action, data);
}

void LayerMgr::updateUI() {
    BaseLayer* layer = main();
    if (layer && layer->getLayerId() >= 1) layer->updateUI();
}

void LayerMgr::localization() {
    BaseLayer* layer = main();
    if (layer && (layer->getLayerId() == kLobby || layer->getLayerId() == kRoom)) layer->localization();
}
