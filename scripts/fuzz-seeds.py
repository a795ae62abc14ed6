#!/usr/bin/env python3
"""Writes the seed corpus of the stream reader's fuzz target: the stream the game's writer
produces for every shape it stores, and the recorded streams of other writers.

Usage: scripts/fuzz-seeds.py [pelotrix-binary]   (build/debug/pelotrix by default)
"""
import base64
import json
import pathlib
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
binary = sys.argv[1] if len(sys.argv) > 1 else str(root / "build/debug/pelotrix")
out = root / "tests/fuzz/corpus/nrbf"
recorded = root.parent / "shared/testdata/nrbf/streams.json"
library = "Pelotrix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
list_class = "System.Collections.Generic.List`1[[Pelotrix.DNAMain.Monster, " + library + "]]"


def enum(name, value):
    return {"$class": name, "value__": value}


def monster(kind, dna, stars):
    return {"$class": "Pelotrix.DNAMain.Monster", "_type": enum("Pelotrix.MobType", kind),
            "_dnaType": enum("Pelotrix.DNAType", dna), "_stars": enum("Pelotrix.Stars", stars)}


def egg(egg_type, rare, held):
    return {"$class": "Pelotrix.DNAMain.Egg", "_eggType": enum("Pelotrix.DNAMain.EggType", egg_type),
            "_rare": enum("Pelotrix.DNAMain.Rare", rare), "_monster": held}


def monster_list(count, capacity, version):
    items = [monster(1 + i % 23, i % 4, i % 3) for i in range(count)] + [None] * (capacity - count)
    return {"$class": list_class, "_items": items, "_size": count, "_version": version}


shapes = {
    "bool_false": {"$class": "System.Boolean", "m_value": False},
    "bool_true": {"$class": "System.Boolean", "m_value": True},
    "int_zero": {"$class": "System.Int32", "m_value": 0},
    "int_negative": {"$class": "System.Int32", "m_value": -2147483648},
    "int_max": {"$class": "System.Int32", "m_value": 2147483647},
    "float_fraction": {"$class": "System.Single", "m_value": 1.5},
    "float_nan": {"$class": "System.Single", "m_value": "NaN"},
    "float_infinity": {"$class": "System.Single", "m_value": "-Infinity"},
    "incubator_state": enum("Pelotrix.Incubator.IncubatorStates", 3),
    "egg_with_monster": egg(3, 1, monster(4, 1, 0)),
    "egg_without_monster": egg(21, 4, None),
    "monster_list_empty": monster_list(0, 0, 0),
    "monster_list_one_of_four": monster_list(1, 4, 1),
    "monster_list_full": monster_list(4, 4, 4),
    "monster_list_five_of_eight": monster_list(5, 8, 9),
    "monster_list_hundred": monster_list(100, 128, 100),
}

out.mkdir(parents=True, exist_ok=True)
for name, graph in shapes.items():
    answer = subprocess.run([binary, "nrbf", "encode", json.dumps(graph)], check=True,
                            capture_output=True, text=True).stdout
    (out / ("writer_" + name)).write_bytes(base64.b64decode(json.loads(answer)["base64"]))
for stream in json.loads(recorded.read_text()):
    (out / ("recorded_" + stream["name"])).write_bytes(base64.b64decode(stream["base64"]))
print(f"{len(shapes)} writer streams and the recorded streams in {out}")
