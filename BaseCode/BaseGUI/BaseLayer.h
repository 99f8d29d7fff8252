#pragma once
// The base of every screen, dialog and panel: a full-screen layer that loads one layout
// file, prepares every control in it (button handlers and click sound, text fields,
// scaling by the layout's custom property), finds controls by name or tag for its
// subclass, and runs the common appearance (showGUI) and disappearance (hideGUI).
//
// A subclass gets a static create like
//     static std::shared_ptr<GUILobby> create(int32_t id, const std::string& layoutFile) {
//         return BaseLayer::createLayer<GUILobby>(id, layoutFile);
//     }
// which constructs it, runs init (so initGUI, localization and customButton already
// reach the subclass) and returns it, or null when init fails. The scene graph owns the
// layer once it is added; controls found by the lookups are plain pointers owned by the
// root.
//
// Layer ids: 1 logo, 2 loading, 4 lobby, 5 game screen (screens); 101 message box,
// 102 settings, 103 rate the app, 104 boss levels, 105 end of game,
// 106 set-position list (dialogs); 1000
// player panel. init gives every layer the node tag 100.
#include "BaseCode/BaseMessage/Payload.h"
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/Layer.h"
#include "Platform/Scene/Touch.h"
#include "Platform/UI/TextField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class FocusRing;
class ImageView;
class KeyListener;
class ParticleSystem;
class Text;
class TouchListener;
class Widget;
} // namespace platform

class ModalLayer;

class BaseLayer : public platform::Layer {
public:
    // The node tag init gives every layer (how getMainLayer finds a screen).
    static constexpr int kLayerTag = 100;
    // The design resolution the scale fields are measured against.
    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;
    // The sound of a button or touchable control released on itself.
    static constexpr const char* kClickSound = "sound/ButtonClick.mp3";
    // The fog's opacity at the end of showGUI, whatever it was created with.
    static constexpr uint8_t kFogShownOpacity = 150;
    // The keyboard focus mark drawn round the button in focus (nine-slice, docs/art.md),
    // and how far it stands out from the button.
    static constexpr const char* kFocusMark = "res/Common/focus.png";
    static constexpr float kFocusMarkMargin = 10.f;
    // Ids from this one up are panels inside a screen (the player panels), not screens or
    // dialogs: they take no keys of their own.
    static constexpr int32_t kPanelId = 1000;
    // Durations of the appearance and disappearance.
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.25f;

    // Plays an effect (the game installs its sound manager's effect player at start-up,
    // which honours the sound switch). Empty: no click sound.
    using EffectPlayer = std::function<void(const std::string& path)>;
    static void setEffectPlayer(EffectPlayer player);

    // A plain layer of `id` from `layoutFile`, or null when the layout cannot be loaded.
    static std::shared_ptr<BaseLayer> create(int32_t id, const std::string& layoutFile);
    template <class T> static std::shared_ptr<T> createLayer(int32_t id, const std::string& layoutFile) {
        auto layer = std::make_shared<T>();
        if (!layer->init(id, layoutFile)) return nullptr;
        return layer;
    }

    // The scale fields come from the visible size; the id stays -1 until init (a layer
    // made with an id and never initialised is a stand-in screen for tests).
    explicit BaseLayer(int32_t layerId = -1);
    ~BaseLayer() override;

    // --- virtual hooks (all do nothing unless said) --------------------------------------
    // Per-frame hook of the main layer.
    virtual void updateByTime(float /*dt*/) {}
    // A screen-bound message (action 1000 and above).
    virtual void updateByAction(int32_t /*action*/, const Payload& /*data*/) {}
    virtual void updateUI() {}
    // Appearance: the fog fades from 0 to 150, the root grows from 0 with a tree fade-in,
    // then afterShowGUI.
    virtual void showGUI();
    // Disappearance: the fog fades out, the root shrinks with a tree fade-out, then touch
    // goes off, afterHideGUI runs and the layer removes itself (and is destroyed).
    virtual void hideGUI();
    // The subclass finds its controls (once) and fills them.
    virtual void initGUI() {}
    // Sets every visible text from the localised strings.
    virtual void localization() {}
    // Logs "BaseLayer::onButtonBegan".
    virtual void onButtonBegan(platform::Widget* sender, int tag);
    virtual void onButtonMoved(platform::Widget* /*sender*/, int /*tag*/) {}
    // Logs "BaseLayer::endedTouch".
    virtual void onButtonRelease(platform::Widget* sender, int tag);
    virtual void afterShowGUI() {}
    virtual void afterHideGUI() {}
    // The back key (Escape or Backspace on the desktop): on a screen once enableKeyBack
    // was called and no dialog is open; on a dialog when it is the topmost open one
    // (LayerMgr::backKey). A dialog closes as its close button does; the default takes
    // the key and does nothing.
    virtual void onBackKeyPress() {}
    // Keyboard play of screens and dialogs (enableKeyFocus): whether this layer keeps
    // `code` from the layers behind it, and what it does with it. By default Tab, Right
    // and Down move the focus over its buttons forwards, Shift+Tab, Left and Up back, and
    // Enter or Space presses the one in focus (the first with nothing in focus only shows
    // the focus); it keeps these keys while it has a button to focus, so the keys of an
    // open dialog never reach the screen beneath.
    virtual bool takesKey(platform::KeyCode code);
    virtual void onKeyPressed(platform::KeyCode code);
    virtual void onKeyReleased(platform::KeyCode code);
    virtual void onControlTouchBegan(platform::Widget* /*sender*/, int /*tag*/) {}
    virtual void onControlTouchMoved(platform::Widget* /*sender*/, int /*tag*/) {}
    virtual void onControlTouchEnded(platform::Widget* /*sender*/, int /*tag*/) {}
    virtual void onControlTouchCanceled(platform::Widget* /*sender*/, int /*tag*/) {}
    // Called once for every button of the layout while it is prepared.
    virtual void customButton(platform::Button* /*button*/) {}
    // Whole-layer touch (setTouchEnable): began claims the touch (true).
    virtual bool onTouchBegan(platform::Touch& /*touch*/) { return true; }
    virtual void onTouchMoved(platform::Touch& /*touch*/) {}
    virtual void onTouchEnded(platform::Touch& /*touch*/) {}

