#!/usr/bin/env bash
# Commit-boundary kill test: a short scripted session (coins granted, a full DNA chain bought
# strand by strand, which makes an egg, then taps) is run once to the end, then again on a fresh
# folder for every commit it makes, killed right after that commit (PELOTRIX_KILL_AFTER_COMMIT,
# an end as SIGKILL's). Each killed folder must hold exactly a whole number of actions: the
# coins plus the price of every strand bought equal the coins granted plus those tapped, every
# strand bought is stored in order, one egg per completed chain and none twice, as many chosen
# cards as filled slots, and `save check` passes; a restarted game opens it and shows its coins.
#
#   commit-kill.sh            every boundary
#   COMMIT_KILL_STRIDE=K      every K-th boundary (and the last), for a shorter run
set -uo pipefail
source "$(dirname "$0")/common.bash"
stride=${COMMIT_KILL_STRIDE:-1}
now="2026-03-02 10:00:00"

script=$work/session.txt
cat >"$script" <<'SCRIPT'
set coins_ value int 1000
scene 1
frames 3
tap DNAButton_Atom
tap DNAButton_Love
tap DNAButton_Agility
tap DNAButton_Strength
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
tap DNAButton_Love
frames 30
scene 1
frames 3
tap TapArea
tap TapArea
tap TapArea
frames 3
SCRIPT

# The uninterrupted session, with the coins after every action: the price of each strand.
{
    echo "print coins_"
    while read -r line; do
        echo "$line"
        case "$line" in tap*) echo "print coins_"; echo "print chainCount"; echo "print amountFilled" ;; esac
    done <"$script"
} >"$work/reference.txt"
"$PELOTRIX" run "$work/reference.txt" --data-dir "$work/reference" --seed 5 --now "$now" >"$work/reference.out" 2>"$work/err"
rc=$?
[ "$rc" = 0 ] || { echo "FAIL the uninterrupted session: exit $rc: $(cat "$work/err")"; exit 1; }

boundary=0
last=0
killed=0
while :; do
    boundary=$((boundary + 1))
    folder=$work/kill$boundary
    # (The group keeps the shell's own "Killed" line out of the output.)
    { PELOTRIX_KILL_AFTER_COMMIT=$boundary "$PELOTRIX" run "$script" --data-dir "$folder" --seed 5 --now "$now" \
        >/dev/null 2>"$work/err"; } 2>/dev/null
    rc=$?
    if [ "$rc" != 137 ]; then
        # The session made fewer commits than this: it ran to its end.
        [ "$rc" = 0 ] || { echo "FAIL boundary $boundary: exit $rc: $(cat "$work/err")"; failures=$((failures + 1)); }
        rm -rf "$folder"
        break
    fi
    last=$boundary
    if ((boundary % stride != 0 && boundary != 1)); then
        rm -rf "$folder"
        continue
    fi
    killed=$((killed + 1))
    python3 "$(dirname "$0")/commit_kill_check.py" "$PELOTRIX" "$folder" "$work/reference.out" "$boundary" ||
        failures=$((failures + 1))
    rm -rf "$folder"
done
echo "commit-kill: the session makes $last commits; $killed boundaries killed and checked"
# With a stride the last boundary is checked too: it holds the whole session.
if ((stride > 1 && last % stride != 0 && last > 1)); then
    { PELOTRIX_KILL_AFTER_COMMIT=$last "$PELOTRIX" run "$script" --data-dir "$work/last" --seed 5 --now "$now" \
        >/dev/null 2>&1; } 2>/dev/null
    python3 "$(dirname "$0")/commit_kill_check.py" "$PELOTRIX" "$work/last" "$work/reference.out" "$last" ||
        failures=$((failures + 1))
fi
((last >= 10)) || { echo "FAIL the session made only $last commits"; failures=$((failures + 1)); }
finish commit-kill
