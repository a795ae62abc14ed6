#!/usr/bin/env bash
# The laboratory's offers and reports: the analytics of a purchase and of a received egg, an
# upgrade for a rewarded video, the short hatch time of the first five eggs, and the tap and
# egg bonuses taking turns across a restart.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() {
    "$PELOTRIX" run - --data-dir "$data" --seed 7 2>"$work/err"
}
count() {
    grep -o "$1" <<<"$2" | wc -l
}
# Enough taps of one DNA kind to fill any early chain; taps after the chain is full land on
# the egg screen, which covers the shop.
fill() {
    for _ in $(seq 1 30); do
        echo "tap DNAButton_$1"
    done
}

# One purchase reports "upgrade_done" once; a hatched egg reports "Egg_received" once.
out=$(session <<SCRIPT
set coins_ value int 100000
scene 1
events
tap DNAButton_Strength
events
$(fill Love)
events
wait 2
tap HatchButton
wait 1
events
scene?
wait 1
text Incubator1Text
print eggCount
quit
SCRIPT
)
expect purchase-event '{"events":[{"service":"attribution","name":"upgrade_done","params":[["dna_level","0"],["upgrade_type","Strength"],["currency_balance","99975"],["upgrade_level","1"]' "$out"
expect purchase-counts '["item_upgrade_count","1"]' "$out"
expect received-event '{"events":[{"service":"attribution","name":"Egg_received","params":[["monster_type",' "$out"
expect received-once "1" "$(count '"Egg_received"' "$out")"
expect received-dna-level '["dna_level","1"]' "$out"
expect incubators-open '{"scene":2}' "$out"
# A first egg of the two top rarities hatches in 30 minutes.
expect first-egg-short '{"name":"Incubator1Text","text":"00:29:' "$out"
expect counted '"m_value":1}' "$out"

# The fifth egg still hatches in 30 minutes, the sixth takes the Legendary time, two hours
# (each chain is made a first one again, so ten Love strands judge it Legendary).
out=$(session <<SCRIPT
set eggCount value int 4
set chainCount value int 0
scene 1
$(fill Love)
wait 2
text EggTitle
tap HatchButton
wait 2
text Incubator2Text
set chainCount value int 0
scene 1
$(fill Love)
wait 2
text EggTitle
tap HatchButton
wait 2
text Incubator3Text
print eggCount
quit
SCRIPT
)
expect fifth-legendary "2" "$(count '"text":"Legendary egg"' "$out")"
expect fifth-egg-short '{"name":"Incubator2Text","text":"00:29:' "$out"
expect sixth-egg-own-time '{"name":"Incubator3Text","text":"01:59:' "$out"
expect six-counted '"m_value":6}' "$out"

# An upgrade for a rewarded video: the egg comes back one rarity up with only the hatch button.
data="$work/upgrade"
out=$(session <<SCRIPT
set coins_ value int 100000
scene 1
ads fill
tap DNAButton_Atom
tap DNAButton_Agility
tap DNAButton_Atom
tap DNAButton_Agility
tap DNAButton_Atom
tap DNAButton_Agility
tap DNAButton_Atom
tap DNAButton_Agility
tap DNAButton_Atom
tap DNAButton_Agility
text EggTitle
wait 2
interactable UpgradeButton
tap UpgradeButton
wait 0.5
active AdOverlay
ads reward
wait 3
text EggTitle
interactable UpgradeButton
interactable HatchNoThanksButton
interactable HatchButton
events
quit
SCRIPT
)
expect before-upgrade '{"name":"EggTitle","text":"Rare egg"}' "$out"
expect upgrade-offered '{"name":"UpgradeButton","interactable":true}' "$out"
expect video-shown '{"name":"AdOverlay","active":true}' "$out"
expect upgraded '{"name":"EggTitle","text":"Epic egg"}' "$out"
expect no-second-upgrade '{"name":"UpgradeButton","interactable":false}' "$out"
expect no-thanks-gone '{"name":"HatchNoThanksButton","interactable":false}' "$out"
expect hatch-after-upgrade '{"name":"HatchButton","interactable":true}' "$out"
expect reward-reported '["action","reward_received"]' "$out"

# The egg bonus is offered first; the tap bonus is next, after a restart too.
data="$work/bonus"
out=$(session <<'SCRIPT'
scene 1
interactable TapBonusButton
wait 31
interactable TapBonusButton
print switch
quit
SCRIPT
)
expect no-tap-bonus-first "2" "$(count '{"name":"TapBonusButton","interactable":false}' "$out")"
expect switched '"m_value":true}' "$out"
out=$(session <<'SCRIPT'
scene 1
wait 31
interactable TapBonusButton
text TapBonusText
print switch
quit
SCRIPT
)
expect tap-bonus-after-restart '{"name":"TapBonusButton","interactable":true}' "$out"
expect tap-bonus-label '{"name":"TapBonusText","text":"for 60 sec."}' "$out"
expect switched-back '"m_value":false}' "$out"

finish eggs-offers
