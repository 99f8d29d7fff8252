// Costs of the application core's per-frame and per-change work: the scheduler tick,
// the message queue, the user record's JSON and a durable settings write.
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/IHandlerMessage.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/Notation.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Tasks/TaskPool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sink : IHandlerMessage {
    void doMessage(const std::shared_ptr<Message>& m) override { benchmark::DoNotOptimize(m->getMsgId()); }
    void onNotify(const Notice&) override {}
};

std::string benchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "quorlin-bench-core";
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

// One frame of the scheduler with N per-frame updates and one queued function.
static void SchedulerTick(benchmark::State& state) {
    platform::Scheduler s;
    std::vector<int> owners(static_cast<size_t>(state.range(0)));
    long calls = 0;
    for (auto& o : owners)
        s.schedule(&o, "u", [&calls](float) { ++calls; });
    for (auto _ : state) {
        s.performInMainThread([&calls] { ++calls; });
        s.tick(1.f / 60.f);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(SchedulerTick)->Arg(10)->Arg(100);

// Posting one message and delivering it on the next frame.
static void MessagePostAndDeliver(benchmark::State& state) {
    auto q = HandlerMessage::create(std::make_shared<Sink>());
    Log::setMuted(true);
    for (auto _ : state) {
        q->addMessage(1011);
        q->update(1.f / 60.f);
    }
    Log::setMuted(false);
}
BENCHMARK(MessagePostAndDeliver);

static void UserRecordToJson(benchmark::State& state) {
    platform::SettingsStore store(benchFolder() + "/json.json");
    UserInfo user(store);
    for (auto& f : user.fenGame)
        f = Notation::kStartFEN;
    Log::setMuted(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(user.toJson());
    Log::setMuted(false);
}
BENCHMARK(UserRecordToJson);

// A whole-record write: temporary file, fsync, rename, folder fsync.
static void SettingsDurableWrite(benchmark::State& state) {
    platform::SettingsStore store(benchFolder() + "/durable.json");
    const std::string value(1200, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(store.setString("quorlin", value));
}
BENCHMARK(SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

// A task on a worker and its completion back on the main thread.
static void TaskRoundTrip(benchmark::State& state) {
    platform::Scheduler mainThread;
    platform::TaskPool pool(1, mainThread);
    long done = 0;
    for (auto _ : state) {
        pool.enqueue([] {}, [&done] { ++done; });
        pool.waitIdle();
        mainThread.tick(0.f);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(TaskRoundTrip)->Unit(benchmark::kMicrosecond);
