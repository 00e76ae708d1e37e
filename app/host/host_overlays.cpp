/*
 * Builds adverts, the login dialog and the recommendation list as children of one canvas object.
 * Each is opened through Overlay, which replaces an overlay of the same name, and is found again
 * by that name in Close, IsShowing and Update. The video and the full-screen advert also register
 * a timed entry, whose tick Update runs each frame until its root is gone. Where an overlay owes
 * an answer, the callback is moved out of its shared holder before it is called, so a button and a
 * timer cannot both report.
 */
#include "app/host/host_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik::app {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Color Card{1, 0.99f, 0.96f, 1};
constexpr Color Stage{0.13f, 0.15f, 0.3f, 1};
constexpr Color Ink{0.2f, 0.16f, 0.26f, 1};
constexpr Color Muted{0.45f, 0.42f, 0.5f, 1};
constexpr Color WeChatGreen{0.03f, 0.76f, 0.38f, 1};
constexpr Color Grey{0.72f, 0.72f, 0.76f, 1};
constexpr Color Tag{0.98f, 0.8f, 0.25f, 1};

engine::Image* Panel(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                     Color color) {
  return WidgetFactory::MakeImage(parent, name, size, position, color);
}

engine::Text* Label(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                    const std::string& text, int fontSize, Color color = Color::White()) {
  engine::Text* label = WidgetFactory::MakeLabel(parent, name, size, position, "", fontSize);
  label->SetText(text);
  label->SetColor(color);
  return label;
}

// The caption's font size is 45% of the button's height, cut to a whole number: a height of 56
// gives 25, and 84 gives 37.
engine::Button* TextButton(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                           const std::string& text, Color color, std::function<void()> onClick) {
  engine::Button* button = WidgetFactory::MakeButton(parent, name, size, position);
  if (auto* image = button->Owner()->GetComponent<engine::Image>()) image->SetColor(color);
  Label(button->Owner(), "Text", size, {}, text, static_cast<int>(size.y * 0.45f));
  button->OnClick.AddListener(std::move(onClick));
  return button;
}

// The tag's panel takes no clicks, so it does not block what lies under it.
void AdTag(GameObject* parent, Vec3 position) {
  engine::Image* tag = Panel(parent, "AdTag", {72, 36}, position, Tag);
  tag->RaycastTarget = false;
  Label(tag->Owner(), "Text", {72, 36}, {}, "广告", 22, Ink);
}

engine::Image* Picture(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                       engine::SpritePtr sprite) {
  engine::Image* image = Panel(parent, name, size, position, Color::White());
  image->RaycastTarget = false;
  image->SetSprite(std::move(sprite));
  return image;
}
}  // namespace

// The root is kept across scene loads when an engine is running, so an overlay and its pending
// callback survive a change of scene.
HostOverlays* HostOverlays::Create() {
  GameObject* root = GameObject::Create(ObjectName);
  root->AddComponent<engine::Canvas>()->SortingOrder = SortingOrder;
  if (engine::Engine::HasCurrent()) engine::Engine::Current().Scenes().DontDestroyOnLoad(root);
  return root->AddComponent<HostOverlays>();
}

// Both atlases are loaded at first use and kept. Roles are searched before the interface, so
// callers need not know which atlas holds a picture, and a name found in both gives the role's.
engine::SpritePtr HostOverlays::RoleSprite(const std::string& name) {
  if (!_roles) _roles = engine::SpriteAtlas::Load("Atlas_Role");
  if (!_interface) _interface = engine::SpriteAtlas::Load("Atlas_UI");
  if (auto sprite = _roles->GetSprite(name)) return sprite;
  return _interface->GetSprite(name);
}

// Closing first keeps one overlay per name. A modal backdrop catches the clicks meant for what is
// behind it; with modal false they pass through. The returned object is the parent for the
// overlay's widgets and the root that a timed entry watches.
GameObject* HostOverlays::Overlay(const std::string& name, bool modal, float dim) {
  Close(name);
  GameObject* root = Owner();
  engine::Image* backdrop = Panel(root, name, root->Size, {}, {0, 0, 0, dim});
  backdrop->RaycastTarget = modal;
  return backdrop->Owner();
}

