// Touch claiming and swallowing between overlapping nodes and layers, frontmost first;
// the back key on release only.
#include "tests/support/DirectorFixture.h"

#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Scene/Layer.h"

#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Checks who hears a touch or a key, and in what order. Touch tests place named squares whose
// listeners write each call to a shared log, send touches through the director and compare the
// whole log, so a call too many fails as surely as a missing one. Began asks the listeners from
// front to back; one that returns true has claimed the touch and hears its later phases, and one
// that also swallows ends the search. The key tests below use layers with listeners and record
// names in the same way.
class TouchDispatch : public DirectorFixture {
protected:
    // A square node at (x, y) of 100 x 100 with a listener that claims touches inside
    // it and writes "<name>:<phase>" to the log.
    std::shared_ptr<Node> square(const std::string& name, float x, float y, bool swallow, Node& parent,
                                 int z = 0) {
        auto n = Node::create();
        n->setName(name);
        n->setPosition(x, y);
        n->setContentSize({100, 100});
        parent.addChild(n, z);
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // A raw pointer, so that the callback does not keep its node alive. The test of a
        // destroyed node depends on this.
        Node* raw = n.get();
        l->onBegan = [this, raw, name](Touch& t) {
            // A miss is logged as well, which lets a test tell a listener that was asked and
            // declined from one that was never asked. The returned value is the claim.
            const bool inside = raw->hitTest(t.getLocation());
            log.push_back(name + (inside ? ":began" : ":missed"));
            return inside;
        };
        l->onMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
        l->onEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
        l->onCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
        director().getEventDispatcher().addTouchListener(l, raw);
        // Kept by name so that a test can later disable, remove or rewire the listener. Names must
        // differ within a test, or the later square replaces the earlier entry.
        listeners[name] = l;
        return n;
    }

    // Sends one complete touch: down, a move of one point, and up at the moved position. A
    // claiming listener therefore logs three entries.
    void tap(float x, float y) {
        director().dispatchTouch(TouchPhase::Began, {x, y});
        director().dispatchTouch(TouchPhase::Moved, {x + 1, y});
        director().dispatchTouch(TouchPhase::Ended, {x + 1, y});
    }

    std::vector<std::string> log;
    std::map<std::string, std::shared_ptr<TouchListener>> listeners;
};

using Events = std::vector<std::string>;

