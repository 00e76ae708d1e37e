/*
 * Lends out bullets, reusing idle ones before making new ones, and once per check interval
 * destroys those that have been idle long enough.
 */
#include "game/features/battle/bullet_pool.h"

#include "engine/log.h"
#include "game/features/battle/bullet.h"

namespace zorvik {

void BulletPool::Awake() {
  SingletonBehaviour<BulletPool>::Awake();
  _updateTime = 0;
  _bullets.clear();
}

Bullet* BulletPool::GenerateBullet() {
  // The bullet returned stays Over until its Init runs, so a second call before that would hand
  // out the same one.
  for (auto it = _bullets.rbegin(); it != _bullets.rend(); ++it)
    if (Bullet* bullet = it->Get(); bullet && bullet->IsOver()) return bullet;
  engine::GameObject* object = engine::Instantiate(BulletObj, Owner());
  Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
  if (!bullet) {
    engine::Log::Error("BulletPool: the bullet template makes no Bullet");
    // A template without a Bullet would otherwise leave a stray object under the pool for each
    // shot.
    if (object) engine::Destroy(object);
    return nullptr;
  }
  _bullets.emplace_back(bullet);
  return bullet;
}

void BulletPool::StopAllBullet() {
  for (auto& ref : _bullets)
    if (Bullet* bullet = ref.Get()) bullet->SetBulletOver();
}

void BulletPool::Update() {
  _updateTime += static_cast<float>(engine::Engine::Current().DeltaTime());
  if (_updateTime >= _checkTime) {
    ClearBullet();
    _updateTime = 0;
  }
}

void BulletPool::ClearBullet() {
  // References whose bullet no longer exists are dropped as well.
  std::erase_if(_bullets, [](const engine::Ref<Bullet>& ref) {
    Bullet* bullet = ref.Get();
    if (!bullet) return true;
    if (!bullet->CanClear()) return false;
    engine::Destroy(bullet->Owner());
    return true;
  });
}

}  // namespace zorvik
