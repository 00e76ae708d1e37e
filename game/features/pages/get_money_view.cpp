/*
 * Decides how a sum of money may be claimed and pays it to the current player. OnEnter unpacks the
 * arguments, and BindValue picks one of three modes from the source, the amount and the bag count:
 * a free claim, a compulsory video, or a video that doubles the sum. The click handlers pay at
 * once or from an ad callback, and both routes meet in PayThenRun, which pays through GetMoney and
 * then runs the opener's action. In audit mode OnEnter pays by itself and closes the view.
 */
#include "game/features/pages/get_money_view.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/features/grid/package_item_container.h"
#include "game/features/pages/money_source.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/records/e_reward_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
template <class Callback>
void Run(const Callback& callback) {
  // An optional action that was left out is an empty std::function, and calling an empty one
  // throws.
  if (callback) callback();
}
}  // namespace

void GetMoneyView::Init() {
  engine::Ref<GetMoneyView> self(this);
  // Each listener holds a Ref and tests it on every click, so a click that arrives after the view
  // is gone does nothing.
  auto wire = [self](const engine::Ref<engine::Button>& button, void (GetMoneyView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (GetMoneyView* view = self.Get()) (view->*click)();
    });
  };
  wire(CloseBtn, &GetMoneyView::ClickClose);
  wire(GetBtn, &GetMoneyView::ClickGet);
  // Shares ClickGet with GetBtn: in double mode this button pays the plain amount without the
  // video.
  wire(SmallGetBtn, &GetMoneyView::ClickGet);
  wire(AdGetBtn, &GetMoneyView::ClickAdGet);
  wire(AdDoubleGetBtn, &GetMoneyView::ClickAdDoubleGet);
}

void GetMoneyView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter({});
  _money = ArgOr<int32_t>(obj, 0, 0);
  _type = ArgOr<EGetMoneyType>(obj, 1, EGetMoneyType::Board);
  _onClose = ArgOr<Action>(obj, 2, nullptr);
  _onGet = ArgOr<Action>(obj, 3, nullptr);
  _onAdGet = ArgOr<Action>(obj, 4, nullptr);
  // Must be read before BindValue, which compares the amount with it.
  _adMoneyLimit = Config::Get<int32_t>("AdGetMoneyLimit", 500);
  BindValue();
  if (!InAudit()) return;

  // While the store reviews the game nothing is offered: the money is simply paid.
  DataManager::SaveTogether together;
  // Just one of the two actions runs, the plain claim first and the video claim as fallback. An
  // opener may pass the same callback for both, as MainPage does for the online reward.
  Run(_onGet ? _onGet : _onAdGet);
  if (PlayerData* player = CurrentPlayer()) {
    player->AddExp(ELevelUpExpType::GetMoney);
    player->AddMoney(_money, _type);
  }
  SaveCurrentPlayer();
  CloseView();
  ShowView("ui_reward", {ERewardType::Money, _money});
}

void GetMoneyView::BindValue() {
  if (MoneyCount) MoneyCount->SetText(std::to_string(_money));
  MoneySource source = MoneySourceOf(static_cast<int32_t>(_type));
  if (Source) Source->SetText(source.Label);
  if (engine::Image* icon = MoneyIcon.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    const std::string& sprite = source.Icon;
    // A source without an icon name, which MoneySourceOf reports as an empty string, clears the
    // sprite instead of leaving the previous one.
    icon->SetSprite(atlas && !sprite.empty() ? atlas->GetSprite(sprite) : nullptr);
    icon->SetNativeSize();
  }
  bool fewBags = PackageItemContainer::Instance().GetBagCount() < 3;
  if (_type == EGetMoneyType::Board) {
    // Board money needs a video while the player has fewer than three bags: with 2 bags AdGetBtn
    // is shown, with 3 the claim is free.
    _ad = fewBags;
    _doubleAd = false;
  } else if (_type == EGetMoneyType::Sell) {
    _ad = false;
    _doubleAd = false;
  } else {
    // Other sources go by the amount. With a limit of 500, a sum of 500 requires a video, while
    // 499 may be taken plain or doubled to 998.
    _ad = _money >= _adMoneyLimit;
    _doubleAd = !_ad;
  }
  SetShown(AdGetBtn, _ad);
  SetShown(AdDoubleGetBtn, _doubleAd);
  // In both video modes the view opens without a way out; ShowEscape reveals one later.
  SetShown(CloseBtn, !_ad && !_doubleAd);
  SetShown(GetBtn, !_ad && !_doubleAd);
  SetShown(SmallGetBtn, false);
  // Widened before doubling: 2 x 1,500,000,000 is 3,000,000,000, which does not fit in an int32_t.
  if (_doubleAd && AdDoubleGetCount) AdDoubleGetCount->SetText(std::to_string(2 * int64_t{_money}));
}

