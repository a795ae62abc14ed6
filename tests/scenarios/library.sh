#!/usr/bin/env bash
# The library played through the program: cards unlock up to the recorded star levels, a
# chosen card fills the first empty slot and is saved with its slot, a second card of a chosen
# kind is refused, a tapped slot gives its card back, and the choices survive a restart.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 7; }

# line KEY OUTPUT: the last answer of `print KEY` in OUTPUT.
line() {
    grep -F "\"key\":\"$1\"" <<<"$2" | tail -n 1
}
true_flag='"decoded":{"$class":"System.Boolean","m_value":true}'
false_flag='"decoded":{"$class":"System.Boolean","m_value":false}'

# Owl has reached two stars, Wolf one; nothing else was ever hatched.
out=$(session <<'SCRIPT'
scene 5
set vibration int 1
set Owl_monster int 1
set Wolf_monster int 0
scene 5
scene?
interactable Card_OwlOne
interactable Card_OwlTwo
interactable Card_OwlThree
interactable Card_CactusOne
print OwlTwo_card
print OwlThree_card
haptics
tap Card_OwlOne
wait 1
print OwlOne_cardChosed
print 0_monsterCard
print amountOfChosedCards
haptics
log
tap Card_OwlTwo
log
print 1_monsterCard
tap Card_WolfOne
wait 1
print 1_monsterCard
tap CardSlot0
print 0_monsterCard
print OwlOne_cardChosed
haptics
quit
SCRIPT
)
expect opens-library '{"scene":5}' "$out"
expect one-star-unlocked '{"name":"Card_OwlOne","interactable":true}' "$out"
expect two-star-unlocked '{"name":"Card_OwlTwo","interactable":true}' "$out"
expect three-star-locked '{"name":"Card_OwlThree","interactable":false}' "$out"
expect never-hatched-locked '{"name":"Card_CactusOne","interactable":false}' "$out"
expect unlock-saved "$true_flag" "$(line OwlTwo_card "$out")"
expect lock-saved "$false_flag" "$(line OwlThree_card "$out")"
expect chosen-into-slot-0 '{"key":"0_monsterCard","type":"string","value":"Owl,One"}' "$out"
expect chosen-flag "$true_flag" "$(grep -F OwlOne_cardChosed <<<"$out" | head -n 1)"
expect chosen-counted '"decoded":{"$class":"System.Int32","m_value":1}' "$(line amountOfChosedCards "$out")"
expect no-haptic-before-a-tap '{"haptics":[]}' "$out"
expect press-haptic '{"haptics":["SoftImpact"]}' "$out"
expect same-kind-refused 'This type already chosed' "$out"
expect same-kind-not-placed '{"key":"1_monsterCard","type":"string","value":"null"}' "$out"
expect next-kind-slot-1 '{"key":"1_monsterCard","type":"string","value":"Wolf,One"}' "$out"
expect given-back '{"key":"0_monsterCard","type":"string","value":"null"}' "$out"
expect given-back-flag "$false_flag" "$(line OwlOne_cardChosed "$out")"

# A restart: the Wolf card comes back into the first slot, without being counted again.
out=$(session <<'SCRIPT'
scene 5
frames 2
print amountOfChosedCards
print 0_monsterCard
print WolfOne_cardChosed
tap Card_OwlTwo
wait 1
print 1_monsterCard
print amountOfChosedCards
quit
SCRIPT
)
expect count-kept '"decoded":{"$class":"System.Int32","m_value":1}' "$(grep -F amountOfChosedCards <<<"$out" | head -n 1)"
expect refilled-slot-0 '{"key":"0_monsterCard","type":"string","value":"Wolf,One"}' "$out"
expect chosen-kept "$true_flag" "$(line WolfOne_cardChosed "$out")"
expect two-star-next '{"key":"1_monsterCard","type":"string","value":"Owl,Two"}' "$out"
expect counted-two '"decoded":{"$class":"System.Int32","m_value":2}' "$(line amountOfChosedCards "$out")"

# Every key the library wrote has the shape the save check expects.
if ! "$PELOTRIX" save check --data-dir "$data" >"$work/check" 2>&1; then
    echo "FAIL save check: $(cat "$work/check")"
    failures=$((failures + 1))
fi

finish library
