#!/usr/bin/env python3
"""Writes the campaign's levels 7 to 24 into content/: descriptions, the four stages' gameplays, the
music scores, the monuments' floors, the new cities' decor and the level list.

    python3 tools/campaign/make_campaign.py            # everything, rewards from rewards.json
    python3 tools/campaign/make_campaign.py --measure BUILD_DIR
                                                       # plays every stage headless with --debug
                                                       # (every step scored 100), writes the on-beat
                                                       # scores to rewards.json, then everything

Levels 1 to 6 are written by hand and left alone, but for the level list. A stage that sends an enemy
version for the first time at that stage of the campaign lists its tutorial page ("tutorialPages",
the page asset content/DataAssets/TutorialData/<Kind><Version>.json); levels 1 to 6 carry theirs by
hand, and the script checks them. Rewards follow the rule of
the first levels: MAXSCORE on the on-beat score, GOLD at 95 %, SILVER at 80 %, BRONZE at 45 %, each
rounded down to a hundred. The orders this script writes send only the enemy kinds the game builds;
enemy_orders.json keeps the orders intended for each level once the other kinds exist.
"""

import colorsys
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
LEVELS = os.path.join(CONTENT, "Levels", "Default")
STAGES = ["Training", "Easy", "Medium", "Hard"]
# The saved state of a won stage.
COMPLETED = 4
# Points a floor needs at each stage, against the Easy stage's.
STAGE_POINTS = {"Training": 0.89, "Easy": 1.0, "Medium": 1.11, "Hard": 1.22}
# Kinds whose enemies the game builds; orders for the others wait in enemy_orders.json.
BUILT_KINDS = {"Thief", "Sniffer", "Dummy", "Desolderer", "Horlobomb", "Zapper", "Saboteur"}

# City: (number, name, decor folder, the first levels' decor it is drawn from, its prop, hue shift).
CITIES = {
    4: ("Lantern Lane", "LanternLane", "MarketRow", "crates", 0.55),
    5: ("Lock Basin", "LockBasin", "CanalGate", "lamp", 0.35),
    6: ("Slate Heights", "SlateHeights", "CopperHill", "bush", 0.62),
    7: ("Gull Point", "GullPoint", "OldHarbour", "bollard", 0.12),
    8: ("Ember Works", "EmberWorks", "FoundryYard", "barrels", 0.85),
    9: ("Grand Terminus", "GrandTerminus", "StationSquare", "bench", 0.45),
}
# The level whose moving decor (clouds, boats, trains...) a city borrows.
CITY_TEMPLATE_LEVEL = {"MarketRow": 2, "CanalGate": 4, "CopperHill": 3, "OldHarbour": 1, "FoundryYard": 5,
                       "StationSquare": 6}

# Level: (city, subtitle, monument key, English monument, French monument, roof).
LEVELS_NEW = {
    7: (4, "Night Market", "MonumentLanternPagoda", "Lantern Pagoda", "Pagode aux lanternes", "pagoda"),
    8: (4, "Paper Lights", "MonumentPaperMill", "Paper Mill", "Moulin à papier", "gable"),
    9: (4, "Solder Smoke", "MonumentGuildHall", "Guild Hall", "Maison des guildes", "clock"),
    10: (5, "High Water", "MonumentLockTower", "Lock Tower", "Tour de l'écluse", "spire"),
    11: (5, "Bridge Shift", "MonumentSwingBridgeHouse", "Swing Bridge House", "Maison du pont tournant",
         "flat"),
    12: (5, "Floodgates", "MonumentPumpHouse", "Pump House", "Maison des pompes", "chimney"),
    13: (6, "Summit Rush", "MonumentObservatory", "Observatory", "Observatoire", "dome"),
    14: (6, "Ticking Parcels", "MonumentSlateChapel", "Slate Chapel", "Chapelle d'ardoise", "spire"),
    15: (6, "Windy Ridge", "MonumentWindmill", "Windmill", "Moulin à vent", "gable"),
    16: (7, "Morning Catch", "MonumentFishMarket", "Fish Market", "Marché aux poissons", "gable"),
    17: (7, "Salt and Steel", "MonumentCustomsHouse", "Customs House", "Maison des douanes", "clock"),
    18: (7, "Sea Wall", "MonumentSeaFort", "Sea Fort", "Fort de mer", "flat"),
    19: (8, "Hot Iron", "MonumentBlastFurnace", "Blast Furnace", "Haut fourneau", "chimney"),
    20: (8, "Live Wires", "MonumentPowerStation", "Power Station", "Centrale électrique", "antenna"),
    21: (8, "Night Shift", "MonumentWaterTower", "Water Tower", "Château d'eau", "dome"),
    22: (9, "Platform Nine", "MonumentClockHall", "Clock Hall", "Halle de l'horloge", "clock"),
    23: (9, "Glass Roof", "MonumentGlassArcade", "Glass Arcade", "Galerie de verre", "pagoda"),
    24: (9, "Last Rivet", "MonumentGrandTerminus", "Grand Terminus", "Grand terminus", "spire"),
}