// Closing reports nothing by itself, so a caller that owes an answer has to take the callback and
// call it. Timed entries whose root has just been destroyed are dropped here too, which ends their
// ticks.
void HostOverlays::Close(const std::string& name) {
  for (GameObject* child : Owner()->Children())
    if (child->Name() == name) engine::Destroy(child);
  std::erase_if(_timed, [](const auto& timed) { return !timed->root; });
}

bool HostOverlays::IsShowing(std::string_view overlay) const {
  // A destroyed child does not count even if it is still in the list, and neither does one that
  // Update has made inactive.
  for (GameObject* child : Owner()->Children())
    if (child->Name() == overlay && !child->IsDestroyed() && child->ActiveSelf()) return true;
  return false;
}

void HostOverlays::Update() {
  // Overlays cover the whole canvas, whatever the window's shape has become.
  for (GameObject* overlay : Owner()->Children()) overlay->Size = Owner()->Size;
  // A video, a full-screen advert or an interstitial covers the screen alone: the banner and
  // the feed card wait behind it.
  bool covered = false;
  // The whole list is scanned before anything is switched, so the result does not depend on the
  // order in which the overlays were opened.
  for (GameObject* overlay : Owner()->Children())
    covered = covered || ((overlay->Name() == "InterstitialAd" || overlay->Name() == "VideoAd" ||
                           overlay->Name() == "FullScreenAd") &&
                          !overlay->IsDestroyed());
  // The switch works both ways: the banner and the feed card come back on the first update after
  // the covering advert is gone.
  for (GameObject* overlay : Owner()->Children())
    if (overlay->Name() == "FeedAd" || overlay->Name() == "BannerAd") overlay->SetActive(!covered);
  // Unscaled time keeps the countdowns running when the game's own time is slowed or stopped.
  double dt = engine::Engine::Current().UnscaledDeltaTime();
  // Ticks may close overlays and start new ones.
  auto running = _timed;
  // The loop runs over a copy because a tick may erase from _timed or add to it. The copied shared
  // pointers also keep an entry alive while its own tick closes it. An entry added by a tick first
  // runs in the next update.
  for (auto& timed : running) {
    // An earlier tick in this same pass may have closed this overlay.
    if (!timed->root) continue;
    timed->elapsed += dt;
    timed->tick(*timed, dt);
  }
  std::erase_if(_timed, [](const auto& timed) { return !timed->root; });
}

