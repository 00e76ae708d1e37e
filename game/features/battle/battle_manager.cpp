/*
 * Runs the battle as a loop of levels. StartLevel gathers a level's rows, UpdateEnemy calls for a
 * wave at fixed intervals, and each wave is a routine that sends its enemies one by one, reusing
 * those that are back in the Reset state. A level ends through CheckGameVectory or GameFail, which
 * change the saved level and set _countDown. UpdateGameFail then waits out the pause, clears the
 * field and starts whatever level the record now holds, after a win as well as after a loss.
 */
#include "game/features/battle/battle_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"
#include "game/features/battle/bullet_pool.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/features/battle/hero.h"
#include "game/features/battle/main_page_effects.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/enemy_tbl.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Levels past 50 reuse the rows of levels 11 to 50 over and over; TableLevel does the mapping.
constexpr int CycleFirstLevel = 11;
constexpr int CycleLength = 40;
constexpr int LastOwnLevel = 50;
// A block of five levels ends with the boss alarm, and a loss sends the player back to the first
// level of the block.
constexpr int LevelsPerBlock = 5;

const EnemyConfig* FindEnemyRow(int type) {
  const EnemyTbl* table = TableManager::GetTable<EnemyTbl>();
  return table ? table->GetConfig([type](const EnemyConfig& row) { return row.type == type; })
               : nullptr;
}

const HeroConfig* FindHeroRow(int level) {
  const HeroTbl* table = TableManager::GetTable<HeroTbl>();
  return table ? table->GetConfig(level) : nullptr;
}
}  // namespace

void BattleManager::Awake() {
  SingletonBehaviour<BattleManager>::Awake();
  _enemies.clear();
  _bossList.clear();
  _levelConfigs.clear();
  _dataManager = DataManager::Instance();
  _attackAudios.clear();
  // A fixed set of players lets several attack sounds overlap; PlayAttackAudio looks for an idle
  // one among them.
  for (int i = 0; i < AttackAudioCount; ++i) {
    auto* player = Owner()->AddComponent<engine::AudioSource>();
    player->Clip = AttackAudioClip;
    _attackAudios.emplace_back(player);
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    // AudioManager gets a function rather than a list, so it sees the players as they are at each
    // call. The function holds a Ref and returns an empty list when the manager is gone.
    audio->AttackPlayers = [self = engine::Ref<BattleManager>(this)] {
      std::vector<engine::AudioSource*> players;
      if (self)
        for (auto& player : self->_attackAudios)
          if (player) players.push_back(player.Get());
      return players;
    };
  }
}

void BattleManager::OnDestroy() {
  // Takes back the function set in Awake before the base class ends this instance.
  if (AudioManager* audio = AudioManager::Instance()) audio->AttackPlayers = nullptr;
  SingletonBehaviour<BattleManager>::OnDestroy();
}

void BattleManager::Start() {
  _minScale = Config::Get<float>("minScale");
  _maxScale = Config::Get<float>("maxScale");
  // The vertical reach of GetTargetEnemy, derived from the screen and rounded to a whole number.
  _distance = std::nearbyint(Utils::ScreenPro() * 900.0f);
  if (!_dataManager) _dataManager = DataManager::Instance();
  PlayerData* player = _dataManager ? _dataManager->PlayerData() : nullptr;
  if (!player) {
    engine::Log::Error("BattleManager: no player record, the battle does not start");
    return;
  }
  StartLevel(player->GameLevel);
}

void BattleManager::Update() {
  float deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  UpdateEnemy(deltaTime);
  UpdateGameFail(deltaTime);
}

// Levels below 50 map to themselves. From there on the cycle repeats: 50 gives 39 % 40 + 11 = 50,
// 51 gives 11, 90 gives 50 and 91 gives 11 again.
int BattleManager::TableLevel(int level) {
  if (level < LastOwnLevel) return level;
  return (level - CycleFirstLevel) % CycleLength + CycleFirstLevel;
}

