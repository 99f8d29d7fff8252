/*
 * Simulates ad placements: each name has a State whose loading, loaded and showing flags decide
 * what a call may do. cache starts a timed load, loaded finishes it, show draws a placeholder
 * node, and close or hide takes it down. Events for the listener go through post, so they run from
 * the scheduler's queue rather than inside the call that caused them. While a placeholder exists,
 * a scheduled follow keeps it in the running scene. configure has to come before init, because
 * init caches just the placements it finds.
 */
#include "Platform/Plugins/AdPlugin.h"

#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/KeyListener.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/TouchListener.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The colours of the game's theme (docs/art.md), so a test ad looks like part of it.
constexpr Color4B kWalnutDark{58, 32, 18, 255};
constexpr Color4B kPaper{246, 233, 209, 255};
constexpr Color3B kPaperText{246, 233, 209};
constexpr Color3B kInk{60, 34, 20};
constexpr Color3B kGold{226, 176, 72};
constexpr Color3B kLacquer{178, 34, 34};
// Alpha of the black layer behind a card: 200 of 255, about 78% opaque, so the screen behind stays
// faintly visible.
constexpr uint8_t kCardShade = 200;

std::shared_ptr<Label> text(const std::string& s, float size, Color3B colour, float x, float y) {
    auto label = Label::create(s, size);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

// Takes the null that text returns when no label could be made, so a placeholder is still drawn,
// just without that line.
void addIfMade(Node& parent, std::shared_ptr<Node> child) {
    if (child) parent.addChild(std::move(child));
}

const char* kindName(AdPlugin::Kind kind) {
    switch (kind) {
    case AdPlugin::Kind::Banner:
        return "banner";
    case AdPlugin::Kind::Interstitial:
        return "interstitial";
    case AdPlugin::Kind::RewardedVideo:
        return "rewarded video";
    }
    return "";
}

} // namespace

// self_ is a liveness token: queued events and card callbacks hold it weakly, and locking it fails
// once the plug-in is destroyed.
AdPlugin::AdPlugin(Scheduler& scheduler) : scheduler_(scheduler), self_(std::make_shared<AdPlugin*>(this)) {}

AdPlugin::~AdPlugin() {
    // The load and follow callbacks capture a plain this instead of the token, so they must be
    // dropped before the object goes.
    scheduler_.unscheduleAll(this);
    for (auto& [name, state] : placements_)
        removePlaceholder(state);
}

// Adds new names and changes the kind of known ones; flags of a known placement are kept, and
// names absent from the list are not removed.
void AdPlugin::configure(std::vector<Placement> placements) {
    for (const Placement& p : placements)
        placements_[p.name].kind = p.kind;
}

void AdPlugin::init() {
    // An unset variable, or a value other than exactly "1" or "fail", leaves Mode::None.
    const char* setting = std::getenv(kTestSetting);
    Mode mode = Mode::None;
    if (setting && std::strcmp(setting, "1") == 0) mode = Mode::Test;
    if (setting && std::strcmp(setting, "fail") == 0) mode = Mode::Fail;
    init(mode);
}

void AdPlugin::init(Mode mode) {
    mode_ = mode;
    if (mode_ == Mode::None) {
        PLOG("ads: no ad network on this device, no placement will load (%s=1 serves test placements)",
             kTestSetting);
        return;
    }
    PLOG("ads: test placements (%s=%s)", kTestSetting, mode_ == Mode::Test ? "1" : "fail");
    for (auto& [name, state] : placements_)
        cache(name);
}

// The pointer stays valid while other placements are added, since std::map does not move its
// elements and nothing here erases them.
AdPlugin::State* AdPlugin::find(const std::string& name) {
    const auto it = placements_.find(name);
    return it == placements_.end() ? nullptr : &it->second;
}

const AdPlugin::State* AdPlugin::find(const std::string& name) const {
    const auto it = placements_.find(name);
    return it == placements_.end() ? nullptr : &it->second;
}

// A full-screen placement can be cached again while its card is up; it then has loaded and showing
// both set, and counts as unavailable until close clears showing. A banner is available whenever
// it is loaded, shown or not.
bool AdPlugin::isAvailable(const std::string& name) const {
    const State* state = find(name);
    return state && state->loaded && !(state->kind != Kind::Banner && state->showing);
}