# Keys and a groove per level: a first level's score as the template, semitones to its own key.
SCORE_TEMPLATES = {7: (2, 3), 8: (3, -2), 9: (4, 1), 10: (5, -3), 11: (6, 2), 12: (1, 5), 13: (2, -4),
                   14: (3, 4), 15: (4, -1), 16: (5, 3), 17: (6, -2), 18: (1, 1), 19: (2, -3),
                   20: (3, 2), 21: (4, 5), 22: (5, -4), 23: (6, 4), 24: (1, -1)}

OUTLINE = "#2B2D42"
BUILDING_COLOURS = ["#E9C46A", "#8D99AE", "#EDF2F4", "#E9C46A", "#8D99AE", "#EDF2F4"]


def tempo(level):
    """About 112 bpm at level 7 rising to 140 at level 24."""
    return int(round(112 + (level - 7) * 28 / 17))


def steps_of(level, bpm):
    """Step count for a track of about 64 s at level 7 rising to about 84 s at level 24."""
    seconds = 64 + (level - 7) * 20 / 17
    return max(12, int(round(seconds * bpm / 60 / 8)))


def floors_of(level):
    return 4 if level < 13 else 5


def stars_of(level):
    return 2 if level < 10 else 3


def round_down(value, unit=100):
    return int(value // unit * unit)


def write_json(path, data, indent=2):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        # No-break spaces stay escaped, so that they can be told from ordinary ones in the file.
        out.write(json.dumps(data, indent=indent, ensure_ascii=False).replace("\u00a0", "\\u00a0") + "\n")


def read_json(path):
    with open(path, encoding="utf-8") as source:
        return json.load(source)


def code(level):
    return "Level_%02d" % level


# ---- colours -------------------------------------------------------------------------------------

def shift_hue(hex_colour, shift):
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, light, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + shift) % 1.0, light, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def lighter(hex_colour, amount=0.18):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: round(c + (255 - c) * amount)
    return "#%02X%02X%02X" % (mix(r), mix(g), mix(b))


def recolour_svg(text, shift):
    # The outline colour stays, so that buildings keep one look across cities.
    def swap(match):
        colour = match.group(0).upper()
        return colour if colour == OUTLINE else shift_hue(colour, shift)
    return re.sub(r"#[0-9A-Fa-f]{6}\b", swap, text)


# ---- the monuments' floors ------------------------------------------------------------------------

def window(x, y, w, h, arched):
    top = ('<path d="M%.1f %.1f V%.1f A%.1f %.1f 0 0 1 %.1f %.1f V%.1f Z" fill="#FFFFFF" stroke="%s" '
           'stroke-width="6" stroke-linejoin="round"/>' % (x, y + h, y + w / 2, w / 2, w / 2, x + w, y + w / 2,
                                                            y + h, OUTLINE)) if arched else \
        ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="5" fill="#FFFFFF" stroke="%s" stroke-width="6" '
         'stroke-linejoin="round"/>' % (x, y, w, h, OUTLINE))
    glass = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="#8ECAE6"/>' % (
        x + 8, y + (w / 2 if arched else 8), w - 16, h - (w / 2 if arched else 8) - 8)
    shine = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="#BDE0FE"/>' % (
        x + 8, y + (w / 2 if arched else 8), (w - 16) * 0.35, h - (w / 2 if arched else 8) - 8)
    return top + glass + shine


