/*
 * Drives the page that gives out free energy behind a cool-down and lets one watched video advance
 * the cash-out rows together. The row objects are built shortly after the first opening and reused
 * later, paired with the table by index, while saved entries are found by id. Clicks and finished
 * videos change the player record, save it and bring the page in line with it.
 */
#include "game/features/cashout/daily_benefits_view.h"

#include <algorithm>

#include "game/features/grid/current_player.h"
#include "game/rules/common/utils.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/tips_view.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
const std::vector<WithDrawVideoConfig>* Rows() {
  const auto* table = TableManager::GetTable<WithDrawVideoTbl>();
  return table ? &table->list : nullptr;
}

// The pointer leads into the player's list and may dangle once that list grows, so FillPage
// fetches it after its push_back.
WithDrawVideoData* EntryOf(PlayerData& player, int id) {
  auto& list = player.WithDrawVideoDataList;
  auto found = std::find_if(list.begin(), list.end(),
                            [id](const WithDrawVideoData& entry) { return entry.Id == id; });
  return found == list.end() ? nullptr : &*found;
}
}  // namespace

void DailyBenefitsView::Init() {
  DailyFLAchieveEnergyBtnCD = Config::Get<int32_t>("EnergyDailyFLAchieveBtnCD", 30);
  engine::Ref<DailyBenefitsView> self(this);
  // Buttons absent from the layout are skipped, and a click that arrives after the view is gone
  // does nothing.
  auto wire = [self](const engine::Ref<engine::Button>& button,
                     void (DailyBenefitsView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (DailyBenefitsView* view = self.Get()) (view->*click)();
    });
  };
  wire(achieveTiliBtn, &DailyBenefitsView::ClickAchieveEnergy);
  wire(watchAdsBtn, &DailyBenefitsView::ClickWatchAds);
  if (closeBtn) closeBtn->OnClick.AddListener([] { CloseView(); });
}

void DailyBenefitsView::OnEnter(const UIArgs& obj) {
  (void)obj;
  UIBase::OnEnter({});
  if (SDKManager* sdk = SDKManager::Instance()) sdk->PlayFeedAd(nullptr, nullptr);
  // Scrolling stays off until FillPage has run.
  if (Scroll) Scroll->SetEnabled(false);
  engine::Ref<DailyBenefitsView> self(this);
  Invoke(FillPageInvoke, FillPageDelaySeconds, [self] {
    if (DailyBenefitsView* view = self.Get()) view->FillPage();
  });
}

void DailyBenefitsView::FillPage() {
  if (Scroll) Scroll->SetEnabled(true);
  EnableEnergyButton();
  PlayerData* player = CurrentPlayer();
  const auto* rows = Rows();
  if (!player || !rows) return;

  // Building again would append a second set of rows to the grid, so later openings only refresh
  // the existing ones.
  if (!_itemList.empty()) {
    for (size_t i = 0; i < _itemList.size() && i < rows->size(); ++i) {
      DailyBenefitsItem* item = _itemList[i].Get();
      WithDrawVideoData* entry = EntryOf(*player, (*rows)[i].id);
      if (item && entry) item->InitializeItemProgress((*rows)[i], *entry);
    }
    return;
  }

  for (size_t i = 0; i < rows->size(); ++i) {
    const WithDrawVideoConfig& row = (*rows)[i];
    engine::GameObject* object = engine::Instantiate(ItemObj, Grid.Get());
    if (!object) continue;
    object->SetActive(true);
    auto* item = object->GetComponent<DailyBenefitsItem>();
    if (!item) continue;
    _itemList.emplace_back(item);
    // Extends the saved list to the table's length: with 2 entries and 3 rows only the third row
    // adds one, with no progress and all of row.number left.
    if (player->WithDrawVideoDataList.size() < i + 1)
      player->WithDrawVideoDataList.push_back({row.id, 0, false, row.number});
    if (WithDrawVideoData* entry = EntryOf(*player, row.id))
      item->InitializeItemProgress(row, *entry);
  }
  SaveCurrentPlayer();
}

void DailyBenefitsView::EnableEnergyButton() {
  PlayerData* player = CurrentPlayer();
  // A missing player counts as no energy left and disables the button.
  if (AtlasManager* atlas = AtlasManager::Instance())
    atlas->SetButtonEnable(achieveTiliBtn.Get(), player && player->TodayEnergyCount > 0);
}

void DailyBenefitsView::ClickAchieveEnergy() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // Tested before the day's remaining count, so a click during the cool-down is told the time
  // left, cut to whole seconds: 12.7 shows as 12.
  if (player->DailyFLBtnCountDown > 0) {
    TipsView::Show(LocalizationManager::GetStringFormatOf(
        "withdrawvideo_cd", {static_cast<int>(player->DailyFLBtnCountDown)}));
    return;
  }
  if (player->TodayEnergyCount < 1) return;
  // The draw decides only whether an ad follows; the energy point is granted either way.
  bool showAd = Utils::RandomResult(Config::Get<float>("EnergyFSADPro"));

  player->DailyFLBtnCountDown = static_cast<float>(DailyFLAchieveEnergyBtnCD);
  player->AddEnergy(1);
  player->TodayEnergyCount -= 1;
  SaveCurrentPlayer();
  EnableEnergyButton();
  TipsView::Show(LocalizationManager::GetStringOf("withdrawvideo_rewardenergy"));

  if (!showAd) return;
  // Ads alternate, full-screen first. A claim that draws no ad leaves the flag as it is, so the
  // order carries on at the next lucky one.
  if (_playFull) {
    _playFull = false;
    if (SDKManager* sdk = SDKManager::Instance()) sdk->PlayFullScreenAd([](bool) {});
  } else {
    _playFull = true;
    SDKManager::PlayInteractionAd();
  }
}

void DailyBenefitsView::ClickWatchAds() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  engine::Ref<DailyBenefitsView> self(this);
  sdk->PlayVideoAd(AdType::ADWithDrawVideoHB, [self] {
    if (DailyBenefitsView* view = self.Get()) view->OnVideoWatched();
  });
}

void DailyBenefitsView::OnVideoWatched() {
  ShowView("ui_tipsView", {LocalizationManager::GetStringOf("withdrawvideo_showtip")});
  PlayerData* player = CurrentPlayer();
  const auto* rows = Rows();
  if (!player || !rows) return;
  // Each row with a saved entry gets its own random step. The record advances even where no item
  // has been built yet, which is why the item is checked separately.
  for (size_t i = 0; i < rows->size(); ++i) {
    const WithDrawVideoConfig& row = (*rows)[i];
    WithDrawVideoData* entry = EntryOf(*player, row.id);
    if (!entry) continue;
    entry->AddProgress(row.RandomResult());
    if (i < _itemList.size())
      if (DailyBenefitsItem* item = _itemList[i].Get()) item->updateItemProgress(*entry);
  }
  SaveCurrentPlayer();
}

}  // namespace zorvik
