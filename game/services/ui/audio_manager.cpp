/*
 * Indexes the clip list by name, then plays clips on audio sources added to the manager's own
 * object. Music and effects have separate switches, checked when a sound starts, but share one
 * pool in which an idle source is reused before a new one is added.
 */
#include "game/services/ui/audio_manager.h"

#include "engine/settings_store.h"

namespace zorvik {

AudioManager::AudioManager() : AudioClipList(engine::AudioClips::LoadLibrary()) {}

void AudioManager::Awake() {
  SingletonBehaviour::Awake();
  // Both switches default to 0, so sound is on until a player has turned it off.
  _soundIsOn = static_cast<int32_t>(engine::Prefs::GetInt(SoundKey, 0));
  _soundEffectIsOn = static_cast<int32_t>(engine::Prefs::GetInt(SoundEffectKey, 0));
  // Null clips are skipped, and of two clips with the same name the later one in the list is kept.
  _dic.clear();
  for (auto& clip : AudioClipList)
    if (clip) _dic[clip->Name] = clip;
}

void AudioManager::PlayAudio(const std::string& audioName, float volume, bool loop) {
  if (_soundIsOn != 0) return;
  StartPlayer(audioName, volume, loop);
}

void AudioManager::PlayEffectAudio(const std::string& audioName, float volume, bool loop) {
  if (_soundEffectIsOn != 0) return;
  StartPlayer(audioName, volume, loop);
}

void AudioManager::StartPlayer(const std::string& audioName, float volume, bool loop) {
  // Drops references whose source is gone, since the loop below dereferences each entry.
  std::erase_if(_audioSourceList, [](const auto& player) { return !player; });
  engine::AudioSource* player = nullptr;
  for (auto& candidate : _audioSourceList)
    if (!candidate->IsPlaying()) {
      player = candidate.Get();
      break;
    }
  if (!player) {
    player = Owner()->AddComponent<engine::AudioSource>();
    _audioSourceList.emplace_back(player);
  }
  player->Clip = GetClip(audioName);
  player->SetVolume(volume);
  player->Loop = loop;
  player->Play();
}

void AudioManager::StopFirst(const std::string& clipName) {
  for (auto& player : _audioSourceList)
    if (player && player->Clip && player->Clip->Name == clipName) {
      player->Stop();
      return;
    }
}

engine::AudioClipPtr AudioManager::GetClip(const std::string& clipName) const {
  auto it = _dic.find(clipName);
  if (it == _dic.end()) {
    engine::Log::Error("audio is not found 404 : " + clipName);
    return nullptr;
  }
  return it->second;
}

void AudioManager::ChangeSoundStates(bool isOn) {
  // Must change before PlayMain, because PlayAudio returns early while the switch still reads off.
  _soundIsOn = isOn ? 0 : 1;
  if (isOn) {
    PlayMain();
  } else {
    StopMain();
  }
  engine::Prefs::SetInt(SoundKey, _soundIsOn);
}

void AudioManager::ChangeSoundEffectStates(bool isOn) {
  _soundEffectIsOn = isOn ? 0 : 1;
  engine::Prefs::SetInt(SoundEffectKey, _soundEffectIsOn);
  // The provider may be unset. The attack players are muted by volume rather than stopped, so
  // switching effects on again sets them to 1.
  if (!AttackPlayers) return;
  for (auto* player : AttackPlayers())
    if (player) player->SetVolume(isOn ? 1.0f : 0.0f);
}

}  // namespace zorvik
