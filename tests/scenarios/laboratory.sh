#!/usr/bin/env bash
# The laboratory played through the program: taps earn coins, DNA buttons spend their price
# only while it is covered, a full chain is counted once and that count, the balance and the
# vibration setting survive a restart.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 7; }

# A fresh install, from the loading screen to the laboratory.
out=$(session <<'SCRIPT'
wait 3
scene?
text CoinsText
active TapToBoost
print coins_
tap TapArea
tap TapArea
tap TapArea
text CoinsText
print coins_
interactable DNAButton_Atom
tap DNAButton_Love
text CoinsText
print vibration
tap SettingsButton
tap VibrationButton
print vibration
active VibrationOff
quit
SCRIPT
)
expect loads-laboratory '{"scene":1}' "$out"
expect fresh-balance '{"name":"CoinsText","text":"0"}' "$out"
expect hint-when-short '{"name":"TapToBoost","active":true}' "$out"
expect fresh-store '"decoded":{"$class":"System.Int32","m_value":0}' "$out"
expect taps-earn '{"name":"CoinsText","text":"15"}' "$out"
expect taps-stored '"decoded":{"$class":"System.Int32","m_value":15}' "$out"
expect too-few-coins '{"name":"DNAButton_Atom","interactable":false}' "$out"
expect unaffordable-buys-nothing "$(printf '%s\n%s' '{"name":"DNAButton_Atom","interactable":false}' '{"name":"CoinsText","text":"15"}')" "$out"
expect vibration-on-at-first '{"key":"vibration","type":"int","value":1}' "$out"
expect vibration-switched-off '{"key":"vibration","type":"int","value":0}' "$out"
expect vibration-off-look '{"name":"VibrationOff","active":true}' "$out"

# Rich now: the shortest chain has ten slots; the tenth strand completes it.
out=$(session <<'SCRIPT'
set coins_ value int 1000
scene 1
text CoinsText
active TapToBoost
text Price
objects Rung
tap DNAButton_Atom
text CoinsText
print coins_
tap DNAButton_Love
tap DNAButton_Agility
tap DNAButton_Strength
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
print chainCount
tap DNAButton_Love
print chainCount
text CoinsText
quit
SCRIPT
)
expect atom-price '{"name":"Price","text":"40"}' "$out"
expect rich-balance '{"name":"CoinsText","text":"1000"}' "$out"
expect no-hint-when-rich '{"name":"TapToBoost","active":false}' "$out"
expect five-rungs-first "$(printf '{"name":"Rung","active":true},%.0s' 1 2 3 4)"'{"name":"Rung","active":true}]}' "$out"
expect buy-spends-price '{"name":"CoinsText","text":"960"}' "$out"
expect spend-stored '"m_value":960}' "$out"
expect not-full-at-nine '"decoded":{"$class":"System.Int32","m_value":0}' "$out"
expect full-at-ten '"decoded":{"$class":"System.Int32","m_value":1}' "$out"
expect all-spent '{"name":"CoinsText","text":"735"}' "$out"

# A new session: the count, the balance and the setting are read back; the chain is longer.
out=$(session <<'SCRIPT'
scene 1
print chainCount
text CoinsText
objects Rung
active VibrationOff
quit
SCRIPT
)
expect count-survives '"decoded":{"$class":"System.Int32","m_value":1}' "$out"
expect balance-survives '{"name":"CoinsText","text":"735"}' "$out"
rungs=$(grep -o '"name":"Rung"' <<<"$out" | wc -l)
expect longer-chain 18 "$rungs"
expect setting-survives '{"name":"VibrationOff","active":true}' "$out"

# The egg bonus pays once per offer: right after its reward, while the egg still shrinks
# away, a second tap starts no video (a fresh install offers the egg bonus first, at 30 s).
data=$work/bonus
out=$(session <<'SCRIPT'
scene 1
ads fill
wait 31
interactable EggBonusButton
tap EggBonusButton
frames 3
active AdOverlay
ads reward
frames 1
interactable EggBonusButton
tap EggBonusButton
frames 3
active AdOverlay
quit
SCRIPT
)
expect egg-bonus-offered '{"name":"EggBonusButton","interactable":true}
{"name":"AdOverlay","active":true}' "$out"
expect egg-bonus-taken-once '{"name":"EggBonusButton","interactable":false}
{"name":"AdOverlay","active":false}' "$out"

finish laboratory
