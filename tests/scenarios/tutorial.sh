#!/usr/bin/env bash
# The laboratory's first-time hints played through the program: the tap hint is there on
# entering and goes at the first tap, the DNA hint comes once the balance passes 25 coins and
# goes at the first purchase, both are stored as done and stay away after a restart. The
# hints never take the taps they point at.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 11; }

done_flag='"decoded":{"$class":"System.Boolean","m_value":true}'
open_flag='"decoded":{"$class":"System.Boolean","m_value":false}'

# A fresh install, from the loading screen to the laboratory.
out=$(session <<'SCRIPT'
wait 3
scene?
active TapTutorial
active TapTutorialHand
active DNABuyTutorial
print tapTutor
tap TapArea
active TapTutorial
print tapTutor
text CoinsText
tap TapArea
tap TapArea
tap TapArea
tap TapArea
text CoinsText
active DNABuyTutorial
tap TapArea
text CoinsText
active DNABuyTutorial
active DNABuyTutorialHand
print dnaBuyTutor
tap DNAButton_Love
text CoinsText
active DNABuyTutorial
print dnaBuyTutor
quit
SCRIPT
)
expect loads-laboratory '{"scene":1}' "$out"
expect tap-hint-on-entering '{"name":"TapTutorial","active":true}' "$out"
expect tap-hint-points '{"name":"TapTutorialHand","active":true}' "$out"
expect tap-flag-open "$(printf '%s' "{\"key\":\"tapTutor\",\"type\":\"string\",")" "$out"
expect tap-flag-starts-false "$open_flag" "$out"
expect tap-goes-through-the-hint '{"name":"CoinsText","text":"5"}' "$out"
expect twenty-five-is-not-enough "$(printf '%s\n%s' '{"name":"CoinsText","text":"25"}' '{"name":"DNABuyTutorial","active":false}')" "$out"
expect twenty-six-and-more "$(printf '%s\n%s\n%s' '{"name":"CoinsText","text":"30"}' '{"name":"DNABuyTutorial","active":true}' '{"name":"DNABuyTutorialHand","active":true}')" "$out"
expect purchase-through-the-hint '{"name":"CoinsText","text":"5"}' "$(echo "$out" | tail -n 3)"
expect purchase-ends-the-hint '{"name":"DNABuyTutorial","active":false}' "$(echo "$out" | tail -n 2)"
expect dna-flag-done "$done_flag" "$(echo "$out" | tail -n 1)"
# Both flags true at the end; the tap flag was printed true right after the first tap.
expect tap-flag-done "$(printf '%s\n%s' '{"name":"TapTutorial","active":false}' "{\"key\":\"tapTutor\",\"type\":\"string\",\"value\":")" "$out"

# A restart: both hints stay away, whatever the balance does.
out=$(session <<'SCRIPT'
wait 3
scene?
active TapTutorial
tap TapArea
tap TapArea
tap TapArea
tap TapArea
tap TapArea
text CoinsText
active DNABuyTutorial
print tapTutor
print dnaBuyTutor
quit
SCRIPT
)
expect restart-laboratory '{"scene":1}' "$out"
expect no-tap-hint-after-restart '{"name":"TapTutorial","active":false}' "$out"
expect no-dna-hint-after-restart "$(printf '%s\n%s' '{"name":"CoinsText","text":"30"}' '{"name":"DNABuyTutorial","active":false}')" "$out"
expect flags-stay-done "$(printf '%s' "$done_flag")" "$(echo "$out" | tail -n 2 | head -n 1)"
expect flags-stay-done-dna "$done_flag" "$(echo "$out" | tail -n 1)"

finish tutorial
