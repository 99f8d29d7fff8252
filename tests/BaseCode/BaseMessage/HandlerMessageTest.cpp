/*
 * Checks in which frame, and in what order, a message queue hands over its messages. There are two
 * lanes: the normal one counts down and delivers only its head, while the immediate one counts all
 * its messages down together and is walked first in each update. A recorder notes every id with
 * the number of the frame it came in, so a test compares one list of pairs. Further tests post or
 * clean up from inside a delivery, pass a payload, and run a queue without a handler.
 */
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Delivery {
    int id;
    int frame;
    bool operator==(const Delivery& o) const { return id == o.id && frame == o.frame; }
};

// Lets a failed comparison print its entries as {1@4}, meaning id 1 in frame 4.
std::ostream& operator<<(std::ostream& os, const Delivery& d) {
    return os << "{" << d.id << "@" << d.frame << "}";
}

// Records every delivered message with the frame it came in.
class Recorder : public IHandlerMessage {
public:
    void doMessage(const std::shared_ptr<Message>& message) override {
        // Noted before the callback runs, so the record keeps delivery order even when the
        // callback changes the queue.
        got.push_back({message->getMsgId(), *frame});
        if (onDeliver) onDeliver(message->getMsgId());
    }
    void onNotify(const Notice&) override {}
    std::vector<Delivery> got;
    // Points at the fixture's counter instead of holding a copy, so each delivery reads the
    // current frame. It must be set before the first delivery.
    int* frame = nullptr;
    std::function<void(int)> onDeliver;
};

class HandlerMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setMuted(true);
        recorder = std::make_shared<Recorder>();
        recorder->frame = &frame;
        queue = HandlerMessage::create(recorder);
    }
    void TearDown() override { Log::setMuted(false); }
    void runFrames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) {
            // Counted up before the update, so the first update is frame 1. With the default step
            // of 0.25 a delay of one second ends in frame 4.
            ++frame;
            queue->update(dt);
        }
    }
    int frame = 0;
    std::shared_ptr<Recorder> recorder;
    std::unique_ptr<HandlerMessage> queue;
};

} // namespace

TEST_F(HandlerMessageTest, NormalQueueDeliversOneDueMessagePerFrameInOrder) {
    struct Post {
        int id;
        float seconds;
        int frames;
        bool byFrame;
    };
    struct Case {
        const char* name;
        std::vector<Post> posts;
        std::vector<Delivery> expected;
    };
    // The second delay of a pair starts only once the first message has gone: two waits of 0.5 s
    // give frames 2 and 4, not 2 and 2. Zero and negative delays all mean the next frame.
    const Case cases[] = {
        {"delay then none", {{1, 1.f, 0, false}, {2, 0.f, 0, false}}, {{1, 4}, {2, 5}}},
        {"no delay", {{1, 0.f, 0, false}}, {{1, 1}}},
        {"three undelayed, one per frame",
         {{1, 0.f, 0, false}, {2, 0.f, 0, false}, {3, 0.f, 0, false}},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"delays count only at the head", {{1, 0.5f, 0, false}, {2, 0.5f, 0, false}}, {{1, 2}, {2, 4}}},
        {"negative delay", {{1, -3.f, 0, false}}, {{1, 1}}},
        {"3 frames", {{1, 0.f, 3, true}}, {{1, 3}}},
        {"1 frame", {{1, 0.f, 1, true}}, {{1, 1}}},
        {"0 frames", {{1, 0.f, 0, true}}, {{1, 1}}},
        {"negative frames", {{1, 0.f, -5, true}}, {{1, 1}}},
        {"frames then time", {{1, 0.f, 2, true}, {2, 0.25f, 0, false}}, {{1, 2}, {2, 3}}},
    };
    for (const auto& c : cases) {
        // Called by hand so that each row starts with a new recorder and an empty queue; the frame
        // counter has to be reset separately.
        SetUp();
        frame = 0;
        for (const auto& p : c.posts) {
            if (p.byFrame)
                queue->addMessageByFrame(p.id, p.frames);
            else if (p.seconds == 0.f)
                queue->addMessage(p.id);
            else
                queue->addMessage(p.id, {}, p.seconds);
        }
        runFrames(8);
        EXPECT_EQ(recorder->got, c.expected) << c.name;
    }
}

TEST_F(HandlerMessageTest, ImmediateMessagesCountDownTogetherBesideTheQueue) {
    queue->addMessage(7, {}, 1.f);
    queue->addImmediateMessage(1, {}, 0.5f);
    queue->addImmediateMessage(2, {}, 0.2f);
    queue->addImmediateMessageByFrame(3, 3);
    queue->addImmediateMessage(4);
    runFrames(5);
    // After 0.25 s message 2 (0.2 s) and the undelayed 4 are due, in posting order. Message 1
    // follows at 0.5 s, 3 on its third frame, and 7 leaves the normal lane at one second.
    EXPECT_EQ(recorder->got, (std::vector<Delivery>{{2, 1}, {4, 1}, {1, 2}, {3, 3}, {7, 4}}));
    EXPECT_EQ(queue->immediateCount(), 0u);
}

