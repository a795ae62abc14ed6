#!/usr/bin/env bash
# A game ended at any moment loses nothing the player paid for: an unfinished chain comes
# back after leaving, after `kill` and after a real SIGKILL of a running session; a judged egg
# reopens its screen (with the navigation bar locked); a sent egg lands in one incubator; an
# opened egg's monster lands in the nursery once.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() {
    "$PELOTRIX" run - --data-dir "$data" --seed 7 2>"$work/err"
}
count() {
    local n
    n=$(grep -o "$1" <<<"$2" | wc -l)
    echo "$n"
}

# Three strands, then killed while the laboratory is open.
out=$(session <<'SCRIPT'
set coins_ value int 100000
scene 1
tap DNAButton_Atom
tap DNAButton_Love
tap DNAButton_Strength
kill
SCRIPT
)
expect first-kill-clean "" "$(cat "$work/err")"

out=$(session <<'SCRIPT'
print amountFilled
print DNA_0
print DNA_1
print DNA_2
scene 1
tap DNAButton_Agility
quit
SCRIPT
)
expect killed-count '"m_value":3}' "$out"
expect killed-first '{"key":"DNA_0","type":"string","value":"Atom"}' "$out"
expect killed-third '{"key":"DNA_2","type":"string","value":"Strength"}' "$out"

# A normal exit stores each strand once; leaving and coming back keeps them too.
out=$(session <<'SCRIPT'
print amountFilled
print DNA_3
print DNA_4
scene 1
scene 2
scene 1
print amountFilled
kill
SCRIPT
)
expect quit-count "$(printf '%s\n' '"m_value":4}')" "$out"
expect quit-added '{"key":"DNA_3","type":"string","value":"Agility"}' "$out"
expect quit-no-duplicate '{"key":"DNA_4","absent":true}' "$out"
expect left-and-back-count "2" "$(count '"m_value":4}' "$out")"

# A real SIGKILL of a running session, right after its fifth strand was bought.
mkfifo "$work/in"
"$PELOTRIX" run - --data-dir "$data" --seed 7 <"$work/in" >"$work/live" 2>"$work/err" &
pid=$!
exec 3>"$work/in"
printf 'scene 1\ntap DNAButton_Love\nprint amountFilled\n' >&3
for _ in $(seq 1 200); do
    grep -q amountFilled "$work/live" && break
    sleep 0.05
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null
exec 3>&-
expect sigkill-answered '"m_value":5}' "$(cat "$work/live")"

out=$(session <<'SCRIPT'
print amountFilled
print DNA_4
scene 1
print amountFilled
kill
SCRIPT
)
expect sigkill-count "2" "$(count '"m_value":5}' "$out")"
expect sigkill-strand '{"key":"DNA_4","type":"string","value":"Love"}' "$out"
check=$("$PELOTRIX" save check --data-dir "$data")
expect store-checks-after-sigkill "" "$check"

# A fresh store: a judged egg, killed on its screen, comes back on it; the bar stays locked.
data="$work/egg"
out=$(session <<'SCRIPT'
set coins_ value int 100000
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
active EggScreenMain
text EggTitle
kill
SCRIPT
)
expect judged-shown '{"name":"EggScreenMain","active":true}' "$out"
expect judged-title '{"name":"EggTitle","text":"Legendary egg"}' "$out"
check=$("$PELOTRIX" save check --data-dir "$data")
expect store-checks-with-judged-egg "" "$check"

out=$(session <<'SCRIPT'
print judgedEgg
scene 1
active EggScreenMain
text EggTitle
print dnaLevel
print amountFilled
interactable IncubatorButton
interactable NurseryButton
tap NurseryButton
wait 2.5
scene?
interactable HatchButton
tap HatchButton
frames 3
print sentEgg
print judgedEgg
kill
SCRIPT
)
expect judged-stored '"key":"judgedEgg","type":"string"' "$out"
expect judged-reopened '{"name":"EggScreenMain","active":true}' "$out"
expect judged-reopened-title '{"name":"EggTitle","text":"Legendary egg"}' "$out"
expect judged-once '{"key":"dnaLevel","type":"int","value":1}' "$out"
expect chain-emptied '"m_value":0}' "$out"
expect bar-locked-incubator '{"name":"IncubatorButton","interactable":false}' "$out"
expect bar-locked-nursery '{"name":"NurseryButton","interactable":false}' "$out"
expect bar-tap-ignored '{"scene":1}' "$out"
expect hatch-offered '{"name":"HatchButton","interactable":true}' "$out"
expect sent-stored '"key":"sentEgg","type":"string"' "$out"
expect judged-dropped '{"key":"judgedEgg","absent":true}' "$out"
check=$("$PELOTRIX" save check --data-dir "$data")
expect store-checks-with-sent-egg "" "$check"

# The sent egg, killed before the incubators loaded, lands in one incubator, once.
out=$(session <<'SCRIPT'
scene 1
active EggScreenMain
scene 2
wait 1
print Incubator1_egg
print Incubator2_egg
print sentEgg
kill
SCRIPT
)
expect sent-not-reshown '{"name":"EggScreenMain","active":false}' "$out"
expect sent-landed '"key":"Incubator1_egg","type":"string","value":"AAEAAAD' "$out"
refuse sent-not-twice '"key":"Incubator2_egg","type":"string","value":"AAEAAAD' "$out"
expect deposit-cleared '{"key":"sentEgg","absent":true}' "$out"

out=$(session <<'SCRIPT'
scene 2
wait 1
print Incubator2_egg
set Incubator1_timer value float 0
kill
SCRIPT
)
refuse still-one-egg '"key":"Incubator2_egg","type":"string","value":"AAEAAAD' "$out"

# The ripe egg is opened and cracked, then the game is killed: the monster reaches the nursery.
out=$(session <<'SCRIPT'
scene 2
wait 0.5
tap Incubator1
wait 1.5
interactable NurseryButton
tap CrackButton
wait 1
print sentMonster
kill
SCRIPT
)
expect incubation-bar-locked '{"name":"NurseryButton","interactable":false}' "$out"
expect monster-kept '"key":"sentMonster","type":"string"' "$out"
check=$("$PELOTRIX" save check --data-dir "$data")
expect store-checks-with-monster "" "$check"

out=$(session <<'SCRIPT'
scene 2
print Incubator1_egg
scene 3
wait 0.5
active FireDragonOne
print sentMonster
kill
SCRIPT
)
refuse egg-gone '"key":"Incubator1_egg","type":"string","value":"AAEAAAD' "$out"
expect monster-placed '{"name":"FireDragonOne","active":true}' "$out"
expect monster-deposit-cleared '{"key":"sentMonster","absent":true}' "$out"

out=$(session <<'SCRIPT'
scene 3
wait 0.5
objects FireDragon
kill
SCRIPT
)
expect monster-once "1" "$(count '"name":"FireDragon' "$out")"

finish eggs-kill
