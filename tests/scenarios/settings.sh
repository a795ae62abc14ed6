#!/usr/bin/env bash
# The settings behind the gear of every location, played through the program: the closed
# panel lets the navigation bar work, the sound and music switches and the vibration toggle
# are stored at once and read back after a restart, in another location too.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 3; }

off='"decoded":{"$class":"System.Boolean","m_value":false}'
on='"decoded":{"$class":"System.Boolean","m_value":true}'

out=$(session <<'SCRIPT'
wait 3
tap SoundButton
print Sound
tap IncubatorButton
scene?
tap SettingsButton
tap SoundButton
tap MusicButton
tap VibrationButton
print Sound
print Music
print vibration
tap SettingsClose
tap LaboratoryButton
scene?
kill
SCRIPT
)
expect closed-panel-takes-no-tap "$on" "$(echo "$out" | head -n 1)"
expect closed-panel-leaves-the-bar '{"scene":2}' "$out"
expect sound-and-music-off "$off" "$(echo "$out" | grep '"key":"Music"')"
expect sound-off "$off" "$(echo "$out" | grep '"key":"Sound","type"')"
expect vibration-off '{"key":"vibration","type":"int","value":0}' "$out"
expect closed-again-bar-works '{"scene":1}' "$(echo "$out" | tail -n 1)"

# A restart, straight into the nursery: the switches and their looks are as left.
out=$(session <<'SCRIPT'
scene 3
active SoundOff
active MusicOff
active VibrationOff
tap SettingsButton
tap MusicButton
print Music
print Sound
quit
SCRIPT
)
expect sound-look-after-restart '{"name":"SoundOff","active":true}' "$out"
expect music-look-after-restart '{"name":"MusicOff","active":true}' "$out"
expect vibration-look-after-restart '{"name":"VibrationOff","active":true}' "$out"
expect music-back-on "$on" "$(echo "$out" | grep '"key":"Music"')"
expect sound-stays-off "$off" "$(echo "$out" | grep '"key":"Sound"')"

finish settings
