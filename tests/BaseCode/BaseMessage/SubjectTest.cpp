/*
 * Checks whom a notification hub calls, how often, and when changes to its lists take effect.
 * Probes write their name and the message id, or a dash when the notice holds no message, into a
 * log owned by the test, which then compares it. A probe can also run a callback from inside its
 * notification, which lets a test change subscriptions while the hub is still going through them.
 */
#include "BaseCode/BaseMessage/Subject.h"

#include "BaseCode/BaseMessage/Message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Probe : Observer {
    explicit Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void onNotify(const Notice& notice) override {
        // get_if gives null instead of throwing, so a notice without a message is logged as a
        // dash.
        const auto* message = std::get_if<std::shared_ptr<Message>>(&notice);
        log->push_back(name + ":" + (message ? std::to_string((*message)->getMsgId()) : "-"));
        if (during) during();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> during;
};

} // namespace

TEST(Subject, AnObserverIsHeldOncePerIdAndRemovalKeepsTheOthers) {
    std::vector<std::string> log;
    auto subject = Subject::create();
    auto a = std::make_shared<Probe>(&log, "a");
    auto b = std::make_shared<Probe>(&log, "b");
    subject->addObserver(1, a);
    subject->addObserver(1, a);
    subject->addObserver(1, b);
    subject->addObserver(2, a);
    EXPECT_EQ(subject->observerCount(1), 2u);
    // Although `a` was added twice under id 1 it is called once, which together with b gives two
    // entries.
    subject->notify(1, Message::create(7, 0.f, {}));
    EXPECT_EQ(log.size(), 2u);

    subject->removeObserver(1, a);
    EXPECT_EQ(subject->observerCount(1), 1u);
    EXPECT_TRUE(subject->hasObservers(2)); // other ids keep it
    log.clear();
    subject->notify(1, {});
    EXPECT_EQ(log, std::vector<std::string>{"b:-"});

    subject->removeObserver(1, b);
    EXPECT_FALSE(subject->hasObservers(1));
    subject->removeObserver(1, b); // not subscribed: nothing
    subject->removeObserver(7, a);
    log.clear();
    subject->notify(1, {});
    subject->notify(9, {});
    EXPECT_TRUE(log.empty());
}

TEST(Subject, ChangesDuringANotificationApplyFromTheNextOne) {
    std::vector<std::string> log;
    auto subject = Subject::create();
    auto a = std::make_shared<Probe>(&log, "a");
    auto b = std::make_shared<Probe>(&log, "b");
    auto late = std::make_shared<Probe>(&log, "late");
    // The callback is stored in the probe itself: a captured shared_ptr would make a cycle that
    // never frees it, and a reference to `a` would be null after the reset below.
    std::weak_ptr<Probe> weakA = a;
    // Each unsubscribes itself; one also subscribes a newcomer.
    a->during = [&] { subject->removeObserver(1, weakA.lock()); };
    b->during = [&] {
        subject->removeObserver(1, b);
        subject->addObserver(1, late);
    };
    subject->addObserver(1, a);
    subject->addObserver(1, b);
    a.reset(); // the hub's copy keeps it alive through the call
    subject->notify(1, {});
    ASSERT_EQ(log.size(), 2u); // a and b once each, the newcomer not yet
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:-"), 0);
    log.clear();
    subject->notify(1, {});
    EXPECT_EQ(log, std::vector<std::string>{"late:-"});
}
