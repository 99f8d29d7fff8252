/*
 * Builds a layer from one layout file, wires the layout's controls to the layer's hooks, and runs
 * its opening, closing and input. Set-up has a fixed order: the root is loaded first because
 * control preparation, lookups and keyboard focus all start from root_, and the subclass hooks run
 * once the controls are wired. Handlers given to controls, actions, listeners and the timer hold
 * the layer weakly and test it on each call, so they may outlive it. Fog and listeners are kept as
 * plain pointers beside their owner, and these are cleared when the object is removed or the
 * dispatcher refuses it.
 */
#include "BaseCode/BaseGUI/BaseLayer.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Common/TreeFadeIn.h"
#include "BaseCode/Common/TreeFadeOut.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/EaseBackIn.h"
#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/FadeOut.h"
#include "Platform/Actions/FadeTo.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Actions/Spawn.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/KeyListener.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/TouchListener.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FocusRing.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <typeinfo>

namespace {

// One player shared by all layers. Being a function-local static, it is constructed on first use,
// so setEffectPlayer works however early it is called; until then the function is empty.
BaseLayer::EffectPlayer& effectPlayer() {
    static BaseLayer::EffectPlayer player;
    return player;
}

// Calls `fn(layer)` only while the layer still exists: the controls keep their handlers
// as long as they live, which may be longer than the layer.
// The focus mark's nine-slice insets (the rounded corners stay as drawn).
constexpr platform::Rect kFocusMarkInsets{24.f, 24.f, 16.f, 16.f};

// The locked pointer is held for the whole call, so `fn` may remove the layer from its parent, as
// the end of hideGUI does, without destroying it midway. The wrapper returns nothing; callbacks
// that must give an answer lock the layer themselves.
template <class F> auto whileAlive(BaseLayer* layer, F fn) {
    return [self = layer->weakRef(), fn](auto&&... args) {
        if (auto held = self.lock()) fn(static_cast<BaseLayer*>(held.get()), args...);
    };
}

// A child is tested before its subtree, and that subtree before the next sibling, so with
// duplicate names the first in depth-first order wins: an "x" inside the first child beats an "x"
// that is the second child.
platform::Node* findByName(platform::Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren()) {
        if (child->getName() == name) return child.get();
        if (platform::Node* found = findByName(child.get(), name)) return found;
    }
    return nullptr;
}

// Classes derived from Button match here too, while detechControl wires exact Buttons only.
platform::Button* findButtonByTag(platform::Node* parent, int tag) {
    if (!parent) return nullptr;
    for (const auto& child : parent->getChildren()) {
        if (auto* button = dynamic_cast<platform::Button*>(child.get())) {
            if (button->getTag() == tag) return button;
            continue; // a button's own subtree is not searched
        }
        if (platform::Button* found = findButtonByTag(child.get(), tag)) return found;
    }
    return nullptr;
}

} // namespace

void BaseLayer::setEffectPlayer(EffectPlayer player) {
    effectPlayer() = std::move(player);
}

void BaseLayer::playClickSound() {
    // Calling an empty std::function throws, so a game without a player must stop at this test.
    if (const auto& play = effectPlayer()) play(kClickSound);
}

std::shared_ptr<BaseLayer> BaseLayer::create(int32_t id, const std::string& layoutFile) {
    return createLayer<BaseLayer>(id, layoutFile);
}

// The uniform scale is capped at 1, so controls using it shrink in a narrow window but do not grow
// in a wide one. A visible size of 540 x 1280 gives horizontal 0.75, uniform 0.75 and vertical 1;
// 1080 x 1920 gives 1.5, 1 and 1.5.
BaseLayer::BaseLayer(int32_t layerId) : layerId_(layerId) {
    const platform::Size visible = platform::Director::instance().getVisibleSize();
    horizontalScale_ = visible.width / kDesignWidth;
    uniformScale_ = std::min(horizontalScale_, 1.f);
    verticalScale_ = visible.height / kDesignHeight;
}

BaseLayer::~BaseLayer() = default;

void BaseLayer::onEnter() {
    platform::Layer::onEnter();
    QLOG("BaseLayer onEnter %d", layerId_);
}

void BaseLayer::onExit() {
    platform::Layer::onExit();
    QLOG("BaseLayer onExit %d", layerId_);
}

// --- set-up ------------------------------------------------------------------------------

