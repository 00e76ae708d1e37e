#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// The views of the main scene: each is a builder registered under its view name. A builder
// makes the view's object under the given parent and puts the view's UIBase component on it.
class ViewCatalog {
 public:
  void Register(std::string viewName, engine::Prefab builder);
  bool Has(const std::string& viewName) const;
  const std::vector<std::pair<std::string, engine::Prefab>>& Entries() const { return _entries; }

  // Builds every view under `parent` in registration order, named after its view and hidden.
  // A builder that makes no object or no UIBase is logged and its view left out.
  std::vector<engine::Ref<UIBase>> BuildAll(engine::GameObject* parent) const;

 private:
  std::vector<std::pair<std::string, engine::Prefab>> _entries;
};

}  // namespace zorvik
