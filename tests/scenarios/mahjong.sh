#!/usr/bin/env bash
# A mahjong round played through the program: the board lists its tiles, taps send open tiles
# to the slot row, the round ends in the fight and a result screen, and the result screen's
# button starts a new round (paying 1000 coins after a win).
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$(dirname "$0")" "$PELOTRIX" "$work/data" <<'PY'
import json, sys

sys.path.insert(0, sys.argv[1])
from gamesession import Checks, Game

program, data = sys.argv[2], sys.argv[3]
game = Game(program, data, seed=11)
act, query = game.act, game.query
checks = Checks()
expect = checks.expect

# A player past the tutorial board (tests/scenarios/tutorialboard.sh plays that one).
act("set tutorialBoard value bool true")
act("scene 4")
act("wait 1")
tiles = query("tiles")["tiles"]
expect("the board has tiles", len(tiles) > 0)
expect("every tile is named after its kind", all(t["name"] == "Tile_" + t["kind"] for t in tiles))
expect("some tile is open", any(t["open"] for t in tiles))

first = next(t for t in tiles if t["open"])
act("tap %s#%d" % (first["name"], first["index"]))
after = query("tiles")["tiles"]
same = [t for t in after if t["name"] == first["name"] and t["index"] == first["index"]]
expect("a tapped tile is no longer open", same and not same[0]["open"])
act("wait 0.7")

# Play on: open tiles of kinds that already rest on a slot first, then any open tile; a tile
# that no slot takes stays open and is passed over.
taken = {first["kind"]: 1}
refused = set()
for _ in range(150):
    if query("active WinScreen")["active"] or query("active LoseScreen")["active"]:
        break
    opened = [t for t in query("tiles")["tiles"] if t["open"] and (t["name"], t["index"]) not in refused]
    if not opened:
        act("wait 1")
        refused.clear()
        continue
    opened.sort(key=lambda t: -taken.get(t["kind"], 0))
    pick = opened[0]
    act("tap %s#%d" % (pick["name"], pick["index"]))
    now = [t for t in query("tiles")["tiles"] if t["name"] == pick["name"] and t["index"] == pick["index"]]
    if now and now[0]["open"]:
        refused.add((pick["name"], pick["index"]))
        continue
    refused.clear()
    taken[pick["kind"]] = taken.get(pick["kind"], 0) + 1
    act("wait 0.7")

for _ in range(60):
    won, lost = query("active WinScreen")["active"], query("active LoseScreen")["active"]
    if won or lost:
        break
    act("wait 1")
expect("the round ends on a result screen", won or lost)
log = query("log")["log"]
expect("the fight was entered", "<color=green>New state: Fight</color>" in log)

if won:
    act("wait 4.5")
    act("tap NoThanksButton")
    act("frames 2")
    coins = query("print coins_")
    expect("a declined video pays 1000 coins", "1000" in json.dumps(coins))
elif lost:
    act("wait 2.5")
    act("tap RestartButton")
    act("frames 2")
expect("a new round starts", not query("active WinScreen")["active"] and not query("active LoseScreen")["active"])
expect("the new round has a fresh board", any(t["open"] for t in query("tiles")["tiles"]))
game.quit()
checks.finish()
PY