void GetMoneyView::OnAfterShow() {
  if (InAudit()) return;
  // A countdown left from an earlier showing would reveal the escape button too soon, so it is
  // stopped before the new one starts.
  StopRoutine(EscapeRoutine);
  StartRoutine(ShowEscape(), EscapeRoutine);
}

engine::Routine GetMoneyView::ShowEscape() {
  co_await engine::WaitForSeconds(EscapeSeconds);
  // In double mode the way out still pays the plain amount; in compulsory video mode it is just
  // the close button, which pays nothing. A free claim shows its buttons from the start and needs
  // neither.
  if (_doubleAd)
    SetShown(SmallGetBtn, true);
  else if (_ad)
    SetShown(CloseBtn, true);
}

void GetMoneyView::ClickGet() {
  PlayerData* player = CurrentPlayer();
  // A free board claim may be preceded by a full-screen ad, with the chance taken from the hero
  // row of the player's level. If the row, the SDK manager or the roll fails, the claim is paid at
  // once.
  if (_type == EGetMoneyType::Board && !_ad && player) {
    const HeroConfig* row = TableManager::GetConfig<HeroTbl, HeroConfig>(
        [level = player->Level](const HeroConfig& hero) { return hero.Level == level; });
    SDKManager* sdk = SDKManager::Instance();
    if (row && sdk && Utils::RandomResult(row->LittleRedPocketPro)) {
      engine::Ref<GetMoneyView> self(this);
      int32_t money = _money;
      Action onGet = _onGet;
      // The callback ignores its flag and pays either way. It passes true for watchedAd, which
      // keeps RewardView from rolling for another ad. The amount and the action are copied because
      // a later OnEnter overwrites the fields.
      sdk->PlayFullScreenAd(
          [self, money, onGet](bool) { PayThenRun(self.Get(), money, true, onGet); });
      return;
    }
  }
  PayThenRun(this, _money, false, _onGet);
}

void GetMoneyView::ClickAdGet() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  engine::Ref<GetMoneyView> self(this);
  int32_t money = _money;
  Action onAdGet = _onAdGet;
  // Nothing is paid at the click itself: the money and the action wait for the video callback.
  sdk->PlayVideoAd(AdType::ADMoney,
                   [self, money, onAdGet] { PayThenRun(self.Get(), money, true, onAdGet); });
}

void GetMoneyView::ClickAdDoubleGet() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  engine::Ref<GetMoneyView> self(this);
  int64_t money = 2 * int64_t{_money};
  Action onAdGet = _onAdGet;
  sdk->PlayVideoAd(AdType::DoubleMoney,
                   [self, money, onAdGet] { PayThenRun(self.Get(), money, true, onAdGet); });
}

void GetMoneyView::ClickClose() {
  CloseView(_onClose);
}

void GetMoneyView::PayThenRun(GetMoneyView* view, int64_t rewardMoney, bool watchedAd,
                              Action action) {
  // The feature's action usually marks what was paid for (a task claimed, a day signed): it is
  // saved in the same write as the money.
  DataManager::SaveTogether together;
  if (view) view->GetMoney(rewardMoney, watchedAd);
  Run(action);
}

void GetMoneyView::GetMoney(int64_t rewardMoney, bool watchedAd) {
  PlayerData* player = CurrentPlayer();
  if (player) {
    player->AddExp(ELevelUpExpType::GetMoney);
    player->AddMoney(rewardMoney, _type);
  }
  // Closed before ui_reward opens, so the announcement takes this view's place.
  CloseView();
  ShowView("ui_reward", {ERewardType::Money, static_cast<int32_t>(rewardMoney), watchedAd});
  SaveCurrentPlayer();
}

}  // namespace zorvik
