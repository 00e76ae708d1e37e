/*
 * Opens the dividend view, the handbook and the user centre on the main scene and compares what
 * they show with the player record, the tables and the shared dividend pool. The tests write that
 * data first and open the view afterwards; the user centre must also follow changes made while it
 * is open. Some steps switch audit mode on to check which parts it hides or blocks, and switch it
 * off again before the steps that need the normal view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/toggle.h"
#include "game/features/pages/main_page.h"
#include "game/features/progression/bonus_view.h"
#include "game/features/progression/hand_book_view.h"
#include "game/features/progression/user_center_view.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/pig_level_tbl.h"
#include "game/services/ui/audio_manager.h"
#include "progression_fixture.h"

using namespace zorvik;

namespace {

class ProgressionViews : public zorvik::testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // Player level 3 and hero level 5: the level in the user centre and the handbook's grey limit
    // and progress are worked out from these.
    StartPlayer(3, 5);
  }
  BonusData& Pool() { return DataManager::Instance()->PublicData()->BonusData; }
  // The frame stepped after the tap lets its effect show before the caller checks the current
  // view. An unset reference counts as a missed tap.
  bool TapButton(const engine::Ref<engine::Button>& button) {
    if (!button) return false;
    bool landed = engine::PointerInput::TapObject(*button->Owner());
    engine.Step(Frame);
    return landed;
  }
  static BonusData::BonusPlayerInfo Joiner(const std::string& name, const std::string& time) {
    return {name, "icon_head_2", time};
  }
  // Keeps the order in which the view lists its entries and skips empty references.
  std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    for (const auto& entry : Current<BonusView>()->Entries())
      if (entry) names.push_back(entry->NickName->GetText());
    return names;
  }
};

TEST_F(ProgressionViews, EveryButtonOfTheMainPageOpensItsView) {
  MainPage* page = MainPage::Instance();
  ASSERT_NE(page, nullptr);
  struct Case {
    engine::Ref<engine::Button> button;
    const char* view;
  };
  // Spans the whole loop, so a message about a missing view from any of the five taps fails the
  // test.
  engine::LogCapture log;
  for (const Case& c :
       {Case{page->LevelUpRewardBtn, "ui_levelupreward"}, Case{page->PigBtn, "ui_pig"},
        Case{page->BonusBtn, "ui_bonus"}, Case{page->HandBookBtn, "ui_handbook"},
        Case{page->HeadBtn, "ui_usercenter"}}) {
    // Without the return home, the view opened in the round before would still be in front.
    UIManager::Instance()->ReturnHome();
    engine.Step(Frame);
    ASSERT_TRUE(TapButton(c.button)) << c.view;
    EXPECT_EQ(CurrentView(), c.view);
  }
  EXPECT_FALSE(log.Contains("ui not exist"));
}

TEST_F(ProgressionViews, TheDividendViewShowsThePoolNewestJoinerFirst) {
  Pool().YesterdayIncome = 1234.5f;
  Pool().OneBuildingYesterdayIncome = 0.7f;
  Pool().BonusBuildingNum = 88;
  Pool().BonusPlayerInfos = {Joiner("一二三四五六七八", "12:01:00"), Joiner("乙", "12:02:00"),
                             Joiner("丙", "12:03:00")};
  SetRows<PigLevelTbl>({{1, 10, 3, "", 0}, {2, 20, 3, "", 0}, {3, 30, 3, "", 0}});
  Player().PigLevel = 2;
  Player().PigExp = 5;
  Open("ui_bonus");
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "LastIncome")), Format("money_rule", {1234.5f}));
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "LastIncomeAverage")), Format("bouns_fenhong", {0.7f}));
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "BuildingNum")), Format("bouns_building_num", {88}));
  // The pool holds the joiners oldest first and the view reverses them. The name of eight
  // characters is cut to seven, counted in characters and not in UTF-8 bytes.
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{"丙", "乙", "一二三四五六七"}));
  BonusViewItem* oldest = Current<BonusView>()->Entries().back().Get();
  EXPECT_EQ(oldest->CreateTime->GetText(), "12:01:00");
  EXPECT_EQ(oldest->Desc->GetText(), Text("bouns_get"));
  EXPECT_EQ(oldest->Head->GetSprite(), AtlasManager::Instance()->GetSprite("icon_head_2"));
  // 5 of the 20 points that level 2 needs.
  EXPECT_FLOAT_EQ(SliderOf(ViewPath("ui_bonus", "Pig/PigSlider")), 0.25f);
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "Pig/PigLevel")), "2");
  // Two levels the pig can hold: the second is the top, with the last look.
  EXPECT_EQ(
      FindAny(ViewPath("ui_bonus", "Pig/PigIcon"))->GetComponent<engine::Image>()->GetSprite(),
      AtlasManager::Instance()->GetSprite("ui_icon_pig_5"));

  // Entered again, the view shows the list once.
  Open("ui_bonus");
  EXPECT_EQ(Current<BonusView>()->Entries().size(), 3u);
  Current<BonusView>()->UpdateDetails({Joiner("丁", "12:04:00")});
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{"丁"}));
  // An empty update does not clear the list: the entry from the call before stays.
  Current<BonusView>()->UpdateDetails({});
  EXPECT_EQ(EntryNames().size(), 1u);

  EXPECT_FALSE(Shown(ViewPath("ui_bonus", "DetailPanel")));
  ASSERT_TRUE(Tap(ViewPath("ui_bonus", "DetailBtn")));
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "DetailPanel/Detail1")), Text("bouns_detail_title"));
  EXPECT_EQ(TextOf(ViewPath("ui_bonus", "DetailPanel/Detail7")), Text("bouns_detail_notice3_desc"));
  ASSERT_TRUE(Tap(ViewPath("ui_bonus", "DetailPanel/DetailCloseBtn")));
  EXPECT_FALSE(Shown(ViewPath("ui_bonus", "DetailPanel")));
  ASSERT_TRUE(Tap(ViewPath("ui_bonus", "Pig/FeedBtn")));
  EXPECT_EQ(CurrentView(), "ui_pig");
}

TEST_F(ProgressionViews, TheHandbookGreysTheHeroesNotReachedAndShowsTheProgress) {
  SetConfig("MaxLv", "40");
  Pool().OneBuildingYesterdayIncome = 0.3f;
  Open("ui_handbook");
  const auto& heroes = TableManager::GetTable<HeroTbl>()->list;
  auto* view = Current<HandBookView>();
  ASSERT_EQ(view->Entries().size(), heroes.size());
  const engine::Material* gray = AtlasManager::Instance()->GrayMaterial;
  for (size_t i = 0; i < heroes.size(); ++i) {
    HandBookItem* item = view->Entries()[i].Get();
    EXPECT_EQ(item->Owner()->Name(), std::to_string(heroes[i].Level) + "_" + heroes[i].Name);
    // Heroes up to the player's hero level 5 keep their colours; from 6 on the head is drawn with
    // the gray material.
    EXPECT_EQ(item->Head->GetMaterial() == gray, heroes[i].Level > 5) << heroes[i].Level;
    EXPECT_EQ(item->Head->GetSprite(),
              AtlasManager::Instance()->GetRoleSprite(heroes[i].ImageName));
  }
  HandBookItem* first = view->Entries().front().Get();
  EXPECT_EQ(first->Lv->GetText(), std::to_string(heroes[0].Level));
  EXPECT_EQ(first->Speed->GetText(), Format("handbook_critical", {heroes[0].Critical}));
  // Hero level 5 of 40 gives 0.125, shown as 12.5% without a trailing zero.
  EXPECT_FLOAT_EQ(SliderOf(ViewPath("ui_handbook", "Slider")), 5.0f / 40);
  EXPECT_EQ(TextOf(ViewPath("ui_handbook", "ProgressRate")), "12.5%");
  EXPECT_EQ(TextOf(ViewPath("ui_handbook", "EveryDayObj/EveryDayMoney")), "0.3元");

  SetConfig("MaxLv", "72");
  Open("ui_handbook");
  // Opening the view again must not add a second set of entries.
  EXPECT_EQ(Current<HandBookView>()->Entries().size(), heroes.size());
  // 5 / 72 = 0.06944, shown as a percentage with two decimals.
  EXPECT_EQ(TextOf(ViewPath("ui_handbook", "ProgressRate")), "6.94%");
  EXPECT_TRUE(Shown(ViewPath("ui_handbook", "EveryDayObj")));

  // Audit mode hides the dividend and progress parts. It has to be off again before the tap below,
  // because that button sits inside EveryDayObj.
  SDKManager::Instance()->SetInAudit(true);
  Open("ui_handbook");
  for (const char* part : {"EveryDayObj", "ProgressTitle", "Slider", "Desc"})
    EXPECT_FALSE(Shown(ViewPath("ui_handbook", part))) << part;
  SDKManager::Instance()->SetInAudit(false);
  Open("ui_handbook");
  ASSERT_TRUE(Tap(ViewPath("ui_handbook", "EveryDayObj/BonusBtn")));
  EXPECT_EQ(CurrentView(), "ui_bonus");
}

TEST_F(ProgressionViews, TheUserCentreFollowsTheRecordAndSwitchesTheSound) {
  Player().Money = 123456;
  Open("ui_usercenter");
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "Name")), Player().NickName);
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "Id")), Player().Id);
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "MoneyRow/Money")), "123456");
  // 123456 / 10000 = 12.3456, rounded to 12.35.
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "MoneyRow/RMB")), Format("usercenter_rmb", {"12.35"}));
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "LevelRow/Lv")), "3");
  EXPECT_EQ(FindAny(ViewPath("ui_usercenter", "Head"))->GetComponent<engine::Image>()->GetSprite(),
            AtlasManager::Instance()->GetSprite(Player().HeadName));
  // The record changes while the view is open, and one frame is enough for the texts to follow
  // without reopening it.
  Player().Money = 500;
  Player().PlayerLevel = 4;
  engine.Step(Frame);
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "MoneyRow/Money")), "500");
  EXPECT_EQ(TextOf(ViewPath("ui_usercenter", "LevelRow/Lv")), "4");

  AudioManager* audio = AudioManager::Instance();
  const std::string music = "MusicToggleRow/MusicToggle";
  const std::string effect = "EffectToggleRow/EffectToggle";
  EXPECT_TRUE(Shown(ViewPath("ui_usercenter", music + "/On")));
  EXPECT_FALSE(Shown(ViewPath("ui_usercenter", music + "/Off")));
  // The sound settings read 0 for on and 1 for off. In audit mode the music toggle takes the tap
  // but keeps its state, while the effect toggle still switches.
  SDKManager::Instance()->SetInAudit(true);
  ASSERT_TRUE(Tap(ViewPath("ui_usercenter", music)));
  EXPECT_EQ(audio->GetSoundInfo(), 0);
  EXPECT_TRUE(Shown(ViewPath("ui_usercenter", music + "/On")));
  ASSERT_TRUE(Tap(ViewPath("ui_usercenter", effect)));
  EXPECT_EQ(audio->GetSoundEffectInfo(), 1);
  EXPECT_TRUE(Shown(ViewPath("ui_usercenter", effect + "/Off")));
  SDKManager::Instance()->SetInAudit(false);
  ASSERT_TRUE(Tap(ViewPath("ui_usercenter", music)));
  EXPECT_EQ(audio->GetSoundInfo(), 1);
  EXPECT_TRUE(Shown(ViewPath("ui_usercenter", music + "/Off")));
  EXPECT_FALSE(Shown(ViewPath("ui_usercenter", music + "/On")));
  // A newly opened view must show the music as switched off, not fall back to on.
  Open("ui_usercenter");
  EXPECT_TRUE(Shown(ViewPath("ui_usercenter", music + "/Off")));

  struct Case {
    const char* button;
    const char* view;
  };
  // HandBookBtn leads to the dividend view here, not to the handbook. Closing each opened view
  // must uncover the user centre again, not the main page.
  for (const Case& c : {Case{"LevelUpGetMoneyBtn", "ui_levelupreward"},
                        Case{"WithDrawBtn", "ui_withdraw"}, Case{"HandBookBtn", "ui_bonus"}}) {
    Open("ui_usercenter");
    ASSERT_TRUE(Tap(ViewPath("ui_usercenter", c.button))) << c.button;
    EXPECT_EQ(CurrentView(), c.view);
    UIManager::Instance()->CloseUI();
    EXPECT_EQ(CurrentView(), "ui_usercenter");
  }
}

}  // namespace
