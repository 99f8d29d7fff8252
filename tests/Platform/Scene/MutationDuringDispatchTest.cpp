// Callbacks that reshape the tree while touches and actions are being delivered:
// random removals, additions and listener changes from inside touch callbacks and
// action callbacks (fixed seeds). Each touch ends at most once per claimant and only
// reaches listeners whose node is still in the scene; under the sanitizers nothing is
// touched after it is gone.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/RemoveSelf.h"
#include "Platform/Actions/Sequence.h"

#include <map>
#include <random>

using namespace platform;

namespace {

class MutationDuringDispatch : public DirectorFixture {
protected:
    std::shared_ptr<Node> makeNode() {
        auto n = Node::create();
        n->setContentSize({200, 200});
        n->setPosition(float(rng() % 520), float(rng() % 1080));
        auto l = TouchListener::create();
        l->setSwallowTouches(rng() % 2);
        std::weak_ptr<Node> weak = n;
        TouchListener* raw = l.get();
        l->onBegan = [this, weak, raw](Touch& t) {
            auto self = weak.lock();
            EXPECT_TRUE(self && self->isRunning()) << "a listener of a node out of the scene was asked";
            if (!self) return false;
            mutate();
            const bool claim = self->hitTest(t.getLocation()) && rng() % 3 != 0;
            if (claim) ++open[raw];
            return claim;
        };
        auto finish = [this, weak, raw](Touch&) {
            auto self = weak.lock();
            EXPECT_TRUE(self && self->isRunning()) << "an end reached a node out of the scene";
            EXPECT_GT(open[raw], 0) << "an end without a claimed start";
            --open[raw];
            mutate();
        };
        l->onEnded = finish;
        l->onCancelled = finish;
        l->onMoved = [this](Touch&) { mutate(); };
        director().getEventDispatcher().addTouchListener(l, n.get());
        return n;
    }

    // A random change of the tree under the scene.
    void mutate() {
        std::vector<Node*> all;
        collect(&scene(), all);
        const unsigned what = rng() % 6;
        Node* pick = all[rng() % all.size()];
        if (what == 0 && pick != &scene()) {
            ++removals;
            pick->removeFromParent();
        } else if (what == 1 && all.size() < 60) {
            pick->addChild(makeNode(), int(rng() % 5) - 2);
        } else if (what == 2 && pick != &scene()) {
            pick->setLocalZOrder(int(rng() % 7) - 3);
        } else if (what == 3) {
            std::weak_ptr<Node> weak = pick->weakRef();
            pick->runAction(
                Sequence::create(DelayTime::create(float(rng() % 10) / 60.f), CallFunc::create([this, weak] {
                                     if (weak.lock()) mutate();
                                 }),
                                 rng() % 2 ? std::shared_ptr<FiniteTimeAction>(RemoveSelf::create())
                                           : MoveBy::create(0.1f, {3.f, 3.f})));
        } else if (what == 4 && pick != &scene()) {
            pick->stopAllActions();
        }
    }

    static void collect(Node* n, std::vector<Node*>& out) {
        out.push_back(n);
        for (const auto& c : n->getChildren())
            collect(c.get(), out);
    }

    std::mt19937 rng;
    int removals = 0;
    std::map<const TouchListener*, int> open;
};

TEST_F(MutationDuringDispatch, TouchesAndActionsSurviveATreeChangingUnderThem) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        rng.seed(seed);
        scene().removeAllChildren();
        for (int i = 0; i < 20; ++i)
            scene().addChild(makeNode(), int(rng() % 5) - 2);
        for (int round = 0; round < 60; ++round) {
            const Vec2 at(float(rng() % 720), float(rng() % 1280));
            director().dispatchTouch(TouchPhase::Began, at);
            director().dispatchTouch(TouchPhase::Moved, at + Vec2(2, 2));
            frames(1 + rng() % 3);
            director().dispatchTouch(rng() % 5 ? TouchPhase::Ended : TouchPhase::Cancelled, at);
        }
        frames(30);
        open.clear();
    }
    // The run did reshape the tree from inside the callbacks.
    EXPECT_GT(removals, 50);
}

} // namespace