bool BaseLayer::init(int32_t id, const std::string& layoutFile) {
    setTag(kLayerTag);
    layerId_ = id;
    // Nothing after this may run without a root; on false, createLayer drops the half-made layer
    // and returns null.
    if (!loadGUI(layoutFile)) return false;
    // This runs customButton for every plain button before initGUI, so an override of customButton
    // cannot rely on fields that initGUI fills.
    analyzeControl(root_);
    initGUI();
    localization();
    if (id < kPanelId) enableKeyFocus();
    return true;
}

bool BaseLayer::loadGUI(const std::string& layoutFile) {
    std::shared_ptr<platform::Widget> root = platform::LayoutLoader::load(layoutFile);
    if (!root) {
        QLOG("layout %s could not be loaded", layoutFile.c_str());
        return false;
    }
    auto& director = platform::Director::instance();
    const platform::Size visible = director.getVisibleSize();
    const platform::Vec2 origin = director.getVisibleOrigin();
    // With the anchor in the middle, the scaling in showGUI and hideGUI grows from and shrinks to
    // the centre of the window. A visible size of 720 x 1280 at origin (0, 0) puts the root at
    // (360, 640).
    root->setAnchorPoint({0.5f, 0.5f});
    root->setContentSize(visible);
    root->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // The pass comes after setContentSize so that it works with the visible size, not the size
    // stored in the layout.
    platform::LayoutPass::run(root.get());
    // The plain pointer is taken before the move, which leaves `root` empty.
    root_ = root.get();
    addChild(std::move(root));
    root_->setCascadeOpacityEnabled(true);
    return true;
}

void BaseLayer::analyzeControl(platform::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    // Wiring comes before scaling, so a scale that customButton sets is overwritten when the
    // button's custom property is one that analyzeScale knows.
    detechControl(node);
    analyzeScale(node);
    // A copy: customButton may add nodes.
    const auto children = node->getChildren();
    // The copy is taken after detechControl, so nodes that customButton adds under its own button
    // are prepared as well; nodes it adds to a parent already being walked are not.
    for (const auto& child : children)
        analyzeControl(child.get());
}

void BaseLayer::detechControl(platform::Node* node) {
    if (!node) return;
    // typeid matches the exact class: a control of a class derived from Button or TextField gets
    // no handler here and no customButton call.
    if (typeid(*node) == typeid(platform::Button)) {
        auto* button = static_cast<platform::Button*>(node);
        button->setPressedActionEnabled(true);
        button->addTouchEventListener(
            whileAlive(this, [](BaseLayer* layer, platform::Widget* sender, platform::TouchPhase phase) {
                layer->onButtonTouchEventHandler(sender, phase);
            }));
        customButton(button);
    } else if (typeid(*node) == typeid(platform::TextField)) {
        auto* field = static_cast<platform::TextField*>(node);
        field->ignoreContentAdaptWithSize(false);
        field->addEventListener(
            whileAlive(this, [](BaseLayer* layer, platform::TextField* sender,
                                platform::TextField::Event kind) { layer->textFieldEvent(sender, kind); }));
    }
}

// An absent property and an empty one differ: the first leaves the widget alone, the second scales
// both axes. At 540 x 1280, "" gives 0.75 on both axes, "scale" gives 0.75 by 1, and "scaleX" sets
// x to 0.75 and leaves y.
void BaseLayer::analyzeScale(platform::Node* node) {
    auto* widget = dynamic_cast<platform::Widget*>(node);
    if (!widget || !widget->getCustomProperty()) return;
    const std::string& property = *widget->getCustomProperty();
    if (property.empty())
        widget->setScale(uniformScale_);
    else if (property == "scale")
        widget->setScale(horizontalScale_, verticalScale_);
    else if (property == "scaleX")
        widget->setScaleX(uniformScale_);
    else if (property == "scaleY")
        widget->setScaleY(uniformScale_);
}

// --- lookups -----------------------------------------------------------------------------

platform::Node* BaseLayer::getControl(const std::string& name, platform::Node* parent) const {
    platform::Node* start = parent ? parent : root_;
    if (start)
        if (platform::Widget* found = platform::Widget::seekByName(start, name)) return found;
    // This second search also reaches nodes that are not widgets. As it starts at the root, a name
    // missing under `parent` can return a control from elsewhere in the layout; use
    // getControlByName to stay within a subtree.
    return getControlByName(name, root_);
}

platform::Node* BaseLayer::getControlByName(const std::string& name, platform::Node* parent) const {
    return findByName(parent, name);
}

