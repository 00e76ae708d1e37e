#include "tools/sim/sim_player.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/http/http_client.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/hero.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/records/player_data.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"
#include "game/services/ui/scene_loader.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"
#include "tools/drive/driver.h"
#include "tools/game_start.h"
#include "tools/sim/view_buttons.h"

namespace zorvik::tools::sim {

namespace {

using engine::Json;

constexpr double kFrame = 1.0 / 60;
constexpr double kSampleSeconds = 10;
constexpr double kVideoSeconds = 30;       // a rewarded video, during which the game is behind it
constexpr double kClosedVideoSeconds = 3;  // a video closed at once
constexpr double kFullScreenSeconds = 5;   // a full-screen advert, the game behind it too
constexpr double kEnterSeconds = 30;       // the most the start page may take to enter the game
constexpr double kRefusedEnergySeconds = 60;  // no buying on an empty tank after refusing a video
constexpr double kRefusedMergeSeconds = 30;   // a pair the game would not merge is left alone
constexpr int kMaxClicksPerVisit = 12;
constexpr double kMoneyUnitsPerYuan = 10000;
constexpr const char* kFirstDay = "2027-01-04 00:00:00";  // a Monday

bool Shown(engine::Engine& engine, const std::string& path) {
  return engine.FindShown(path) != nullptr;
}

class SimulatedPlayer {
 public:
  explicit SimulatedPlayer(const PlayerOptions& options)
      : _options(options), _policy(*options.PlayerPolicy), _choices(options.Seed) {
    _run.Policy = _policy.Name;
    _run.Index = options.Index;
  }

  std::optional<PlayerRun> Run(PlayerTotals* totals) {
    engine::Log::SetQuiet(true);
    engine::Random::Seed(_options.Seed);
    std::string server = _options.Server;
    std::unique_ptr<launcher::LocalServer> localServer;
    if (server.empty()) {
      // A player's videos are 30 game seconds apart, but game time runs far faster than the
      // wall clock the server's interval is measured on: that check stays off here.
      localServer = StartLocalServer(_options.DataDir, 0);
      if (!localServer) {
        std::cerr << "zorvik sim: the local game server did not start\n";
        return std::nullopt;
      }
      server = localServer->Url();
    }
    if (!server.ends_with("/")) server += "/";
    _server = server;

    auto firstDay = *engine::DateTime::ParseExact(kFirstDay, "yyyy-MM-dd HH:mm:ss");
    double planned = PlannedSeconds();
    for (int day = 1; day <= _options.Days; ++day) {
      _day = day;
      double leftToday = _options.HoursPerDay * 3600;
      for (const Policy::Session& session : _policy.Day) {
        double seconds = std::min(session.Minutes * 60, leftToday);
        if (seconds <= 0) break;
        leftToday -= seconds;
        engine::DateTime opening =
            firstDay.AddSeconds((day - 1) * 86400.0 + session.StartHour * 3600);
        if (!OpenGame(opening)) return std::nullopt;
        PlayFor(seconds);
        Sample(true);
        CloseGame();
        if (_options.Progress && planned > 0)
          std::cout << "progress " << std::min(1.0, _playTime / planned) << std::endl;
      }
    }
    if (totals) {
      totals->PaidByHost = _paidByHost / kMoneyUnitsPerYuan;
      totals->StartMoney = static_cast<double>(_startMoney.value_or(0)) / kMoneyUnitsPerYuan;
      if (!_run.Series.empty()) {
        totals->Money = _run.Series.back().Money;
        totals->Withdrawn = _run.Series.back().Withdrawn;
        totals->Videos = _run.Series.back().Videos;
      }
    }
    return _run;
  }

 private:
  double PlannedSeconds() const {
    double perDay = 0;
    for (const Policy::Session& session : _policy.Day) perDay += session.Minutes * 60;
    return std::min(perDay, _options.HoursPerDay * 3600) * _options.Days;
  }

  double Chance() { return std::uniform_real_distribution<double>(0, 1)(_choices); }

