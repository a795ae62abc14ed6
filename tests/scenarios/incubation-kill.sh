#!/usr/bin/env bash
# The incubator location's countdowns across ends that write nothing: an egg from the
# laboratory killed mid-countdown (by the script's `kill` and once by a real SIGKILL) comes
# back with its time as of the last save less the time since; and the rest of the location's
# life in sessions: the first second of a new egg, leaving and coming back, running out while
# away, breaks and repairs of counting, ready and empty incubators across a restart, and the
# speed-up video on mixed states.
set -uo pipefail
source "$(dirname "$0")/common.bash"

# An Owl egg of common rarity, as an incubator stores it.
egg='AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwFAQAAABRQZWxvdHJpeC5ETkFNYWluLkVnZwMAAAAIX2VnZ1R5cGUFX3JhcmUIX21vbnN0ZXIEBAQYUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAgAAABVQZWxvdHJpeC5ETkFNYWluLlJhcmUCAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgIAAAACAAAABf3///8YUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABAAAAAX8////FVBlbG90cml4LkROQU1haW4uUmFyZQEAAAAHdmFsdWVfXwAIAgAAAAAAAAAJBQAAAAUFAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgMAAAAFX3R5cGUIX2RuYVR5cGUGX3N0YXJzBAQEEFBlbG90cml4Lk1vYlR5cGUCAAAAEFBlbG90cml4LkROQVR5cGUCAAAADlBlbG90cml4LlN0YXJzAgAAAAIAAAAF+v///xBQZWxvdHJpeC5Nb2JUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABQAAAAX5////EFBlbG90cml4LkROQVR5cGUBAAAAB3ZhbHVlX18ACAIAAAAAAAAABfj///8OUGVsb3RyaXguU3RhcnMBAAAAB3ZhbHVlX18ACAIAAAAAAAAACw=='

# session NAME DATA NOW SCRIPT: one headless session on data folder DATA; its standard output
# goes to $work/NAME.
session() {
    local name=$1 data=$2 now=$3 script=$4
    printf '%s\n' "$script" | "$PELOTRIX" run - --data-dir "$work/data-$data" --seed 7 --now "$now" \
        >"$work/$name" 2>"$work/$name.err"
    local rc=$?
    if [ "$rc" != 0 ]; then
        echo "FAIL $name: exit $rc: $(cat "$work/$name.err")"
        failures=$((failures + 1))
    fi
}
fail() {
    echo "FAIL $1"
    sed 's/^/  got: /' "$work/$2"
    failures=$((failures + 1))
}
# expect NAME LINE: session NAME printed exactly this line.
expect() {
    grep -qxF -- "$2" "$work/$1" || fail "$1: no line $2" "$1"
}
# texts NAME WANT: the time displays session NAME printed, in order, joined by spaces.
texts() {
    local got
    got=$(sed -n 's/.*"Incubator[1-4]Text","text":"\([^"]*\)".*/\1/p' "$work/$1" | tr '\n' ' ')
    [ "$got" = "$2 " ] || fail "$1: displays [$got], want [$2 ]" "$1"
}

# --- A killed countdown ---------------------------------------------------------------------
# Ten strands make an egg in the laboratory; hatching it sends it to the first incubator
# (thirty minutes). Its first second shows nothing, then the countdown; 20 s on, the session is
# killed: nothing is written on the way out.
session start kill "2026-03-14 12:00:00" "set coins_ value int 1000
scene 1
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
wait 2
tap HatchButton
wait 1
scene?
text Incubator1Text
frames 60
text Incubator1Text
wait 20
text Incubator1Text
print Date
kill"
expect start '{"scene":2}'
texts start " 00:29:58 00:29:38"
# The last save, at 12:00:22, is what the next start finds.
expect start '{"key":"Date","type":"string","value":"03/14/2026 12:00:22"}'

# Restarted at 12:05: 1780 s stored as of 12:00:22, 278 s since, and the restart's first second.
session restart kill "2026-03-14 12:05:00" "scene 2
text Incubator1Text
frames 60
text Incubator1Text
log
quit"
texts restart "00:25:01 00:25:00"
expect restart '{"log":["Seconds: 278","Crashes: 0"]}'

# A real SIGKILL of a running session, driven line by line: a minute after the last session
# the egg counts on from 00:24:00; twelve seconds later the process is killed.
mkfifo "$work/in"
"$PELOTRIX" run - --data-dir "$work/data-kill" --seed 7 --now "2026-03-14 12:06:00" \
    <"$work/in" >"$work/sigkill" 2>"$work/sigkill.err" &
