/*
 * Parses a localisation text into one key-to-text map and answers lookups from it. Init,
 * RefreshDic and SwitchAudit each replace the whole map, so texts from different sources are not
 * merged. Awake runs Init; before that the map is empty and lookups give the missing-key text.
 */
#include "game/services/ui/localization_manager.h"

#include "engine/settings_store.h"
#include "game/rules/common/byte_reader.h"

namespace zorvik {

namespace {

engine::TextResource LoadText(const std::string& folder, const std::string& name) {
  // A resource that cannot be loaded becomes an empty text that still carries its name.
  return {name, engine::Resources::LoadText(folder + "/" + name).value_or("")};
}
}  // namespace

LocalizationManager::LocalizationManager()
    : Text(LoadText("Config", TextName)), Text_Audit(LoadText("Config_Audit", AuditTextName)) {}

void LocalizationManager::Awake() {
  SingletonBehaviour::Awake();
  Init();
}

std::string LocalizationManager::GetString(const std::string& key) const {
  auto it = _dic.find(key);
  if (it == _dic.end()) return MissingTextKey(key);
  return it->second;
}

std::string LocalizationManager::GetStringFormat(const std::string& key,
                                                 const std::vector<FormatArg>& pars) const {
  std::string text = GetString(key);
  // A key whose text is empty counts as missing here, while GetString returns the empty text
  // itself.
  if (text.empty()) return MissingTextKey(key);
  return FormatComposite(text, pars);
}

void LocalizationManager::Init() {
  _dic.clear();
  // A text saved in Prefs under the resource's name takes precedence over the bundled one.
  if (engine::Prefs::HasKey(Text.Name)) {
    _dic = ByteReader(engine::Prefs::GetString(Text.Name)).ReadDictionary();
  } else {
    _dic = ByteReader(Text.Text).ReadDictionary();
  }
}

void LocalizationManager::RefreshDic(const std::string& val) {
  // Nothing is saved here, so a later Init goes back to the saved or bundled text.
  _dic = ByteReader(val).ReadDictionary();
}

void LocalizationManager::SwitchAudit() {
  _dic = ByteReader(Text_Audit.Text).ReadDictionary();
}

std::string LocalizationManager::GetStringOf(const std::string& key) {
  return TextOf(key);
}

std::string LocalizationManager::GetStringFormatOf(const std::string& key,
                                                   const std::vector<FormatArg>& pars) {
  return TextFormatOf(key, pars);
}

}  // namespace zorvik
