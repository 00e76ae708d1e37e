#!/usr/bin/env python3
"""Writes the balance tables of Zorvik into content/Config and content/Config_Audit.

Every table is one JSON array of row objects. The numbers come from the formulas
below, so a change of balance is a change here followed by a rerun:

    python3 scripts/content/generate_tables.py [--out CONTENT_DIR]

Random-looking columns (dividend pool, nicknames) use a fixed seed, so a rerun
without changes rewrites the same files byte for byte. The localisation texts
(zhhans.txt, zhhans_audit.txt) are written from texts.py beside this script.
"""

import argparse
import json
import math
import os
import random
import sys
from datetime import date, timedelta

sys.dont_write_bytecode = True  # nothing left beside the script
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts  # noqa: E402

MAX_HERO_LEVEL = 72
TABLE_LEVELS = 50
# The coins beside a reward of coins in the task list and on the roulette.
COIN_ICON = "ui_icon_reward_money"

# ---------------------------------------------------------------- heroes

HERO_SERIES = ["草原", "森林", "山岳", "雷霆", "寒冰", "烈焰",
               "暗影", "圣光", "星辰", "龙裔", "神域", "永恒"]
HERO_ROLES = ["射手", "卫士", "法师", "骑士", "猎手", "统领"]

ATTACK_BASE = 20
ATTACK_GROWTH = 1.42


def round_significant(value, digits=3):
    if value < 1000:
        return int(round(value))
    scale = 10 ** (int(math.floor(math.log10(value))) - digits + 1)
    return int(round(value / scale) * scale)


def hero_attack(level):
    return round_significant(ATTACK_BASE * ATTACK_GROWTH ** (level - 1))


def buy_gap(level):
    """How many levels below the best hero the shop sells: the gap widens, so
    every new level costs more energy than the one before. It widens by one level
    at a time, so the shop never sells a lower hero after a new best one. Three
    levels up to hero level 10 bring level 10 within a quarter of an hour for a
    casual player (docs/balance.md)."""
    if level <= 10:
        return 3
    if level <= 11:
        return 4
    if level <= 14:
        return 5
    if level <= 20:
        return 6
    if level <= 30:
        return 7
    if level <= 45:
        return 8
    return 9


def buy_range(level):
    if level <= 3:
        return 1, 1
    if level <= 5:
        return 1, 3
    low = max(1, level - buy_gap(level))
    return low, low + 1


def by_band(level, bands):
    """bands: list of (highest level of the band, value)."""
    for top, value in bands:
        if level <= top:
            return value
    return bands[-1][1]


