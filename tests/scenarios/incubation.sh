#!/usr/bin/env bash
# The incubator location played through `pelotrix run`: a restored egg counting on after the
# time away, taps with vibration on and off, hatching through the egg screen, a crash after
# five minutes of play, repairs for coins and for a video (granted only when the ad pays its
# reward), the speed-up video, and the values the location leaves in the store.
set -uo pipefail
source "$(dirname "$0")/common.bash"

# An Owl egg of common rarity, as an incubator stores it.
egg='AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwFAQAAABRQZWxvdHJpeC5ETkFNYWluLkVnZwMAAAAIX2VnZ1R5cGUFX3JhcmUIX21vbnN0ZXIEBAQYUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAgAAABVQZWxvdHJpeC5ETkFNYWluLlJhcmUCAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgIAAAACAAAABf3///8YUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABAAAAAX8////FVBlbG90cml4LkROQU1haW4uUmFyZQEAAAAHdmFsdWVfXwAIAgAAAAAAAAAJBQAAAAUFAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgMAAAAFX3R5cGUIX2RuYVR5cGUGX3N0YXJzBAQEEFBlbG90cml4Lk1vYlR5cGUCAAAAEFBlbG90cml4LkROQVR5cGUCAAAADlBlbG90cml4LlN0YXJzAgAAAAIAAAAF+v///xBQZWxvdHJpeC5Nb2JUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABQAAAAX5////EFBlbG90cml4LkROQVR5cGUBAAAAB3ZhbHVlX18ACAIAAAAAAAAABfj///8OUGVsb3RyaXguU3RhcnMBAAAAB3ZhbHVlX18ACAIAAAAAAAAACw=='

# session NAME NOW SCRIPT: runs one headless session; its standard output goes to $work/NAME.
session() {
    local name=$1 now=$2 script=$3
    printf '%s\n' "$script" | "$PELOTRIX" run - --data-dir "$data" --seed 7 --now "$now" >"$work/$name" 2>"$work/$name.err"
    local rc=$?
    if [ "$rc" != 0 ]; then
        echo "FAIL $name: exit $rc: $(cat "$work/$name.err")"
        failures=$((failures + 1))
    fi
}
# expect NAME LINE: session NAME printed exactly this line.
expect() {
    if ! grep -qxF -- "$2" "$work/$1"; then
        echo "FAIL $1: no line $2"
        sed 's/^/  got: /' "$work/$1"
        failures=$((failures + 1))
    fi
}

# A first visit: four quiet incubators; an egg with 100 s left is put in the second one.
session first "2026-03-14 12:00:00" "scene 2
objects Incubator
text Incubator1Text
active FixPopup
active IncubatorError
active IncubatorsFull
set coins_ value int 1500
set Incubator2_egg string $egg
set Incubator2_timer value float 100
quit"
expect first '{"name":"Incubator1Text","text":""}'
expect first '{"name":"FixPopup","active":false}'
expect first '{"name":"IncubatorError","active":false}'
expect first '{"name":"IncubatorsFull","active":false}'
for i in 1 2 3 4; do
    grep -qF "{\"name\":\"Incubator$i\",\"active\":true}" "$work/first" || {
        echo "FAIL first: Incubator$i missing"
        failures=$((failures + 1))
    }
done

# Forty seconds later the egg has counted on: 100 - 40 - the second taken at the restart.
session second "2026-03-14 12:00:40" "set vibration int 1
scene 2
text Incubator2Text
text CoinsText
tap Incubator2
text Incubator2Text
haptics
set vibration int 0
tap Incubator2
haptics
set vibration int 1
wait 38.5
text Incubator2Text
wait 1
text Incubator2Text
tap Incubator2
frames 1
scene?
active EggVisual
text EggTitle
tap CrackButton
wait 3
tap HatchButton
wait 1
scene?
print Incubator2_egg
quit"
expect second '{"name":"Incubator2Text","text":"00:00:59"}'
expect second '{"name":"CoinsText","text":"1500"}'
expect second '{"name":"Incubator2Text","text":"00:00:49"}'
# The popup closing itself at the start of the visit, then the tap; with vibration off a tap
# plays nothing (and still takes its ten seconds).
expect second '{"haptics":["SoftImpact","SoftImpact"]}'
expect second '{"haptics":[]}'
expect second '{"name":"Incubator2Text","text":"00:00:01"}'
expect second '{"name":"Incubator2Text","text":"Hatch"}'
# A tap on the ready egg opens the hatch screen at the incubators; the crack reveals the
# monster, and the hatch button takes it on to the nursery.
[ "$(grep -F '"scene":' "$work/second" | tr -d '\n')" = '{"scene":2}{"scene":3}' ] || {
    echo "FAIL second: the hatch screen"
    sed 's/^/  got: /' "$work/second"
    failures=$((failures + 1))
}
expect second '{"name":"EggVisual","active":true}'
expect second '{"name":"EggTitle","text":"Common Owl"}'
expect second '{"key":"Incubator2_egg","type":"string","value":""}'

