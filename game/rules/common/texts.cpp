/*
 * Fetches display texts through the linked Texts and falls back to the logged key when none is
 * linked. In that case TextFormatOf leaves its arguments unused.
 */
#include "game/rules/common/texts.h"

#include "engine/log.h"

namespace zorvik {

std::string MissingTextKey(const std::string& key) {
  engine::Log::Error("can not find key in zhhans.txt, key : " + key);
  return key;
}

std::string TextOf(const std::string& key) {
  if (const Texts* texts = Texts::Current()) return texts->GetString(key);
  return MissingTextKey(key);
}

std::string TextFormatOf(const std::string& key, const std::vector<FormatArg>& pars) {
  if (const Texts* texts = Texts::Current()) return texts->GetStringFormat(key, pars);
  return MissingTextKey(key);
}

}  // namespace zorvik