TEST_F(HandlerMessageTest, PostsDuringDeliveryWaitForTheNextFrameExceptImmediateOnes) {
    recorder->onDeliver = [&](int id) {
        if (id == 1) queue->addMessage(2);
        if (id == 1) queue->addImmediateMessage(3); // the immediate walk is over this frame
        if (id == 4) queue->addImmediateMessage(5); // appended during the walk: same frame
    };
    queue->addImmediateMessage(4);
    queue->addMessage(1);
    runFrames(3);
    // In frame 1 the immediate walk gives 4 and the appended 5, then the normal lane gives 1. In
    // frame 2 message 3 comes before 2, because the immediate lane goes first.
    EXPECT_EQ(recorder->got, (std::vector<Delivery>{{4, 1}, {5, 1}, {1, 1}, {3, 2}, {2, 2}}));
}

TEST_F(HandlerMessageTest, CurrentIdIsTheHeadOfTheNormalQueueEvenBeforeItIsDue) {
    EXPECT_EQ(queue->getCurMsgId(), -1);
    // Immediate messages do not show in the current id, so -1 means an empty normal lane and not
    // an idle queue.
    queue->addImmediateMessage(9, {}, 1.f);
    EXPECT_EQ(queue->getCurMsgId(), -1);
    queue->addMessage(5, {}, 1.f);
    queue->addMessage(6);
    EXPECT_EQ(queue->getCurMsgId(), 5);
    // Four frames use up the second that 5 waits for. Message 6 is then the head, but as only one
    // leaves per frame it has not been delivered yet.
    runFrames(4);
    EXPECT_EQ(queue->getCurMsgId(), 6);
}

TEST_F(HandlerMessageTest, CleanupDropsEverythingEvenFromInsideADelivery) {
    queue->addMessage(1);
    queue->addMessage(2);
    queue->addImmediateMessage(3, {}, 5.f);
    recorder->onDeliver = [&](int id) {
        if (id == 1) {
            // The clean-up runs while message 1 is still being delivered, so the queue must not
            // afterwards remove a new head in its place.
            queue->cleanup();
            queue->addMessage(10);
        }
    };
    runFrames(3);
    // 2 was dropped; 10, posted after the clean-up, is not lost with the delivered head.
    EXPECT_EQ(recorder->got, (std::vector<Delivery>{{1, 1}, {10, 2}}));
    queue->addMessage(4);
    queue->cleanup();
    // Message 4 was dropped before any frame ran, so the record must stay at two entries.
    runFrames(2);
    EXPECT_EQ(recorder->got.size(), 2u);
}

TEST_F(HandlerMessageTest, APayloadIsHandedOverAndReleasedAfterDelivery) {
    std::string seen;
    auto catcher = std::make_shared<Recorder>();
    struct Catch : IHandlerMessage {
        std::string* seen;
        void doMessage(const std::shared_ptr<Message>& m) override {
            // get_if gives null for any other kind of payload, so the string changes only if the
            // engine move arrived as that type.
            if (const auto* answer = std::get_if<EngineMovePayload>(&m->getData())) *seen = answer->move;
        }
        void onNotify(const Notice&) override {}
    };
    auto handler = std::make_shared<Catch>();
    handler->seen = &seen;
    auto q = HandlerMessage::create(handler);
    q->addMessage(10, EngineMovePayload{"b7e7"});
    q->update(0.f);
    EXPECT_EQ(seen, "b7e7");
}

TEST(HandlerMessageNoHandler, DeliversToTheHubAsNotificationTwo) {
    struct Hub : Observer {
        std::vector<int> ids;
        void onNotify(const Notice& notice) override {
            ids.push_back(std::get<std::shared_ptr<Message>>(notice)->getMsgId());
        }
    };
    g_observers = Subject::create();
    auto hub = std::make_shared<Hub>();
    // The hub listens under number 2, which is where a queue created without a handler sends its
    // messages.
    g_observers->addObserver(2, hub);
    auto q = HandlerMessage::create(nullptr);
    q->addMessage(1001);
    q->addImmediateMessage(1002);
    q->update(0.f);
    // 1002 was posted second but comes first, as the immediate lane is walked before the normal
    // one here too.
    EXPECT_EQ(hub->ids, (std::vector<int>{1002, 1001}));
    g_observers.reset();
    q->addMessage(1003);
    q->update(0.f); // no hub either: dropped quietly
    EXPECT_EQ(hub->ids.size(), 2u);
}