# Five minutes of play break the first incubator; coins repair it. Five minutes later it
# breaks again: a video closed early repairs nothing, a video that pays its reward repairs.
session third "2026-03-14 13:00:00" "ads fill
scene 2
wait 300.5
active IncubatorError
text Incubator1Text
tap Incubator1
active FixPopup
interactable FixBuyButton
tap FixBuyButton
active FixPopup
text CoinsText
text Incubator1Text
active IncubatorError
wait 300
tap Incubator1
interactable FixBuyButton
tap FixRewardButton
active AdOverlay
wait 10
ads close
frames 2
active AdOverlay
text Incubator1Text
tap FixRewardButton
active AdOverlay
wait 10
text Incubator1Text
ads reward
frames 1
active AdOverlay
active FixPopup
text Incubator1Text
active IncubatorError
wait 120
quit"
expect third '{"name":"IncubatorError","active":true}'
expect third '{"name":"Incubator1Text","text":"Broken"}'
expect third '{"name":"FixPopup","active":true}'
expect third '{"name":"FixBuyButton","interactable":true}'
expect third '{"name":"FixPopup","active":false}'
expect third '{"name":"CoinsText","text":"500"}'
expect third '{"name":"Incubator1Text","text":""}'
expect third '{"name":"IncubatorError","active":false}'
expect third '{"name":"FixBuyButton","interactable":false}'
expect third '{"name":"AdOverlay","active":true}'
expect third '{"name":"AdOverlay","active":false}'
# Broken while the video runs and after it was closed without its reward; repaired after the
# reward, with the popup closed and the marker gone.
[ "$(grep -cxF '{"name":"Incubator1Text","text":"Broken"}' "$work/third")" = 3 ] || {
    echo "FAIL third: Incubator1 not broken before the reward"
    sed 's/^/  got: /' "$work/third"
    failures=$((failures + 1))
}
[ "$(tail -3 "$work/third" | tr -d '\n')" = '{"name":"FixPopup","active":false}{"name":"Incubator1Text","text":""}{"name":"IncubatorError","active":false}' ] || {
    echo "FAIL third: the rewarded repair"
    sed 's/^/  got: /' "$work/third"
    failures=$((failures + 1))
}

# What the scheduler left: nothing pending or broken, and its play time towards the next
# crash (carried over from every visit, below the five minutes).
session fourth "2026-03-14 14:00:00" "print amountOfCrashed
print amountOfCrashedIncubator
print timerSave
print coins_"
expect fourth '{"key":"amountOfCrashed","type":"string","value":"AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAAAAAAL","decoded":{"$class":"System.Int32","m_value":0}}'
grep -qF '"decoded":{"$class":"System.Int32","m_value":0}' "$work/fourth" || {
    echo "FAIL fourth: counts"
    failures=$((failures + 1))
}
grep -qF '"decoded":{"$class":"System.Int32","m_value":500}' "$work/fourth" || {
    echo "FAIL fourth: coins"
    failures=$((failures + 1))
}
grep -F '"key":"timerSave"' "$work/fourth" | grep -qE '"m_value":[1-2][0-9][0-9]\.' || {
    echo "FAIL fourth: timer $(grep timerSave "$work/fourth")"
    failures=$((failures + 1))
}

# The speed-up video: an egg with an hour left loses thirty minutes only once the ad has
# paid its reward; a video closed early takes nothing off.
# The egg and the idle-time moment are stored as of now, so the egg counts on from an hour.
session speedupset "2026-03-14 15:00:00" "set Incubator3_egg string $egg
set Incubator3_timer value float 3600
set Date string 03/14/2026 15:00:00
quit"
session speedup "2026-03-14 15:00:00" "ads fill
scene 2
wait 1
text Incubator3Text
tap SpeedUpButton
active AdOverlay
ads close
frames 2
text Incubator3Text
tap SpeedUpButton
wait 5
text Incubator3Text
ads reward
wait 1
text Incubator3Text
quit"
expect speedup '{"name":"AdOverlay","active":true}'
if [ "$(sed -n 's/.*"Incubator3Text","text":"\([^"]*\)".*/\1/p' "$work/speedup" | tr '\n' ' ')" != \
    "00:59:58 00:59:58 00:59:53 00:29:52 " ]; then
    echo "FAIL speedup: countdown"
    sed 's/^/  got: /' "$work/speedup"
    failures=$((failures + 1))
fi

# A new player whose first egg ripened while away: the first tap is on the ripe egg, and the
# crack comes at once. The egg screen gives its own instruction, so the incubator band steps
# aside (the hand stays on the screen's button); the crack breaks this egg on its monster.
data="$work/ripe-data"
session ripe "2026-03-14 16:00:00" "set Incubator1_egg string $egg
set Incubator1_timer value float 0
scene 2
frames 2
active IncubatorTutorialBand
tap Incubator1
frames 3
active IncubatorTutorialBand
active IncubatorTutorialHand
tap CrackButton
wait 6
text EggTitle
active IncubatorTutorialBand
active eggCut
active Owl
quit"
if [ "$(grep -F 'IncubatorTutorialBand' "$work/ripe" | tr -d '\n')" != \
    '{"name":"IncubatorTutorialBand","active":true}{"name":"IncubatorTutorialBand","active":false}{"name":"IncubatorTutorialBand","active":false}' ]; then
    echo "FAIL ripe: the incubator band over the egg screen"
    sed 's/^/  got: /' "$work/ripe"
    failures=$((failures + 1))
fi
expect ripe '{"name":"IncubatorTutorialHand","active":true}'
expect ripe '{"name":"EggTitle","text":"Common Owl"}'
expect ripe '{"name":"eggCut","active":true}'
expect ripe '{"name":"Owl","active":true}'

finish incubation
