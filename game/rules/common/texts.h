#pragma once

#include <string>
#include <vector>

#include "game/rules/common/linked.h"
#include "game/rules/common/text_format.h"

namespace zorvik {

// The displayed texts by key, answered by the localisation of the loaded content.
class Texts : public Linked<Texts> {
 public:
  virtual std::string GetString(const std::string& key) const = 0;
  virtual std::string GetStringFormat(const std::string& key,
                                      const std::vector<FormatArg>& pars) const = 0;

 protected:
  ~Texts() = default;
};

// Logs that a key has no text and answers the key itself, as a shown text.
std::string MissingTextKey(const std::string& key);

// The text of a key; with no texts loaded, the key itself (and an error in the log).
std::string TextOf(const std::string& key);
std::string TextFormatOf(const std::string& key, const std::vector<FormatArg>& pars);

}  // namespace zorvik
