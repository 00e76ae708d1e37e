/*
 * Builds the error logged when a view's argument has a type that cannot be read. The view named is
 * the one current at the time of the call, without its clone suffix, or a placeholder when there
 * is none.
 */
#include "game/services/ui/ui_args.h"

#include <string>

#include "engine/log.h"
#include "engine/type_name.h"
#include "game/services/ui/ui_manager.h"

namespace zorvik::ui_args_detail {

void ReportMismatch(size_t index, const std::type_info& expected, const std::type_info& actual) {
  UIManager* views = UIManager::Instance();
  UIBase* view = views ? views->CurrentUI() : nullptr;
  std::string name = view ? UIManager::WithoutClone(view->Owner()->Name()) : "(no view)";
  engine::Log::Error(name + ": argument " + std::to_string(index) + " is " +
                     engine::TypeName(actual) + ", not " + engine::TypeName(expected) +
                     "; its default is used");
}

}  // namespace zorvik::ui_args_detail
