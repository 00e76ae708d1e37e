#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/tables/level_tbl.h"

namespace zorvik {

class DataManager;
class Enemy;
class Hero;

// The battlefield above the merge grid: it sends a level's waves of enemies, keeps the heroes of
// the grid cells, decides victory and defeat, and after a two-second pause starts the next (or
// the same) level by itself.
class BattleManager : public SingletonBehaviour<BattleManager> {
 public:
  static constexpr float WaveSeconds = 5;
  static constexpr float PauseSeconds = 2;
  static constexpr double EnemyIntervalSeconds = 0.3;
  static constexpr int AttackAudioCount = 6;
  static constexpr const char* WaveRoutineName = "GenerateEnemyDelay";

  engine::Prefab EnemyObj;
  engine::Prefab BossObj;
  engine::Ref<engine::GameObject> EnemyContent;
  std::vector<engine::Ref<Hero>> HeroList;
  engine::Ref<engine::GameObject> BossComingFx;
  engine::Ref<engine::GameObject> GameFailFx;
  engine::Ref<engine::GameObject> GameSuccessFx;
  engine::Ref<engine::GameObject> StartPoint;
  engine::Ref<engine::GameObject> EndPoint;
  engine::Ref<engine::GameObject> LeftPoint;
  engine::Ref<engine::GameObject> RightPoint;
  engine::AudioClipPtr AttackAudioClip;

  void StartLevel(int level);
  void GenerateEnemy();
  // The rows of the current wave, taken out of the level; none once the level has sent all.
  std::optional<std::vector<LevelConfig>> GetRandomEnemyList();
  engine::Routine GenerateEnemyDelay(std::vector<LevelConfig> rows);
  // The last parked enemy of the pool, or none.
  Enemy* CheckEnemyPool(bool boss);

  void CheckGameVectory();
  void GameSuccess();
  void GameFail();

  float GetStartY() const;
  float GetEndY() const;
  float GetLeftX() const;
  float GetRightX() const;
  float GetMoveDis() const { return GetStartY() - GetEndY(); }
  float MinScale() const { return _minScale; }
  float MaxScale() const { return _maxScale; }
  float Distance() const { return _distance; }

  // The nearest walking enemy within the band of the position's height, or none.
  Enemy* GetTargetEnemy(engine::Vec3 position) const;
  void PlayAttackAudio();
  void OpenAllHeroAudio();
  void CloseAllHeroAudio();

  void GenerateHero(int index, int level);
  void HideHero(int index);
  void LevelUpHero(int index);
  void SetGameLevelText();

  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return std::vector<T>(list.begin(), list.end());
  }

  // Which rows of the level table a game level plays: levels from 50 on repeat 11 to 50.
  static int TableLevel(int level);

  int Wave() const { return _wave; }
  bool SendingWaves() const { return _generateEnemy; }
  bool InPause() const { return _countDown; }
  bool Victory() const { return _vectory; }
  const std::vector<LevelConfig>& PendingRows() const { return _levelConfigs; }
  const std::vector<engine::Ref<Enemy>>& Enemies() const { return _enemies; }
  const std::vector<engine::Ref<Enemy>>& Bosses() const { return _bossList; }
  const std::vector<engine::Ref<engine::AudioSource>>& AttackAudios() const {
    return _attackAudios;
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateEnemy(float deltaTime);
  void UpdateGameFail(float deltaTime);
  Hero* Slot(int index) const;
  Enemy* SendEnemy(const LevelConfig& row, bool boss);
  // A wave routine still has enemies to send.
  bool WaveStillSending() const;

  std::vector<engine::Ref<Enemy>> _enemies;
  std::vector<engine::Ref<Enemy>> _bossList;
  float _updateEnemyTime = 0;
  float _updateFailTime = 0;
  bool _countDown = false;
  bool _generateEnemy = false;
  bool _vectory = false;
  int32_t _wave = 0;
  std::vector<LevelConfig> _levelConfigs;
  std::vector<engine::RoutineHandle> _waveRoutines;
  engine::Ref<DataManager> _dataManager;
  float _minScale = 0;
  float _maxScale = 0;
  float _distance = 0;
  std::vector<engine::Ref<engine::AudioSource>> _attackAudios;
};

}  // namespace zorvik
