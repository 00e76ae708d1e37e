/*
 * Pairs a notice row, made of an id, a text and a whole-number prob, with the table class that the
 * registry knows by its ClassName.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/tables/table_class.h"

namespace zorvik {

struct WinPhoneNoticeConfigConfig {
  static constexpr const char* ClassName = "WinPhoneNoticeConfigConfig";
  int32_t id = 0;
  std::string desc;
  int32_t prob = 0;
  ZORVIK_FIELDS(id, desc, prob)
};

class WinPhoneNoticeConfigTbl : public TableClass<WinPhoneNoticeConfigConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneNoticeConfigTbl";
};

}  // namespace zorvik
