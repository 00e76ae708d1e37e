// What the first launch of a device costs whose dividend pool opened a year ago: the 365 missed
// noon draws run at once, the whole roster of 100 robots joins, and the device-wide record is
// saved after every draw and every join, on the SQLite file store. Its floor is the same number
// of saves of the finished record, written one after another; read the two as a ratio.
// Aim: the whole catch-up under 200 ms median, so a first launch does not stall.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench_store.h"
#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/features/progression/bonus_robot_task.h"
#include "game/features/progression/robot_task.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"

namespace {

using namespace zorvik;

constexpr int MissedDays = 365;
constexpr int Saves = MissedDays + 100;  // one per draw and one per robot that joins

class CatchUpWorld {
 public:
  CatchUpWorld() : _store(Now) {
    auto* managers = engine::GameObject::Create("managers");
    managers->AddComponent<SDKManager>()->BonusOpenTime =
        Now.AddDays(-MissedDays).ToString("yyyy-MM-dd");
    Robots = managers->AddComponent<RobotTask>();
    managers->AddComponent<BonusRobotTask>();
    Manager = managers->AddComponent<DataManager>();
    Manager->Init();
  }

  // The device as on its first launch: a new device-wide record, then the robot task.
  void FirstLaunch() {
    *Manager->PublicData() = PublicData::CreatePublicData();
    Robots->Init(*Manager->PlayerData(), *Manager->PublicData());
  }

  DataManager* Manager = nullptr;
  RobotTask* Robots = nullptr;

 private:
  static inline const engine::DateTime Now = engine::DateTime::FromParts(2025, 5, 1, 10, 0, 0);
  bench::BenchStore _store;
  engine::Engine _engine;
};

void BM_CatchUpAYearOfNoonDraws(benchmark::State& state) {
  CatchUpWorld world;
  for (auto _ : state) world.FirstLaunch();
  state.counters["timer_days"] = static_cast<double>(world.Manager->PublicData()->TimerMap.size());
}
BENCHMARK(BM_CatchUpAYearOfNoonDraws)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_FloorTheSameSavesOfTheFinishedRecord(benchmark::State& state) {
  CatchUpWorld world;
  world.FirstLaunch();
  for (auto _ : state)
    for (int save = 0; save < Saves; ++save)
      benchmark::DoNotOptimize(world.Manager->SavePublicData());
}
BENCHMARK(BM_FloorTheSameSavesOfTheFinishedRecord)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
