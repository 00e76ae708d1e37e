#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Plays music and sound effects by clip name from a pool of players, and remembers the music
// and effects switches across launches.
class AudioManager : public SingletonBehaviour<AudioManager> {
 public:
  static constexpr const char* SoundKey = "sound";
  static constexpr const char* SoundEffectKey = "soundEffect";

  // Takes the game's clip list from the content folder; a scene may replace it before the
  // manager is created.
  AudioManager();

  std::vector<engine::AudioClipPtr> AudioClipList;
  // The battle's hero attack players, which follow the effects switch; set by the battle.
  std::function<std::vector<engine::AudioSource*>()> AttackPlayers;

  void PlayAudio(const std::string& audioName, float volume, bool loop);
  void PlayEffectAudio(const std::string& audioName, float volume, bool loop);

  void PlayLogin() { PlayAudio("login", 0.8f, true); }
  void PlayMain() { PlayAudio("main", 0.8f, true); }
  void Click() { Effect("click"); }
  void Warning() { Effect("warning"); }
  void Get() { Effect("get"); }
  void Success() { Effect("success"); }
  void Fail() { Effect("fail"); }
  void LevelUp() { Effect("levelup"); }
  void SkillBefore() { Effect("skill"); }
  void Buy() { Effect("sunflower"); }
  void Money() { Effect("money"); }
  void Sell() { Effect("sell"); }
  void Merge() { Effect("merge"); }
  void Alarm() { Effect("alarm"); }
  void Roulette() { Effect("turntable"); }

  void StopLogin() { StopFirst("login"); }
  void StopMain() { StopFirst("main"); }

  // None (logged) for a name the game has no clip of.
  engine::AudioClipPtr GetClip(const std::string& clipName) const;

  void ChangeSoundStates(bool isOn);
  void ChangeSoundEffectStates(bool isOn);
  // 0 = on, 1 = off.
  int GetSoundInfo() const { return _soundIsOn; }
  int GetSoundEffectInfo() const { return _soundEffectIsOn; }

  const std::vector<engine::Ref<engine::AudioSource>>& Players() const { return _audioSourceList; }

 protected:
  void Awake() override;

 private:
  void Effect(const std::string& name) { PlayEffectAudio(name, 1.0f, false); }
  void StartPlayer(const std::string& audioName, float volume, bool loop);
  void StopFirst(const std::string& clipName);

  std::vector<engine::Ref<engine::AudioSource>> _audioSourceList;
  std::map<std::string, engine::AudioClipPtr> _dic;
  int32_t _soundIsOn = 0;
  int32_t _soundEffectIsOn = 0;
};

}  // namespace zorvik