    // Log "BaseLayer onEnter %d" / "BaseLayer onExit %d".
    void onEnter() override;
    void onExit() override;

    // --- set-up ------------------------------------------------------------------------
    // Tag 100, the id, the layout (loadGUI), control preparation, initGUI, localization.
    // False when the layout cannot be loaded.
    bool init(int32_t id, const std::string& layoutFile);
    // Loads the layout and places its root over the visible area. False when missing.
    bool loadGUI(const std::string& layoutFile);
    // Prepares `node` and all its descendants, pre-order: cascading opacity on,
    // detechControl, analyzeScale.
    void analyzeControl(platform::Node* node);
    // By the node's type: a button gets the pressed zoom, the button handler and
    // customButton; a text field keeps its layout size and gets textFieldEvent.
    void detechControl(platform::Node* node);
    // By the layout's custom property: "" both axes by the uniform scale, "scale" x by
    // the horizontal and y by the vertical scale, "scaleX" / "scaleY" that axis by the
    // uniform scale; anything else, or no property, keeps the node's scale.
    void analyzeScale(platform::Node* node);

    // --- lookups (a null parent means the root; null when nothing matches) -------------
    // The widget search from `parent`; when it fails, getControlByName over the whole
    // layout (whatever `parent` was).
    platform::Node* getControl(const std::string& name, platform::Node* parent = nullptr) const;
    // Pre-order over the descendants of `parent` (never `parent` itself); null parent: null.
    platform::Node* getControlByName(const std::string& name, platform::Node* parent) const;
    platform::Button* getButton(const std::string& name, platform::Node* parent = nullptr) const;
    platform::Text* getLabel(const std::string& name, platform::Node* parent = nullptr) const;
    platform::ImageView* getImage(const std::string& name, platform::Node* parent = nullptr) const;
    platform::ParticleSystem* getParticle(const std::string& name, platform::Node* parent = nullptr) const;
    // A button by tag; buttons inside buttons are not searched.
    platform::Button* getButton(int tag, platform::Node* parent = nullptr) const;

    // --- behaviour ---------------------------------------------------------------------
    // On: creates the fog (a ModalLayer at z-order -1) unless one exists (then nothing
    // changes); `onTap` may be empty. Off: removes it.
    void enableFog(bool on, float opacity = 255.f, std::function<void()> onTap = {});
    // Routes the back key, on release, through the layer manager: to the topmost open
    // dialog, or to this layer's onBackKeyPress when none is open (once; later calls do
    // nothing).
    void enableKeyBack();
    // Routes the keyboard to takesKey, onKeyPressed and onKeyReleased (once). init calls it
    // for every screen and dialog (ids below 1000); hideGUI switches it off.
    void enableKeyFocus();
    // The focus over this layer's buttons (null until enableKeyFocus).
    platform::FocusRing* getFocusRing() const { return focus_.get(); }
    // Makes a non-button control touchable (swallowing) with onControlTouchEventHandler.
    void enableTouchControl(platform::Widget* widget);
    // Draws the node in grey (not its children).
    void setImageGrayScale(platform::Node* node);
    // Whole-layer touch on or off ("SET TOUCH" when switched on).
    void setTouchEnable(bool on);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    bool touchesBegan(platform::Touch& touch) { return onTouchBegan(touch); }
    void touchesMoved(platform::Touch& touch) { onTouchMoved(touch); }
    void touchesEnded(platform::Touch& touch) { onTouchEnded(touch); }

    // The handlers installed on the controls.
    void onButtonTouchEventHandler(platform::Widget* sender, platform::TouchPhase phase);
    void onControlTouchEventHandler(platform::Widget* sender, platform::TouchPhase phase);
    void textFieldEvent(platform::TextField* sender, platform::TextField::Event kind);

    // --- state -------------------------------------------------------------------------
    int32_t getLayerId() const { return layerId_; }
    // Since hideGUI began: the layer is on its way out.
    bool isClosing() const { return closing_; }
    platform::Node* getRoot() const { return root_; }
    ModalLayer* getFog() const { return fog_; }
    float getUniformScale() const { return uniformScale_; }
    float getHorizontalScale() const { return horizontalScale_; }
    float getVerticalScale() const { return verticalScale_; }

protected:
    // Marks the layer as on its way out before hideGUI runs (a dialog whose answer
    // reaches its caller first).
    void beginClosing() { closing_ = true; }
    // Runs `fn` after `seconds` on the message queue's timer, while this layer lives.
    void later(double seconds, std::function<void()> fn);

    ModalLayer* fog_ = nullptr;
    int32_t layerId_ = -1;
    float uniformScale_ = 1.f;    // min(1, visible width / 720)
    float horizontalScale_ = 1.f; // visible width / 720
    float verticalScale_ = 1.f;   // visible height / 1280
    platform::Node* root_ = nullptr;
    platform::TouchListener* touchListener_ = nullptr;

private:
    static void playClickSound();

    platform::KeyListener* keyListener_ = nullptr;
    bool closing_ = false;
    platform::KeyListener* focusListener_ = nullptr;
    std::unique_ptr<platform::FocusRing> focus_;
};
