#!/usr/bin/env bash
# A new player who follows only the hints, from the first tap in the laboratory on. With
# NEWPLAYER_GOAL=mahjong the session goes on to the first tap on a mahjong tile of a normal
# board, through five eggs, the nursery, the library's five slots and the tutorial board; by
# default it ends once a second egg the player made sits in an incubator (the way there and
# back again, led by the hints). At every step the session is asked what the hints show
# (`hint`): the object a hint's hand (or the tutorial board's arrow) points at is tapped (two
# objects are a drag), else the pulsing navigation button is tapped. Where nothing is shown,
# the player does what anyone would and taps again where the last tap went, if the same thing
# still takes it; when even that changes nothing, the player waits a moment, then longer (eggs
# hatch meanwhile). A player left without a hint for too long is lost, and the scenario fails
# naming the screen.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null' EXIT
data="$work/data"
trace="${NEWPLAYER_TRACE:-$work/trace}"
goal="${NEWPLAYER_GOAL:-incubators}"
: >"$trace"

coproc GAME { "$PELOTRIX" run - --data-dir "$data" --seed 5 --now "2026-01-05 10:00:00" 2>"$work/err"; }
send() { printf '%s\n' "$1" >&"${GAME[1]}"; }
ask() {
    send "$1"
    if ! IFS= read -r -t 60 reply <&"${GAME[0]}"; then
        echo "FAIL the session stopped answering at \"$1\": $(cat "$work/err")"
        exit 1
    fi
}
note() { echo "$*" >>"$trace"; }

# On the long way the player is online: adverts load, and a player who taps a rewarded
# button watches the video to its end.
[ "$goal" = mahjong ] && send "ads fill"
send "wait 3"  # the loading screen hands over to the laboratory
last=""
same=0     # the same hinted action in a row
stale=0    # steps without a hint in a row
waited=0   # waits without a hint in a row
steps=0
max_steps=3000
[ "$goal" = mahjong ] && max_steps=12000
while :; do
    steps=$((steps + 1))
    if [ "$steps" -gt "$max_steps" ]; then
        echo "FAIL still no mahjong tap after $steps steps (trace: $(tail -n 5 "$trace" | tr '\n' ' '))"
        exit 1
    fi
    if [ "$goal" = mahjong ]; then
        ask "print mahjongTutor"
        [[ "$reply" == *'"m_value":true'* ]] && break
    else
        ask "print amountOfFilledIncubators"
        [[ "$reply" == *'"m_value":2}'* ]] && break
    fi
    if [ "$goal" = mahjong ]; then
        ask "active AdOverlay"
        if [[ "$reply" == *'"active":true'* ]]; then
            send "ads reward"
            send "frames 2"
            continue
        fi
    fi
    ask "scene?"
    scene=$(jq -r .scene <<<"$reply")
    ask "hint"
    targets=$(jq -r '.hint.targets | join(" ")' <<<"$reply")
    pulsing=$(jq -r '.hint.pulsing | join(" ")' <<<"$reply")
    overlays=$(jq -r '.hint.overlays | join(",")' <<<"$reply")
    read -r -a aims <<<"$targets"
    if [ "${#aims[@]}" -ge 2 ]; then
        action="drag ${aims[0]} ${aims[1]}"
    elif [ "${#aims[@]}" -eq 1 ]; then
        action="tap ${aims[0]}"
    elif [ -n "$pulsing" ]; then
        action="tap ${pulsing%% *}"
    else
        action=""
    fi
    if [ -n "$action" ]; then
        if [ "$action" != "$last" ]; then
            note "scene $scene [$overlays] $action"
            same=0
        fi
        same=$((same + 1))
        if [ "$same" -gt 600 ]; then
            echo "FAIL the hint in scene $scene keeps asking for \"$action\", which changes nothing"
            exit 1
        fi
        # A hint that stays on the same object (an egg counting down) is tapped, with a
        # pause now and then.
        if [ $((same % 30)) = 0 ]; then
            send "wait 60"
        fi
        send "$action"
        last="$action"
        stale=0
        waited=0
        continue
    fi
    # No hint: tap again where the last tap went, if that is still on screen.
    stale=$((stale + 1))
    again=""
    if [[ "$last" == "tap "* ]]; then
        # Only where the same thing still takes the tap: a button another screen now covers
        # is not tapped through to what lies on top of it.
        name=${last#tap }
        if [[ "$name" == *Button* ]]; then
            ask "active $name"
            if [[ "$reply" == *'"active":true'* ]]; then
                ask "interactable $name"
                [[ "$reply" == *'"interactable":true'* ]] && again="$last"
            fi
        else
            ask "active $name"
            [[ "$reply" == *'"active":true'* ]] && again="$last"
        fi
    fi
    if [ -n "$again" ] && [ "$stale" -le 60 ]; then
        [ "$stale" = 1 ] && note "scene $scene no hint: repeats $again"
        send "$again"
        continue
    fi
    waited=$((waited + 1))
    [ "$waited" = 1 ] && note "scene $scene no hint: waits"
    if [ "$waited" -gt 45 ]; then
        echo "FAIL lost in scene $scene without a hint (trace: $(tail -n 5 "$trace" | tr '\n' ' '))"
        exit 1
    fi
    # A moment first (a screen fading in), then longer (an egg counting down).
    if [ "$waited" -le 5 ]; then
        send "wait 2"
    else
        send "wait 60"
    fi
    stale=0
done

failures=0
# expect NAME WANT GOT: GOT must contain WANT.
expect() {
    if [[ "$3" != *"$2"* ]]; then
        echo "FAIL $1"
        echo "  want: $2"
        echo "  got:  $3"
        failures=$((failures + 1))
    fi
}
done_flag='"m_value":true'
ask "scene?"
at="$reply"
for key in tapTutor dnaBuyTutor incubatorTutor; do
    ask "print $key"
    expect "$key-done" "$done_flag" "$reply"
done
ask "print nextStepHint"
expect back-to-the-laboratory-followed '"value":1' "$reply"
if [ "$goal" = mahjong ]; then
    expect first-mahjong-tap-in-mahjong '{"scene":4}' "$at"
fi
send "quit"
wait "$GAME_PID" 2>/dev/null

# A restart: the eggs are restored into their incubators, which raises the incubator hint's
# event again, and the laboratory opens on its tap area; the finished hints stay away.
out=$("$PELOTRIX" run - --data-dir "$data" --seed 5 --now "2026-01-05 11:00:00" 2>"$work/err" <<'SCRIPT'
scene 2
frames 5
active IncubatorTutorial
active DNABuyTutorial
scene 1
frames 5
active TapTutorial
active DNABuyTutorial
quit
SCRIPT
)
rc=$?
expect restart-session-exit "0" "$rc"
expect incubator-hint-stays-done '{"name":"IncubatorTutorial","active":false}' "$out"
expect tap-hint-stays-done '{"name":"TapTutorial","active":false}' "$out"
expect dna-hint-stays-done-in-both "2" "$(grep -c '{"name":"DNABuyTutorial","active":false}' <<<"$out")"
if [ "$failures" != 0 ]; then
    echo "$failures new player check(s) failed"
    exit 1
fi
echo "new player scenario reached $goal in $steps steps"