void AdPlugin::cache(const std::string& name) {
    State* state = find(name);
    if (!state) {
        PLOG("ads: no placement \"%s\"", name.c_str());
        return;
    }
    // One load at a time per placement: a repeated call during a load or after a successful one
    // changes nothing and sends no event.
    if (mode_ == Mode::None || state->loading || state->loaded) return;
    state->loading = true;
    // The key includes the name, so loads of different placements run side by side.
    scheduler_.scheduleOnce(
        this, "load " + name, [this, name](float) { loaded(name); }, kLoadDelay);
}

void AdPlugin::loaded(const std::string& name) {
    State* state = find(name);
    if (!state) return;
    // Cleared on failure as well, so a later cache can try again; nothing retries by itself.
    state->loading = false;
    if (mode_ == Mode::Fail) {
        post([name](AdsListener& l) { l.adViewDidFailToReceiveAdWithError(name, "no fill (test setting)"); });
        return;
    }
    state->loaded = true;
    post([name](AdsListener& l) { l.adViewDidReceiveAd(name); });
    // A banner asked for before it had loaded appears now.
    if (state->kind == Kind::Banner && state->showing) drawBanner(name, *state);
}

void AdPlugin::show(const std::string& name) {
    State* state = find(name);
    if (!state) {
        PLOG("ads: no placement \"%s\"", name.c_str());
        return;
    }
    if (state->kind == Kind::Banner) {
        // Set even when nothing is loaded: the request is remembered, and loaded draws the banner
        // later unless hide withdraws it first. The banner's loaded flag is not used up, so
        // showing it again after hide needs no new load.
        state->showing = true;
        if (state->loaded) drawBanner(name, *state);
        return;
    }
    if (!isAvailable(name)) {
        PLOG("ads: %s \"%s\" is not ready", kindName(state->kind), name.c_str());
        return;
    }
    state->loaded = false; // a full-screen ad is shown once
    state->showing = true;
    drawCard(name, *state);
    post([name](AdsListener& l) { l.adViewWillPresentScreen(name); });
}

void AdPlugin::close(const std::string& name) {
    State* state = find(name);
    // A second close, say the back key after a tap, finds showing already false and stops here, so
    // a reward is posted once per showing.
    if (!state || state->kind == Kind::Banner || !state->showing) return;
    state->showing = false;
    removePlaceholder(*state);
    const bool rewarded = state->kind == Kind::RewardedVideo;
    // The calls share one posted function, which fixes their order; rewarded is copied because the
    // state may have changed by the time it runs.
    post([name, rewarded](AdsListener& l) {
        if (rewarded) l.reward(name, kRewardCurrency, kRewardAmount);
        l.adViewWillDismissScreen(name);
        l.adViewDidDismissScreen(name);
    });
}

void AdPlugin::hide(const std::string& name) {
    State* state = find(name);
    // Only a banner can be hidden; a full-screen ad is closed by the player.
    if (!state || state->kind != Kind::Banner) return;
    // Also cancels a request still waiting for its load, so loaded will not draw the banner.
    state->showing = false;
    removePlaceholder(*state);
}

Node* AdPlugin::getPlaceholder(const std::string& name) const {
    const State* state = find(name);
    return state ? state->placeholder.get() : nullptr;
}

void AdPlugin::post(std::function<void(AdsListener&)> event) {
    std::weak_ptr<AdPlugin*> alive = self_;
    // The listener is looked up when the event runs, not when it is posted: one set in between
    // receives it, and with none set the event is dropped.
    scheduler_.performInMainThread([alive, event = std::move(event)] {
        const auto owner = alive.lock();
        if (owner && (*owner)->listener_) event(*(*owner)->listener_);
    });
}

void AdPlugin::drawBanner(const std::string& name, State& state) {
    // Both show and loaded can lead here, and a banner that is already up is left as it is.
    if (state.placeholder) return;
    const Size win = Director::instance().getWinSize();
    auto strip = LayerColor::create(kWalnutDark, win.width, kBannerHeight);
    strip->setName("ad " + name);
    auto trim = LayerColor::create({kGold.r, kGold.g, kGold.b, 255}, win.width, 4.f);
    // With a height of 100 the trim covers 96 to 100, the strip's top edge.
    trim->setPosition(0.f, kBannerHeight - 4.f);
    strip->addChild(trim);
    addIfMade(*strip,
              text("TEST AD  \xC2\xB7  " + name, 30, kGold, win.width * 0.5f, kBannerHeight * 0.5f + 12));
    addIfMade(*strip, text("a placeholder: no ad network on this device", 20, kPaperText, win.width * 0.5f,
                           kBannerHeight * 0.5f - 22));
    // Taps on the strip stop there, as on a real banner.
    auto touch = TouchListener::create();
    touch->setSwallowTouches(true);
    // A plain pointer is enough, as the dispatcher calls onBegan only while the node is alive and
    // running; a shared_ptr here would let the listener keep its own node alive.
    Node* raw = strip.get();
    touch->onBegan = [raw](Touch& t) { return raw->hitTest(t.location); };
    // Must be stored before follow, which attaches only the placeholders it finds in the states.
    state.placeholder = strip;
    follow();
    Director::instance().getEventDispatcher().addTouchListener(touch, raw);
}

