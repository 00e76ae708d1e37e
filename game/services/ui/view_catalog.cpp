/*
 * Keeps prefabs in a plain list, where Register decides what a view name stands for and BuildAll
 * later turns the list into hidden objects. Lookups walk the list by name, and its order is the
 * order the views are built in.
 */
#include "game/services/ui/view_catalog.h"

#include <algorithm>

#include "engine/log.h"

namespace zorvik {

void ViewCatalog::Register(std::string viewName, engine::Prefab builder) {
  auto it = std::find_if(_entries.begin(), _entries.end(),
                         [&](const auto& entry) { return entry.first == viewName; });
  if (it != _entries.end()) {
    // A name registered again keeps its first place in the order and only changes its builder.
    it->second = std::move(builder);
    return;
  }
  _entries.emplace_back(std::move(viewName), std::move(builder));
}

bool ViewCatalog::Has(const std::string& viewName) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const auto& entry) { return entry.first == viewName; });
}

std::vector<engine::Ref<UIBase>> ViewCatalog::BuildAll(engine::GameObject* parent) const {
  std::vector<engine::Ref<UIBase>> views;
  for (const auto& [name, builder] : _entries) {
    engine::GameObject* object = engine::Instantiate(builder, parent);
    if (!object) {
      engine::Log::Error("view " + name + " was not built");
      continue;
    }
    object->SetName(name);
    object->SetActive(false);
    auto* view = object->GetComponent<UIBase>();
    if (!view) {
      engine::Log::Error("view " + name + " has no view component");
      // The object already hangs under the parent here, so it is destroyed rather than left behind
      // without a view.
      engine::Destroy(object);
      continue;
    }
    views.emplace_back(view);
  }
  return views;
}

}  // namespace zorvik
