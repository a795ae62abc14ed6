#!/usr/bin/env bash
# A new player's first mahjong visit deals the tutorial board (again on each visit until one
# reaches its fight): only the three tiles with arrows take taps and the first instruction shows; the third taken tile frees the board and shows
# the second instruction; the fourth hides both. The board ends in the fight like any other,
# which a player who follows the instructions wins, and the next visit deals a normal board with the mahjong hint of the first-time tutorial.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$(dirname "$0")" "$PELOTRIX" "$work/data" <<'PY'
import sys

sys.path.insert(0, sys.argv[1])
from gamesession import Checks, Game

program, data = sys.argv[2], sys.argv[3]
game = Game(program, data, seed=5)
act, query, active, flag = game.act, game.query, game.active, game.flag
checks = Checks()
expect = checks.expect

def texts():
    return [active(n) for n in ("TutorialBoardFirstMessage", "TutorialBoardSecondMessage", "TutorialBoardBackdrop")]

def tile_key(t):
    return "%s#%d" % (t["name"], t["index"])

act("scene 4")
act("wait 1")
boards = [o["name"] for o in query("objects Board_")["objects"]]
expect("the first visit deals the tutorial board", boards == ["Board_Tutorial"])
# Left before its fight, the tutorial board is dealt again.
act("tap Tile_Owl#0")
act("wait 0.7")
act("scene 1")
act("wait 1")
act("scene 4")
act("wait 1")
boards = [o["name"] for o in query("objects Board_")["objects"]]
expect("a tutorial board left before its fight comes again", boards == ["Board_Tutorial"])
expect("the first instruction shows", texts() == [True, False, True])
expect("the first instruction reads as written",
       query("text TutorialBoardFirstMessage")["text"] == "Tap the glowing tiles. Three alike make a fighter!")
expect("three arrows point at the first tiles",
       [o["active"] for o in query("objects TutorialArrow")["objects"]] == [True, True, True])
expect("the first-time mahjong hint waits for a normal board", not active("MahjongTutorial"))

tiles = query("tiles")["tiles"]
owls = [t for t in tiles if t["name"] == "Tile_Owl"]
expect("twelve authored tiles, six of them owls", len(tiles) == 12 and len(owls) == 6)
# The owls on the second layer are open but wait off the selectable layer.
waiting = owls[3]
act("tap " + tile_key(waiting))
act("frames 2")
after = [t for t in query("tiles")["tiles"] if tile_key(t) == tile_key(waiting)]
expect("a waiting tile takes no tap", after and after[0]["open"])

for taken in range(3):
    act("tap Tile_Owl#%d" % taken)
    act("wait 0.7")
    expect("tap %d: one arrow fewer" % (taken + 1),
           [o["active"] for o in query("objects TutorialArrow")["objects"]].count(True) == 2 - taken)
expect("the third tile shows the second instruction", texts() == [False, True, True])
expect("the second instruction reads as written",
       query("text TutorialBoardSecondMessage")["text"] ==
       "Now clear the board. Two fighters alike merge into a stronger one!")
expect("the first three owls made a fighter", query("objects Mob_Owl")["objects"] != [])

# Play on: tiles of a kind already waiting in a slot first.
taken = {"Owl": 0}
refused = set()
fourth = True
for _ in range(80):
    if active("WinScreen") or active("LoseScreen"):
        break
    opened = [t for t in query("tiles")["tiles"] if t["open"] and tile_key(t) not in refused]
    if not opened:
        act("wait 1")
        refused.clear()
        continue
    opened.sort(key=lambda t: -taken.get(t["kind"], 0))
    pick = opened[0]
    act("tap " + tile_key(pick))
    now = [t for t in query("tiles")["tiles"] if tile_key(t) == tile_key(pick)]
    if now and now[0]["open"]:
        refused.add(tile_key(pick))
        continue
    refused.clear()
    taken[pick["kind"]] = taken.get(pick["kind"], 0) + 1
    if fourth:
        fourth = False
        expect("the fourth tile hides the instructions", texts() == [False, False, False])
    act("wait 0.7")

for _ in range(60):
    won, lost = active("WinScreen"), active("LoseScreen")
    if won or lost:
        break
    act("wait 1")
expect("the tutorial board's fight is won", won and not lost)
expect("the tutorial board is done", flag("tutorialBoard") is True)
expect("its slots raised no tap: the mahjong stage is not done", flag("mahjongTutor") is not True)

act("scene 1")
act("wait 1")
act("scene 4")
act("wait 1")
boards = [o["name"] for o in query("objects Board_")["objects"]]
expect("the next visit deals a normal board", len(boards) == 1 and boards[0] != "Board_Tutorial")
expect("no instruction of the tutorial board", query("objects TutorialBoard")["objects"] == [])
expect("the first-time mahjong hint shows on the first normal board", active("MahjongTutorial"))
first = next(t for t in query("tiles")["tiles"] if t["open"])
act("tap " + tile_key(first))
act("frames 2")
expect("the first tap on a normal board finishes the mahjong stage", flag("mahjongTutor") is True)
game.quit()

# A player who arrives from the laboratory and follows only what `hint` shows: the arrowed
# tiles first, then tiles the second instruction asks for, the claim of the won round, and the
# first tile of the next, normal board.
game = Game(program, data + "-hints", seed=7)
act, query, active, flag = game.act, game.query, game.active, game.flag
for key in ("tapTutor", "dnaBuyTutor", "incubatorTutor", "mergeTutor", "libraryTutor"):
    act("set %s value bool true" % key)
act("set nextStepHint int 7")  # the pulses to the laboratory, library and mahjong were followed
act("ads fill")
act("scene 4")
act("wait 1")
asked = []
for _ in range(300):
    if flag("mahjongTutor") is True:
        break
    targets = query("hint")["hint"]["targets"]
    if not targets:
        act("wait 1")
        continue
    asked.append(targets[0])
    act("tap " + targets[0])
    act("wait 0.7")
expect("following the hints reaches the first mahjong tap", flag("mahjongTutor") is True)
expect("the first three hints are the arrowed owls", asked[:3] == ["Tile_Owl", "Tile_Owl#1", "Tile_Owl#2"])
expect("the won round's way on is a claim, never the video",
       any(a in ("ClaimButton", "NoThanksButton") for a in asked) and "MultiplyButton" not in asked)
expect("the hints never sent the player elsewhere", not any(a.endswith("Button") and a not in
       ("ClaimButton", "NoThanksButton", "RestartButton") for a in asked))
game.quit()
checks.finish()
PY
