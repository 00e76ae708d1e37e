#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/texts.h"
#include "game/rules/tables/text_names.h"

namespace zorvik {

// Turns text keys into the displayed texts, read from a key=value text that the server may
// replace with a downloaded version.
class LocalizationManager : public SingletonBehaviour<LocalizationManager, Texts>, public Texts {
 public:
  LocalizationManager();

  static constexpr const char* TextName = LocalisationTextName;
  static constexpr const char* AuditTextName = LocalisationAuditTextName;

  engine::TextResource Text;
  engine::TextResource Text_Audit;

  std::string GetString(const std::string& key) const override;
  std::string GetStringFormat(const std::string& key,
                              const std::vector<FormatArg>& pars) const override;
  void Init();
  void RefreshDic(const std::string& val);
  void SwitchAudit();

  // The same through the live instance, for code that has no reference to it.
  static std::string GetStringOf(const std::string& key);
  static std::string GetStringFormatOf(const std::string& key, const std::vector<FormatArg>& pars);

 protected:
  void Awake() override;

 private:
  std::map<std::string, std::string> _dic;
};

}  // namespace zorvik
