/*
 * Drives timed processes by hand, frame by frame, and checks in which frame and order their ends
 * are announced. The handler reports through the global g_observers hub, so a test installs a
 * fresh hub, subscribes its observer under id 1 and only then updates. The observer stores what
 * arrives, and the test compares it afterwards. Both tests clear the global hub again, since it
 * would otherwise outlive them.
 */
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/BaseAction.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Finished {
    int id;
    int frame;
    bool operator==(const Finished& o) const { return id == o.id && frame == o.frame; }
};
std::ostream& operator<<(std::ostream& os, const Finished& f) {
    return os << "{" << f.id << "@" << f.frame << "}";
}

struct Listener : Observer {
    void onNotify(const Notice& notice) override {
        // std::get throws if the notice holds another alternative, so this also checks the kind of
        // notice.
        got.push_back({std::get<std::shared_ptr<BaseAction>>(notice)->id, *frame});
    }
    std::vector<Finished> got;
    // Points at the test's loop counter; it must be set before the first notification, which
    // dereferences it unchecked.
    int* frame = nullptr;
};

} // namespace

TEST(ProcessHandler, ProcessesNotifyOnceWhenTheirTimeHasRun) {
    struct Add {
        int id;
        float duration;
        bool queued;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<Finished> expected;
    };
    // With 0.25 s per frame, 1 s takes 4 frames. The queued second process starts only after the
    // first, so it ends in frame 8, while a parallel 0.2 s ends in frame 1 and 0.5 s in frame 2.
    const Case cases[] = {
        {"queue: the second waits for the first", {{1, 1.f, true}, {2, 1.f, true}}, {{1, 4}, {2, 8}}},
        {"parallel: in the order of their ends", {{1, 0.5f, false}, {2, 0.2f, false}}, {{2, 1}, {1, 2}}},
        {"zero and negative durations end at once", {{1, 0.f, true}, {2, -1.f, false}}, {{2, 1}, {1, 1}}},
        {"parallel first, then the queue, in one frame",
         {{1, 0.25f, true}, {2, 0.25f, false}},
         {{2, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        g_observers = Subject::create();
        auto listener = std::make_shared<Listener>();
        int frame = 0;
        listener->frame = &frame;
        g_observers->addObserver(1, listener);
        auto handler = ProcessHandler::create();
        for (const auto& a : c.adds) {
            if (a.queued)
                handler->addProcessQueue(a.id, a.duration, {});
            else
                handler->addParallelProcess(a.id, a.duration, {});
        }
        // Twelve frames run past the last expected end at 8, so a repeated notification would show
        // up as an extra entry.
        for (frame = 1; frame <= 12; ++frame)
            handler->update(0.25f);
        EXPECT_EQ(listener->got, c.expected) << c.name;
        EXPECT_EQ(handler->parallelCount() + handler->queuedCount(), 0u) << c.name;
    }
    g_observers.reset();
}

TEST(ProcessHandler, TheNotificationCarriesTheActionAndItsData) {
    g_observers = Subject::create();
    struct Keep : Observer {
        std::shared_ptr<BaseAction> action;
        void onNotify(const Notice& notice) override {
            action = std::get<std::shared_ptr<BaseAction>>(notice);
        }
    };
    auto keep = std::make_shared<Keep>();
    g_observers->addObserver(1, keep);
    auto handler = ProcessHandler::create();
    handler->addParallelProcess(42, 0.f, CellPayload{7});
    handler->update(0.f);
    ASSERT_TRUE(keep->action);
    EXPECT_EQ(keep->action->id, 42);
    ASSERT_TRUE(std::holds_alternative<CellPayload>(keep->action->data));
    EXPECT_EQ(std::get<CellPayload>(keep->action->data).cell, 7);
    g_observers.reset();
    handler->addProcessQueue(1, 0.f, {});
    handler->update(0.f); // no hub: finishes quietly
    EXPECT_EQ(handler->queuedCount(), 0u);
}