// Sets up a level from its table rows and sends the first wave at once. It works on copies, since
// the enemy level is overwritten below and GetRandomEnemyList takes rows out as waves are sent.
void BattleManager::StartLevel(int level) {
  int tableLevel = TableLevel(level);
  _levelConfigs.clear();
  if (const LevelTbl* table = TableManager::GetTable<LevelTbl>()) {
    std::vector<LevelConfig> rows;
    for (const LevelConfig& row : table->list)
      if (row.id == tableLevel) rows.push_back(row);
    _levelConfigs = Clone(rows);
  }
  // Reused rows would be too weak as they stand, so the enemy level comes from the real level:
  // level 63 gives 63 / 5 + 1 = 13. Level 50 keeps the values of its own rows.
  if (level > LastOwnLevel)
    for (LevelConfig& row : _levelConfigs) row.level = level / LevelsPerBlock + 1;
  if (level % LevelsPerBlock == 0) {
    SetShown(BossComingFx, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->Alarm();
  }
  _wave = 1;
  GenerateEnemy();
  _generateEnemy = true;
  _updateEnemyTime = 0;
}

void BattleManager::UpdateEnemy(float deltaTime) {
  if (!_generateEnemy) return;
  _updateEnemyTime += deltaTime;
  if (_updateEnemyTime >= WaveSeconds) {
    _updateEnemyTime = 0;
    _wave += 1;
    GenerateEnemy();
  }
}

void BattleManager::GenerateEnemy() {
  auto rows = GetRandomEnemyList();
  // No value means that all rows have been handed out, which stops the wave timer. An empty list
  // is just a gap in the wave numbers, and the timer goes on to the next one.
  if (!rows) {
    _generateEnemy = false;
    return;
  }
  // Waves may overlap when one takes longer to send than the time between waves, so several
  // handles are kept. Finished ones are dropped here to keep the list short.
  std::erase_if(_waveRoutines, [](const engine::RoutineHandle& wave) { return !wave.Running(); });
  _waveRoutines.push_back(StartRoutine(GenerateEnemyDelay(std::move(*rows)), WaveRoutineName));
}

bool BattleManager::WaveStillSending() const {
  return std::any_of(_waveRoutines.begin(), _waveRoutines.end(),
                     [](const engine::RoutineHandle& wave) { return wave.Running(); });
}

// Splits the remaining rows into the current wave and the rest, in table order and without any
// chance involved. With waves 1 and 3, the call for wave 2 returns an empty list and the call
// after wave 3 returns no value.
std::optional<std::vector<LevelConfig>> BattleManager::GetRandomEnemyList() {
  if (_levelConfigs.empty()) return std::nullopt;
  std::vector<LevelConfig> wave;
  std::vector<LevelConfig> rest;
  for (LevelConfig& row : _levelConfigs) (row.wave == _wave ? wave : rest).push_back(row);
  _levelConfigs = std::move(rest);
  return wave;
}

// Takes its rows by value, because a routine outlives the call that started it and a reference
// could dangle.
engine::Routine BattleManager::GenerateEnemyDelay(std::vector<LevelConfig> rows) {
  int sent = 0;
  for (const LevelConfig& row : rows) {
    const EnemyConfig* enemyRow = FindEnemyRow(row.type);
    if (!enemyRow || !FindHeroRow(row.level)) {
      engine::Log::Error("Level " + std::to_string(row.id) + " wave " + std::to_string(row.wave) +
                         ": no " +
                         (enemyRow ? "HeroTbl row for enemy level " : "EnemyTbl row for type ") +
                         std::to_string(enemyRow ? row.level : row.type) + ", row skipped");
      continue;
    }
    bool boss = enemyRow->isBoss == 1;
    // The count runs across rows, so the pause also falls between the last enemy of one row and
    // the first of the next. Five enemies take four pauses.
    for (int i = 0; i < row.num; ++i) {
      // The routine ends with its last enemy: the victory check waits for it to end.
      if (sent++ > 0) co_await engine::WaitForSeconds(EnemyIntervalSeconds);
      Enemy* enemy = SendEnemy(row, boss);
      if (!enemy) co_return;
      enemy->Owner()->SetAsFirstSibling();
    }
  }
}

// Reuses a free enemy of the same kind if there is one, otherwise makes a new one and adds it to
// its list. Reused enemies stay in the list they are in, so they are not added twice.
Enemy* BattleManager::SendEnemy(const LevelConfig& row, bool boss) {
  if (Enemy* pooled = CheckEnemyPool(boss)) {
    pooled->ResetState(row.type, row.level);
    return pooled;
  }
  engine::GameObject* object = engine::Instantiate(boss ? BossObj : EnemyObj, EnemyContent.Get());
  Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
  if (!enemy) {
    engine::Log::Error("BattleManager: the enemy template makes no Enemy");
    if (object) engine::Destroy(object);
    return nullptr;
  }
  enemy->Init(row.type, row.level);
  (boss ? _bossList : _enemies).emplace_back(enemy);
  return enemy;
}

// An enemy counts as free only in the Reset state; a dead one that has not reached it yet is
// passed over.
Enemy* BattleManager::CheckEnemyPool(bool boss) {
  const auto& pool = boss ? _bossList : _enemies;
  for (auto it = pool.rbegin(); it != pool.rend(); ++it)
    if (Enemy* enemy = it->Get(); enemy && enemy->State() == EnemyState::Reset) return enemy;
  return nullptr;
}

// Picks the nearest moving enemy, bosses included, or null if none is in reach. The reach is
// tested on height alone, while the choice between candidates uses the full distance. On a tie the
// one found first wins.
Enemy* BattleManager::GetTargetEnemy(engine::Vec3 position) const {
  Enemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto* pool : {&_enemies, &_bossList}) {
    for (const auto& ref : *pool) {
      Enemy* enemy = ref.Get();
      if (!enemy || enemy->State() != EnemyState::Move) continue;
      engine::Vec3 at = enemy->Owner()->Position();
      if (std::abs(at.y - position.y) > _distance) continue;
      float distance = engine::Vec3::Distance(at, position);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = enemy;
      }
    }
  }
  return best;
}