  bool OpenGame(engine::DateTime at) {
    engine::Application::ClearQuitRequest();
    engine::Clock::SetVirtual(at);
    SessionOptions session;
    session.dataDir = _options.DataDir;
    session.contentDir = _options.Content;
    _game = std::make_unique<GameSession>(session);
    if (!_game->Ready()) {
      std::cerr << "zorvik sim: the records of player " << _options.Index << " cannot be opened\n";
      return false;
    }
    _driver = std::make_unique<Driver>(*_game);
    engine::ScriptedHost& host = _driver->Host();
    host.SetAnswerer("playVideoAd", [this](const std::vector<engine::HostValue>&) {
      _videoAsked = true;
      return engine::HostValue();
    });
    host.SetAnswerer("wLogin", [this](const std::vector<engine::HostValue>&) {
      _loginAsked = true;
      return engine::HostValue();
    });
    host.SetAnswerer("playFullScreen", [this](const std::vector<engine::HostValue>&) {
      _fullScreenAsked = true;
      return engine::HostValue();
    });
    host.SetAnswerer("getRedPocket", [this](const std::vector<engine::HostValue>& args) {
      if (!args.empty())
        if (const double* amount = std::get_if<double>(&args[0])) _paidByHost += *amount;
      return engine::HostValue();
    });
    _driver->UseServer(_server);
    _game->Engine().Scenes().Load(SceneLoader::START);
    _driver->StepFrame();
    Command({{"cmd", "click"}, {"path", "StartPage/StartBtn"}});
    for (double waited = 0; waited < kEnterSeconds; waited += kFrame) {
      if (_game->Engine().Scenes().Active().Name() == "main" && Record()) {
        if (!_startMoney) _startMoney = Record()->Money;
        _levelPlaying = Record()->GameLevel;
        _levelStart = _game->Engine().Time();
        _wasInPause = false;
        return true;
      }
      _driver->StepFrame();
    }
    std::cerr << "zorvik sim: player " << _options.Index << " never entered the game\n";
    return false;
  }

  void CloseGame() {
    _driver.reset();
    _game.reset();
    engine::HttpClient::CloseIdleConnections();
  }

  PlayerData* Record() const {
    DataManager* data = DataManager::Instance();
    return data ? data->PlayerData() : nullptr;
  }

  Json Command(const Json& request) {
    std::string answerText = _driver->Handle(engine::DumpJson(request));
    if (_options.Trace && request.value("cmd", "") != "objects" &&
        request.value("cmd", "") != "sounds" && request.value("cmd", "") != "logs" &&
        request.value("cmd", "") != "tips")
      std::cerr << _playTime << " " << engine::DumpJson(request) << " -> " << answerText << "\n";
    auto answer = engine::ParseJson(answerText);
    return answer ? *answer : Json::object();
  }

  void PlayFor(double seconds) {
    double end = _sessionTime + seconds;
    double nextAction = _sessionTime + _policy.TapSeconds;
    while (_sessionTime < end && !engine::Application::QuitRequested()) {
      Frame();
      if (_sessionTime >= nextAction) {
        Act();
        AnswerHost();
        nextAction = _sessionTime + _policy.TapSeconds;
      }
    }
  }

  void Frame() {
    _driver->StepFrame();
    _sessionTime += kFrame;
    _playTime += kFrame;
    WatchBattle();
    Sample(false);
  }

  // A level ends when the battle pauses: won or lost, it is one level row.
  void WatchBattle() {
    BattleManager* battle = BattleManager::Instance();
    PlayerData* player = Record();
    if (!battle || !player) return;
    bool pause = battle->InPause();
    double now = _game->Engine().Time();
    if (pause && !_wasInPause) {
      _run.Levels.push_back(
          {_playTime, _day, _levelPlaying, battle->Victory(), now - _levelStart, player->InGuide});
      if (!battle->Victory()) ++_defeats;
    } else if (!pause && _wasInPause) {
      _levelPlaying = player->GameLevel;
      _levelStart = now;
    }
    _wasInPause = pause;
  }