def floor_svg(level, number, floors, roof, body):
    rnd = random.Random(level * 100 + number)
    if number < floors:
        width = 700 - 50 * (number - 1) - (level % 3) * 10
        height = 250 + (30 if number == 1 else 0)
        inner = width - 60
        parts = ['<rect x="30.0" y="4.0" width="%.1f" height="%.1f" rx="8" fill="%s" stroke="%s" stroke-width="6" '
                 'stroke-linejoin="round"/>' % (inner, height - 28, body, OUTLINE),
                 '<rect x="33.0" y="7.0" width="%.1f" height="%.1f" rx="5" fill="%s"/>' % (
                     inner * 0.16, height - 34, lighter(body))]
        count = max(2, int(inner // 150))
        arched = (level + number) % 2 == 0
        gap = inner / count
        for k in range(count):
            x = 30 + gap * k + (gap - 80) / 2
            if number == 1 and k == count // 2:
                parts.append('<rect x="%.1f" y="%.1f" width="90.0" height="%.1f" rx="10" fill="#6A4C93" '
                             'stroke="%s" stroke-width="6"/>' % (x - 5, height - 170, 142.0, OUTLINE))
            else:
                parts.append(window(x, 40 + rnd.randint(0, 8), 80, 130, arched))
        parts.append('<rect x="18.0" y="%.1f" width="%.1f" height="18" rx="6" fill="%s" stroke="%s" '
                     'stroke-width="6"/>' % (height - 30, width - 36, lighter(body, 0.35), OUTLINE))
        return width, height, "".join(parts)
    # The top floor: the monument's roof.
    width, height = 540, 300
    cx = width / 2
    base = ('<rect x="90.0" y="170.0" width="360.0" height="110.0" rx="8" fill="%s" stroke="%s" stroke-width="6"/>'
            % (body, OUTLINE)) + window(cx - 40, 185, 80, 80, True)
    accent = "#FFB703"
    shapes = {
        "spire": '<path d="M110 172 L%.1f 20 L430 172 Z" fill="#1D3557" stroke="%s" stroke-width="6" '
                 'stroke-linejoin="round"/>' % (cx, OUTLINE),
        "dome": '<path d="M110 172 A160 150 0 0 1 430 172 Z" fill="#2A9D8F" stroke="%s" stroke-width="6"/>'
                '<line x1="%.1f" y1="22" x2="%.1f" y2="0" stroke="%s" stroke-width="6"/>' % (OUTLINE, cx, cx,
                                                                                           OUTLINE),
        "gable": '<path d="M70 172 L%.1f 40 L470 172 Z" fill="#E63946" stroke="%s" stroke-width="6" '
                 'stroke-linejoin="round"/>' % (cx, OUTLINE),
        "pagoda": '<path d="M60 172 Q%.1f 120 480 172 L400 110 L140 110 Z" fill="#E63946" stroke="%s" '
                  'stroke-width="6" stroke-linejoin="round"/><path d="M150 110 L%.1f 20 L390 110 Z" '
                  'fill="#E63946" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (cx, OUTLINE, cx,
                                                                                           OUTLINE),
        "clock": '<rect x="170" y="40" width="200" height="134" rx="10" fill="%s" stroke="%s" stroke-width="6"/>'
                 '<circle cx="%.1f" cy="105" r="52" fill="#F1FAEE" stroke="%s" stroke-width="6"/>'
                 '<line x1="%.1f" y1="105" x2="%.1f" y2="70" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                 '<line x1="%.1f" y1="105" x2="%.1f" y2="105" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                 % (body, OUTLINE, cx, OUTLINE, cx, cx, OUTLINE, cx, cx + 30, OUTLINE),
        "flat": '<rect x="80" y="140" width="380" height="34" rx="6" fill="%s" stroke="%s" stroke-width="6"/>'
                '<path d="M120 140 V110 H170 V140 M230 140 V110 H280 V140 M340 140 V110 H390 V140" fill="none" '
                'stroke="%s" stroke-width="6"/>' % (lighter(body, 0.35), OUTLINE, OUTLINE),
        "chimney": '<rect x="300" y="20" width="70" height="154" rx="6" fill="#E63946" stroke="%s" '
                   'stroke-width="6"/><rect x="290" y="10" width="90" height="26" rx="6" fill="#1D3557" '
                   'stroke="%s" stroke-width="6"/><path d="M110 172 L200 100 L290 172 Z" fill="#8D99AE" '
                   'stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (OUTLINE, OUTLINE, OUTLINE),
        "antenna": '<path d="M150 172 L%.1f 60 L390 172 Z" fill="#8D99AE" stroke="%s" stroke-width="6" '
                   'stroke-linejoin="round"/><line x1="%.1f" y1="60" x2="%.1f" y2="4" stroke="%s" '
                   'stroke-width="6"/><circle cx="%.1f" cy="10" r="10" fill="%s" stroke="%s" stroke-width="4"/>'
                   % (cx, OUTLINE, cx, cx, OUTLINE, cx, accent, OUTLINE),
    }
    return width, height, shapes[roof] + base


def write_tower(level, floors, roof):
    body = BUILDING_COLOURS[level % len(BUILDING_COLOURS)]
    folder = os.path.join(CONTENT, "Towers", code(level))
    os.makedirs(folder, exist_ok=True)
    for number in range(1, floors + 1):
        width, height, body_svg = floor_svg(level, number, floors, roof, body)
        with open(os.path.join(folder, "floor_%d.svg" % number), "w") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s'
                      '</svg>\n' % (width, height, width, height, body_svg))