void HostOverlays::ShowRewardedVideo(int adType, double seconds,
                                     std::function<void(bool completed)> done) {
  // A video still owing its answer is reported as not completed before the new one takes its
  // place. The slot is emptied and the overlay closed first, so the old callback finds no video
  // pending when it runs.
  if (_videoDone) {
    auto previous = std::move(_videoDone);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; the tests
    // of _videoDone depend on that.
    _videoDone = nullptr;
    Close("VideoAd");
    previous(false);
  }
  // The lower limit keeps the progress division in the tick away from zero and negative lengths.
  seconds = std::max(seconds, 0.5);
  _videoDone = std::move(done);
  GameObject* root = Overlay("VideoAd", true, 0.94f);
  Panel(root, "Stage", {640, 980}, {0, 20, 0}, Stage)->RaycastTarget = false;
  engine::Image* picture = Picture(root, "Picture", {380, 380}, {0, 170, 0}, RoleSprite("hero_01"));
  Label(root, "Title", {600, 60}, {0, -80, 0}, "合成英雄 · 守住防线", 42);
  Label(root, "Slogan", {600, 44}, {0, -140, 0}, "拖动两个相同的英雄，合成更强的英雄！", 26,
        {0.8f, 0.85f, 1, 1});
  Panel(root, "ProgressBack", {560, 18}, {0, -250, 0}, {1, 1, 1, 0.2f})->RaycastTarget = false;
  engine::Image* fill = Panel(root, "Progress", {560, 18}, {0, -250, 0}, {1, 0.78f, 0.24f, 1});
  fill->RaycastTarget = false;
  // The bar has the same size and place as ProgressBack and starts empty; the tick fills it as the
  // video runs.
  fill->Type = engine::Image::ImageType::Filled;
  fill->SetFillAmount(0);
  AdTag(root, {-300, 590, 0});
  engine::Text* countdown = Label(root, "Countdown", {360, 44}, {-40, 590, 0}, "", 26);
  engine::Text* hint =
      Label(root, "Hint", {600, 40}, {0, -320, 0}, "看完视频即可领取奖励", 24, {0.8f, 0.85f, 1, 1});
  // The close button and the tick both need this flag after the function has returned, so they
  // share it on the heap.
  auto completed = std::make_shared<bool>(false);
  TextButton(root, "CloseBtn", {120, 56}, {270, 590, 0}, "关闭", {0.35f, 0.38f, 0.5f, 1},
             [this, completed] {
               // The callback is taken before Close and called after it, so the game is answered
               // with the overlay already closed. Once the reward has been paid the slot is empty,
               // and the button only closes.
               auto done = std::move(_videoDone);
               _videoDone = nullptr;
               Close("VideoAd");
               if (!*completed && done) done(false);
             });
  (void)adType;

  auto timed = std::make_shared<Timed>();
  timed->root = root;
  // The widgets are held as Refs and tested before each use, since the tick runs in later frames,
  // when a widget may be gone.
  timed->tick = [this, seconds, completed, picture = engine::Ref<engine::Image>(picture),
                 fill = engine::Ref<engine::Image>(fill),
                 countdown = engine::Ref<engine::Text>(countdown),
                 hint = engine::Ref<engine::Text>(hint)](Timed& self, double) {
    // The trailer walks through the heroes, one series after another.
    int shown = static_cast<int>(self.elapsed / 0.6) % 12;
    char sprite[16];
    // With shown from 0 to 11, the number takes one hero out of each group of six: 0 gives
    // hero_01, 1 gives hero_08, 5 gives hero_36, 6 gives hero_37 and 11 gives hero_72. The picture
    // changes every 0.6 seconds and the round repeats after 7.2.
    std::snprintf(sprite, sizeof sprite, "hero_%02d", shown * 6 + 1 + shown % 6);
    if (picture) picture->SetSprite(RoleSprite(sprite));
    if (fill) fill->SetFillAmount(static_cast<float>(std::min(1.0, self.elapsed / seconds)));
    if (!*completed) {
      // Rounding up keeps the count at 1 until the time is really over: 4.2 of 5 seconds leaves
      // 0.8, shown as 1.
      int left = static_cast<int>(std::ceil(seconds - self.elapsed));
      if (countdown) countdown->SetText(std::to_string(std::max(left, 0)) + " 秒后可领取奖励");
      // The reward is paid as soon as the time is reached, not when the overlay closes, so closing
      // it afterwards cannot lose the reward.
      if (self.elapsed >= seconds) {
        *completed = true;
        if (countdown) countdown->SetText("奖励已获得");
        if (hint) hint->SetText("奖励已发放，马上回到游戏");
        auto done = std::move(_videoDone);
        _videoDone = nullptr;
        if (done) done(true);
      }
    } else if (self.elapsed >= seconds + 0.8) {
      // The overlay stays for another 0.8 seconds so the reward text can be read; a 5 second video
      // closes at the first update from 5.8 seconds on.
      Close("VideoAd");
    }
  };
  _timed.push_back(timed);
}

