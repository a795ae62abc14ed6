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
recorded = root / "tests/data/nrbf/streams.json"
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

shapes["generic_record"] = {
    "$class": "Sample.Record", "text": "x", "numbers": [1, 2, 3], "names": ["a", None, None, "b"],
    "ratio": 0.25, "big": 9000000000, "rows": [[1], [2, 3]], "flag": True,
    "objects": [{"$class": "Sample.Item", "n": 1}, None, {"$class": "Sample.Item", "n": 2}]}


def spelled(*parts):
    """Bytes of a stream spelled by hand, for records and primitives the writer never uses."""
    out = bytearray()
    for part in parts:
        if isinstance(part, str):
            data = part.encode()
            out += bytes([len(data)]) + data
        elif isinstance(part, int):
            out += part.to_bytes(4, "little", signed=True)
        else:
            out += part
    return bytes(out)


header = spelled(b"\x00", 1, -1, 1, 0)
hand_made = {
    # Untyped members (0x02): each value carries its primitive type (0x08), then a null run (0x0E).
    "untyped_primitives": header + spelled(
        b"\x02", 1, "Sample.Untyped", 7, "dec", "date", "char", "span", "u64", "a", "b",
        b"\x08\x05", "12.5", b"\x08\x0d", b"\x00\x40\x1e\x6c\x6e\x4b\xd8\x48",
        b"\x08\x03", b"\xc3\xa9", b"\x08\x0c", b"\x00\xe4\x0b\x54\x02\x00\x00\x00",
        b"\x08\x10", b"\xff\xff\xff\xff\xff\xff\xff\xff", b"\x0e", 2, b"\x0b"),
    # A rectangular 2 x 3 array of Int16 (0x07, kind 2), and a class of the game library (0x03)
    # without member types.
    "rectangular_and_untyped_class": header + spelled(
        b"\x0c", 2, "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
        b"\x03", 1, "Sample.Holder", 2, "grid", "next", 2, b"\x09", 3, b"\x0a",
        b"\x07", 3, b"\x02", 2, 2, 3, b"\x00\x07",
        b"\x01\x00\x02\x00\x03\x00\xfc\xff\x05\x00\x06\x00", b"\x0b"),
    # A class named like a primitive wrapper whose member is stored with another primitive:
    # "System.Single" holding an Int32 (0x08) 7.
    "wrapper_with_foreign_member": header + spelled(
        b"\x04", 1, "System.Single", 1, "m_value", b"\x00\x08", 7, b"\x0b"),
}

out.mkdir(parents=True, exist_ok=True)
for name, data in hand_made.items():
    (out / ("spelled_" + name)).write_bytes(data)
for name, graph in shapes.items():
    answer = subprocess.run([binary, "nrbf", "encode", json.dumps(graph)], check=True,
                            capture_output=True, text=True).stdout
    (out / ("writer_" + name)).write_bytes(base64.b64decode(json.loads(answer)["base64"]))
for stream in json.loads(recorded.read_text()):
    (out / ("recorded_" + stream["name"])).write_bytes(base64.b64decode(stream["base64"]))
print(f"{len(shapes)} writer streams, {len(hand_made)} spelled and the recorded streams in {out}")
