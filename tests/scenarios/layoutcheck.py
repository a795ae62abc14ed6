"""The layout rules every screen keeps, checked on the answers of the `layout` and `hint` queries.

A screen's elements come in drawing order. An element that covers (nearly) the whole window is
a backdrop: what is drawn before it lies behind it and is not judged. Of what is left:
- a text overlaps no other text and no element it does not belong to (an element drawn beneath
  it may hold it whole; one drawn over it may not touch it);
- a button lies wholly on screen and nothing but its own parts is drawn over it (a hint's hand
  may point at it);
- a text is drawn at least 3 % of the window's width high;
- a hint's band covers none of the hint's targets;
- a hint's hand covers no button but the ones it points at.
"""

MIN_OVERLAP = 2.0  # pixels each way: edges that merely touch do not overlap


def _overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return (w, h) if w >= MIN_OVERLAP and h >= MIN_OVERLAP else None


def _inside(inner, outer, slack=1.0):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[0] + inner[2] <= outer[0] + outer[2] + slack and
            inner[1] + inner[3] <= outer[1] + outer[3] + slack)


def check(layout, hint, width, height):
    """The faults of one screen, as lines of text."""
    faults = []
    # The part of the screen in front of the last backdrop.
    start = 0
    for i, e in enumerate(layout):
        r = e["rect"]
        shown = max(0, min(r[0] + r[2], width) - max(r[0], 0)) * max(0, min(r[1] + r[3], height) - max(r[1], 0))
        if shown >= 0.9 * width * height:
            start = i + 1
    front = layout[start:]
    by_name = {e["name"]: e for e in layout}

    def ancestors(e):
        seen = []
        owner = e["owner"]
        while owner in by_name and owner not in seen:
            seen.append(owner)
            owner = by_name[owner]["owner"]
        return seen

    chains = {e["name"]: ancestors(e) for e in front}
    overlays = hint.get("overlays", [])

    def is_hint(e):
        return any(e["name"].startswith(o) or any(a.startswith(o) for a in chains[e["name"]]) for o in overlays)

    def related(a, b):
        return a["name"] in chains[b["name"]] or b["name"] in chains[a["name"]] or a["name"] == b["name"]

    for i, t in enumerate(front):
        if t["kind"] != "text":
            continue
        if t["text_px"] < 0.03 * width - 0.05:
            faults.append("text %s is %.1f px high, under 3 %% of %d" % (t["name"], t["text_px"], width))
        for j, e in enumerate(front):
            if j == i or related(t, e) or not _overlap(t["rect"], e["rect"]):
                continue
            if e["kind"] == "text":
                if j > i:
                    faults.append("text %s overlaps text %s" % (t["name"], e["name"]))
            elif j > i:
                faults.append("%s %s is drawn over text %s" % (e["kind"], e["name"], t["name"]))
            elif not _inside(t["rect"], e["rect"]):
                faults.append("text %s runs over the edge of %s %s" % (t["name"], e["kind"], e["name"]))

    for i, b in enumerate(front):
        if b["kind"] != "button":
            continue
        if not _inside(b["rect"], [0, 0, width, height]):
            faults.append("button %s is partly off screen at %s" % (b["name"], b["rect"]))
        area = b["rect"][2] * b["rect"][3]
        for e in front[i + 1:]:
            if related(b, e) or e["kind"] == "text" or is_hint(e):
                continue
            o = _overlap(b["rect"], e["rect"])
            if o and o[0] * o[1] >= 0.1 * area:
                faults.append("button %s lies under %s %s" % (b["name"], e["kind"], e["name"]))

    targets = hint.get("targets", [])
    for h in front:
        if h["kind"] != "image" or not h["name"].endswith("Hand") or not is_hint(h):
            continue
        for b in front:
            if b["kind"] != "button" or b["name"] in targets or related(h, b):
                continue
            o = _overlap(h["rect"], b["rect"])
            if o and o[0] * o[1] >= 0.1 * b["rect"][2] * b["rect"][3]:
                faults.append("hint hand %s covers button %s" % (h["name"], b["name"]))

    for target in targets:
        if target not in by_name:
            continue
        for e in front:
            if e["kind"] == "panel" and is_hint(e) and _overlap(e["rect"], by_name[target]["rect"]):
                faults.append("hint band %s covers its target %s" % (e["name"], target))
    return faults