void AdPlugin::drawCard(const std::string& name, State& state) {
    const Size win = Director::instance().getWinSize();
    auto shade = LayerColor::create({0, 0, 0, kCardShade});
    shade->setName("ad " + name);
    const float w = 560.f, h = 720.f;
    auto card = LayerColor::create(kPaper, w, h);
    // Centres the card: in a window 720 by 1280 it sits at (80, 280), and the rim at (72, 272)
    // shows 8 points on each side.
    card->setPosition((win.width - w) * 0.5f, (win.height - h) * 0.5f);
    auto rim = LayerColor::create(kWalnutDark, w + 16.f, h + 16.f);
    rim->setPosition(card->getPosition().x - 8.f, card->getPosition().y - 8.f);
    // Added before the card, so that the card covers its middle.
    shade->addChild(rim);
    shade->addChild(card);
    const float cx = w * 0.5f;
    addIfMade(*card, text("TEST AD", 64, kLacquer, cx, h - 120));
    addIfMade(*card, text(std::string(kindName(state.kind)) + ": \"" + name + "\"", 32, kInk, cx, h - 220));
    addIfMade(*card, text("a placeholder:", 26, kInk, cx, h * 0.5f + 20));
    addIfMade(*card, text("no ad network on this device", 26, kInk, cx, h * 0.5f - 20));
    if (state.kind == Kind::RewardedVideo)
        addIfMade(*card, text("closing it rewards 10 coins", 26, kInk, cx, h * 0.5f - 80));
    addIfMade(*card, text("Tap or press Esc to close", 34, kLacquer, cx, 90));
    // The card takes every touch and every key; lifting the finger or the back key
    // closes it, and the screen behind hears neither.
    auto touch = TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onBegan = [](Touch&) { return true; };
    std::weak_ptr<AdPlugin*> alive = self_;
    // close removes this very listener while its callback runs; the dispatcher's own shared_ptr
    // keeps the callback and its captured name alive until it returns.
    touch->onEnded = [alive, name](Touch&) {
        if (const auto owner = alive.lock()) (*owner)->close(name);
    };
    auto keys = KeyListener::create();
    keys->setSwallowKeys(true);
    // Only Back closes the card. There is no onPressed, yet presses are stopped too, because
    // swallowing does not depend on a callback being set.
    keys->onReleased = [alive, name](KeyCode code) {
        const auto owner = alive.lock();
        if (owner && code == KeyCode::Back) (*owner)->close(name);
    };
    state.placeholder = shade;
    follow();
    auto& events = Director::instance().getEventDispatcher();
    events.addTouchListener(touch, shade.get());
    events.addKeyListener(keys, shade.get());
}

void AdPlugin::removePlaceholder(State& state) {
    if (!state.placeholder) return;
    // The listeners are found by node address, so this comes before the placeholder is released.
    Director::instance().getEventDispatcher().removeListenersFor(state.placeholder.get());
    state.placeholder->removeFromParent(true);
    state.placeholder.reset();
}

// Runs once from each draw and then from the scheduler, attaching new placeholders and moving
// those whose parent is no longer the running scene.
void AdPlugin::follow() {
    Scene* scene = Director::instance().getRunningScene();
    bool any = false;
    for (auto& [name, state] : placements_) {
        if (!state.placeholder) continue;
        any = true;
        // With no running scene the placeholder waits, and since any is already set, the scheduled
        // call goes on and attaches it later.
        if (!scene || state.placeholder->getParent() == scene) continue;
        if (state.placeholder->getParent()) state.placeholder->removeFromParent(false);
        scene->addChild(state.placeholder, kZOrder);
    }
    if (any && !scheduler_.isScheduled(this, "follow"))
        scheduler_.schedule(this, "follow", [this](float) { follow(); });
    else if (!any)
        scheduler_.unschedule(this, "follow");
}

} // namespace platform