# ---- the cities' decor ----------------------------------------------------------------------------

def write_city_decor(city):
    _, folder, source, _, shift = CITIES[city]
    source_dir = os.path.join(CONTENT, "Decor", source)
    target_dir = os.path.join(CONTENT, "Decor", folder)
    os.makedirs(target_dir, exist_ok=True)
    for name in sorted(os.listdir(source_dir)):
        if not name.endswith(".svg"):
            continue
        with open(os.path.join(source_dir, name)) as source_file:
            text = source_file.read()
        # The sky keeps its colours: one sky for the whole game.
        if name != "sky.svg":
            text = recolour_svg(text, shift)
        with open(os.path.join(target_dir, name), "w") as out:
            out.write(text)


# ---- descriptions, gameplays and music ------------------------------------------------------------

def description(level):
    city, subtitle, monument, _, _, _ = LEVELS_NEW[level]
    city_name, folder, source, _, _ = CITIES[city]
    bpm = tempo(level)
    steps = steps_of(level, bpm)
    floors = floors_of(level)
    template = read_json(os.path.join(LEVELS, "Descriptions", code(CITY_TEMPLATE_LEVEL[source]) + ".json"))
    decors = []
    for item in template["decors"]:
        item = dict(item)
        item["imageName"] = item["imageName"].replace("Decor/" + source + "/", "Decor/" + folder + "/")
        decors.append(item)
    length = int(math.ceil(steps * 8 * 60 / bpm)) + 1
    return {
        "codename": code(level),
        "cityNumber": city,
        "levelNumber": level,
        "name": city_name + " - " + subtitle,
        "monumentName": monument,
        "difficultyStars": stars_of(level),
        "audioTrack": {"filename": "Music/" + code(level), "title": subtitle + " Groove",
                       "author": "Hallowgrit Sound Team", "length": length},
        "tower": {"position": {"x": 0.0, "y": -6.5},
                  "floors": [{"number": n, "filename": "Towers/%s/floor_%d" % (code(level), n),
                              "offset": {"Vertical": 0 if n == 1 else 12, "horizontal": 0}}
                             for n in range(1, floors + 1)]},
        "decors": decors,
        "prefabDecors": template["prefabDecors"],
        "rhythmConfig": {"measureDurationInBeats": 4, "beatsPerMinute": bpm, "numberOfBeatsInStep": 8,
                         "numberOfSteps": steps},
        "playIndefinitely": False,
    }