platform::Button* BaseLayer::getButton(const std::string& name, platform::Node* parent) const {
    // The cast is applied to the first match only: if that control is of another type the result
    // is null, even when a button of the same name comes later. getLabel and getImage work the
    // same way.
    return dynamic_cast<platform::Button*>(getControl(name, parent));
}

platform::Text* BaseLayer::getLabel(const std::string& name, platform::Node* parent) const {
    return dynamic_cast<platform::Text*>(getControl(name, parent));
}

platform::ImageView* BaseLayer::getImage(const std::string& name, platform::Node* parent) const {
    return dynamic_cast<platform::ImageView*>(getControl(name, parent));
}

platform::ParticleSystem* BaseLayer::getParticle(const std::string& name, platform::Node* parent) const {
    // Searches nodes of every kind and, unlike getControl, does not fall back to the whole layout
    // when `parent` lacks the name.
    return dynamic_cast<platform::ParticleSystem*>(findByName(parent ? parent : root_, name));
}

platform::Button* BaseLayer::getButton(int tag, platform::Node* parent) const {
    return findButtonByTag(parent ? parent : root_, tag);
}

// --- appearance --------------------------------------------------------------------------

void BaseLayer::showGUI() {
    QLOG("BaseLayer showGUI");
    if (fog_) {
        fog_->stopAllActions();
        fog_->setOpacity(0);
        fog_->runAction(platform::FadeTo::create(kShowSeconds, kFogShownOpacity));
    }
    // Without a root there is no animation to end, so afterShowGUI is not called.
    if (!root_) return;
    // Dropping the running actions also drops their final callback, so a showGUI that interrupts
    // another leads to one afterShowGUI, not two.
    root_->stopAllActions();
    root_->setScale(0.f);
    // Growth and fade run side by side and the callback waits for both. The back easing overshoots
    // slightly before settling at 1, which is the root's final scale whatever analyzeScale gave
    // it.
    root_->runAction(platform::Sequence::create(
        platform::Spawn::create(platform::EaseBackOut::create(platform::ScaleTo::create(kShowSeconds, 1.f)),
                                TreeFadeIn::create(kShowSeconds, 0)),
        platform::CallFunc::create(whileAlive(this, [](BaseLayer* layer) { layer->afterShowGUI(); }))));
}

void BaseLayer::hideGUI() {
    QLOG("BaseLayer hideGUI");
    // Set before the animation starts, so isClosing already answers true during the quarter second
    // in which the layer is still in the tree.
    closing_ = true;
    // A closing dialog takes no more keys: they go to what it uncovers.
    if (focusListener_) focusListener_->setEnabled(false);
    if (focus_) focus_->clear();
    if (fog_) {
        fog_->stopAllActions();
        fog_->runAction(platform::FadeOut::create(kHideSeconds));
    }
    // The order matters: afterHideGUI runs while the layer and its controls are still in the tree,
    // and removal comes last because the parent may hold the last lasting reference.
    auto finish = whileAlive(this, [](BaseLayer* layer) {
        layer->setTouchEnable(false);
        layer->afterHideGUI();
        layer->removeFromParent();
    });
    // With nothing to animate, the layer is removed before hideGUI returns, so a caller must not
    // count on it still existing afterwards.
    if (!root_) {
        finish();
        return;
    }
    // Hiding a layer that is still appearing cancels the rest of showGUI, and its afterShowGUI is
    // then not called.
    root_->stopAllActions();
    root_->runAction(platform::Sequence::create(
        platform::Spawn::create(platform::EaseBackIn::create(platform::ScaleTo::create(kHideSeconds, 0.f)),
                                TreeFadeOut::create(kHideSeconds, 255)),
        platform::CallFunc::create(finish)));
}

void BaseLayer::onButtonBegan(platform::Widget*, int) {
    QLOG("BaseLayer::onButtonBegan");
}

void BaseLayer::onButtonRelease(platform::Widget*, int) {
    QLOG("BaseLayer::endedTouch");
}

// --- behaviour ---------------------------------------------------------------------------

void BaseLayer::enableFog(bool on, float opacity, std::function<void()> onTap) {
    if (on) {
        // An existing fog keeps its opacity and its tap callback; to change them, switch the fog
        // off and on again.
        if (fog_) return;
        auto fog = ModalLayer::create(opacity);
        if (onTap) fog->setCallback(std::move(onTap));
        fog_ = fog.get();
        addChild(std::move(fog), -1);
    } else if (fog_) {
        // The field is cleared before the removal, so getFog does not return a fog that is being
        // taken down.
        ModalLayer* fog = fog_;
        fog_ = nullptr;
        removeChild(fog);
    }
}

