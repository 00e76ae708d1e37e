#pragma once

#include <string>

#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Survives the change of scenes and moves the game from the start page into the game proper.
class SceneLoader : public SingletonBehaviour<SceneLoader> {
 public:
  static inline const std::string MAIN = "main";
  static inline const std::string START = "start";

  void Load();

 protected:
  void Awake() override;
};

}  // namespace zorvik