  // Yuan taken out so far: the main ladder's rows taken, the new-player entries paid, and the
  // daily benefits' cash-outs, whose counts start again each day (what a day took is kept).
  double Withdrawn(const PlayerData& player) {
    double yuan = 0;
    const auto* ladder = TableManager::GetTable<WithDrawTbl>();
    for (int id : player.WithDrawData.WithDrawList)
      if (const WithDrawConfig* row = ladder ? ladder->GetDrawItemById(id) : nullptr)
        yuan += row->amount;
    for (const auto& entry : player.WithDrawData.NewPlayerDataList)
      if (entry.Rewarded)
        if (const auto* row = entry.Config()) yuan += row->amount;
    double daily = 0;
    const auto* benefits = TableManager::GetTable<WithDrawVideoTbl>();
    for (const WithDrawVideoData& data : player.WithDrawVideoDataList) {
      const WithDrawVideoConfig* row =
          benefits
              ? benefits->GetConfig([&](const WithDrawVideoConfig& r) { return r.id == data.Id; })
              : nullptr;
      if (row) daily += row->amount * std::max(0, row->number - data.LeaveCount);
    }
    if (daily < _dailyToday) _dailyBefore += _dailyToday;
    _dailyToday = daily;
    return yuan + _dailyBefore + _dailyToday;
  }

  static int Gifts(const PlayerData& player) {
    return static_cast<int>(std::count_if(
        player.ItemDatas.begin(), player.ItemDatas.end(),
        [](const PackageData& cell) { return cell.itemData.ItemType == ItemType::Bag; }));
  }

  // A row every few seconds of play, and whenever a counter other than money and energy moves.
  void Sample(bool always) {
    PlayerData* player = Record();
    if (!player) return;
    SeriesRow row{_playTime,           _day,
                  player->GameLevel,   player->Level,
                  player->PlayerLevel, static_cast<double>(player->Money) / kMoneyUnitsPerYuan,
                  Withdrawn(*player),  player->Energy,
                  _videosWatched,      _defeats,
                  Gifts(*player)};
    bool moved = _run.Series.empty() || [&] {
      const SeriesRow& last = _run.Series.back();
      return last.GameLevel != row.GameLevel || last.HeroLevel != row.HeroLevel ||
             last.PlayerLevel != row.PlayerLevel || last.Withdrawn != row.Withdrawn ||
             last.Videos != row.Videos || last.Defeats != row.Defeats || last.Day != row.Day ||
             last.Gifts != row.Gifts;
    }();
    if (!always && !moved && _playTime - _lastSample < kSampleSeconds) return;
    _run.Series.push_back(row);
    _lastSample = _playTime;
    // What the driver keeps for a script's questions is of no use here.
    Command({{"cmd", "sounds"}});
    Command({{"cmd", "logs"}});
    Command({{"cmd", "tips"}});
    _driver->Host().ClearCalls();
  }

  // The host's side of a video, a full-screen ad or a WeChat login the last action asked for.
  void AnswerHost() {
    if (_loginAsked) {
      _loginAsked = false;
      _driver->Host().Deliver("WLoginCallBack", "open-" + std::to_string(_options.Seed) + ":user-" +
                                                    std::to_string(_options.Index));
      _driver->StepFrame();
    }
    if (_fullScreenAsked) {
      // The advert covers the game, which stands still behind it while the clock goes on.
      _fullScreenAsked = false;
      PassCovered(kFullScreenSeconds);
      _driver->Host().Deliver("PlayFullScreenCallBack",
                              Chance() < _policy.SkipChance ? "true" : "false");
      _driver->StepFrame();
    }
    if (!_videoAsked) return;
    _videoAsked = false;
    // A video the player chose is watched unless it is closed early by chance; one that came
    // with a plain tap (a roulette spin, a sign-in) is watched as often as the player takes
    // offers, else closed at once. The game does not run meanwhile; the clock moves on.
    bool chosen = std::exchange(_tappedVideoOffer, false);
    bool watched = (chosen || Chance() < _policy.VideoChance) && Chance() >= _policy.SkipChance;
    PassCovered(watched ? kVideoSeconds : kClosedVideoSeconds);
    if (!watched) {
      _driver->Host().Deliver("PlayVideoCallBack", "");
    } else {
      ++_videosWatched;
      // Each showing is an impression of its own, as the ad network names it.
      Json info = {{"a_networkFirmId", 8},
                   {"a_adSourceId", "sim"},
                   {"a_showId", "sim-" + std::to_string(_videosWatched)},
                   {"a_ecpm", std::to_string(_options.Ecpm)}};
      _driver->Host().Deliver("PlayVideoCallBack", engine::DumpJson(info));
    }
    _driver->StepFrame();
  }