def hero_rows(audit):
    rows = []
    for level in range(1, MAX_HERO_LEVEL + 1):
        buy_min, buy_max = buy_range(level)
        merge_red = by_band(level, [(10, (12, 30, 80)), (20, (10, 25, 60)),
                                    (35, (8, 20, 50)), (72, (6, 15, 40))])
        fly_red = by_band(level, [(10, (3, 6)), (20, (2, 5)),
                                  (40, (1, 4)), (72, (1, 3))])
        buy_ad = by_band(level, [(8, 0), (20, 2), (40, 3), (72, 4)])
        merge_ad = by_band(level, [(8, 0), (20, 2), (40, 3), (72, 4)])
        little_ad = by_band(level, [(5, 0), (72, 20)])
        if audit:
            buy_ad = merge_ad = little_ad = 0
            merge_red = (merge_red[0] // 2, merge_red[1], merge_red[2])
        rows.append({
            "Level": level,
            "Name": HERO_SERIES[(level - 1) // 6] + HERO_ROLES[(level - 1) % 6],
            "ImageName": "hero_%02d" % level,
            "Attack": hero_attack(level),
            "AttackSpeed": round(1.0 - 0.5 * (level - 1) / (MAX_HERO_LEVEL - 1), 2),
            "Critical": 5 + (level - 1) * 25 // (MAX_HERO_LEVEL - 1),
            "BulletType": 1 + (level - 1) // 12,
            "BulletSpeed": round(1.0 + 0.01 * (level - 1), 2),
            "AttackVoice": "attack_%d" % (1 + (level - 1) // 24),
            "BuyFSAdRate": buy_ad,
            "MergeFSAdPro": merge_ad,
            "MergeRedPocketPro": merge_red[0],
            "LittleRedPocketPro": little_ad,
            "MergeRedPocketMin": merge_red[1],
            "MergeRedPocketMax": merge_red[2],
            "BuyLevelMin": buy_min,
            "BuyLevelMax": buy_max,
            "MergeFlyRedPocketMin": fly_red[0],
            "MergeFlyRedPocketMax": fly_red[1],
        })
    return rows

# ---------------------------------------------------------------- enemies and levels

# type: (ImageName, baseHealth, moveSpeed, healthRadio, isBoss)
# Health is baseHealth x healthRadio seconds of fire of one hero of the enemy's level.
ENEMY_TYPES = {
    1: ("enemy_1", 1.0, 0.55, 1, 0),   # walker
    2: ("enemy_2", 0.8, 0.7, 1, 0),    # runner
    3: ("enemy_3", 2.0, 0.45, 1, 0),   # armoured
    4: ("enemy_4", 1.5, 0.5, 2, 0),    # shield bearer
    5: ("enemy_5", 1.0, 0.65, 2, 0),   # swift elite
    6: ("enemy_6", 2.5, 0.4, 2, 0),    # giant
    7: ("enemy_1", 1.0, 0.15, 1, 0),   # straggler: the walker of the first levels, slow
    101: ("boss_1", 5.0, 0.3, 3, 1),
    102: ("boss_2", 8.0, 0.3, 3, 1),
    103: ("boss_3", 12.0, 0.3, 3, 1),
}


def enemy_rows():
    return [{"type": t, "ImageName": v[0], "baseHealth": v[1], "moveSpeed": v[2],
             "healthRadio": v[3], "isBoss": v[4]} for t, v in ENEMY_TYPES.items()]


# The first levels are played while the first-time guide is still on: a new player may read each
# of its bubbles and the pop-ups between them for half a minute, with no hero or the guide's one,
# so their walkers are stragglers that take over a minute to reach the line (docs/balance.md).
GUIDE_LEVELS = 5


def level_rows():
    rows = []
    for level_id in range(1, TABLE_LEVELS + 1):
        # Same rule the battle applies from level 51 on, so the difficulty
        # curve does not jump where the table starts to repeat.
        enemy_level = level_id // 5 + 1
        waves = 3 if level_id <= 10 else (4 if level_id <= 30 else 5)
        per_wave = 3 + (level_id - 1) // 8
        unlocked = [1] + [t for t, first in ((2, 6), (3, 11), (4, 21), (5, 31), (6, 41))
                          if level_id >= first]
        boss = level_id % 5 == 0
        pro = 0.2 if level_id % 5 == 4 else 0.0
        for wave in range(1, waves + 1):
            if boss and wave == waves:
                boss_type = 101 if level_id <= 20 else (102 if level_id <= 40 else 103)
                rows.append(_level_row(level_id, wave, boss_type, 1, enemy_level, pro))
                escorts = max(2, per_wave // 2)
                rows.append(_level_row(level_id, wave, 1, escorts, enemy_level, pro))
                continue
            extra = unlocked[(level_id + wave) % len(unlocked)]
            extra_count = 0 if extra == 1 else min(per_wave - 1, 1 + wave // 2)
            rows.append(_level_row(level_id, wave, 1, per_wave - extra_count, enemy_level, pro))
            if extra_count:
                rows.append(_level_row(level_id, wave, extra, extra_count, enemy_level, pro))
    return rows


def _level_row(level_id, wave, enemy_type, num, enemy_level, pro):
    if enemy_type == 1 and level_id <= GUIDE_LEVELS:
        enemy_type = 7
    return {"id": level_id, "wave": wave, "type": enemy_type, "num": num,
            "level": enemy_level, "redPocektPro": pro}

# ---------------------------------------------------------------- player levels


def level_up_rows():
    rows = []
    reward_levels = {2: 300, 3: 300, 5: 400, 8: 400}
    for level in range(10, 101, 5):
        reward_levels[level] = 300 + 20 * level
    for level in range(1, 101):
        reward = reward_levels.get(level)
        rows.append({
            "Level": level,
            "LevelUpExp": 30 + 20 * (level - 1) + 2 * (level - 1) ** 2,
            "LevelUpRewardType": 1 if reward else 0,
            "LevelUpRewardCount": reward or 0,
            "LevelUpAddExp": (10 + 2 * level) if reward else 0,
        })
    return rows


def pig_level_rows():
    rows = []
    for level in range(1, 22):
        rows.append({
            "level": level,
            "needAdCoin": 10 * level,
            "costAdCoin": 1 + (level - 1) // 4,
            "pigIcon": "ui_icon_pig_%d" % (1 + (level - 1) // 5),
            "money": 100 * level,
        })
    return rows

# ---------------------------------------------------------------- daily activities


def sign_rows(audit):
    counts = [200, 300, 300, 400, 450, 480, 1000]
    if audit:
        counts = [200, 250, 300, 350, 400, 450, 490]
    return [{"day": d + 1, "rewardType": 1, "rewardCount": c, "rewardIcon": "ui_icon_hb_1"}
            for d, c in enumerate(counts)]


def sign_online_rows():
    return [{"min": m, "rewardType": 1, "rewardCount": c, "rewardIcon": "ui_icon_hb_1"}
            for m, c in ((5, 100), (15, 150), (30, 200), (60, 300))]


def online_reward_rows():
    chain = [(60, 50), (120, 60), (180, 80), (300, 100), (300, 100), (420, 120),
             (600, 150), (600, 150), (900, 200), (900, 200), (1200, 250), (1800, 300)]
    return [{"id": i + 1, "seconds": s, "rewardType": 1, "rewardCount": c}
            for i, (s, c) in enumerate(chain)]


SEVEN_GOAL_KINDS = [
    # type, desc, icon, targets per day, score, money per day
    (1, "观看x次视频", "ui_icon_seven_video", [3, 5, 6, 8, 8, 10, 12], 15,
     [200, 200, 250, 250, 300, 300, 400]),
    (2, "英雄等级达到x级", "ui_icon_seven_hero", [10, 14, 17, 19, 21, 23, 25], 20,
     [200, 250, 250, 300, 300, 350, 400]),
    (3, "在赢手机活动中签到x次", "ui_icon_s", [1, 1, 1, 1, 1, 1, 1], 10,
     [100, 100, 100, 150, 150, 150, 200]),
    (4, "转动幸运转盘x次", "ui_icon_seven_roulette", [3, 5, 6, 8, 8, 10, 10], 10,
     [100, 150, 150, 200, 200, 250, 300]),
    (5, "领取x个棋盘红包", "ui_icon_hb_1", [3, 5, 6, 8, 8, 10, 10], 10,
     [100, 150, 150, 200, 200, 250, 300]),
]


def seven_goal_rows(audit):
    rows = []
    for day in range(1, 8):
        for kind, desc, icon, targets, score, money in SEVEN_GOAL_KINDS:
            if audit:
                desc = desc.replace("棋盘红包", "棋盘宝箱")
            rows.append({"day": day, "type": kind, "desc": desc, "icon": icon,
                         "maxProgress": targets[day - 1], "score": score,
                         "money": money[day - 1]})
    return rows


def seven_goal_withdraw_rows():
    return [{"id": 1, "maxProgress": 400, "amount": 5.0, "actualAmount": 5.0}]


# kind: (name in descriptions, daily chain, achievement chain, daily window, achievement window)
TASK_KINDS = {
    1: ("观看视频领取体力{n}次", [1, 3, 5], [10, 30, 100], "ui_getFreeEnergy", "ui_getFreeEnergy"),
    2: ("累计观看视频{n}次", [3, 8, 15], [20, 50, 100, 200, 500], "ui_withDrawVideo", "ui_withDrawVideo"),
    3: ("转动幸运转盘{n}次", [3, 8], [20, 50, 100, 300], "ui_roulette", "ui_roulette"),
    4: ("合成英雄{n}次", [20, 60, 150], [100, 500, 2000, 5000, 10000], "", ""),
    5: ("完成签到{n}次", [1], [3, 7, 15, 30], "ui_sign", "ui_sign"),
    6: ("击败敌人{n}个", [100, 500, 1000], [1000, 5000, 20000, 50000, 100000], "", ""),
    7: ("英雄等级达到{n}级", [], [10, 15, 20, 25, 30, 40, 50, 60, 72], "", ""),
    8: ("累计获得{n}金币", [1000, 5000], [10000, 50000, 100000, 300000, 1000000], "", ""),
    9: ("领取观看视频得体力的任务奖励{n}次", [2], [10, 30, 100], "ui_getFreeEnergy", "ui_getFreeEnergy"),
    10: ("招募英雄{n}次", [20, 60, 150], [100, 500, 2000, 5000, 10000], "", ""),
}

AUDIT_HIDDEN_WINDOWS = {"ui_withDrawVideo": "ui_getFreeEnergy"}


def task_rows(audit):
    rows = []
    for tab, prefix, rewards in ((1, "daily", [50, 100, 150, 200, 300]),
                                 (2, "achieve", [200, 300, 400, 450, 480, 800, 1000, 1200, 1500])):
        for kind, (desc, daily, achieve, daily_window, achieve_window) in TASK_KINDS.items():
            chain = daily if tab == 1 else achieve
            window = daily_window if tab == 1 else achieve_window
            if audit:
                window = AUDIT_HIDDEN_WINDOWS.get(window, window)
            previous = ""
            for step, need in enumerate(chain, start=1):
                task_id = "%s_%d_%d" % (prefix, kind, step)
                reward = rewards[min(step - 1, len(rewards) - 1)]
                text = desc.format(n=need)
                unit = "钻石" if audit else "金币"
                if audit:
                    text = text.replace("金币", "钻石")
                rows.append({
                    "taskId": task_id,
                    "preTaskId": previous,
                    "tabType": tab,
                    "taskType": kind,
                    "needCount": need,
                    "desc": text,
                    "rewardType": 1,
                    "rewardCount": reward,
                    "rewardIcon": "ui_icon1_zuanshi" if audit else COIN_ICON,
                    "rewardName": "%s×%d" % (unit, reward),
                    "window": window,
                    "sort": kind * 100 + step,
                })
                previous = task_id
    return rows


def roulette_rows(audit):
    slots = [
        (1, 3, "体力×3", "ui_icon_tlz", 20, 0),
        (2, 50, "50金币", COIN_ICON, 25, 0),
        (1, 10, "体力×10", "ui_icon_tlz", 8, 1),
        (2, 100, "100金币", COIN_ICON, 18, 0),
        (1, 5, "体力×5", "ui_icon_tlz", 15, 0),
        (2, 200, "200金币", COIN_ICON, 8, 0),
        (1, 20, "体力×20", "ui_icon_tlz", 4, 1),
        (2, 488, "488金币", COIN_ICON, 2, 0),
    ]
    rows = []
    for index, (kind, count, name, icon, weight, ad) in enumerate(slots):
        if audit:
            name = name.replace("金币", "钻石")
            icon = "ui_icon1_zuanshi" if kind == 2 else icon
        rows.append({"index": index, "rewardType": kind, "count": count, "rewardName": name,
                     "icon": icon, "weight": weight, "ad": ad})
    return rows

# ---------------------------------------------------------------- win-a-phone


def win_phone_misc_rows(audit):
    return [{
        "openFunction": not audit,
        "addTurnCountStartLevel": 8,
        "startTime": "2026-12-01 00:00:00",
        "endTime": "2027-06-30 23:59:59",
        "huaWeiChipMax": 40,
        "RMBChipMax": 95,
        "signPhoneChipStr": "10,8,6,5,5,4,4,3,3,3,2,2,2,2,1",
    }]


def win_phone_turntable_rows(audit):
    # (type, name, count, weight, maxDrawCount); slot position = rewardIndex.
    rounds = {
        1: [(1, "手机碎片×5", 5, 10, 1), (3, "100金币", 100, 30, -1),
            (2, "红包碎片×10", 10, 10, 1), (3, "50金币", 50, 40, -1),
            (1, "手机碎片×3", 3, 15, 2), (1, "手机碎片×100", 100, 0, 0),
            (2, "红包碎片×5", 5, 15, 2), (3, "200金币", 200, 10, -1)],
        2: [(1, "手机碎片×3", 3, 10, 1), (3, "100金币", 100, 30, -1),
            (2, "红包碎片×5", 5, 10, 2), (3, "50金币", 50, 40, -1),
            (1, "手机碎片×2", 2, 15, 2), (1, "手机碎片×100", 100, 0, 0),
            (2, "红包碎片×3", 3, 15, 2), (3, "200金币", 200, 10, -1)],
        3: [(1, "手机碎片×1", 1, 5, 3), (3, "100金币", 100, 30, -1),
            (2, "红包碎片×2", 2, 10, 3), (3, "50金币", 50, 45, -1),
            (1, "手机碎片×1", 1, 5, 3), (1, "手机碎片×100", 100, 0, 0),
            (2, "红包碎片×1", 1, 10, 5), (3, "150金币", 150, 15, -1)],
    }
    rows = []
    for round_number, slots in rounds.items():
        for index, (kind, name, count, weight, limit) in enumerate(slots):
            if audit:
                name = name.replace("金币", "钻石").replace("红包碎片", "宝石碎片")
            rows.append({"round": round_number, "rewardIndex": index, "rewardType": kind,
                         "rewardName": name, "count": count, "weight": weight,
                         "maxDrawCount": limit})
    return rows


def win_phone_notice_rows(audit):
    notices = [
        ("恭喜{0}抽中手机碎片×5", 30), ("恭喜{0}抽中红包碎片×10", 30),
        ("恭喜{0}集齐手机碎片，兑换了一台新款手机", 5), ("恭喜{0}集齐红包碎片，兑换了100元红包", 8),
        ("恭喜{0}在转盘中获得200金币", 20), ("{0}连续签到7天，手机碎片翻倍到手", 7),
    ]
    if audit:
        notices = [("恭喜{0}获得钻石×200", 40), ("恭喜{0}合成了满级英雄", 30),
                   ("{0}连续签到7天，获得大量钻石", 30)]
    return [{"id": i + 1, "desc": d, "prob": p} for i, (d, p) in enumerate(notices)]

# ---------------------------------------------------------------- nicknames

NICK_FIRST = ["快乐", "安静", "勇敢", "追风", "爱笑", "微笑", "幸运", "阳光", "深夜", "温柔",
              "奔跑", "迷路", "认真", "慢热", "好运"]
NICK_SECOND = ["小鱼", "猫咪", "少年", "星星", "橘子", "旅人", "兔子", "老王", "阿杰", "小雨",
               "蘑菇", "柠檬", "大叔", "汽水", "土豆"]
NICK_LONG = ["今天也要加油鸭", "一只爱睡觉的猫", "山川湖海皆可爱", "海边的小螃蟹呀",
             "风吹过的夏天啊", "只想安静地赚钱", "快乐就是这么简单", "每天进步一点点"]


def nicknames(count, seed):
    rnd = random.Random(seed)
    names = []
    pairs = [a + "的" + b if rnd.random() < 0.3 else a + b for a in NICK_FIRST for b in NICK_SECOND]
    rnd.shuffle(pairs)
    pool = NICK_LONG + pairs
    for name in pool:
        if name not in names:
            names.append(name)
        if len(names) == count:
            break
    rnd.shuffle(names)
    return names


def robot_rows():
    names = nicknames(120, 11)
    return [{"id": i + 1, "nickName": n, "photo": "icon_head_%d" % (1 + i % 15)}
            for i, n in enumerate(names)]


def win_phone_robot_rows():
    rnd = random.Random(29)
    names = nicknames(40, 23)
    rows = []
    for i, name in enumerate(names):
        if i % 4 == 3:
            name = "1%d****%04d" % (rnd.choice([35, 36, 37, 38, 39, 58, 86]), rnd.randrange(10000))
        rows.append({"id": "wp_%03d" % (i + 1), "nickName": name})
    return rows

# ---------------------------------------------------------------- dividends


def bonus_rows():
    rnd = random.Random(2020)
    rows = []
    total = 0.0
    people = 30000
    for day in range(1, 366):
        if day == 1:
            joiners = 0
        elif day <= 11:
            joiners = 3
        elif day <= 46:
            joiners = 2
        else:
            joiners = 0
        people += rnd.randint(150, 400)
        income = round(60000 + 120 * day + rnd.uniform(-6000, 6000), 2)
        total = round(total + income, 2)
        each = round(income * 0.4 / people, 2)
        rows.append({"day": day, "dailyEachOneBonus": each, "baseBonusPeopleCount": people,
                     "newlyAddBonusPeopleCount": joiners, "todayAdIncome": income,
                     "totalAdIncome": float(round(total))})
    return rows

# ---------------------------------------------------------------- cash-out


def withdraw_rows():
    # (amount, limitType, limitCount): 1 = signed days, 2 = hero level, 3 = videos watched
    ladder = [
        (0.3, "0", "0"),
        (0.5, "1", "2"),
        (1.0, "1,2", "3,15"),
        (2.0, "2,3", "20,50"),
        (5.0, "1,2,3", "7,26,150"),
        (10.0, "1,2,3", "14,32,300"),
        (20.0, "1,2,3", "21,38,600"),
        (50.0, "1,2,3", "30,45,1200"),
        (100.0, "1,2,3", "45,55,2500"),
        (200.0, "1,2,3", "60,65,5000"),
    ]
    return [{"id": i + 1, "amount": a, "actualAmount": a, "limitType": t, "limitCount": c}
            for i, (a, t, c) in enumerate(ladder)]


def withdraw_new_player_rows():
    ladder = [(2, 0.3, 0.15, 0.25), (5, 0.5, 0.08, 0.15), (8, 0.8, 0.05, 0.1),
              (12, 1.0, 0.03, 0.06), (16, 1.5, 0.02, 0.04)]
    return [{"id": i + 1, "unlockLevel": u, "amount": a, "randomRatioMin": lo,
             "randomRatioMax": hi} for i, (u, a, lo, hi) in enumerate(ladder)]


def withdraw_video_rows():
    ladder = [(0.3, 0.08, 0.15, 1), (0.5, 0.04, 0.08, 2), (1.0, 0.02, 0.04, 3),
              (2.0, 0.01, 0.02, 3)]
    return [{"id": i + 1, "amount": a, "randomRatioMin": lo, "randomRatioMax": hi, "number": n}
            for i, (a, lo, hi, n) in enumerate(ladder)]

# ---------------------------------------------------------------- key/value settings

CONFIG = [
    ("MaxEnergy", "50", "体力自然恢复的上限"),
    ("CreateEnergyTime", "30", "每恢复1点体力所需秒数"),
    ("GuideStopSeconds", "5", "空闲多少秒后出现购买和合成提示"),
    ("GuideMaxLevel", "8", "英雄等级不超过此值时显示空闲提示"),
    ("RewardEnergLevel", "5", "新的最高英雄等级超过此值时奖励5点体力"),
    ("PackageMoneyTimeMin", "120", "棋盘红包出现间隔的最小秒数"),
    ("PackageMoneyTimeMax", "180", "棋盘红包出现间隔的最大秒数（不含）"),
    ("MaxLevelEnergy", "20", "两个满级英雄合成时奖励的体力"),
    ("MergeEnergy", "2", "合成时免费体力的数量"),
    ("FreeEnergy", "500", "合成时获得免费体力的概率（万分之）"),
    ("RedBagMoreMin", "60", "棋盘红包不多于2个时的最小金额"),
    ("RedBagMoreMax", "150", "棋盘红包不多于2个时的最大金额（不含）"),
    ("RedBagLessMin", "15", "棋盘红包达到3个时的最小金额"),
    ("RedBagLessMax", "40", "棋盘红包达到3个时的最大金额（不含）"),
    ("LevelUpExp_1", "10", "观看一次视频获得的经验"),
    ("LevelUpExp_2", "15", "领取任务奖励获得的经验"),
    ("LevelUpExp_3", "2", "每次合成获得的经验"),
    ("LevelUpExp_4", "10", "合成出新的最高等级英雄获得的经验"),
    ("LevelUpExp_5", "3", "领取红包获得的经验"),
    ("LevelUpExp_6", "5", "转盘每次奖励获得的经验"),
    ("LevelUpExp_7", "20", "每日签到获得的经验"),
    ("NewPlayerEnergy", "40", "新玩家的初始体力"),
    ("EnergyDailyCount", "50", "每日福利可领取的体力次数"),
    ("bossMoneyMin", "80", "Boss红包最小金额"),
    ("bossMoneyMax", "200", "Boss红包最大金额（不含）"),
    ("gameLevelUpMoneyMin", "30", "闯关红包最小金额"),
    ("gameLevelUpMoneyMax", "100", "闯关红包最大金额（不含）"),
    ("ADCD", "3", "两次激励视频之间的冷却秒数"),
    ("RewardViewInteractionAdPro", "0.1", "奖励弹窗后插屏广告的概率"),
    ("RewardViewInteractionAdDelaySeconds", "0.5", "奖励弹窗后插屏广告的延迟秒数"),
    ("FeedAdDelaySeconds", "2.5", "信息流广告锁定按钮的秒数"),
    ("RouletteCount", "5", "每个时段的转盘次数"),
    ("RouletteAdCountList", "3,5", "需要观看视频的转盘次序"),
    ("MaxLv", "72", "英雄最高等级"),
    ("SignAdPro", "0.5", "提现签到需要观看视频的概率"),
    ("minScale", "0.6", "敌人在起点的缩放"),
    ("maxScale", "1", "敌人在终点的缩放"),
    ("EnergyDailyFLAchieveBtnCD", "30", "每日福利领取体力的冷却秒数"),
    ("EnergyFSADPro", "0.2", "每日福利领取体力时播放广告的概率"),
    ("LevelRewardCoe", "0.2", "击杀奖励系数"),
    ("LevelRewardMax", "10", "单次击杀奖励上限"),
    ("FreeEnergyCount", "10", "观看视频领取的免费体力"),
    ("AdGetMoneyLimit", "500", "达到此金额的红包需观看视频领取"),
    ("RecommendationLimitLevel", "10", "显示推荐按钮的英雄等级"),
    ("FlyRedPocketDailyCount", "10", "每日飘落红包次数"),
    ("FlyRedPocketCD", "60", "飘落红包间隔秒数"),
    ("FlyRedPocketMoneyMin", "60", "飘落红包最小金额"),
    ("FlyRedPocketMoneyMax", "120", "飘落红包最大金额"),
]

# Review builds: no forced full-screen or interstitial ads, no video gates on
# everyday actions, smaller sums.
AUDIT_CONFIG = {
    "RewardViewInteractionAdPro": "0",
    "RewardViewInteractionAdDelaySeconds": "0",
    "FeedAdDelaySeconds": "0",
    "RouletteAdCountList": "6",
    "SignAdPro": "0",
    "EnergyFSADPro": "0",
    "bossMoneyMax": "150",
    "gameLevelUpMoneyMax": "80",
    "RedBagMoreMax": "120",
}


def config_rows(audit):
    rows = []
    for key, value, desc in CONFIG:
        if audit:
            value = AUDIT_CONFIG.get(key, value)
            desc = desc.replace("红包", "宝箱")
        rows.append({"key": key, "value": value, "desc": desc})
    return rows

# ---------------------------------------------------------------- output


def tables(audit):
    return {
        "Bonus": bonus_rows(),
        "Config": config_rows(audit),
        "Enemy": enemy_rows(),
        "Hero": hero_rows(audit),
        "Level": level_rows(),
        "LevelUp": level_up_rows(),
        "OnlineReward": online_reward_rows(),
        "PigLevel": pig_level_rows(),
        "Robot": robot_rows(),
        "Roulette": roulette_rows(audit),
        "SevenGoal": seven_goal_rows(audit),
        "SevenGoalWithDrawItem": seven_goal_withdraw_rows(),
        "SignOnlineReward": sign_online_rows(),
        "Sign": sign_rows(audit),
        "Task": task_rows(audit),
        "WinPhoneMisc": win_phone_misc_rows(audit),
        "WinPhoneNoticeConfig": win_phone_notice_rows(audit),
        "WinPhoneRobotConfig": win_phone_robot_rows(),
        "WinPhoneTurntableRewards": win_phone_turntable_rows(audit),
        "WithDrawNewPlayer": withdraw_new_player_rows(),
        "WithDraw": withdraw_rows(),
        "WithDrawVideo": withdraw_video_rows(),
    }


def write_set(folder, audit):
    os.makedirs(folder, exist_ok=True)
    for name, rows in tables(audit).items():
        path = os.path.join(folder, name + ".json")
        with open(path, "w", encoding="utf-8") as out:
            out.write("[\n")
            out.write(",\n".join(json.dumps(row, ensure_ascii=False) for row in rows))
            out.write("\n]\n")


def write_text(path, audit):
    lines = list(texts.AUDIT_HEADER if audit else texts.HEADER)
    for title, audit_title, entries in texts.SECTIONS:
        lines.append("")
        lines.append("// ---- " + (audit_title if audit and audit_title else title))
        for key, text, audit_text in entries:
            lines.append(key + "=" + (audit_text if audit and audit_text is not None else text))
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content"),
                        help="content folder that holds Config and Config_Audit")
    args = parser.parse_args()
    write_set(os.path.join(args.out, "Config"), audit=False)
    write_set(os.path.join(args.out, "Config_Audit"), audit=True)
    write_text(os.path.join(args.out, "Config", "zhhans.txt"), audit=False)
    write_text(os.path.join(args.out, "Config_Audit", "zhhans_audit.txt"), audit=True)


if __name__ == "__main__":
    main()