void BaseLayer::enableKeyBack() {
    if (keyListener_) return;
    auto listener = platform::KeyListener::create();
    listener->onReleased = whileAlive(this, [](BaseLayer* layer, platform::KeyCode code) {
        if (code != platform::KeyCode::Back) return;
        // The manager decides which layer gets the key, so the one passed here is not necessarily
        // the one that reacts.
        if (g_layerMgr)
            g_layerMgr->backKey(layer);
        else
            layer->onBackKeyPress();
    });
    keyListener_ = listener.get();
    // The listener is moved away, so its pointer was taken first. Clearing it on refusal lets a
    // later call try again.
    if (!platform::Director::instance().getEventDispatcher().addKeyListener(std::move(listener), this))
        keyListener_ = nullptr;
}

void BaseLayer::enableKeyFocus() {
    if (focusListener_) return;
    // Builds a mark for the size of the focused button: the margin of 10 is added on both sides,
    // so a 200 x 80 button gets a 220 x 100 mark. When the sprite cannot be created the ring
    // receives null.
    focus_ = std::make_unique<platform::FocusRing>(root_, [](const platform::Size& button) {
        std::shared_ptr<platform::Node> mark = platform::Scale9Sprite::create(kFocusMark, kFocusMarkInsets);
        if (mark)
            mark->setContentSize({button.width + 2 * kFocusMarkMargin, button.height + 2 * kFocusMarkMargin});
        return mark;
    });
    auto listener = platform::KeyListener::create();
    auto self = weakRef();
    // The dispatcher needs a yes or no, so this callback locks the layer itself; a layer that is
    // gone keeps no key.
    listener->takes = [self](platform::KeyCode code) {
        auto held = self.lock();
        return held && static_cast<BaseLayer*>(held.get())->takesKey(code);
    };
    listener->onPressed =
        whileAlive(this, [](BaseLayer* layer, platform::KeyCode code) { layer->onKeyPressed(code); });
    listener->onReleased =
        whileAlive(this, [](BaseLayer* layer, platform::KeyCode code) { layer->onKeyReleased(code); });
    focusListener_ = listener.get();
    if (!platform::Director::instance().getEventDispatcher().addKeyListener(std::move(listener), this))
        focusListener_ = nullptr;
}

namespace {

// The step of the focus a key makes: Tab, Right and Down forwards, Shift+Tab, Left and Up
// back; 0 for a key that does not move it.
int focusStep(platform::KeyCode code) {
    using platform::KeyCode;
    switch (code) {
    case KeyCode::Tab:
    case KeyCode::Right:
    case KeyCode::Down:
        return 1;
    case KeyCode::BackTab:
    case KeyCode::Left:
    case KeyCode::Up:
        return -1;
    default:
        return 0;
    }
}

// Used both for claiming a key in takesKey and for acting on it in onKeyReleased, so the two agree
// on which keys press a button.
bool pressesFocus(platform::KeyCode code) {
    return code == platform::KeyCode::Enter || code == platform::KeyCode::Space;
}

} // namespace

bool BaseLayer::takesKey(platform::KeyCode code) {
    // Other keys, Back among them, are not kept. Focus keys are kept only while there is a button
    // to focus; otherwise they stay available to the layers behind.
    if (focusStep(code) == 0 && !pressesFocus(code)) return false;
    return focus_ && !focus_->candidates().empty();
}

void BaseLayer::onKeyPressed(platform::KeyCode code) {
    if (focus_ && focusStep(code) != 0) focus_->move(focusStep(code));
}

void BaseLayer::onKeyReleased(platform::KeyCode code) {
    if (!focus_ || !pressesFocus(code)) return;
    // When there was nothing to press, the key brings the focus up on a button instead, and a
    // second Enter or Space presses it.
    if (!focus_->press()) focus_->move(1);
}

void BaseLayer::enableTouchControl(platform::Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setSwallowTouches(true);
    widget->setFocusable(true);
    widget->addTouchEventListener(
        whileAlive(this, [](BaseLayer* layer, platform::Widget* sender, platform::TouchPhase phase) {
            layer->onControlTouchEventHandler(sender, phase);
        }));
}

void BaseLayer::setImageGrayScale(platform::Node* node) {
    if (node) node->setGrayscale(true);
}

