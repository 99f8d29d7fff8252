/*
 * Turns each call from the frame loop into one game frame: input, scheduler, actions, fade, scene
 * switch, then drawing. MainLoop decides when a frame happens and how long it lasts, and reaches
 * frame() through the function the constructor installs. A scene switch asked for inside a frame
 * is parked and carried out once input, ticks and actions are over, so running_ does not change
 * under them. During a fade two scenes are held: running_ already receives updates, while fadeOut_
 * is only drawn until finishFade() lets it go.
 */
#include "Platform/Core/Director.h"

#include "Platform/Backend/BackendFactory.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director()
    : backend_(BackendFactory::createNullVideo()), loop_(Scheduler::instance()),
      textures_(std::make_unique<TextureCache>()), canvas_(720, 1280) {
    // This replaces the loop's default scheduler tick, so frame() has to tick the scheduler
    // itself.
    loop_.setFrameFunction([this](float dt) { frame(dt); });
    loop_.useFixedStep();
    // A field that takes the keyboard asks the back end for typed text.
    TextField::setKeyboardHandler([this](bool open) { backend_->setTextInput(open); });
}

Director::~Director() {
    finishFade();
    if (running_ && running_->isRunning()) running_->onExit();
    running_.reset();
    // The installed handler captured this Director, so it must not outlive it.
    TextField::setKeyboardHandler({});
}

// --- view -----------------------------------------------------------------------------------

void Director::setBackend(std::unique_ptr<VideoBackend> backend) {
    // backend_ is never left null; the other methods dereference it unchecked.
    backend_ = backend ? std::move(backend) : BackendFactory::createNullVideo();
    if (backend_->isFixedStep())
        loop_.useFixedStep();
    else
        loop_.useRealTime();
}

bool Director::openView(const std::string& backendName, const std::string& title,
                        std::optional<WindowPlace> remembered) {
    std::string why;
    auto view = BackendFactory::createVideo(backendName, title, design_, why, remembered);
    if (!view) {
        std::fprintf(stderr, "Quorlin: no window (%s); running headless on the null back end\n", why.c_str());
        PLOG("no window (%s): running headless on the null back end", why.c_str());
        backend_->setTitle(title);
        return false;
    }
    PLOG("%s view: %.0f x %.0f pixels", view->name(), view->frameSize().width, view->frameSize().height);
    setBackend(std::move(view));
    return true;
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes;
    // getFrameScale() divides by these values.
    if (!(width > 0.f) || !(height > 0.f)) {
        PLOG("design resolution %.1f x %.1f refused", width, height);
        return;
    }
    design_ = {width, height};
    policy_ = policy;
}

Size Director::getFrameSize() const {
    return backend_->frameSize();
}

float Director::getFrameScale() const {
    const Size f = getFrameSize();
    // With a 720 x 1280 design on a 1080 x 2400 frame, FixedWidth gives 1080 / 720 = 1.5 and a
    // visible size of 720 x 1600; FixedHeight gives 2400 / 1280 = 1.875 and 576 x 1280.
    return policy_ == ResolutionPolicy::FixedWidth ? f.width / design_.width : f.height / design_.height;
}

Size Director::getVisibleSize() const {
    const Size f = getFrameSize();
    const float s = getFrameScale();
    if (policy_ == ResolutionPolicy::FixedWidth) return {design_.width, f.height / s};
    return {f.width / s, design_.height};
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0.f) contentScale_ = factor;
}

// --- scenes ---------------------------------------------------------------------------------

