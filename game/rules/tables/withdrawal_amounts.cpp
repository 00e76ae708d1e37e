#include "game/rules/tables/withdrawal_amounts.h"

#include <cmath>
#include <cstdio>

#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"

namespace zorvik {

namespace {

std::string Amount(double yuan) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", yuan);
  return text;
}

template <class Table>
void CheckLadder(const char* tableName, double maxYuan, std::vector<std::string>& problems) {
  // A folder may hold only some of the tables.
  if (!TableManager::allDics().contains(Table::ClassName)) return;
  const Table* table = TableManager::GetTable<Table>();
  if (!table) return;
  for (const auto& row : table->list) {
    double yuan = row.amount;
    // The tables hold floats: a fen amount read back lies within a hundredth of a fen of it.
    bool wholeFen = std::abs(yuan * 100 - std::round(yuan * 100)) < 0.01;
    if (std::isfinite(yuan) && yuan > 0 && yuan <= maxYuan && wholeFen) continue;
    problems.push_back(std::string(tableName) + " row " + std::to_string(row.id) + ": amount " +
                       Amount(yuan) + " is not a whole number of fen above 0 and up to " +
                       Amount(maxYuan) + " yuan");
  }
}

}  // namespace

void CheckWithdrawalAmounts(std::vector<std::string>& problems) {
  CheckLadder<WithDrawNewPlayerTbl>("WithDrawNewPlayer", kMaxNewPlayerWithdrawalYuan, problems);
  CheckLadder<WithDrawVideoTbl>("WithDrawVideo", kMaxDailyBenefitWithdrawalYuan, problems);
  CheckLadder<WithDrawTbl>("WithDraw", kMaxMainWithdrawalYuan, problems);
}

}  // namespace zorvik