void HostOverlays::ShowFullScreen(double seconds, std::function<void(bool skipped)> done) {
  // The same lower limit as for the video, so even a zero or negative length shows the advert
  // briefly.
  seconds = std::max(seconds, 0.5);
  GameObject* root = Overlay("FullScreenAd", true, 0.96f);
  Panel(root, "Stage", {640, 980}, {0, 20, 0}, {0.3f, 0.12f, 0.16f, 1})->RaycastTarget = false;
  Picture(root, "Picture", {390, 450}, {0, 160, 0}, RoleSprite("boss_3"));
  Label(root, "Title", {600, 60}, {0, -130, 0}, "首领来袭！", 48, {1, 0.85f, 0.3f, 1});
  Label(root, "Slogan", {600, 44}, {0, -195, 0}, "合成更强的英雄，守住最后的防线", 26);
  AdTag(root, {-300, 590, 0});
  engine::Text* countdown = Label(root, "Countdown", {80, 56}, {200, 590, 0}, "", 30);
  // The skip button and the tick share this one holder, so whichever ends the advert first empties
  // it for the other.
  auto finished = std::make_shared<std::function<void(bool)>>(std::move(done));
  engine::Button* skip = TextButton(root, "SkipBtn", {130, 56}, {280, 590, 0}, "跳过",
                                    {0.35f, 0.38f, 0.5f, 1}, [this, finished] {
                                      auto done = std::move(*finished);
                                      *finished = nullptr;
                                      Close("FullScreenAd");
                                      if (done) done(true);
                                    });
  // The button stays hidden until the tick decides that skipping is allowed.
  skip->Owner()->SetActive(false);
  auto timed = std::make_shared<Timed>();
  timed->root = root;
  timed->tick = [this, seconds, finished, countdown = engine::Ref<engine::Text>(countdown),
                 skip = engine::Ref<engine::GameObject>(skip->Owner())](Timed& self, double) {
    int left = std::max(0, static_cast<int>(std::ceil(seconds - self.elapsed)));
    if (countdown) countdown->SetText(std::to_string(left));
    // Skipping opens after two seconds or half the advert, whichever comes first: at 2 for a
    // length of 4, at 1.5 for a length of 3.
    if (skip && self.elapsed >= std::min(2.0, seconds * 0.5)) skip->SetActive(true);
    if (self.elapsed >= seconds) {
      auto done = std::move(*finished);
      *finished = nullptr;
      // Close erases this entry from _timed, but the copy held by Update keeps the running closure
      // alive until it returns.
      Close("FullScreenAd");
      if (done) done(false);
    }
  };
  _timed.push_back(timed);
}

void HostOverlays::ShowInterstitial() {
  // One advert at a time: none over a video or a full-screen advert that is playing.
  if (IsShowing("VideoAd") || IsShowing("FullScreenAd")) return;
  // It has no timed entry and no callback: it stays until one of its two buttons closes it or
  // another interstitial replaces it.
  GameObject* root = Overlay("InterstitialAd", true, 0.55f);
  GameObject* card = Panel(root, "Card", {560, 700}, {0, 20, 0}, Card)->Owner();
  engine::Image* banner = Panel(card, "Banner", {520, 330}, {0, 150, 0}, {0.98f, 0.36f, 0.3f, 1});
  banner->RaycastTarget = false;
  Picture(banner->Owner(), "Picture", {230, 264}, {}, RoleSprite("ui_icon_hb_1"));
  Label(card, "Title", {500, 56}, {0, -70, 0}, "每日红包，登录就送", 36, Ink);
  Label(card, "Slogan", {500, 80}, {0, -140, 0}, "合成英雄、打败首领，红包越领越多", 26, Muted);
  AdTag(card, {-230, 310, 0});
  TextButton(card, "MoreBtn", {300, 80}, {0, -260, 0}, "了解一下", {0.98f, 0.55f, 0.2f, 1},
             [this] { Close("InterstitialAd"); });
  engine::Button* close = TextButton(card, "CloseBtn", {64, 64}, {245, 315, 0}, "×",
                                     {0.35f, 0.38f, 0.5f, 1}, [this] { Close("InterstitialAd"); });
  // TextButton would give a height of 64 a font size of 28, so the cross is enlarged afterwards.
  if (auto* cross = close->Owner()->Find("Text")->GetComponent<engine::Text>())
    cross->FontSize = 48;
}

void HostOverlays::SetBanner(bool shown) {
  if (!shown) {
    Close("BannerAd");
    return;
  }
  // A banner on show is left alone. One that Update has hidden behind an advert counts as not
  // showing, so it is rebuilt, and Overlay removes the hidden one.
  if (IsShowing("BannerAd")) return;
  // The backdrop is fully transparent and lets clicks through, so the game stays playable around
  // the strip.
  GameObject* root = Overlay("BannerAd", false, 0);
  GameObject* strip = Panel(root, "Strip", {720, 96}, {0, -592, 0}, Card)->Owner();
  Picture(strip, "Icon", {76, 76}, {-300, 0, 0}, RoleSprite("hero_06"));
  Label(strip, "Title", {440, 40}, {-20, 14, 0}, "Zorvik · 合成英雄守家园", 28, Ink);
  Label(strip, "Slogan", {440, 30}, {-20, -22, 0}, "十二个系列，七十二位英雄等你集齐", 20, Muted);
  AdTag(strip, {300, 20, 0});
}