  // Time behind the host's own screen: no frame runs, the clock on the wall goes on.
  void PassCovered(double seconds) {
    engine::Clock::SetVirtual(engine::Clock::Now().AddSeconds(seconds));
    _sessionTime += seconds;
    _playTime += seconds;
  }

  // How long a reader reads a guide bubble or a view before its first tap.
  double ReadSeconds(double otherwise) {
    if (_policy.ReadMaxSeconds <= 0) return otherwise;
    return std::uniform_real_distribution<double>(_policy.ReadMinSeconds,
                                                  _policy.ReadMaxSeconds)(_choices);
  }

  void Act() {
    UIManager* views = UIManager::Instance();
    UIBase* current = views ? views->CurrentUI() : nullptr;
    if (current) {
      std::string view = UIManager::WithoutClone(current->Owner()->Name());
      if (view != _lastView) {
        _clicked.clear();
        // A view opened anew is read; one that comes back from under a pop-up already was.
        if (!_lastView.empty() && !InHistory(*views, _lastView)) _readUntil.erase(_lastView);
        if (!_readUntil.contains(view)) _readUntil[view] = _sessionTime + ReadSeconds(0);
      }
      _lastView = view;
      if (_sessionTime < _readUntil[view]) return;
      HandleView(view);
      return;
    }
    _lastView.clear();
    _readUntil.clear();
    _clicked.clear();
    _clicksThisVisit = 0;
    _videoDecided.clear();
    _openedGift = false;
    engine::Engine& engine = _game->Engine();
    if (Shown(engine, "Guide")) {
      PlayGuide();
      return;
    }
    if (Shown(engine, "Mask/MaskImage")) return;
    if (_policy.TakesEveryGift && OpenGift()) return;
    if (_sessionTime >= _nextFeature) {
      _nextFeature = _sessionTime + _policy.ActivitySeconds;
      if (VisitNextFeature()) return;
    }
    if (_policy.ClaimsRewards && Shown(engine, "FlyReward")) {
      Command({{"cmd", "click"}, {"path", "FlyReward"}});
      return;
    }
    TendGrid();
  }

  // Each step of the guide is read for a while (its bubble says what to do) before the tap.
  void PlayGuide() {
    PlayerData* player = Record();
    int step = player ? player->GuideStep : 0;
    if (step != _guideStep) {
      _guideStep = step;
      _guideStepShown = _sessionTime;
      _guideReadSeconds = ReadSeconds(_policy.GuideReadSeconds);
    }
    if (_sessionTime - _guideStepShown < _guideReadSeconds) return;
    engine::Engine& engine = _game->Engine();
    if (Shown(engine, "Guide/MergeItem1") && Shown(engine, "Guide/MergeItem2"))
      Command({{"cmd", "drag"}, {"from", "Guide/MergeItem1"}, {"to", "Guide/MergeItem2"}});
    else if (Shown(engine, "Guide/BuyButton"))
      Command({{"cmd", "click"}, {"path", "Guide/BuyButton"}});
    else if (Shown(engine, "Guide/DrawButton"))
      Command({{"cmd", "click"}, {"path", "Guide/DrawButton"}});
  }

  static bool InHistory(const UIManager& views, const std::string& view) {
    for (const UIManager::UICache& shown : views.History())
      if (UIManager::WithoutClone(shown._uiName) == view) return true;
    return false;
  }

