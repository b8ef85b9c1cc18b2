// Singletons on the shared holder and the main-thread queue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "harness/TestWorld.h"
#include "runtime/MainThread.h"
#include "runtime/Singleton.h"
#include "runtime/SingletonBase.h"
#include "runtime/Timer.h"

namespace {
class TableA : public SingletonBase<TableA> {
 public:
  int setups = 0;
  void Setup() override { ++setups; }
};
class TableB : public SingletonBase<TableB> {
 public:
  void Setup() override {}
};
struct Counter : Singleton<Counter> {
  int value = 0;
};
}  // namespace

TEST(Singletons, TwoSingletonsShareOneHolderThatSurvivesLoads) {
  harness::TestWorld world;
  TableA& a = TableA::Instance();
  TableB& b = TableB::Instance();
  EXPECT_EQ(&a.gameObject(), &b.gameObject());
  EXPECT_EQ(a.gameObject().name, "GlobalSingleton");
  EXPECT_EQ(&TableA::Instance(), &a);
  EXPECT_EQ(a.gameObject().scene(), &world->scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(a.setups, 0);  // the base never calls Setup
}

TEST(Singletons, PlainSingletonIsCreatedOnceAcrossThreads) {
  std::vector<Counter*> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(MainThreadQueue, TasksFromOtherThreadsRunOnePerFrameOldestFirst) {
  harness::TestWorld world;
  world->CreateGameObject("MainThread").AddComponent<MainThread>();
  std::vector<int> order;
  std::thread poster([&] {
    for (int i = 1; i <= 3; ++i) MainThread::PostTask(i, [&order](std::any v) { order.push_back(std::any_cast<int>(v)); });
  });
  poster.join();
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1}));
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  world.Step(5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  // A handler that posts runs its follow-up on a later frame.
  MainThread::PostTask({}, [&order](std::any) { MainThread::PostTask({}, [&order](std::any) { order.push_back(5); }); });
  world.Step();
  EXPECT_EQ(order.size(), 3u);
  world.Step();
  EXPECT_EQ(order.back(), 5);
}

TEST(MainThreadQueue, HandlersThatPostWhileAnotherThreadPostsNeverBlock) {
  harness::TestWorld world;
  auto& queue = world->CreateGameObject("MainThread").AddComponent<MainThread>();
  constexpr int kTasks = 2000;
  std::atomic<int> ran{0};
  std::atomic<bool> stop{false};
  int followUps = 0;
  // The other thread posts a fixed number of tasks, each while the main thread is running frames, so
  // its posts overlap the handlers' own posts. How the threads interleave changes nothing counted.
  std::thread poster([&] {
    for (int i = 0; i < kTasks && !stop; ++i) {
      while (queue.pendingTasks() >= 4 && !stop) std::this_thread::yield();
      MainThread::PostTask({}, [&](std::any) {
        ran.fetch_add(1);
        MainThread::PostTask({}, [&](std::any) { ++followUps; });
      });
    }
  });
  // A deadlock hangs a frame; the deadline only ends a run whose poster never got going.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while ((ran < kTasks || followUps < kTasks) && std::chrono::steady_clock::now() < deadline) world.Step();
  stop = true;
  poster.join();
  EXPECT_EQ(ran.load(), kTasks);
  EXPECT_EQ(followUps, kTasks);
}

TEST(MainThreadQueue, PostingWithoutAQueueIsAnErrorAndDropsTheTask) {
  harness::TestWorld world;
  engine::LogCapture log;
  bool ran = false;
  MainThread::PostTask({}, [&](std::any) { ran = true; });
  world.Step(3);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("PostTask failed because instance_ is null"));
}

TEST(TimerTest, ScheduleRunsAfterGameTimeDelay) {
  harness::TestWorld world;
  auto& owner = world->CreateGameObject("O").AddComponent<MainThread>();
  int runs = 0;
  Timer::Schedule(owner, 0.5f, [&] { ++runs; });
  EXPECT_EQ(Timer::behaviour.get(), &owner);
  world.RunFor(0.45);
  EXPECT_EQ(runs, 0);
  world.RunFor(0.1);
  EXPECT_EQ(runs, 1);
}
