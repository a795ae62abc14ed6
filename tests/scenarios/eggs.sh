#!/usr/bin/env bash
# From a full chain to the egg screen and on to the incubators: the title names the rarity,
# hatching deposits the egg and opens build index 2.
set -uo pipefail
source "$(dirname "$0")/common.bash"

out=$("$PELOTRIX" run - --data-dir "$data" --seed 7 2>"$work/err" <<'SCRIPT'
set coins_ value int 1000
scene 1
active EggScreenMain
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
print DNA_0
quit
SCRIPT
)
expect first-visit-exit "" "$(cat "$work/err")"
expect no-egg-yet '{"name":"EggScreenMain","active":false}' "$out"

out=$("$PELOTRIX" run - --data-dir "$data" --seed 7 2>"$work/err" <<'SCRIPT'
print DNA_2
print amountFilled
scene 1
print amountFilled
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
active EggScreenMain
tap DNAButton_Love
active EggScreenMain
text EggTitle
wait 2
interactable UpgradeButton
interactable HatchButton
tap HatchButton
wait 1
scene?
log
quit
SCRIPT
)
expect stored-strand '{"key":"DNA_2","type":"string","value":"Love"}' "$out"
expect stored-count '"key":"amountFilled","type":"string"' "$out"
expect stored-three '"m_value":3}' "$out"
# The store keeps mirroring the chain while the laboratory is open.
expect open-count-kept "2" "$(grep -o '"m_value":3}' <<<"$out" | wc -l)"
expect screen-after-tenth "$(printf '%s\n%s' '{"name":"EggScreenMain","active":false}' '{"name":"EggScreenMain","active":true}')" "$out"
expect legendary-title '{"name":"EggTitle","text":"Legendary egg"}' "$out"
expect no-upgrade-for-legendary '{"name":"UpgradeButton","interactable":false}' "$out"
expect hatch-offered '{"name":"HatchButton","interactable":true}' "$out"
expect egg-deposited 'Egg saved: FireDragonEgg' "$out"
expect incubators-open '{"scene":2}' "$out"

finish eggs