  // Taps the first red bag on the grid; false when there is none.
  bool OpenGift() {
    PlayerData* player = Record();
    if (!player) return false;
    for (const PackageData& cell : player->ItemDatas)
      if (cell.itemData.ItemType == ItemType::Bag) {
        Command({{"cmd", "click"}, {"path", "Grid/" + std::to_string(cell.index)}});
        _openedGift = true;
        return true;
      }
    return false;
  }

  // Merges, opens a red bag, buys or sells: one action, or false when the grid wants none.
  bool TendGrid() {
    PlayerData* player = Record();
    if (!player) return false;
    if (OpenGift()) return true;
    std::vector<std::pair<int, int>> heroes;  // (level, cell)
    int freeCell = -1;
    for (const PackageData& cell : player->ItemDatas) {
      if (cell.itemData.ItemType == ItemType::Item)
        heroes.push_back({cell.itemData.Level, cell.index});
      else if (freeCell < 0)
        freeCell = cell.index;
    }
    std::stable_sort(heroes.begin(), heroes.end(), [this](auto a, auto b) {
      return _policy.MergesBestFirst ? a.first > b.first : a.second < b.second;
    });
    for (size_t i = 0; i < heroes.size(); ++i)
      for (size_t j = i + 1; j < heroes.size(); ++j) {
        if (heroes[i].first != heroes[j].first) continue;
        auto refused = _refusedMerge.find(heroes[i].first);
        if (refused != _refusedMerge.end() && refused->second > _sessionTime) continue;
        if (_lastMerge == std::tuple(heroes[i].first, heroes[i].second, heroes[j].second)) {
          // The same two heroes are still there: the game does not merge that level (the
          // highest one), so leave it for a while.
          _refusedMerge[heroes[i].first] = _sessionTime + kRefusedMergeSeconds;
          _lastMerge.reset();
          continue;
        }
        Command({{"cmd", "drag"},
                 {"from", "Grid/" + std::to_string(heroes[i].second)},
                 {"to", "Grid/" + std::to_string(heroes[j].second)}});
        _lastMerge = std::tuple(heroes[i].first, heroes[i].second, heroes[j].second);
        return true;
      }
    if (freeCell >= 0) {
      if (player->Energy <= 0 && _sessionTime < _energyRefusedUntil) return false;
      Command({{"cmd", "click"}, {"path", "BuyBtn"}});
      return true;
    }
    if (_policy.SellsWhenFull && !heroes.empty()) {
      auto weakest = std::min_element(heroes.begin(), heroes.end());
      Command({{"cmd", "drag"},
               {"from", "Grid/" + std::to_string(weakest->second)},
               {"to", "SellObj"}});
      return true;
    }
    return false;
  }

  bool VisitNextFeature() {
    engine::Engine& engine = _game->Engine();
    const auto& features = Features();
    for (size_t tried = 0; tried < features.size(); ++tried) {
      const Feature& feature = features[_featureTurn++ % features.size()];
      std::string path = "MainPage/" + feature.Button;
      if (!(_policy.*feature.Habit) || !Shown(engine, path)) continue;
      Command({{"cmd", "click"}, {"path", path}});
      return true;
    }
    return false;
  }