void Director::setScene(std::shared_ptr<Scene> scene) {
    // The scene must not be null here; replaceScene() has checked it. The touch is cancelled and
    // any earlier fade finished before the old scene exits and the new one enters.
    dispatcher_.cancelTouch();
    finishFade();
    std::shared_ptr<Scene> old = std::move(running_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds, Color3B fadeColor) {
    if (!scene) {
        PLOG("replaceScene with no scene: ignored");
        return;
    }
    if (scene == running_) return;
    // Only one switch can be parked: a later request in the same frame overwrites the scene, fade
    // time and colour of an earlier one.
    if (inFrame_) {
        next_ = std::move(scene);
        nextFade_ = fadeSeconds;
        nextColor_ = fadeColor;
        hasNext_ = true;
        return;
    }
    // Without a running scene there is nothing to fade from, so a first scene appears at once
    // whatever fade was asked for.
    if (!(fadeSeconds > 0.f) || !running_) {
        setScene(std::move(scene));
        return;
    }
    // Fade: the old scene stays on screen (frozen) for the first half and leaves at the
    // end; the new one joins now.
    std::shared_ptr<Scene> out = std::move(running_);
    // running_ is already empty, so setScene() does not exit the old scene; finishFade() does that
    // later. fadeOut_ must be set after this call, because setScene() finishes whatever fade it
    // finds.
    setScene(std::move(scene));
    fadeOut_ = std::move(out);
    fadeDuration_ = fadeSeconds;
    fadeElapsed_ = 0.f;
    fadeColor_ = fadeColor;
}

void Director::applyPendingScene() {
    if (!hasNext_) return;
    hasNext_ = false;
    replaceScene(std::move(next_), nextFade_, nextColor_);
}

Scene* Director::getRunningScene() const {
    // Before the first scene is in place, a parked one is returned, so that content created in the
    // same frame has a scene to join.
    if (hasNext_ && !running_) return next_.get();
    return running_.get();
}

void Director::stepFade(float dt) {
    if (!fadeOut_) return;
    fadeElapsed_ += dt;
    // The slack absorbs rounding in the summed frame times: thirty steps of 1/60 s may add up to
    // slightly under 0.5 and would otherwise cost a half-second fade one extra frame.
    if (fadeElapsed_ + 1e-5f < fadeDuration_) return;
    finishFade();
}

void Director::finishFade() {
    if (!fadeOut_) return;
    // Emptying fadeOut_ first means that a call back into this method from onExit() or cleanup()
    // returns at once instead of ending the scene twice.
    std::shared_ptr<Scene> out = std::move(fadeOut_);
    out->onExit();
    out->cleanup();
}

// --- frame loop -----------------------------------------------------------------------------

void Director::setAnimationInterval(float seconds) {
    loop_.setInterval(seconds);
    // The fixed step keeps its own copy of the interval, so it has to be set again. For zero or
    // less the interval stays as it was and the step falls back to it.
    if (loop_.isFixedStep()) loop_.useFixedStep(seconds);
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    // Resuming a loop that is already going would make the real-time clock forget its last frame
    // and report a nominal interval instead of the measured time.
    if (animating_) return;
    animating_ = true;
    // The time spent stopped is not frame time.
    loop_.resume();
}

void Director::setBackgroundHandler(std::function<void(bool)> handler) {
    backgroundHandler_ = std::move(handler);
}

void Director::run() {
    loop_.run();
}

void Director::runFrames(uint64_t n) {
    loop_.runFrames(n);
}

void Director::end() {
    loop_.stop();
}

void Director::stepActions(float dt) {
    // Walk a snapshot: actions add and remove nodes, and a node must outlive its step.
    std::vector<std::shared_ptr<Node>> busy;
    std::vector<Node*> stack;
    if (running_) stack.push_back(running_.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->getNumberOfRunningActions() > 0)
            if (auto held = n->sharedRef()) busy.push_back(std::move(held));
        const auto& kids = n->getChildren();
        // Pushed in reverse so that children are popped in their own order, each parent before its
        // children; actions then advance in that order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(it->get());
    }
    // An action that ran earlier in this loop may have taken a later node off the scene, so each
    // node is checked again just before its step.
    for (const auto& n : busy)
        if (n->isRunning()) n->updateActions(dt);
}

void Director::frame(float dt) {
    std::vector<InputEvent> events;
    backend_->pollEvents(events);
    inFrame_ = true;
    for (const auto& e : events)
        handleInput(e);
    if (animating_) {
        Scheduler::instance().tick(dt);
        stepActions(dt);
        stepFade(dt);
    }
    // Must be cleared before the pending scene is applied, or replaceScene() would park it again.
    // The switch comes before drawing, so a window already shows the new scene, or the start of
    // its fade, in this frame.
    inFrame_ = false;
    applyPendingScene();
    // Tested again because input or game code may have stopped or restarted the animation during
    // this frame. Stopped frames are neither drawn nor counted.
    if (animating_) {
        if (backend_->rendersEveryFrame()) {
            backend_->present(render());
        }
        ++frames_;
    }
}

// --- input ----------------------------------------------------------------------------------