TEST_F(TouchDispatch, FrontmostSwallowingNodeTakesTheTouchAlone) {
    square("back", 0, 0, true, scene());
    square("front", 50, 50, true, scene());
    // The point lies in both squares, which cover 0..100 and 50..150. The back one is not even
    // asked, or it would have logged something.
    tap(60, 60);
    EXPECT_EQ(log, (Events{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TouchDispatch, ANodeThatDoesNotClaimLetsTheTouchThrough) {
    square("back", 0, 0, true, scene());
    square("front", 50, 50, true, scene());
    // Only the back square covers this point. Swallowing takes effect with a claim, so the front
    // square's miss lets the search go on.
    tap(20, 20);
    EXPECT_EQ(log, (Events{"front:missed", "back:began", "back:moved", "back:ended"}));
}

TEST_F(TouchDispatch, WithoutSwallowingEveryClaimantFollowsTheTouch) {
    square("back", 0, 0, false, scene());
    square("front", 50, 50, false, scene());
    // Both squares claim the touch, and each later phase goes to both of them, front first, before
    // the next phase starts.
    tap(60, 60);
    EXPECT_EQ(
        log, (Events{"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}));
}

TEST_F(TouchDispatch, DrawingOrderDecidesNotRegistrationOrder) {
    // Registered first but drawn on top (higher z): asked first.
    square("top", 0, 0, true, scene(), 5);
    square("bottom", 0, 0, true, scene(), 1);
    tap(10, 10);
    EXPECT_EQ(log.front(), "top:began");
    // Three entries are the began, moved and ended of the top square, so the lower one was not
    // asked.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchDispatch, LayersInFrontWinAndChildrenBehindTheirParentComeAfterIt) {
    // A dialog layer over a screen layer; the dialog's fog is a child at z -1 (behind
    // the dialog's own listener, in front of the screen).
    auto screen = Layer::create();
    auto dialog = Layer::create();
    scene().addChild(screen, 0);
    scene().addChild(dialog, 201);
    square("screenButton", 0, 0, true, *screen);
    square("fog", 0, 0, true, *dialog, -1);
    square("dialogButton", 200, 200, true, *dialog, 0);
    // The dialog's button covers 200..300 and misses, but it is asked before the fog because its z
    // of 0 is above -1. The fog then swallows the touch before it reaches the screen layer, whose
    // z is lower than the dialog's.
    tap(10, 10);
    EXPECT_EQ(log, (Events{"dialogButton:missed", "fog:began", "fog:moved", "fog:ended"}));
    log.clear();
    // A disabled listener is skipped altogether: the second log has no "fog:missed" entry.
    listeners["fog"]->setEnabled(false);
    tap(10, 10);
    EXPECT_EQ(log, (Events{"dialogButton:missed", "screenButton:began", "screenButton:moved",
                           "screenButton:ended"}));
}

TEST_F(TouchDispatch, NodesOutsideTheRunningSceneHearNothing) {
    // The parent is held here, so the square stays alive and registered; what silences it is that
    // it is not part of the running scene.
    auto detached = Node::create();
    auto s = square("lost", 0, 0, true, *detached);
    tap(10, 10);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatch, ListenerOfADestroyedNodeIsDropped) {
    auto n = square("gone", 0, 0, true, scene());
    EXPECT_EQ(director().getEventDispatcher().touchListenerCount(), 1u);
    n->removeFromParent();
    // The scene let go of the node on the line above, and this drops the test's own reference.
    // Nothing has to unregister the listener by hand: after the tap the dispatcher counts none.
    n.reset();
    tap(10, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director().getEventDispatcher().touchListenerCount(), 0u);
}

TEST_F(TouchDispatch, RemovingTheListenerDuringATouchStopsItsEvents) {
    auto n = square("a", 0, 0, true, scene());
    director().dispatchTouch(TouchPhase::Began, {10, 10});
    // Removed between the two phases, the listener gets neither an ended nor a cancelled call for
    // the touch it had claimed.
    director().getEventDispatcher().removeTouchListener(listeners["a"].get());
    director().dispatchTouch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(log, (Events{"a:began"}));
}

TEST_F(TouchDispatch, ANodeRemovedByItsOwnBeganCallbackIsSafe) {
    // This square does not swallow, so the search goes on to the one below although the callback
    // claims the touch.
    auto n = square("victim", 0, 0, false, scene());
    square("under", 0, 0, true, scene(), -1);
    Node* raw = n.get();
    // Replaces the callback made by square(). It must log before removing the node and must not
    // use the raw pointer afterwards, since the node may be gone by then.
    listeners["victim"]->onBegan = [raw, this](Touch&) {
        log.push_back("victim:removing");
        raw->removeFromParent();
        return true;
    };
    // Drops the test's reference, so that the removal inside the callback can destroy the node
    // while the touch is still being dispatched.
    n.reset();
    tap(10, 10);
    // The removed node's listener hears nothing more of the touch it claimed.
    EXPECT_EQ(log, (Events{"victim:removing", "under:began", "under:moved", "under:ended"}));
}

TEST_F(TouchDispatch, AReplacedSceneCancelsTheTouchInProgress) {
    square("a", 0, 0, true, scene());
    director().dispatchTouch(TouchPhase::Began, {10, 10});
    // The cancel is delivered within this call; no frame runs before the log is compared. A
    // listener can thus undo a pressed state before its scene is gone.
    director().replaceScene(Scene::create());
    EXPECT_EQ(log, (Events{"a:began", "a:cancelled"}));
}

TEST_F(TouchDispatch, NullBackEndTouchesArriveInWorldPoints) {
    // Frame pixels have y down; a 360 x 640 frame shows the design at half size.
    director().setBackend(std::make_unique<NullVideo>(Size{360, 640}));
    auto replacement = Scene::create();
    director().replaceScene(replacement);
    square("corner", 0, 0, true, *replacement);
    auto& video = static_cast<NullVideo&>(director().backend());
    // Frame to world doubles both axes and flips y: x is 10 * 2 = 20 and y is (640 - 630) * 2 =
    // 20. Without the flip this touch would miss the square and the other one would hit it.
    video.queueTouch(TouchPhase::Began, 10, 630); // world (20, 20)
    video.queueTouch(TouchPhase::Ended, 10, 630);
    video.queueTouch(TouchPhase::Began, 10, 10); // world (20, 1260): outside
    video.queueTouch(TouchPhase::Ended, 10, 10);
    // One frame delivers all four queued touches in order. The second pair logs just a miss,
    // because an unclaimed touch has no listener to send its end to.
    frames(1);
    EXPECT_EQ(log, (Events{"corner:began", "corner:ended", "corner:missed"}));
}

class BackKey : public DirectorFixture {};

TEST_F(BackKey, FiresOnReleaseOnlyForEveryListeningLayer) {
    std::vector<std::string> got;
    auto screen = Layer::create();
    auto dialog = Layer::create();
    scene().addChild(screen);
    scene().addChild(dialog, 10);
    for (auto* layer : {screen.get(), dialog.get()}) {
        auto k = KeyListener::create();
        const std::string who = layer == screen.get() ? "screen" : "dialog";
        k->onReleased = [&got, who](KeyCode code) {
            if (code == KeyCode::Back) got.push_back(who);
        };
        director().getEventDispatcher().addKeyListener(k, layer);
    }
    auto& video = static_cast<NullVideo&>(director().backend());
    // Keys queued on the back end wait for the next frame, unlike the dispatchKey calls of the
    // next test, whose effect is checked without one.
    video.queueKey(KeyCode::Back, true);
    frames(1);
    EXPECT_TRUE(got.empty());
    video.queueKey(KeyCode::Back, false);
    // The release of another key must add nothing to the list, so the callback's test of the key
    // code is exercised too.
    video.queueKey(KeyCode::Enter, false);
    frames(1);
    // Front to back: the dialog at z 10 is told before the screen, the reverse of the order in
    // which they registered.
    EXPECT_EQ(got, (std::vector<std::string>{"dialog", "screen"}));
    // Pins the numeric value, so that inserting or reordering keys in the enum shows up here.
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
}

TEST_F(BackKey, AListenerThatSwallowsKeysHidesThemFromTheListenersBehindIt) {
    std::vector<std::string> got;
    auto screen = Layer::create();
    auto middle = Layer::create();
    auto card = Layer::create();
    scene().addChild(screen);
    scene().addChild(middle, 5);
    scene().addChild(card, 10);
    std::shared_ptr<KeyListener> cardKeys;
    for (auto* layer : {screen.get(), middle.get(), card.get()}) {
        auto k = KeyListener::create();
        const std::string who = layer == screen.get() ? "screen" : layer == middle.get() ? "middle" : "card";
        k->onPressed = [&got, who](KeyCode) { got.push_back(who + ":down"); };
        k->onReleased = [&got, who](KeyCode) { got.push_back(who + ":up"); };
        if (layer == card.get()) {
            // Only the frontmost layer swallows. It still hears both the press and the release
            // itself, while the two layers behind it hear neither.
            k->setSwallowKeys(true);
            cardKeys = k;
        }
        director().getEventDispatcher().addKeyListener(k, layer);
    }
    director().dispatchKey(KeyCode::Back, true);
    director().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(got, (std::vector<std::string>{"card:down", "card:up"}));
    // Behind the others it hides nothing.
    got.clear();
    // The listener is not registered again, so dispatch has to follow the layer's present z. From
    // the back the card is asked last, when there is nobody left to hide the key from.
    card->setLocalZOrder(-1);
    director().dispatchKey(KeyCode::Enter, false);
    EXPECT_EQ(got, (std::vector<std::string>{"middle:up", "screen:up", "card:up"}));
    // Once it lets keys through, every listener hears them again.
    got.clear();
    card->setLocalZOrder(10);
    // In front again but no longer swallowing, the card is first in the list and the other two
    // follow.
    cardKeys->setSwallowKeys(false);
    director().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(got, (std::vector<std::string>{"card:up", "middle:up", "screen:up"}));
}

} // namespace