// Assumes a win and lets a living enemy, an unsent row or a wave still being sent disprove it.
void BattleManager::CheckGameVectory() {
  _vectory = true;
  for (const auto* pool : {&_enemies, &_bossList})
    for (const auto& ref : *pool)
      if (Enemy* enemy = ref.Get();
          enemy && enemy->EnemyCombat() && !enemy->EnemyCombat()->IsDead())
        _vectory = false;
  // Enemies still to be sent count as alive: a level is won only once all of them are out.
  if (!_levelConfigs.empty() || WaveStillSending()) _vectory = false;
  // Enemies dying in the same frame each ask; the level is won only once.
  if (_vectory && !_countDown) GameSuccess();
}

void BattleManager::GameSuccess() {
  _vectory = true;
  SetShown(GameSuccessFx, true);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectAudio("reward", 1.0f, false);
  if (PlayerData* player = _dataManager ? _dataManager->PlayerData() : nullptr) {
    // Raised and saved right away, so the win is kept if the game ends during the pause.
    // UpdateGameFail reads this value to start the next level.
    player->GameLevel += 1;
    player->AddBossRedPocket();
    _dataManager->SavePlayerData();
  }
  SetGameLevelText();
  _countDown = true;
}

void BattleManager::GameFail() {
  // Both flags together mean the pause after a win, when the record already holds the next level.
  // A loss now would take that level back.
  if (_countDown && _vectory) {
    engine::Log::Info(
        "BattleManager: the level is won already; an enemy at the end line changes "
        "nothing");
    return;
  }
  SetShown(GameFailFx, true);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectAudio("lose", 1.0f, false);
  PlayerData* player = _dataManager ? _dataManager->PlayerData() : nullptr;
  if (player && player->GameLevel > 1) {
    // Goes back to the first level of the block: from 13, (13 - 1) % 5 = 2 gives 11, and from 15
    // it also gives 11. Level 11 stays where it is.
    player->GameLevel -= (player->GameLevel - 1) % LevelsPerBlock;
    _dataManager->SavePlayerData();
    SetGameLevelText();
  }
  _vectory = false;
  for (const auto* pool : {&_enemies, &_bossList})
    for (const auto& ref : *pool)
      if (Enemy* enemy = ref.Get()) enemy->RecoverState();
  if (BulletPool* bullets = BulletPool::Instance()) bullets->StopAllBullet();
  _countDown = true;
  // Waves run under this name, so one that is half sent is stopped and does not go on into the
  // pause.
  StopRoutine(WaveRoutineName);
  if (UIManager* ui = UIManager::Instance())
    ui->ShowUI("ui_tipsView", {LocalizationManager::GetStringOf("fail_text")});
}