void BaseLayer::setTouchEnable(bool on) {
    auto& dispatcher = platform::Director::instance().getEventDispatcher();
    if (on) {
        // Switching on twice must not add a second listener, which would outlast the single
        // pointer used for switching off.
        if (touchListener_) return;
        QLOG("SET TOUCH");
        auto listener = platform::TouchListener::create();
        listener->setSwallowTouches(true);
        std::weak_ptr<platform::Node> self = weakRef();
        auto layerOf = [self]() -> std::shared_ptr<platform::Node> { return self.lock(); };
        // A layer that is gone answers false, so the touch is not claimed. While it lives, a
        // claimed touch is swallowed and does not reach what lies beneath.
        listener->onBegan = [layerOf](platform::Touch& t) {
            auto held = layerOf();
            return held && static_cast<BaseLayer*>(held.get())->touchesBegan(t);
        };
        listener->onMoved = [layerOf](platform::Touch& t) {
            if (auto held = layerOf()) static_cast<BaseLayer*>(held.get())->touchesMoved(t);
        };
        listener->onEnded = [layerOf](platform::Touch& t) {
            if (auto held = layerOf()) static_cast<BaseLayer*>(held.get())->touchesEnded(t);
        };
        touchListener_ = listener.get();
        // If the dispatcher refuses the listener, the pointer goes back to null so that
        // isTouchEnabled reports the real state.
        if (!dispatcher.addTouchListener(std::move(listener), this)) touchListener_ = nullptr;
    } else if (touchListener_) {
        dispatcher.removeTouchListener(touchListener_);
        touchListener_ = nullptr;
    }
}

void BaseLayer::onButtonTouchEventHandler(platform::Widget* sender, platform::TouchPhase phase) {
    const int tag = sender ? sender->getTag() : platform::Node::kInvalidTag;
    switch (phase) {
    case platform::TouchPhase::Began:
        onButtonBegan(sender, tag);
        break;
    case platform::TouchPhase::Moved:
        onButtonMoved(sender, tag);
        break;
    case platform::TouchPhase::Ended:
        // The sound starts before the hook, whatever the hook then does with the layer.
        playClickSound();
        onButtonRelease(sender, tag);
        break;
    // Buttons have no hook for a cancelled touch, so a change made in onButtonBegan is not
    // followed by onButtonRelease in that case. Controls from enableTouchControl do get
    // onControlTouchCanceled.
    case platform::TouchPhase::Cancelled:
        break;
    }
}

void BaseLayer::onControlTouchEventHandler(platform::Widget* sender, platform::TouchPhase phase) {
    const int tag = sender ? sender->getTag() : platform::Node::kInvalidTag;
    switch (phase) {
    case platform::TouchPhase::Began:
        onControlTouchBegan(sender, tag);
        break;
    case platform::TouchPhase::Moved:
        onControlTouchMoved(sender, tag);
        break;
    case platform::TouchPhase::Ended:
        playClickSound();
        onControlTouchEnded(sender, tag);
        break;
    case platform::TouchPhase::Cancelled:
        onControlTouchCanceled(sender, tag);
        break;
    }
}

// Both targets are taken from the root's centre, not from the field's place in the layout. With a
// 720 x 1280 root and a field 60 high, opening the keyboard moves the field to (360, 670) and
// closing it moves it to (360, 640).
void BaseLayer::textFieldEvent(platform::TextField* sender, platform::TextField::Event kind) {
    if (!sender || !root_) return;
    const platform::Size area = root_->getContentSize();
    const platform::Vec2 centre{area.width * 0.5f, area.height * 0.5f};
    switch (kind) {
    case platform::TextField::Event::AttachWithIME:
        sender->runAction(
            platform::MoveTo::create(0.225f, {centre.x, centre.y + sender->getContentSize().height * 0.5f}));
        break;
    case platform::TextField::Event::DetachWithIME:
        sender->runAction(platform::MoveTo::create(0.175f, centre));
        break;
    case platform::TextField::Event::InsertText:
    case platform::TextField::Event::DeleteBackward:
        break;
    }
}

// The timer is not cancelled when the layer goes; it fires and does nothing. A layer still playing
// its hideGUI animation counts as alive, so `fn` can run then. g_handlerMsg must be set before the
// call.
void BaseLayer::later(double seconds, std::function<void()> fn) {
    std::weak_ptr<platform::Node> alive = weakRef();
    g_handlerMsg->setTimeout(
        [alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        },
        seconds);
}
