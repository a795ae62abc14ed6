#!/usr/bin/env bash
# The nursery played through the program: two stored one-star owls wander the islands with the
# merge hint shown; dragging one onto the other leaves one two-star owl, records the star level,
# shows its card and saves the list, which the next visit restores.
set -uo pipefail
source "$(dirname "$0")/common.bash"

session() { checked_session 11; }

# Two one-star Agility owls, as the nursery stores its list.
two_owls='AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwEAQAAAH5TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1BlbG90cml4LkROQU1haW4uTW9uc3RlciwgUGVsb3RyaXgsIFZlcnNpb249MC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsXV0DAAAABl9pdGVtcwVfc2l6ZQhfdmVyc2lvbgQAABpQZWxvdHJpeC5ETkFNYWluLk1vbnN0ZXJbXQIAAAAICAkDAAAAAgAAAAIAAAAHAwAAAAABAAAABAAAAAQYUGVsb3RyaXguRE5BTWFpbi5Nb25zdGVyAgAAAAkEAAAACQUAAAANAgUEAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgMAAAAFX3R5cGUIX2RuYVR5cGUGX3N0YXJzBAQEEFBlbG90cml4Lk1vYlR5cGUCAAAAEFBlbG90cml4LkROQVR5cGUCAAAADlBlbG90cml4LlN0YXJzAgAAAAIAAAAF+v///xBQZWxvdHJpeC5Nb2JUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABQAAAAX5////EFBlbG90cml4LkROQVR5cGUBAAAAB3ZhbHVlX18ACAIAAAABAAAABfj///8OUGVsb3RyaXguU3RhcnMBAAAAB3ZhbHVlX18ACAIAAAAAAAAAAQUAAAAEAAAAAff////6////BQAAAAH2////+f///wEAAAAB9f////j///8AAAAACw=='

out=$(session <<SCRIPT
set monsterSave string $two_owls
scene 3
frames 30
objects Owl
active MergeText
drag OwlOne#0 OwlOne#1
frames 2
objects Owl
active MergeText
print Owl_monster
text Name
dump store
SCRIPT
)
expect "two owls at first" '{"objects":[{"name":"OwlOne","active":true},{"name":"OwlOne","active":true}]}' "$out"
expect "hint while a pair exists" '{"name":"MergeText","active":true}' "$out"
expect "one two-star owl after the drag" '{"objects":[{"name":"OwlTwo","active":true}]}' "$out"
expect "hint gone with the pair" '{"name":"MergeText","active":false}' "$out"
expect "star level recorded" '{"key":"Owl_monster","type":"int","value":1}' "$out"
expect "stored list holds the two-star owl" '"_stars":{"$class":"Pelotrix.Stars","value__":1}' "$out"

# The next visit restores the merged owl and shows no hint.
out=$(session <<'SCRIPT'
scene 3
frames 5
objects Owl
active MergeText
SCRIPT
)
expect "restored after the merge" '{"objects":[{"name":"OwlTwo","active":true}]}' "$out"
expect "no hint without a pair" '{"name":"MergeText","active":false}' "$out"

finish nursery
