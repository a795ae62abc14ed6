"""Checks one folder left by a session killed right after a commit (see commit-kill.sh).

usage: commit_kill_check.py PELOTRIX FOLDER REFERENCE_OUT BOUNDARY
REFERENCE_OUT holds the uninterrupted session's answers: coins_ before the session, then after
every tap coins_, chainCount and amountFilled. Exit 1 with one line per broken rule.
"""
import json
import re
import subprocess
import sys

GRANTED = 1000
KINDS = {"Atom", "Agility", "Strength", "Love"}

pelotrix, folder, reference_out, boundary = sys.argv[1:5]
problems = []


def value(entry):
    """The stored value as the game reads it: a boxed value's number, else the raw value."""
    if entry is None:
        return None
    decoded = entry.get("decoded", entry["value"])
    if isinstance(decoded, dict) and "m_value" in decoded:
        return decoded["m_value"]
    return decoded


# The action boundaries of the uninterrupted session: (coins, chains, strands) before the first
# action and after each one.
answers = [json.loads(line) for line in open(reference_out) if line.strip()]
triples = [value(answers[i]) for i in range(1, len(answers))]
states = [(GRANTED, 0, 0)]
for i in range(0, len(triples) - 2, 3):
    states.append(tuple(triples[i:i + 3]))

check = subprocess.run([pelotrix, "save", "check", "--data-dir", folder], capture_output=True, text=True)
if check.returncode != 0:
    problems.append("save check exit %d: %s%s" % (check.returncode, check.stdout[:400], check.stderr[:400]))

dump = subprocess.run([pelotrix, "save", "dump", "--data-dir", folder], capture_output=True, text=True)
store = {}
for line in dump.stdout.splitlines():
    entry = json.loads(line)
    store[entry["key"]] = entry
if dump.returncode != 0:
    problems.append("save dump exit %d: %s" % (dump.returncode, dump.stderr[:400]))

coins = value(store.get("coins_"))
chains = value(store.get("chainCount")) or 0
strands = value(store.get("amountFilled")) or 0
if coins is None:
    # Killed before the grant's commit: nothing of the session may be there.
    if chains or strands or any(k.startswith("DNA_") for k in store):
        problems.append("strands or chains stored without the coins that paid for them")
else:
    # Coins plus what was spent equal what was granted and tapped: the stored triple is one the
    # uninterrupted session held between two actions.
    if (coins, chains, strands) not in states:
        problems.append("coins %s, chains %s, strands %s: no whole number of actions gives this (the session "
                        "held %s)" % (coins, chains, strands, states))

# Every strand bought is there, in order, and none beyond them.
for index in range(strands):
    kind = value(store.get("DNA_%d" % index))
    if kind not in KINDS:
        problems.append("strand DNA_%d of %d is %r" % (index, strands, kind))
extra = [k for k in store if re.fullmatch(r"DNA_\d+", k) and int(k[4:]) >= strands]
if extra:
    problems.append("strands stored beyond amountFilled %d: %s" % (strands, extra))

# One egg per completed chain, none twice (nothing hatches in this session).
eggs = [k for k in ["judgedEgg", "sentEgg"] + ["Incubator%d_egg" % i for i in range(1, 5)]
        if isinstance(value(store.get(k)), dict)]
if len(eggs) != chains:
    problems.append("%d chain(s) completed but %d egg(s) stored: %s" % (chains, len(eggs), eggs))

# As many chosen cards as filled slots.
slots = [k for k in store if re.fullmatch(r"[0-4]_monsterCard", k) and value(store[k]) != "null"]
chosen = value(store.get("amountOfChosedCards")) or 0
if chosen != len(slots):
    problems.append("amountOfChosedCards %d but %d filled slot(s)" % (chosen, len(slots)))

# A monster handed over and also in the nursery's list is one monster twice.
sent = value(store.get("sentMonster"))
if isinstance(sent, dict) and "monsterSave" in store and json.dumps(sent) in json.dumps(value(store["monsterSave"])):
    problems.append("the monster handed over is also in monsterSave")

# The game starts on the folder and shows the stored coins.
restart = subprocess.run([pelotrix, "run", "-", "--data-dir", folder, "--seed", "9"],
                         input="scene 1\nframes 5\ntext CoinsText\nkill\n", capture_output=True, text=True)
if restart.returncode != 0:
    problems.append("restart exit %d: %s" % (restart.returncode, restart.stderr[:400]))
elif coins is not None and ('"text":"%d"' % coins) not in restart.stdout:
    problems.append("restart shows %s, the store holds %d coins" % (restart.stdout.strip()[:200], coins))

for problem in problems:
    print("FAIL boundary %s: %s" % (boundary, problem))
sys.exit(1 if problems else 0)