pid=$!
exec 3>"$work/in"
printf 'scene 2\ntext Incubator1Text\nwait 12\ntext Incubator1Text\n' >&3
for _ in $(seq 1 300); do
    [ "$(grep -c Incubator1Text "$work/sigkill")" = 2 ] && break
    sleep 0.1
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null
rc=$?
exec 3>&-
[ "$rc" = 137 ] || fail "sigkill: the session ended with $rc, not by SIGKILL" sigkill
texts sigkill "00:24:00 00:23:48"
# Back at 12:10: the save at 12:06:10 held 1430 s; 230 s since, and the restart's second.
session aftersigkill kill "2026-03-14 12:10:00" "scene 2
text Incubator1Text
quit"
texts aftersigkill "00:19:59"

# --- Leaving, coming back, running out while away -------------------------------------------
# Stored as of now: 100 s in Incubator1, 20 s in Incubator2. A restored countdown shows its
# time at once; half a minute in the laboratory takes 30 s (and the restart's second) off the
# first and spends the second, which is ready without a tap.
session awayset away "2026-03-14 13:00:00" "set Incubator1_egg string $egg
set Incubator1_timer value float 100
set Incubator2_egg string $egg
set Incubator2_timer value float 20
set Date string 03/14/2026 13:00:00
kill"
session away away "2026-03-14 13:00:00" "scene 2
text Incubator1Text
text Incubator2Text
wait 1
text Incubator1Text
scene 1
wait 30
scene 2
text Incubator1Text
text Incubator2Text
wait 2
text Incubator2Text
tap Incubator2
frames 1
active EggVisual
quit"
texts away "00:01:39 00:00:19 00:01:38 00:01:07 Hatch Hatch"
expect away '{"name":"EggVisual","active":true}'

# --- Breaks, repairs, a restart and the speed-up video on mixed states ----------------------
# Counting (500 s), ready (no time left), empty and counting (5000 s), with three crashes
# pending: opening breaks the first three, whatever each held.
session mixedset mixed "2026-03-14 14:00:00" "set coins_ value int 5000
set Incubator1_egg string $egg
set Incubator1_timer value float 500
set Incubator2_egg string $egg
set Incubator2_timer value float 0
set Incubator4_egg string $egg
set Incubator4_timer value float 5000
set Date string 03/14/2026 14:00:00
set amountOfCrashed value int 3
kill"
# The video takes thirty minutes off the one counting incubator only; the broken one keeps
# its time.
session mixed mixed "2026-03-14 14:00:00" "ads fill
scene 2
text Incubator1Text
text Incubator2Text
text Incubator3Text
text Incubator4Text
active IncubatorError
wait 1
tap SpeedUpButton
wait 5
ads reward
wait 1
text Incubator1Text
text Incubator4Text
print Incubator1_timer
quit"
texts mixed "Broken Broken Broken 01:23:19 Broken 00:53:12"
expect mixed '{"name":"IncubatorError","active":true}'
grep -qF '"key":"Incubator1_timer"' "$work/mixed" && grep -F '"key":"Incubator1_timer"' "$work/mixed" |
    grep -qF '"m_value":499.0}' || fail "mixed: the broken countdown's time" mixed

# Ten minutes later the three are still broken (the broken countdown kept its time); coins
# repair each: counting on, ready again, empty. The next video makes the counting one with
# less than thirty minutes ready and shortens the other; ready and empty ones stay as they are.
session repaired mixed "2026-03-14 14:10:00" "ads fill
scene 2
text Incubator1Text
text Incubator2Text
text Incubator3Text
active IncubatorError
print amountOfCrashedIncubator
tap Incubator1
active FixPopup
tap FixBuyButton
text Incubator1Text
tap Incubator2
tap FixBuyButton
text Incubator2Text
tap Incubator3
tap FixBuyButton
text Incubator3Text
active IncubatorError
text CoinsText
text Incubator4Text
tap SpeedUpButton
wait 5
ads reward
wait 1
text Incubator1Text
text Incubator2Text
text Incubator3Text
text Incubator4Text
print amountOfCrashedIncubator
quit"
texts repaired "Broken Broken Broken 00:08:18 Hatch  00:43:18 Hatch Hatch  00:13:12"
expect repaired '{"name":"IncubatorError","active":false}'
expect repaired '{"name":"CoinsText","text":"2000"}'
[ "$(grep -F '"key":"amountOfCrashedIncubator"' "$work/repaired" | grep -oE '"m_value":[0-9]+' | tr '\n' ' ')" = \
    '"m_value":3 "m_value":0 ' ] || fail "repaired: the broken count" repaired

finish incubation-kill
