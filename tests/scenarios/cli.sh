#!/usr/bin/env bash
# The program's command line as players and tools use it: exit codes, JSON lines, the save
# tools and scripted sessions reading from a file and from standard input.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED_RC EXPECTED_STDOUT -- COMMAND...  (stdout compared exactly)
check() {
    local name=$1 want_rc=$2 want_out=$3
    shift 4
    local out rc
    out=$("$@" 2>"$work/err")
    rc=$?
    if [ "$rc" != "$want_rc" ] || [ "$out" != "$want_out" ]; then
        echo "FAIL $name: exit $rc (want $want_rc)"
        echo "  stdout: $out"
        echo "  want:   $want_out"
        echo "  stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}
# The error stream of the last check must be exactly one line.
one_error_line() {
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$lines" != 1 ]; then
        echo "FAIL $1: $lines lines on stderr, want 1: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}

data="$work/data"

check version 0 "pelotrix $("$PELOTRIX" --version | cut -d' ' -f2)" -- "$PELOTRIX" --version
check unknown-command 2 "" -- "$PELOTRIX" fly
one_error_line unknown-command

# Boxed int 5 as the game stores it, and the graph it decodes to.
boxed5=$("$PELOTRIX" nrbf encode '{"$class":"System.Int32","m_value":5}' | sed 's/.*"base64":"\([^"]*\)".*/\1/')
check nrbf-roundtrip 0 '{"$class":"System.Int32","m_value":5}' -- "$PELOTRIX" nrbf decode "$boxed5"
check nrbf-garbage 2 "" -- "$PELOTRIX" nrbf decode 'not base64 at all!'
one_error_line nrbf-garbage
check nrbf-truncated 2 "" -- "$PELOTRIX" nrbf decode "${boxed5:0:12}"
one_error_line nrbf-truncated

check save-missing-folder 2 "" -- "$PELOTRIX" save dump --data-dir "$work/absent"
one_error_line save-missing-folder

# A scripted session writes raw and boxed values; the save tools read them back.
cat >"$work/write.txt" <<'SCRIPT'
# raw values, then a persistent value's stream
set Coins int 250
set coins_ value int 1200
set Sound value bool true
print Coins
print nothing
quit
SCRIPT
check run-writes 0 '{"key":"Coins","type":"int","value":250}
{"key":"nothing","absent":true}' -- "$PELOTRIX" run "$work/write.txt" --data-dir "$data" --seed 1
check save-get-boxed 0 "{\"key\":\"coins_\",\"type\":\"string\",\"value\":\"$("$PELOTRIX" nrbf encode '{"$class":"System.Int32","m_value":1200}' | sed 's/.*"base64":"\([^"]*\)".*/\1/')\",\"decoded\":{\"\$class\":\"System.Int32\",\"m_value\":1200}}" -- "$PELOTRIX" save get coins_ --data-dir "$data"
check save-get-absent 2 "" -- "$PELOTRIX" save get nothing --data-dir "$data"
check save-check-clean 0 "" -- "$PELOTRIX" save check --data-dir "$data"

# A persistent value's key holding the wrong kind of value is reported by save check.
check save-set-bad 0 "" -- "$PELOTRIX" save set coins_ int 7 --data-dir "$data"
check save-check-bad 1 '{"key":"coins_","error":"holds an int where a string belongs"}' -- "$PELOTRIX" save check --data-dir "$data"
check save-set-float 0 "" -- "$PELOTRIX" save set timerSave float 2.5 --data-dir "$data"
check save-check-still-bad 1 '{"key":"coins_","error":"holds an int where a string belongs"}
{"key":"timerSave","error":"holds a float where a string belongs"}' -- "$PELOTRIX" save check --data-dir "$data"

# Card slot texts: "null" or a kind, a comma and a star level.
slots="$work/slots"
mkdir -p "$slots"
while read -r text want_rc; do
    "$PELOTRIX" save set 0_monsterCard string "$text" --data-dir "$slots"
    "$PELOTRIX" save check --data-dir "$slots" >/dev/null
    rc=$?
    [ "$rc" = "$want_rc" ] || { echo "FAIL slot-format '$text': exit $rc, want $want_rc"; failures=$((failures + 1)); }
done <<'TABLE'
null 0
Owl,Two 0
Wolf,Three 0
Owl,None 1
Owl 1
Dog,One 1
Owl,Four 1
TABLE

# Script errors: a malformed line is exit 2, a step that cannot run is exit 3.
printf 'frames many\n' >"$work/bad.txt"
check run-malformed 2 "" -- "$PELOTRIX" run "$work/bad.txt" --data-dir "$data"
one_error_line run-malformed
printf 'scene 99\n' >"$work/noscene.txt"
check run-unknown-scene 3 "" -- "$PELOTRIX" run "$work/noscene.txt" --data-dir "$data"
one_error_line run-unknown-scene
check run-bad-now 2 "" -- "$PELOTRIX" run "$work/bad.txt" --data-dir "$data" --now yesterday
# A folder is not a script; a script saved with a byte order mark reads as one without.
check run-folder 2 "" -- "$PELOTRIX" run "$work" --data-dir "$data"
one_error_line run-folder
printf '\xef\xbb\xbfset Level int 4\nprint Level\nquit\n' >"$work/bom.txt"
check run-byte-order-mark 0 '{"key":"Level","type":"int","value":4}' -- "$PELOTRIX" run "$work/bom.txt" --data-dir "$work/bomdata"

# A script that ends without quit ends as a killed process: values set before remain (they
# were durable once set), and the store is free for the next session.
printf 'set Level int 3\n' >"$work/nokill.txt"
check run-no-quit 0 "" -- "$PELOTRIX" run "$work/nokill.txt" --data-dir "$data"
check run-no-quit-kept 0 '{"key":"Level","type":"int","value":3}' -- "$PELOTRIX" save get Level --data-dir "$data"

# Standard input: each query is answered before the next line is sent.
coproc SESSION { "$PELOTRIX" run - --data-dir "$work/interactive" 2>"$work/coproc.err"; }
echo 'set Level int 9' >&"${SESSION[1]}"
echo 'print Level' >&"${SESSION[1]}"
if read -r -t 20 answer <&"${SESSION[0]}" && [ "$answer" = '{"key":"Level","type":"int","value":9}' ]; then
    echo 'scene?' >&"${SESSION[1]}"
    if ! read -r -t 20 answer <&"${SESSION[0]}" || [[ "$answer" != '{"scene":'* ]]; then
        echo "FAIL stdin-second-answer: got '$answer'"
        failures=$((failures + 1))
    fi
else
    echo "FAIL stdin-first-answer: got '${answer:-nothing}'"
    failures=$((failures + 1))
fi
echo 'quit' >&"${SESSION[1]}"
wait "$SESSION_PID"

# Two sessions on one data folder: the second is refused with a clear line, nothing written.
coproc HOLDER { "$PELOTRIX" run - --data-dir "$data" 2>/dev/null; }
echo 'print Level' >&"${HOLDER[1]}"
read -r -t 20 _ <&"${HOLDER[0]}"
check store-in-use 2 "" -- "$PELOTRIX" save set Level int 4 --data-dir "$data"
grep -q "in use" "$work/err" || { echo "FAIL store-in-use: stderr '$(cat "$work/err")'"; failures=$((failures + 1)); }
echo 'quit' >&"${HOLDER[1]}"
wait "$HOLDER_PID"
check store-untouched 0 '{"key":"Level","type":"int","value":3}' -- "$PELOTRIX" save get Level --data-dir "$data"

# A store file that is not a database: the save tools refuse it and leave it as it was; the
# game keeps it aside, untouched, under a name with the time, says where and exits 2.
mkdir -p "$work/notdb"
printf 'this is not a database' >"$work/notdb/pelotrix.db"
check not-a-database 2 "" -- "$PELOTRIX" save dump --data-dir "$work/notdb"
grep -q "damaged" "$work/err" || { echo "FAIL not-a-database: stderr '$(cat "$work/err")'"; failures=$((failures + 1)); }
[ "$(cat "$work/notdb/pelotrix.db")" = "this is not a database" ] || { echo "FAIL not-a-database: file changed"; failures=$((failures + 1)); }
[ "$(ls "$work/notdb")" = "pelotrix.db" ] || { echo "FAIL not-a-database: the save tool made files: $(ls "$work/notdb")"; failures=$((failures + 1)); }
check not-a-database-run 2 "" -- "$PELOTRIX" run - --data-dir "$work/notdb" </dev/null
copy=$(find "$work/notdb" -maxdepth 1 -name 'pelotrix.db.damaged-*' | head -1)
if [ -z "$copy" ] || [ "$(cat "$copy")" != "this is not a database" ] || ! grep -qF "$copy" "$work/err"; then
    echo "FAIL not-a-database-kept: copy '$copy', stderr '$(cat "$work/err")'"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all command-line checks passed"
