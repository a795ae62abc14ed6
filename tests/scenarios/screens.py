"""Every location of the game and every screen over it, as script lines that open it.

Each screen is opened from the screen before it and the store the session has: the layout check
and the gallery run them one after another, from a fresh store and from the played one
(played-save.txt). A screen whose state lives in a service a session loads once (the broken
count, the chosen cards) writes it with `set` lines before RESTART: those end the session as a
kill does, and the screen opens in a new session on that store (sessions()).
"""

import os

# An Owl egg of common rarity, as an incubator stores it.
EGG = "AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwFAQAAABRQZWxvdHJpeC5ETkFNYWluLkVnZwMAAAAIX2VnZ1R5cGUFX3JhcmUIX21vbnN0ZXIEBAQYUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAgAAABVQZWxvdHJpeC5ETkFNYWluLlJhcmUCAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgIAAAACAAAABf3///8YUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABAAAAAX8////FVBlbG90cml4LkROQU1haW4uUmFyZQEAAAAHdmFsdWVfXwAIAgAAAAAAAAAJBQAAAAUFAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgMAAAAFX3R5cGUIX2RuYVR5cGUGX3N0YXJzBAQEEFBlbG90cml4Lk1vYlR5cGUCAAAAEFBlbG90cml4LkROQVR5cGUCAAAADlBlbG90cml4LlN0YXJzAgAAAAIAAAAF+v///xBQZWxvdHJpeC5Nb2JUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABQAAAAX5////EFBlbG90cml4LkROQVR5cGUBAAAAB3ZhbHVlX18ACAIAAAAAAAAABfj///8OUGVsb3RyaXguU3RhcnMBAAAAB3ZhbHVlX18ACAIAAAAAAAAACw=="

# The broken state, as an incubator stores it.
BROKEN = "AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwFAQAAACJQZWxvdHJpeC5JbmN1YmF0b3IuSW5jdWJhdG9yU3RhdGVzAQAAAAd2YWx1ZV9fAAgCAAAAAwAAAAs="

RICH = "set coins_ value int 250000"

# Ends the session (as a kill) after the lines before it; the lines after it begin a new one.
RESTART = "restart"


def screens(played=False):
    """(name, lines) for every screen, in the order they are opened in, from a fresh store or
    from the played one."""
    # The library pop-up offers the library while the team is not full, as the played team is.
    team = ["set amountOfChosedCards value int 4", RESTART] if played else []
    whole_team = ["set amountOfChosedCards value int 5", RESTART] if played else []
    return [
        ("laboratory", ["ads fill", "scene 1", "wait 1"]),
        ("laboratory-hint", [RICH, "set tapTutor value bool true", "set dnaBuyTutor value bool true",
                             "scene 1", "tap DNAButton_Atom", "wait 1"]),
        ("settings", ["tap SettingsButton", "wait 0.5"]),
        # The chain of a first visit, which ten strands fill, whatever the store has completed.
        ("laboratory-egg", [RICH, "set chainCount value int 0", "scene 1"] + ["tap DNAButton_Love"] * 10 + ["wait 2"]),
        ("incubator", ["tap HatchButton", "wait 1", "set Incubator2_egg string " + EGG, "set Incubator2_timer value float 600",
                       "scene 2", "wait 1"]),
        ("incubator-egg", ["set Incubator3_egg string " + EGG, "set Incubator3_timer value float 0",
                           "scene 2", "wait 1", "tap Incubator3", "wait 1"]),
        ("incubator-crack", ["tap CrackButton", "wait 3"]),
        ("nursery", ["tap HatchButton", "wait 2"]),
        ("ad", ["set incubatorTutor value bool true", "set Incubator2_egg string " + EGG, "set Incubator2_timer value float 600",
                "scene 2", "wait 1", "tap SpeedUpButton", "wait 1"]),
        # The broken count is loaded once a session: the navigation bar's mark needs it stored
        # before the session opens.
        ("incubator-repair", ["set amountOfCrashedIncubator value int 1", "set Incubator1_state string " + BROKEN, RESTART,
                              "ads fill", "scene 2", "wait 1", "tap Incubator1", "wait 1"]),
        ("library-popup", team + ["scene 1", "wait 1", "tap MahjongButton", "wait 1"]),
        ("library", whole_team + ["scene 5", "wait 1"]),
        ("tutorial-board", ["set tutorialBoard value bool false", "scene 4", "wait 1"]),
        ("mahjong", ["set tutorialBoard value bool true", "scene 4", "wait 1"]),
        ("win", ["round-end win", "wait 2"]),
        ("lose", ["scene 4", "wait 1", "round-end lose", "wait 2"]),
        # A second egg of the same kind hatched: twins, and the line that says to merge them.
        # Last, so that the tutorial step the twins start follows no other screen.
        ("nursery-twins", ["set Incubator3_egg string " + EGG, "set Incubator3_timer value float 0",
                           "scene 2", "wait 1", "tap Incubator3", "wait 1", "tap CrackButton", "wait 3",
                           "tap HatchButton", "wait 2"]),
    ]


def sessions(played=False):
    """The screens split into sessions run one after another on one store: a list of
    (screens, end), screens as screens() gives them without RESTART lines, end the lines that
    end the session (the `set` lines the next session needs, then kill; quit for the last)."""
    runs = [([], None)]
    for name, lines in screens(played):
        if RESTART in lines:
            cut = lines.index(RESTART)
            runs[-1] = (runs[-1][0], lines[:cut] + ["kill"])
            runs.append(([], None))
            lines = lines[cut + 1:]
        runs[-1][0].append((name, lines))
    runs[-1] = (runs[-1][0], ["quit"])
    return runs


def played_store():
    """The script lines that write the played store (played-save.txt) into a session's store."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "played-save.txt")
    with open(path) as lines:
        return [line.rstrip("\n") for line in lines if line.strip() and not line.startswith("#")]