def score(level, desc):
    number, transpose = SCORE_TEMPLATES[level]
    template = read_json(os.path.join(CONTENT, "Levels", "Music", code(number) + ".score.json"))
    bpm = desc["rhythmConfig"]["beatsPerMinute"]
    beats = desc["rhythmConfig"]["numberOfSteps"] * 8
    patterns = template["patterns"]
    drums = [n for n, p in patterns.items() if p["length"] == 4 and n != "fill"]
    main = "beat" if "beat" in drums else drums[0]
    light = next((n for n in drums if n != main), main)
    harmonies = [n for n in patterns if n.startswith("harm")] or [n for n, p in patterns.items()
                                                                   if p["length"] == 16][:1]
    melodies = [n for n, p in patterns.items() if p["length"] == 16 and n not in harmonies and n != "bassOnly"]
    sequence = []
    sections = int(math.ceil((beats + 4) / 32))
    for s in range(sections):
        at = s * 32
        drum = light if s in (0, sections // 2) else main
        sequence.append({"pattern": drum, "at": at, "repeat": 7, "transpose": transpose})
        sequence.append({"pattern": "fill", "at": at + 28, "repeat": 1, "transpose": transpose})
        sequence.append({"pattern": harmonies[s % len(harmonies)], "at": at, "repeat": 2, "transpose": transpose})
        if melodies and s % 3 != 0:
            sequence.append({"pattern": melodies[s % len(melodies)], "at": at, "repeat": 2,
                             "transpose": transpose})
    result = dict(template)
    result["tempo"] = bpm
    result["seed"] = 300 + level * 7
    result["lengthSeconds"] = desc["audioTrack"]["length"]
    result["sequence"] = sequence
    instruments = json.loads(json.dumps(template["instruments"]))
    if "kick" in instruments:
        instruments["kick"]["freq"] = 48 + level % 9
    result["instruments"] = instruments
    return result


def load_orders():
    return read_json(os.path.join(HERE, "enemy_orders.json"))


def built_orders(level, stage):
    if stage == "Training":
        return []
    intended = load_orders()["levels"].get(str(level), {}).get(stage, [])
    return [o for o in intended if o["type"] in BUILT_KINDS]


def stage_orders(level, stage):
    """The orders a stage sends: written by hand up to level 6, by this script after."""
    if level in LEVELS_NEW:
        return built_orders(level, stage)
    data = read_json(os.path.join(LEVELS, stage, "Gameplays", code(level) + ".json"))
    return data.get("enemies", {}).get("timeline", [])


def tutorial_pages():
    """(level, stage) -> the pages of the enemy versions that stage is the first of the campaign to
    send, in the order they come; each page asset must exist."""
    pages = {}
    for stage in STAGES:
        seen = set()
        for level in range(1, 25):
            for order in sorted(stage_orders(level, stage), key=lambda o: o["timeInSeconds"]):
                name = order["type"] + order.get("version", "Mk1")
                if name in seen:
                    continue
                seen.add(name)
                if not os.path.exists(os.path.join(CONTENT, "DataAssets", "TutorialData", name + ".json")):
                    raise RuntimeError("no tutorial page asset for %s (%s at %s)" % (name, code(level), stage))
                pages.setdefault((level, stage), []).append({"name": name})
    return pages


def check_hand_written_pages(pages):
    for level in range(1, 25):
        if level in LEVELS_NEW:
            continue
        for stage in STAGES:
            data = read_json(os.path.join(LEVELS, stage, "Gameplays", code(level) + ".json"))
            if data.get("tutorialPages", []) != pages.get((level, stage), []):
                raise RuntimeError("%s at %s should list the tutorial pages %s" %
                                   (code(level), stage, pages.get((level, stage), [])))


def gameplay(level, stage, desc, rewards, pages):
    floors = len(desc["tower"]["floors"])
    steps = desc["rhythmConfig"]["numberOfSteps"]
    easy = 0.45 * steps * 100 / floors
    points = int(round(easy * STAGE_POINTS[stage] / 10) * 10)
    data = {"medalsNeededToUnlock": 0, "tutorialPages": pages.get((level, stage), [])}
    onbeat = rewards.get(code(level), {}).get(stage)
    if onbeat is None:
        # Until measured: a rough share of a full combo at 100 a step.
        onbeat = steps * 100 * 3
    data["rewards"] = [
        {"type": "BRONZE", "value": round_down(onbeat * 0.45)},
        {"type": "SILVER", "value": round_down(onbeat * 0.80)},
        {"type": "GOLD", "value": round_down(onbeat * 0.95)},
        {"type": "MAXSCORE", "value": round_down(onbeat)},
    ]
    data["construction"] = {"requiredPointsToBuildAFloor": points}
    built = built_orders(level, stage)
    if built:
        data["enemies"] = {"timeline": built}
    return data


def summary():
    data = read_json(os.path.join(LEVELS, "GameContentSummary.json"))
    levels = []
    for n in range(1, 25):
        regular = [0, 1, 3, 5, 8, 11][n - 1] if n <= 6 else 11 + round((n - 6) * 1.6)
        hard = 48 + round((n - 1) * 0.9)
        levels.append({"name": code(n), "configurationFile": code(n),
                       "medalsNeededToUnlockByGameLoop": [regular, hard]})
    data["levels"] = levels
    return data


def languages():
    for name, index in (("English", 3), ("French", 4)):
        path = os.path.join(CONTENT, "Languages", name + ".json")
        data = read_json(path)
        for level, entry in LEVELS_NEW.items():
            data["texts"][entry[2]] = entry[index]
        write_json(path, data)


def measure(build):
    """The on-beat score of every stage: a --debug run scores every step 100."""
    game = os.path.join(build, "app", "hallowgrit")

    def run(job):  # the stage's on-beat score, or None
        level, stage = job
        with tempfile.TemporaryDirectory() as data:
            subprocess.run([game, "--headless", "--debug", "--app-id", "com.hallowgrit.nonEncrypted",
                            "--data-dir", data, "--scene", "LevelScene", "--level",
                            "%d:%d:%s" % (1 if stage == "Hard" else 0, level, stage), "--frames", "40000", "--fps", "60"],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            status = read_json(os.path.join(data, "gameStatus.json"))
            for loop in status["gameLoopStatusList"]:
                stages = loop["levelsStatusMap"].get(str(level), {}).get("levelDifficultyStatus", {})
                if stage in stages and stages[stage]["levelDifficultyState"] == COMPLETED:
                    return level, stage, stages[stage]["bestScore"]
                if stage in stages:
                    # Enemies that nobody fights beat a player who only keeps the beat: keep the
                    # score measured before they came.
                    return level, stage, previous.get(code(level), {}).get(stage)
            raise RuntimeError("no saved score for %s at %s" % (code(level), stage))

    rewards_path = os.path.join(HERE, "rewards.json")
    previous = read_json(rewards_path) if os.path.exists(rewards_path) else {}
    jobs = [(level, stage) for level in LEVELS_NEW for stage in STAGES]
    results = {}
    with ThreadPoolExecutor(max_workers=4) as pool:
        for level, stage, best in pool.map(run, jobs):
            if best is None:
                raise RuntimeError("%s at %s is lost on the beat and has no earlier score" % (code(level), stage))
            results.setdefault(code(level), {})[stage] = best
    write_json(os.path.join(HERE, "rewards.json"), results)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--measure":
        write_all({})
        measure(sys.argv[2])
    rewards_path = os.path.join(HERE, "rewards.json")
    write_all(read_json(rewards_path) if os.path.exists(rewards_path) else {})


def write_all(rewards):
    pages = tutorial_pages()
    check_hand_written_pages(pages)
    for city in CITIES:
        write_city_decor(city)
    for level in LEVELS_NEW:
        desc = description(level)
        write_json(os.path.join(LEVELS, "Descriptions", code(level) + ".json"), desc)
        for stage in STAGES:
            write_json(os.path.join(LEVELS, stage, "Gameplays", code(level) + ".json"),
                       gameplay(level, stage, desc, rewards, pages))
        write_json(os.path.join(CONTENT, "Levels", "Music", code(level) + ".score.json"), score(level, desc), 1)
        write_tower(level, floors_of(level), LEVELS_NEW[level][5])
    write_json(os.path.join(LEVELS, "GameContentSummary.json"), summary())
    languages()


if __name__ == "__main__":
    main()