void HostOverlays::SetFeed(bool shown) {
  if (!shown) {
    Close("FeedAd");
    return;
  }
  // There is no check for a card already on show: a repeated request rebuilds it, and Overlay
  // closes the former one.
  GameObject* root = Overlay("FeedAd", false, 0);
  // The card reaches from -545 up to -365, and the banner strip from -640 to -544, so the two can
  // be shown together, one above the other.
  GameObject* card = Panel(root, "Card", {620, 180}, {0, -455, 0}, Card)->Owner();
  Picture(card, "Icon", {130, 130}, {-220, 0, 0}, RoleSprite("ui_icon_pig_5"));
  Label(card, "Title", {400, 44}, {60, 30, 0}, "金猪存钱罐", 32, Ink);
  Label(card, "Slogan", {400, 60}, {60, -28, 0}, "看视频喂金猪，存满就能开罐领奖励", 22, Muted);
  AdTag(card, {260, 60, 0});
}

void HostOverlays::ShowRecommendations() {
  GameObject* root = Overlay("Recommendations", true, 0.55f);
  GameObject* card = Panel(root, "Card", {600, 720}, {0, 0, 0}, Card)->Owner();
  Label(card, "Title", {500, 60}, {0, 300, 0}, "更多好玩", 40, Ink);
  struct Entry {
    const char* icon;
    const char* name;
    const char* line;
  };
  const Entry entries[] = {{"icon_head_3", "星辰小镇", "种花养鱼，慢慢生活"},
                           {"ui_icon_seven_roulette", "好运转盘", "每天转一转，惊喜不断"},
                           {"boss_1", "塔防小队", "搭起防线，守住王国"}};
  for (int i = 0; i < 3; ++i) {
    // The rows sit at 170, 0 and -170; at a height of 150 that leaves a gap of 20 between them.
    float y = 170.0f - i * 170;
    GameObject* row =
        Panel(card, "Game" + std::to_string(i + 1), {540, 150}, {0, y, 0}, {0.96f, 0.93f, 0.86f, 1})
            ->Owner();
    Picture(row, "Icon", {110, 110}, {-200, 0, 0}, RoleSprite(entries[i].icon));
    // The desktop has no other game to start, so the rows offer none: no "try it" button that
    // would only close the card.
    Label(row, "Name", {360, 44}, {50, 24, 0}, entries[i].name, 30, Ink);
    Label(row, "Line", {360, 36}, {50, -24, 0}, entries[i].line, 20, Muted);
  }
  TextButton(card, "CloseBtn", {240, 76}, {0, -300, 0}, "返回游戏", {0.35f, 0.38f, 0.5f, 1},
             [this] { Close("Recommendations"); });
}

void HostOverlays::AskWeChatLogin(std::function<void(bool allowed)> done) {
  GameObject* root = Overlay("WeChatLogin", true, 0.55f);
  GameObject* card = Panel(root, "Card", {580, 440}, {0, 0, 0}, Card)->Owner();
  Label(card, "Title", {500, 60}, {0, 160, 0}, "微信授权登录", 38, WeChatGreen);
  Label(card, "Text", {500, 120}, {0, 50, 0}, "Zorvik 申请获得你的公开信息\n（昵称、头像）", 28,
        Ink);
  // Both buttons hold copies of the reply closure, and the copies share this one holder, so only
  // the first press is answered.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto reply = [this, answer](bool allowed) {
    auto done = std::move(*answer);
    *answer = nullptr;
    // The callback is already in a local by now, so it can still be called after the dialog and
    // its buttons are closed.
    Close("WeChatLogin");
    if (done) done(allowed);
  };
  TextButton(card, "DenyBtn", {220, 84}, {-125, -135, 0}, "拒绝", Grey, [reply] { reply(false); });
  TextButton(card, "AllowBtn", {220, 84}, {125, -135, 0}, "允许", WeChatGreen,
             [reply] { reply(true); });
}

}  // namespace zorvik::app