  // One tap on the view on top: its video offer when the policy takes it, else the next way to
  // claim, else the way out.
  void HandleView(const std::string& view) {
    Json listing = Command({{"cmd", "objects"}, {"path", view}});
    if (!listing.value("ok", false)) return;
    std::vector<std::pair<std::string, bool>> objects;  // (path, interactable)
    for (const Json& object : listing["objects"])
      objects.push_back({object.value("path", ""), object.value("interactable", false)});
    auto named = [&](const std::string& name) {
      std::vector<const std::pair<std::string, bool>*> found;
      for (const auto& object : objects)
        if (object.first.ends_with("/" + name) && object.second) found.push_back(&object);
      return found;
    };
    auto tap = [&](const std::string& path, bool videoOffer = false) {
      _tappedVideoOffer = videoOffer;
      _clicked.insert(path);
      ++_clicksThisVisit;
      Command({{"cmd", "click"}, {"path", path}});
    };
    auto known = Buttons().find(view);
    const std::vector<std::string>& close =
        known == Buttons().end() ? AnyClose() : known->second.Close;
    auto claim = [&]() {
      if (known == Buttons().end()) return false;
      const ViewButtons& buttons = known->second;
      if (!buttons.Video.empty() && !_videoDecided.contains(view))
        _videoDecided[view] =
            (_openedGift && _policy.TakesEveryGift) || Chance() < _policy.VideoChance;
      // A video offer may be taken again on the same view (the daily benefits fill by videos).
      if (_videoDecided[view])
        for (const std::string& name : buttons.Video)
          for (const auto* object : named(name)) return tap(object->first, true), true;
      for (const std::string& name : buttons.Claim) {
        auto found = named(name);
        if (buttons.FirstOnly.contains(name) && found.size() > 1) found.resize(1);
        for (const auto* object : found)
          if (!_clicked.contains(object->first)) return tap(object->first), true;
      }
      return false;
    };
    // Away from the main page for many taps: the way out first, unless the view has none.
    if (_clicksThisVisit < kMaxClicksPerVisit && claim()) return;
    for (const std::string& name : close)
      for (const auto* object : named(name)) {
        if (view == "ui_getFreeEnergy") _energyRefusedUntil = _sessionTime + kRefusedEnergySeconds;
        return tap(object->first);
      }
    if (_clicksThisVisit >= kMaxClicksPerVisit && claim()) return;
    if (_options.Trace)
      std::cerr << _playTime << " " << view << ": nothing to tap yet " << listing["objects"].dump()
                << "\n";
  }

  PlayerOptions _options;
  const Policy& _policy;
  std::mt19937 _choices;
  PlayerRun _run;
  std::string _server;
  std::unique_ptr<GameSession> _game;
  std::unique_ptr<Driver> _driver;
  int _day = 1;
  double _playTime = 0;
  double _sessionTime = 0;
  double _lastSample = -kSampleSeconds;
  int _defeats = 0;
  int _guideStep = -2;
  double _guideStepShown = 0;
  double _guideReadSeconds = 0;
  std::map<std::string, double> _readUntil;  // the open views, each read until then
  bool _openedGift = false;                  // the view on top came from a red bag
  int _videosWatched = 0;                    // every kind, the daily benefits' included
  int _levelPlaying = 0;
  double _levelStart = 0;
  bool _wasInPause = false;
  bool _videoAsked = false;
  bool _tappedVideoOffer = false;  // the last tap was on a video offer
  bool _loginAsked = false;
  bool _fullScreenAsked = false;
  double _paidByHost = 0;
  double _dailyToday = 0;   // daily benefits cashed out today
  double _dailyBefore = 0;  // and on the days before
  std::optional<int64_t> _startMoney;
  double _nextFeature = 0;
  size_t _featureTurn = 0;
  double _energyRefusedUntil = 0;
  std::map<int, double> _refusedMerge;
  std::optional<std::tuple<int, int, int>> _lastMerge;  // (level, from cell, to cell)
  std::set<std::string> _clicked;                       // taps on the view on top since it came up
  std::string _lastView;
  int _clicksThisVisit = 0;
  std::map<std::string, bool> _videoDecided;
};

}  // namespace

std::optional<PlayerRun> PlaySimulatedPlayer(const PlayerOptions& options, PlayerTotals* totals) {
  if (!options.PlayerPolicy) return std::nullopt;
  SimulatedPlayer player(options);
  return player.Run(totals);
}

uint32_t PlayerSeed(uint32_t runSeed, const std::string& policy, int index) {
  // FNV-1a over the three, so neighbouring players get unrelated seeds.
  uint32_t hash = 2166136261u;
  auto mix = [&hash](uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
  for (int shift = 0; shift < 32; shift += 8) mix((runSeed >> shift) & 0xff);
  for (char c : policy) mix(static_cast<unsigned char>(c));
  for (int shift = 0; shift < 32; shift += 8) mix((static_cast<uint32_t>(index) >> shift) & 0xff);
  return hash;
}

}  // namespace zorvik::tools::sim