// Serves wins and losses alike: both set _countDown and wait here until the pause is over.
void BattleManager::UpdateGameFail(float deltaTime) {
  if (!_countDown) return;
  _updateFailTime += deltaTime;
  if (_updateFailTime < PauseSeconds) return;
  for (const auto* pool : {&_enemies, &_bossList})
    for (const auto& ref : *pool)
      if (Enemy* enemy = ref.Get(); enemy && enemy->State() != EnemyState::Reset)
        enemy->RecoverState();
  SetShown(GameFailFx, false);
  SetShown(GameSuccessFx, false);
  // The effects are hidden before StartLevel, which may show the boss effect again for the new
  // level.
  SetShown(BossComingFx, false);
  PlayerData* player = _dataManager ? _dataManager->PlayerData() : nullptr;
  if (player) StartLevel(player->GameLevel);
  _countDown = false;
  _updateFailTime = 0;
}

// This and the three getters below read the marker at each call and give 0 when it is not set.
float BattleManager::GetStartY() const {
  return StartPoint ? StartPoint->Position().y : 0;
}
float BattleManager::GetEndY() const {
  return EndPoint ? EndPoint->Position().y : 0;
}
float BattleManager::GetLeftX() const {
  return LeftPoint ? LeftPoint->Position().x : 0;
}
float BattleManager::GetRightX() const {
  return RightPoint ? RightPoint->Position().x : 0;
}

// Plays on the first idle player. When all of them are busy the sound is dropped, which limits how
// many attacks are heard at once.
void BattleManager::PlayAttackAudio() {
  AudioManager* audio = AudioManager::Instance();
  if (audio && audio->GetSoundEffectInfo() != 0) return;
  for (auto& ref : _attackAudios) {
    engine::AudioSource* player = ref.Get();
    if (player && !player->IsPlaying()) {
      player->Play();
      return;
    }
  }
}

// Changes the volume alone, so players keep their clips and PlayAttackAudio still picks idle ones
// as before.
void BattleManager::OpenAllHeroAudio() {
  for (auto& player : _attackAudios)
    if (player) player->SetVolume(1);
}

void BattleManager::CloseAllHeroAudio() {
  for (auto& player : _attackAudios)
    if (player) player->SetVolume(0);
}

// Turns an index into a hero and logs an index that is out of range or a slot that is empty. The
// callers below then do nothing, so a wrong index does not stop the battle.
Hero* BattleManager::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(HeroList.size()) || !HeroList[index]) {
    engine::Log::Error("BattleManager: no hero slot " + std::to_string(index));
    return nullptr;
  }
  return HeroList[index].Get();
}

void BattleManager::GenerateHero(int index, int level) {
  if (Hero* hero = Slot(index)) hero->Init(level, false);
}

void BattleManager::HideHero(int index) {
  if (Hero* hero = Slot(index)) hero->Hide();
}

void BattleManager::LevelUpHero(int index) {
  if (Hero* hero = Slot(index)) hero->LevelUp();
}

void BattleManager::SetGameLevelText() {
  if (MainPageEffects* page = MainPageEffects::Current()) page->SetStageText();
}

}  // namespace zorvik
