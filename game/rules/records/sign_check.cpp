#include "game/rules/activities/sign_data.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/texts.h"
#include "game/rules/records/player_data.h"

// Whether today's sign-in is open reads the player's own record.
namespace zorvik {

bool SignData::IsCanSign(bool showTip, engine::DateTime now, const PlayerData& player) {
  (void)now;
  bool canSign = !player.SignData.Signed();
  if (!canSign && showTip) ShowNotice(TextOf("sign_haveSignToday"));
  return canSign;
}

}  // namespace zorvik
