#!/usr/bin/env bash
# The navigation bar played through the program: from the loading screen to the laboratory,
# then through all five locations by tapping the bar; the current location's button is
# disabled, the mahjong and library buttons open only with the progress that allows them, and
# a tap on the closed mahjong button invites to an open library.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 3; }

# A fresh install: only the three first locations can be reached.
out=$(session <<'SCRIPT'
scene?
wait 3
scene?
interactable LaboratoryButton
interactable MahjongButton
interactable LibraryButton
tap MahjongButton
tap LibraryButton
tap LaboratoryButton
frames 1
scene?
tap IncubatorButton
frames 1
scene?
interactable IncubatorButton
tap NurseryButton
frames 1
scene?
tap LaboratoryButton
frames 1
scene?
haptics
quit
SCRIPT
)
expect starts-loading '{"scene":0}' "$out"
expect opens-laboratory "$(printf '%s\n%s' '{"scene":1}' '{"name":"LaboratoryButton","interactable":false}')" "$out"
expect mahjong-closed '{"name":"MahjongButton","interactable":false}' "$out"
expect library-closed '{"name":"LibraryButton","interactable":false}' "$out"
expect closed-buttons-stay "$(printf '%s\n%s' '{"name":"LibraryButton","interactable":false}' '{"scene":1}')" "$out"
expect to-incubator "$(printf '%s\n%s' '{"scene":2}' '{"name":"IncubatorButton","interactable":false}')" "$out"
expect to-nursery '{"scene":3}' "$out"
expect back-to-laboratory "$(printf '%s\n%s' '{"scene":3}' '{"scene":1}')" "$out"
# One soft haptic per load, and one more from the incubators' repair pop-up, which closes
# itself (with its haptic) when the location opens.
expect soft-haptic-per-load '{"haptics":["SoftImpact","SoftImpact","SoftImpact","SoftImpact"]}' "$out"

# The library open and five cards chosen: every location, each reached from the bar.
# The progress is stored before the session that plays it starts: a running game reads its
# persistent values once, when the save registry comes up on the first screen.
session >/dev/null <<'SCRIPT'
set libraryAvailable value bool true
set amountOfChosedCards value int 5
quit
SCRIPT
out=$(session <<'SCRIPT'
scene 1
interactable MahjongButton
interactable LibraryButton
tap IncubatorButton
frames 1
scene?
tap NurseryButton
frames 1
scene?
tap MahjongButton
frames 1
scene?
interactable MahjongButton
interactable LibraryButton
tap LibraryButton
frames 1
scene?
interactable LibraryButton
interactable MahjongButton
text CoinsText
tap MahjongButton
frames 1
scene?
tap LaboratoryButton
frames 1
scene?
quit
SCRIPT
)
expect mahjong-open '{"name":"MahjongButton","interactable":true}' "$out"
expect library-open '{"name":"LibraryButton","interactable":true}' "$out"
expect all-five "$(printf '{"scene":%s}\n' 2 3 4)" "$out"
expect in-mahjong "$(printf '%s\n%s\n%s' '{"scene":4}' '{"name":"MahjongButton","interactable":false}' '{"name":"LibraryButton","interactable":true}')" "$out"
expect in-library "$(printf '%s\n%s\n%s' '{"scene":5}' '{"name":"LibraryButton","interactable":false}' '{"name":"MahjongButton","interactable":true}')" "$out"
expect coins-everywhere '{"name":"CoinsText","text":"0"}' "$out"
expect round-trip "$(printf '{"scene":%s}\n' 4 1)" "$out"

# The library open but the set incomplete: the closed mahjong button invites to the library.
# The progress is stored before the session that plays it starts: a running game reads its
# persistent values once, when the save registry comes up on the first screen.
session >/dev/null <<'SCRIPT'
set libraryAvailable value bool true
set amountOfChosedCards value int 3
quit
SCRIPT
out=$(session <<'SCRIPT'
scene 3
tap LibraryPopupGo
frames 1
scene?
tap MahjongButton
tap LibraryPopupClose
tap LibraryPopupGo
frames 1
scene?
tap MahjongButton
tap LibraryPopupGo
frames 1
scene?
tap MahjongButton
tap LibraryPopupGo
frames 1
scene?
haptics
quit
SCRIPT
)
lines=$(grep -c '"scene":' <<<"$out")
expect four-answers 4 "$lines"
expect hidden-and-closed-invitation-take-no-tap "$(printf '%s\n%s\n%s' '{"scene":3}' '{"scene":3}' '{"scene":5}')" "$out"
expect no-invitation-in-library "$(printf '%s\n%s' '{"scene":5}' '{"scene":5}')" "$out"
expect close-and-go-haptics '{"haptics":["SoftImpact","SoftImpact"]}' "$out"

finish navigation