Vec2 Director::frameToWorld(float x, float y) const {
    const float s = getFrameScale();
    const Vec2 o = getVisibleOrigin();
    // Flips y, since frame pixels run down and world points run up: at scale 1.5 on a 1080 x 1920
    // frame, pixel (540, 480) becomes (360, 960).
    return {x / s + o.x, (getFrameSize().height - y) / s + o.y};
}

void Director::handleInput(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Touch:
        if (animating_) dispatchTouch(e.phase, frameToWorld(e.x, e.y));
        break;
    case InputEvent::Kind::Key:
        if (animating_) dispatchKey(e.key, e.pressed);
        break;
    case InputEvent::Kind::Quit:
        end();
        break;
    case InputEvent::Kind::Text:
    case InputEvent::Kind::TextDelete:
    case InputEvent::Kind::TextDone:
        if (animating_) typeText(e);
        break;
    case InputEvent::Kind::Background:
    case InputEvent::Kind::Foreground: {
        // These events, like Quit, are handled even while stopped; otherwise the game could not
        // come back. An installed handler replaces the default, so it has to call stopAnimation()
        // and startAnimation() itself if it wants that effect.
        const bool toBackground = e.kind == InputEvent::Kind::Background;
        if (backgroundHandler_)
            backgroundHandler_(toBackground);
        else if (toBackground)
            stopAnimation();
        else
            startAnimation();
        break;
    }
    }
}

void Director::typeText(const InputEvent& e) {
    TextField* field = TextField::attached();
    if (!field) return;
    if (e.kind == InputEvent::Kind::Text)
        field->insertText(e.text);
    else if (e.kind == InputEvent::Kind::TextDelete)
        field->deleteBackward();
    else
        field->detachWithIME();
}

void Director::dispatchTouch(TouchPhase phase, const Vec2& world) {
    if (fadeOut_) return;
    dispatcher_.dispatchTouch(phase, world, running_.get());
}

void Director::dispatchKey(KeyCode code, bool pressed) {
    // Presses and releases alike are dropped until the fade ends.
    if (fadeOut_) return;
    dispatcher_.dispatchKey(code, pressed, running_.get());
}

// --- drawing --------------------------------------------------------------------------------

const Canvas& Director::render() {
    const Size f = getFrameSize();
    const int w = int(std::lround(f.width)), h = int(std::lround(f.height));
    Canvas* own = backend_->canvas();
    Canvas& target = own ? *own : canvas_;
    if (target.width() != w || target.height() != h) target.resize(w, h);
    const float s = getFrameScale();
    const Vec2 o = getVisibleOrigin();
    // Scales design points to pixels and turns y over: at scale 1.5 and height 1920, world y 0
    // lands on 1920, the bottom edge, and 1280 on 0.
    target.setViewTransform({s, 0.f, 0.f, -s, -o.x * s, float(h) + o.y * s});
    target.clear(clearColor_);
    const Color4B white{255, 255, 255, 255};
    if (fadeOut_ && fadeDuration_ > 0.f) {
        const float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
        Scene* shown = t < 0.5f ? fadeOut_.get() : running_.get();
        // The cover rises to full at the midpoint, where the scenes swap unseen, then falls again:
        // t = 0.25 and t = 0.75 both give 0.5, an alpha of 128.
        const float cover = t < 0.5f ? t * 2.f : (1.f - t) * 2.f;
        if (shown) shown->visit(target, Transform::identity(), white);
        target.fillRect(Transform::translation(o.x, o.y), getVisibleSize(),
                        Color4B(fadeColor_, uint8_t(std::lround(cover * 255.f))));
    } else if (running_) {
        running_->visit(target, Transform::identity(), white);
    }
    return target;
}

bool Director::saveScreenshot(const std::string& path) {
    return render().toImage().savePng(path);
}

void Director::reset() {
    hasNext_ = false;
    next_.reset();
    finishFade();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    dispatcher_.removeAll();
    textures_ = std::make_unique<TextureCache>();
    setBackend(nullptr);
    design_ = {720.f, 1280.f};
    policy_ = ResolutionPolicy::FixedWidth;
    contentScale_ = 1.f;
    clearColor_ = {0, 0, 0, 255};
    backgroundHandler_ = nullptr;
    animating_ = true;
    // setBackend() above took its fixed step from the interval then in force, so the default
    // interval is restored first and the step is derived from it again.
    loop_.setInterval(MainLoop::kDefaultInterval);
    loop_.useFixedStep();
    frames_ = 0;
}

} // namespace platform
