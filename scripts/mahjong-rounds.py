#!/usr/bin/env python3
"""Plays mahjong rounds headless through `pelotrix run -` and reports how long each lasted and
how it ended.

Usage: scripts/mahjong-rounds.py PELOTRIX [--rounds N] [--first-seed S] [--pace SECONDS]
                                 [--board normal|tutorial]

Each round starts from an empty data directory, where a new player's first round is the
tutorial board; `--board normal` (the default) marks the tutorial board done first so a normal
board is dealt, `--board tutorial` plays the tutorial board. On the tutorial board only the
glowing tiles take taps at first, so the player below follows its instructions.

The player taps one open tile every PACE seconds of game time (1 by default). It prefers, in
order: a kind that already rests on a slot without a mob (it completes the slot), a kind that
has one unmerged mob (its next mob merges), then the kind with the most open tiles. A tile that
no slot takes stays open and is passed over. Duration runs from the round's first frame to the
frame its result screen appears.
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile

FRAME = 1 / 60


class Round:
    def __init__(self, program, data, seed):
        self.session = subprocess.Popen([program, "run", "-", "--data-dir", data, "--seed", str(seed)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.frames = 0

    def act(self, line, frames):
        self.session.stdin.write(line + "\n")
        self.session.stdin.flush()
        self.frames += frames

    def query(self, line):
        self.act(line, 0)
        answer = self.session.stdout.readline()
        if not answer:
            raise RuntimeError("the session ended at: " + line)
        return json.loads(answer)

    def wait(self, seconds):
        self.act("wait %g" % seconds, round(seconds * 60))

    def result(self):
        if self.query("active WinScreen")["active"]:
            return "win"
        if self.query("active LoseScreen")["active"]:
            return "loss"
        return None

    def close(self):
        self.act("quit", 0)
        self.session.wait()


def play(program, data, seed, pace, board):
    game = Round(program, data, seed)
    if board == "normal":
        game.act("set tutorialBoard value bool true", 0)
    game.act("scene 4", 1)
    game.wait(1)
    pending = {}   # kind -> tiles sent to a slot that has no mob yet
    mobs = {}      # kind -> unmerged mobs
    taps = 0
    fight_start = None
    mobs_in_fight = 0
    while game.frames < 60 * 600:
        outcome = game.result()
        if outcome:
            break
        if fight_start is None and "<color=green>New state: Fight</color>" in game.query("log")["log"]:
            fight_start = game.frames
            mobs_in_fight = sum(o["active"] for o in game.query("objects Mob_")["objects"])
        if fight_start is not None:
            game.wait(0.5)
            continue
        tiles = [t for t in game.query("tiles")["tiles"] if t["open"]]
        if not tiles:
            game.wait(0.5)
            continue
        counts = {}
        for t in tiles:
            counts[t["kind"]] = counts.get(t["kind"], 0) + 1

        def score(t):
            k = t["kind"]
            return (pending.get(k, 0) > 0, mobs.get(k, 0) == 1, counts[k])

        took = False
        for pick in sorted(tiles, key=score, reverse=True):
            game.act("tap %s#%d" % (pick["name"], pick["index"]), 2)
            after = [t for t in game.query("tiles")["tiles"]
                     if t["name"] == pick["name"] and t["index"] == pick["index"]]
            if after and after[0]["open"]:
                continue  # no slot takes it
            took = True
            taps += 1
            k = pick["kind"]
            pending[k] = pending.get(k, 0) + 1
            if pending[k] == 3:
                pending[k] = 0
                mobs[k] = mobs.get(k, 0) + 1
                if mobs[k] == 2:
                    mobs[k] = -1  # merged: never merges again
            break
        game.wait(max(pace - 2 * FRAME, FRAME))
    game.close()
    board = (fight_start if fight_start is not None else game.frames) / 60
    return {"seed": seed, "result": outcome or "unfinished", "seconds": round(game.frames / 60, 1),
            "board_s": round(board, 1), "fight_s": round(game.frames / 60 - board, 1), "taps": taps,
            "mobs": mobs_in_fight, "merged": sum(1 for n in mobs.values() if n == -1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--pace", type=float, default=1.0)
    parser.add_argument("--board", choices=["normal", "tutorial"], default="normal")
    args = parser.parse_args()
    results = []
    with tempfile.TemporaryDirectory() as work:
        for seed in range(args.first_seed, args.first_seed + args.rounds):
            r = play(args.program, "%s/%d" % (work, seed), seed, args.pace, args.board)
            print(json.dumps(r), flush=True)
            results.append(r)
    seconds = [r["seconds"] for r in results]
    wins = sum(r["result"] == "win" for r in results)
    print(json.dumps({"board": args.board, "rounds": len(results), "wins": wins, "win_rate": round(wins / len(results), 2),
                      "median_s": statistics.median(seconds), "min_s": min(seconds), "max_s": max(seconds),
                      "median_board_s": statistics.median(r["board_s"] for r in results),
                      "median_fight_s": statistics.median(r["fight_s"] for r in results)}))


if __name__ == "__main__":
    sys.exit(main())
