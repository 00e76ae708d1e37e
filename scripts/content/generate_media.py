#!/usr/bin/env python3
"""Writes the descriptions of Zorvik's sprites, sounds and skeletons into content/.

    python3 scripts/content/generate_media.py [--out CONTENT_DIR]

- Atlas/Atlas_UI.json and Atlas/Atlas_Role.json: every sprite the game looks up by name,
  with its native size in canvas units.
- Audio/clips.json: every sound clip with its length in seconds.
- Spine/enemy/<name>/<name>_SkeletonData.json and Spine/hero/<name>/...: the animations of
  each enemy and hero skeleton.

The pictures and sounds themselves are made for the desktop front-end; these files are what
the game and the headless runs know about them. A rerun rewrites the same files byte for byte.
"""

import argparse
import json
import os

MAX_HERO_LEVEL = 72
BULLET_TYPES = range(1, 7)
HEAD_ICONS = range(1, 16)
PIG_LOOKS = range(1, 6)
ENEMIES = ["enemy_%d" % i for i in range(1, 7)]
BOSSES = ["boss_%d" % i for i in range(1, 4)]

UI_SPRITES = {
    "ui_icon_hb_1": (96, 110),        # red pocket
    "ui_icon1_zuanshi": (96, 96),     # diamond, shown instead of cash while under review
    "ui_icon_tlz": (96, 96),          # energy
    "ui_icon_s": (96, 96),            # phone chip
    "ui_icon_ysj_3": (110, 110),      # win-a-phone turntable: phone chip
    "ui_icon_ysj_4": (110, 110),      # win-a-phone turntable: money chip
    "ui_icon_ysj_5": (110, 110),      # win-a-phone turntable: cash
    "ui_icon_seven_hero": (96, 96),
    "ui_icon_seven_roulette": (96, 96),
    "ui_icon_seven_video": (96, 96),
    "ui_btn_gk": (200, 80),           # "watch a video" goal button
    "ui_btn_slhb_hb": (180, 72),      # level-up reward: red pocket
    "ui_btn_slhb_tx": (180, 72),      # level-up reward: withdrawal
    "ui_bg_main": (720, 1280),        # the battlefield behind the main page
    "ui_bg_start": (720, 1280),       # the sky behind the start page
    "ui_logo": (600, 240),            # the title on the start page
    "ui_guide_hand": (96, 96),        # the guide's pointing hand
    "ui_fx_cloud": (200, 90),         # a cloud of the merge effect
    # the event views: roulette, seven-day goals, win-a-phone
    "ui_roulette_wheel": (560, 560),
    "ui_roulette_pointer": (70, 96),
    "ui_roulette_go": (176, 176),
    "ui_roulette_ad": (40, 40),
    "ui_sevengoal_tab_on": (112, 84),
    "ui_sevengoal_tab_off": (112, 84),
    "ui_winphone_prize_phone": (150, 170),
    "ui_winphone_prize_redpocket": (150, 170),
    "ui_winphone_slot": (140, 140),
    "ui_winphone_slot_lit": (150, 150),
    "ui_winphone_turn": (140, 140),
    "ui_winphone_day": (112, 112),
    "ui_winphone_horn": (36, 36),
}
# The reward kinds shown by every view that pays something, and the claimed and locked marks.
REWARD_SPRITES = {"ui_icon_reward_%s" % kind: (96, 96)
                  for kind in ("money", "yuan", "energy", "exp", "adcoin", "chip", "phone")}
REWARD_SPRITES.update({"ui_mark_claimed": (96, 96), "ui_mark_locked": (96, 96)})
UI_SPRITES.update(REWARD_SPRITES)
# Level-up rewards, piggy bank, dividends, handbook and user centre.
PROGRESSION_SPRITES = {
    "ui_levelup_badge": (130, 130),    # the player's level
    "ui_pig_glow": (380, 380),         # light behind the pig
    "ui_bonus_building": (200, 200),   # a dividend building
    "ui_head_frame": (150, 150),       # round frame of a head picture
    "ui_handbook_frame": (140, 204),   # one hero of the handbook
    "ui_handbook_lv_badge": (70, 30),  # the hero's level
    "ui_switch_on": (130, 64),
    "ui_switch_off": (130, 64),
}
UI_SPRITES.update(PROGRESSION_SPRITES)
UI_SPRITES.update({"icon_head_%d" % i: (120, 120) for i in HEAD_ICONS})
UI_SPRITES.update({"ui_icon_pig_%d" % i: (200, 180) for i in PIG_LOOKS})

ROLE_SPRITES = {"hero_%02d" % level: (120, 120) for level in range(1, MAX_HERO_LEVEL + 1)}
ROLE_SPRITES.update({name: (160, 200) for name in ENEMIES})
ROLE_SPRITES.update({name: (260, 300) for name in BOSSES})
ROLE_SPRITES.update({"zd_dan_%d" % kind: (32, 48) for kind in BULLET_TYPES})

CLIPS = [
    ("login", 48.0), ("main", 96.0),
    ("click", 0.15), ("warning", 1.0), ("get", 0.8), ("success", 1.2), ("fail", 1.2),
    ("levelup", 1.5), ("skill", 1.0), ("sunflower", 0.5), ("money", 0.6), ("sell", 0.6),
    ("merge", 0.7), ("alarm", 1.5), ("turntable", 3.0), ("reward", 2.0), ("lose", 2.0),
    ("attack_1", 0.3), ("attack_2", 0.3), ("attack_3", 0.35),
]

ENEMY_ANIMATIONS = [("stand", 0.8, True), ("sw", 0.6, False)]
HERO_ANIMATIONS = [("stand", 1.0, True), ("attack", 0.3, False)]


def write_json(path, value):
    """One member per line, each list entry on a line of its own."""
    lines = []
    for key, member in value.items():
        if isinstance(member, list):
            entries = ",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in member)
            lines.append(' "%s": [\n%s\n ]' % (key, entries))
        else:
            lines.append(' "%s": %s' % (key, json.dumps(member, ensure_ascii=False)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write("{\n" + ",\n".join(lines) + "\n}\n")


def atlas(name, sprites):
    return {"name": name, "sprites": [
        {"name": sprite, "width": size[0], "height": size[1]}
        for sprite, size in sorted(sprites.items())]}


def skeleton(name, size, animations):
    return {"name": name + "_SkeletonData", "width": size[0], "height": size[1],
            "animations": [{"name": n, "duration": d, "loop": loop} for n, d, loop in animations]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    parser.add_argument("--out", default=os.path.normpath(root))
    out = parser.parse_args().out

    write_json(os.path.join(out, "Atlas", "Atlas_UI.json"), atlas("Atlas_UI", UI_SPRITES))
    write_json(os.path.join(out, "Atlas", "Atlas_Role.json"), atlas("Atlas_Role", ROLE_SPRITES))
    write_json(os.path.join(out, "Audio", "clips.json"),
               {"clips": [{"name": n, "length": length} for n, length in CLIPS]})
    for name in ENEMIES + BOSSES:
        write_json(os.path.join(out, "Spine", "enemy", name, name + "_SkeletonData.json"),
                   skeleton(name, ROLE_SPRITES[name], ENEMY_ANIMATIONS))
    for level in range(1, MAX_HERO_LEVEL + 1):
        name = "hero_%02d" % level
        write_json(os.path.join(out, "Spine", "hero", name, name + "_SkeletonData.json"),
                   skeleton(name, ROLE_SPRITES[name], HERO_ANIMATIONS))


if __name__ == "__main__":
    main()
