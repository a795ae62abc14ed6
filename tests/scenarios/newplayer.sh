#!/usr/bin/env bash
# A new player who follows only the hints, from the first tap in the laboratory to the first
# tap on a tile of a normal mahjong board: five eggs, the nursery, the library's five slots
# and the tutorial board on the way. (NEWPLAYER_GOAL=incubators ends early, once a second egg
# the player made sits in an incubator.) At every step the session is asked what the hints
# show (`hint`): the object a hint's hand (or the tutorial board's arrow) points at is tapped
# (two objects are a drag), else the pulsing navigation button is tapped. Where nothing is
# shown, the player does what anyone would and taps again where the last tap went, if the
# same thing still takes it; when even that changes nothing, the player waits a moment, then
# longer (eggs hatch meanwhile). A player left without a hint for too long is lost, and the
# scenario fails naming the screen. The player is online: adverts load, and a rewarded
# button tapped is watched to its end.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$(dirname "$0")" "$PELOTRIX" "$work/data" "${NEWPLAYER_GOAL:-mahjong}" \
    "${NEWPLAYER_TRACE:-$work/trace}" <<'PY'
import sys

sys.path.insert(0, sys.argv[1])
from gamesession import Checks, Game

program, data, goal, trace_path = sys.argv[2:6]
trace = open(trace_path, "w")
game = Game(program, data, seed=5, now="2026-01-05 10:00:00")
act, query, active, flag = game.act, game.query, game.active, game.flag
checks = Checks()
expect = checks.expect


def note(text):
    trace.write(text + "\n")
    trace.flush()


def recent():
    trace.flush()
    with open(trace_path) as lines:
        return " | ".join(lines.read().splitlines()[-5:])


def reached():
    if goal == "mahjong":
        return flag("mahjongTutor") is True
    return flag("amountOfFilledIncubators") == 2


act("ads fill")
act("wait 3")  # the loading screen hands over to the laboratory
last = ""
same = 0     # the same hinted action in a row
stale = 0    # repeated taps without a hint in a row
waited = 0   # waits without a hint in a row
max_steps = 12000 if goal == "mahjong" else 3000
steps = 0
while not reached():
    steps += 1
    if steps > max_steps:
        print("FAIL still not there after %d steps (trace: %s)" % (steps, recent()))
        sys.exit(1)
    if active("AdOverlay"):
        act("ads reward")
        act("frames 2")
        continue
    scene = query("scene?")["scene"]
    hint = query("hint")["hint"]
    aims, pulsing = hint["targets"], hint["pulsing"]
    if len(aims) >= 2:
        action = "drag %s %s" % (aims[0], aims[1])
    elif aims:
        action = "tap " + aims[0]
    elif pulsing:
        action = "tap " + pulsing[0]
    else:
        action = ""
    if action:
        if action != last:
            note("scene %d [%s] %s" % (scene, ",".join(hint["overlays"]), action))
            same = 0
        same += 1
        if same > 600:
            print("FAIL the hint in scene %d keeps asking for \"%s\", which changes nothing" % (scene, action))
            sys.exit(1)
        # A hint that stays on the same object (an egg counting down) is tapped, with a pause
        # now and then.
        if same % 30 == 0:
            act("wait 60")
        act(action)
        last, stale, waited = action, 0, 0
        continue
    # No hint: tap again where the last tap went, if the same thing still takes it; a button
    # another screen now covers is not tapped through to what lies on top of it.
    stale += 1
    if last.startswith("tap ") and stale <= 60:
        name = last[4:]
        again = active(name) and (not name.endswith("Button") and "Button_" not in name
                                  or query("interactable " + name)["interactable"])
        if again:
            if stale == 1:
                note("scene %d no hint: repeats %s" % (scene, last))
            act(last)
            continue
    waited += 1
    if waited == 1:
        note("scene %d no hint: waits" % scene)
    if waited > 45:
        print("FAIL lost in scene %d without a hint (trace: %s)" % (scene, recent()))
        sys.exit(1)
    # A moment first (a screen fading in), then longer (an egg counting down).
    act("wait 2" if waited <= 5 else "wait 60")
    stale = 0

at = query("scene?")["scene"]
# Five first eggs of five kinds leave no pair to merge on the way, so the merge stage may
# still wait.
stages = ["tapTutor", "dnaBuyTutor", "incubatorTutor"]
if goal == "mahjong":
    stages += ["libraryTutor", "mahjongTutor"]
for key in stages:
    expect(key + " done", flag(key) is True)
pulses = query("print nextStepHint").get("value")
if goal == "mahjong":
    expect("the first mahjong tap is in the mahjong location", at == 4)
    expect("the tutorial board came first", flag("tutorialBoard") is True)
    expect("five cards chosen", flag("amountOfChosedCards") == 5)
    expect("the pulses to the laboratory, the library and mahjong were followed", pulses == 7)
else:
    expect("the pulse back to the laboratory was followed", pulses is not None and pulses & 1)
game.quit()

# A restart an hour later: the eggs are restored into their incubators, which raises the
# incubator hint's event again, the laboratory opens on its tap area; the finished hints stay
# away, and past the first mahjong tap so do the hints between the stages.
game = Game(program, data, seed=5, now="2026-01-05 11:00:00")
act, query, active, flag = game.act, game.query, game.active, game.flag
overlays = ["TapTutorial", "DNABuyTutorial", "IncubatorTutorial", "MergeTutorial",
            "LibraryTutorial", "MahjongTutorial"]
for location in ([1, 2, 3, 5, 4] if goal == "mahjong" else [1, 2]):
    act("scene %d" % location)
    act("wait 2")
    shown = [name for name in overlays if active(name)]
    expect("no finished stage's hint after the restart in scene %d (%s)" % (location, shown),
           shown == [])
    if goal == "mahjong":
        hint = query("hint")["hint"]
        expect("no hint at all after the restart in scene %d (%s)" % (location, hint),
               hint["targets"] == [] and hint["pulsing"] == [])
game.quit()
checks.finish("new player scenario reached %s in %d steps" % (goal, steps))
PY
