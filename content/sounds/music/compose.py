"""Writes the game's music as sound recipes (docs/sound-recipes.md).

    python3 compose.py OUT

Each piece is a score: a tempo, sections of bars with one chord per bar, and
a melody per section written as recipe note words. The arranger turns the
chords into bass, pad and arpeggio parts and lays drums over them from the
piece's style, so a score only says what is musical about it. Loops are
whole bars with `loop on`, so tails (the pad's release, the melody's echo)
wrap to the start and the seam is silent.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "fx", "gen"))

from fxkit import Output  # noqa: E402

# Flats only: "#" starts a comment in a recipe, so sharps are respelt (see flats()).
NAMES = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]
PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "sus": (0, 5, 7),
             "maj7": (0, 4, 7, 11)}


def midi(note):
    """'C#4' -> 61 (A4 = 69)."""
    letter, rest = note[0], note[1:]
    value = PITCH[letter]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def name(m):
    return "%s%d" % (NAMES[m % 12], m // 12 - 1)


def chord_tones(symbol):
    """'Am' -> (root pitch class, intervals)."""
    root = symbol[0]
    rest = symbol[1:]
    pc = PITCH[root]
    if rest[:1] in ("#", "b"):
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc % 12, QUALITIES[rest]


def chord_notes(symbol, low):
    """The chord's tones stacked from the first root at or above MIDI `low`."""
    pc, intervals = chord_tones(symbol)
    root = low + ((pc - low) % 12)
    return [root + i for i in intervals]


def flats(words):
    """Respells the sharps of a melody as flats ("G#5" -> "Ab5"): a recipe reads
    "#" as the start of a comment."""
    out = []
    for w in words.split():
        note, _, beats = w.partition(":")
        if len(note) > 1 and note[1] == "#":
            note = name(midi(note))
        out.append(note + (":" + beats if beats else ""))
    return " ".join(out)


def beats_of(words):
    total = 0.0
    for w in words.split():
        total += float(w.split(":")[1]) if ":" in w else 1.0
    return total


def steps(pattern, hit="x"):
    """A 16-step drum bar ('x...x...') as note words of sixteenths."""
    words = []
    run = 0
    for ch in pattern:
        if ch == "x":
            if run:
                words.append("r:%s" % fmt_beats(run * 0.25))
                run = 0
            words.append("%s:0.25" % hit)
        else:
            run += 1
    if run:
        words.append("r:%s" % fmt_beats(run * 0.25))
    return " ".join(words)


def fmt_beats(b):
    s = ("%.4f" % b).rstrip("0").rstrip(".")
    return s or "0"


class Piece:
    def __init__(self, name, tempo, style, volume, sections):
        self.name = name
        self.tempo = tempo
        self.style = style
        self.sections = sections  # list of (chords, melody or None, drum set)
        self.volume = volume

    def bars(self):
        for chords, melody, drums in self.sections:
            for i, c in enumerate(chords):
                yield c, drums, i == len(chords) - 1

    def length(self):
        return sum(len(s[0]) for s in self.sections) * 4 * 60.0 / self.tempo


def melody_words(piece):
    words = []
    for chords, melody, _ in piece.sections:
        want = 4.0 * len(chords)
        if melody is None:
            words.append("r:%s" % fmt_beats(want))
            continue
        got = beats_of(melody)
        if abs(got - want) > 1e-6:
            raise SystemExit("%s: a melody of %s beats over %d bars" % (piece.name, got, len(chords)))
        words.append(flats(melody))
    return words


def bass_bar(symbol, pattern, low):
    pc, _ = chord_tones(symbol)
    root = low + ((pc - low) % 12)
    fifth = root + 7
    out = []
    for step in pattern.split():
        kind, beats = step.split(":")
        if kind == "R":
            out.append("%s:%s" % (name(root), beats))
        elif kind == "O":
            out.append("%s:%s" % (name(root + 12), beats))
        elif kind == "F":
            out.append("%s:%s" % (name(fifth), beats))
        else:
            out.append("r:%s" % beats)
    return " ".join(out)


def arp_bar(symbol, low, step, order):
    tones = chord_notes(symbol, low)
    tones = tones[:3] + [tones[0] + 12]
    count = int(round(4 / step))
    return " ".join("%s:%s" % (name(tones[order[i % len(order)]]), fmt_beats(step)) for i in range(count))


def section(lines, header, keys):
    lines.append("")
    lines.append(header)
    for k, v in keys:
        lines.append("  %s %s" % (k, v))


def notes_lines(lines, bars_words):
    for w in bars_words:
        lines.append("  notes " + w)


def render(piece):
    st = piece.style
    lines = ["# %s: %d bars at %d bpm, generated by content/sounds/music/compose.py." % (
        piece.name, sum(len(s[0]) for s in piece.sections), piece.tempo),
        "rate 22050", "volume %s" % piece.volume, "loop on", "length %s" % fmt_beats(piece.length())]
    t = piece.tempo

    # Melody and its echo three quarters of a beat later.
    mel = melody_words(piece)
    section(lines, "sequence  # melody", [("tempo", t)] + st["lead"])
    notes_lines(lines, mel)
    section(lines, "sequence  # melody echo", [("tempo", t), ("start", "0.75")] + st["echo"])
    notes_lines(lines, mel)

    bars = list(piece.bars())
    section(lines, "sequence  # pad, one chord a bar", [("tempo", t)] + st["pad"])
    notes_lines(lines, ["+".join(name(n) for n in chord_notes(c, st["pad_low"])) + ":4" for c, _, _ in bars])

    section(lines, "sequence  # bass", [("tempo", t)] + st["bass"])
    notes_lines(lines, [bass_bar(c, st["bass_pattern"], st["bass_low"]) for c, _, _ in bars])

    section(lines, "sequence  # arpeggio", [("tempo", t)] + st["arp"])
    notes_lines(lines, [arp_bar(c, st["arp_low"], st["arp_step"], st["arp_order"]) for c, _, _ in bars])

    for drum, keys in st["kit"]:
        words = []
        for c, drums, last in bars:
            pattern = drums.get(drum, "." * 16)
            if last and "fill_" + drum in drums:
                pattern = drums["fill_" + drum]
            words.append(steps(pattern))
        if any("x" in w for w in words):
            section(lines, "sequence  # %s" % drum, [("tempo", t)] + keys)
            notes_lines(lines, words)
    return "\n".join(lines) + "\n"


KIT = [
    ("kick", [("wave", "sine"), ("freq", "150"), ("bend", "0.3"), ("gate", "1"),
              ("adsr", "0.001 0.09 0.25 0.06"), ("level", "0.55")]),
    ("snare", [("wave", "noise"), ("freq", "12000"), ("gate", "1"), ("adsr", "0.001 0.06 0.15 0.08"),
               ("highpass", "1200"), ("lowpass", "7000"), ("level", "0.3")]),
    ("snare_body", [("wave", "triangle"), ("freq", "210"), ("bend", "0.6"), ("gate", "1"),
                    ("adsr", "0.001 0.05 0.1 0.04"), ("level", "0.22")]),
    ("hat", [("wave", "noise"), ("gate", "1"), ("adsr", "0.001 0.02 0.1 0.02"), ("highpass", "7500"),
             ("level", "0.1")]),
]


def drums(kick, snare, hat, fill_snare=None, fill_kick=None):
    d = {"kick": kick, "snare": snare, "snare_body": snare, "hat": hat}
    if fill_snare:
        d["fill_snare"] = fill_snare
        d["fill_snare_body"] = fill_snare
    if fill_kick:
        d["fill_kick"] = fill_kick
    return d


# ---------------------------------------------------------------------------
# styles

def battle_style(lead_wave, bass_pattern, arp_step=0.25, cutoff=3200):
    return dict(
        lead=[("wave", lead_wave), ("duty", "0.3"), ("gate", "0.92"), ("adsr", "0.008 0.1 0.7 0.12"),
              ("lowpass", str(cutoff)), ("vibrato", "5.5 0.12"), ("level", "0.2")],
        echo=[("wave", "triangle"), ("gate", "0.8"), ("adsr", "0.01 0.1 0.5 0.2"), ("lowpass", "2200"),
              ("level", "0.07")],
        pad=[("wave", "saw"), ("gate", "0.98"), ("adsr", "0.08 0.4 0.6 0.35"), ("lowpass", "1300"),
             ("level", "0.05")],
        pad_low=55,
        bass=[("wave", "saw"), ("gate", "0.7"), ("adsr", "0.004 0.08 0.6 0.04"), ("lowpass", "800"),
              ("level", "0.24")],
        bass_low=33, bass_pattern=bass_pattern,
        arp=[("wave", "square"), ("duty", "0.15"), ("gate", "0.45"), ("adsr", "0.002 0.05 0.3 0.03"),
             ("lowpass", "2600"), ("level", "0.05")],
        arp_low=64, arp_step=arp_step, arp_order=[0, 1, 2, 3, 2, 1],
        kit=KIT)


EIGHTHS = "R:0.5 O:0.5 R:0.5 O:0.5 R:0.5 O:0.5 R:0.5 O:0.5"
SYNCO = "R:0.75 R:0.75 O:0.5 R:0.75 F:0.75 R:0.5"
GALLOP = "R:0.5 R:0.25 R:0.25 R:0.5 R:0.25 R:0.25 R:0.5 R:0.25 R:0.25 F:0.5 O:0.5"
PULSE = "R:0.5 R:0.5 O:0.5 R:0.5 R:0.5 R:0.5 O:0.5 F:0.5"

ROLL = "....x...x.x.xxxx"
BACKBEAT = "....x.......x..."


def battle_a():
    """Orbital lanes: bright and heroic, A minor, 140 bpm."""
    intro = drums("x.......x.......", "................", "x.x.x.x.x.x.x.x.", fill_snare=ROLL)
    main = drums("x.......x.x.....", BACKBEAT, "x.x.x.x.x.x.x.x.", fill_snare=ROLL)
    lift = drums("x...x...x...x...", BACKBEAT, "xxxxxxxxxxxxxxxx", fill_snare=ROLL)
    a = ("A4:1 C5:0.5 E5:0.5 A5:1.5 G5:0.5  F5:1 E5:0.5 D5:0.5 C5:1 A4:1  G4:0.5 C5:0.5 E5:1 G5:1 E5:1  "
         "D5:2 B4:1 G4:1  A4:1 C5:0.5 E5:0.5 A5:1 B5:0.5 C6:0.5  A5:1.5 G5:0.5 F5:1 E5:1  ")
    return Piece("bgm_battle_a", 140, battle_style("square", EIGHTHS), volume=0.7, sections=[
        (["Am", "F", "C", "G"], None, intro),
        (["Am", "F", "C", "G", "Am", "F", "G", "G"], a + "D5:1 E5:0.5 F5:0.5 G5:1 B4:1  D5:3 r:1", main),
        (["F", "G", "Em", "Am", "F", "G", "E", "E"],
         "C5:1 F5:1 A5:1.5 G5:0.5  G5:1 D5:1 B4:1.5 D5:0.5  E5:1 G5:1 B5:1.5 A5:0.5  A5:2 E5:1 C5:1  "
         "F5:1 A5:1 C6:1.5 B5:0.5  B5:1 G5:1 D5:1 B4:1  G#5:1.5 E5:0.5 B4:1 E5:1  G#5:2 B5:2", lift),
        (["Am", "F", "C", "G", "Am", "F", "G", "Am"], a + "D5:1 E5:0.5 F5:0.5 G5:1 B5:1  A5:3 r:1", main),
    ])


def battle_b():
    """Asteroid belt: restless and syncopated, D minor, 120 bpm."""
    intro = drums("x..x..x...x.....", "................", "x.xxx.xxx.xxx.xx", fill_snare=ROLL)
    main = drums("x..x..x...x.....", BACKBEAT, "x.xxx.xxx.xxx.xx", fill_snare=ROLL)
    a4 = ("D5:0.75 F5:0.75 A5:0.5 G5:1 F5:1  E5:0.75 G5:0.75 C6:0.5 Bb5:1 A5:1  "
          "D5:0.75 F5:0.75 Bb5:0.5 A5:1 G5:1  ")
    return Piece("bgm_battle_b", 120, battle_style("saw", SYNCO, cutoff=2400), volume=0.72, sections=[
        (["Dm", "C", "Bb", "A"], None, intro),
        (["Dm", "C", "Bb", "A", "Dm", "C", "Bb", "A"],
         a4 + "C#5:1.5 E5:0.5 A5:2  D5:0.75 F5:0.75 A5:0.5 D6:1 C6:1  C6:0.75 Bb5:0.75 A5:0.5 G5:1 E5:1  "
         "F5:0.75 G5:0.75 A5:0.5 Bb5:1 D5:1  E5:2 C#5:1 A4:1", main),
        (["Gm", "Dm", "Bb", "C", "Gm", "Dm", "A", "A"],
         "G5:1.5 Bb5:0.5 D6:1 Bb5:1  A5:1.5 F5:0.5 D5:2  F5:1 Bb5:1 D6:1 C6:1  C6:1.5 Bb5:0.5 G5:2  "
         "G5:1 A5:0.5 Bb5:0.5 D6:1 G5:1  F5:1 E5:0.5 D5:0.5 A5:2  C#6:1.5 A5:0.5 E5:1 G5:1  E5:1 C#5:1 A4:2",
         main),
        (["Dm", "C", "Bb", "A"], a4 + "C#5:1 E5:1 A5:2", main),
    ])


def battle_c():
    """Deep-space fortress: a heavy gallop, E minor, 150 bpm."""
    intro = drums("x...x...x...x...", "................", "x.x.x.x.x.x.x.x.", fill_snare=ROLL)
    main = drums("x...x...x...x...", BACKBEAT, "x.x.x.x.x.x.x.x.", fill_snare=ROLL)
    a7 = ("E5:1 E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5  G5:1 E5:1 C5:1 E5:1  F#5:1 F#5:0.5 A5:0.5 D6:1 C6:0.5 B5:0.5  "
          "B5:2 F#5:1 D#5:1  E5:1 G5:0.5 B5:0.5 E6:1.5 D6:0.5  C6:1 B5:0.5 A5:0.5 G5:1 E5:1  ")
    return Piece("bgm_battle_c", 150, battle_style("square", GALLOP, cutoff=2800), volume=0.66, sections=[
        (["Em", "C", "D", "B"], None, intro),
        (["Em", "C", "D", "B", "Em", "C", "Am", "B"], a7 + "A5:1 C6:1 B5:0.5 A5:0.5 G5:1  F#5:2 D#5:1 B4:1", main),
        (["C", "D", "Em", "Em", "C", "D", "B", "B"],
         "E5:1.5 G5:0.5 C6:2  D6:1.5 C6:0.5 A5:2  B5:1 G5:1 E5:1 G5:1  B5:3 r:1  C6:1.5 B5:0.5 A5:1 G5:1  "
         "A5:1.5 G5:0.5 F#5:1 D5:1  D#5:1 F#5:1 B5:1 A5:1  F#5:2 D#5:2", main),
        (["Em", "C", "D", "B", "Em", "C", "B", "Em"], a7 + "D#5:1 F#5:1 B5:1 A5:1  G5:1 E5:2 r:1", main),
        (["Em", "Em"], None, intro),
    ])


def boss():
    """Boss: driving and dark, C minor, 160 bpm."""
    intro = drums("x.....x.x.......", "................", "xxxxxxxxxxxxxxxx", fill_snare=ROLL)
    main = drums("x..x..x.x..x..x.", BACKBEAT, "xxxxxxxxxxxxxxxx", fill_snare=ROLL)
    a6 = ("C5:1.5 Eb5:0.5 G5:1 C6:1  C6:1.5 Bb5:0.5 Ab5:1 Eb5:1  F5:1 Ab5:1 C6:1 Ab5:1  B5:2 G5:1 D5:1  "
          "C6:1 Eb6:1 D6:0.5 C6:0.5 G5:1  Ab5:1.5 C6:0.5 Eb6:2  ")
    return Piece("bgm_boss", 160, battle_style("saw", PULSE, cutoff=3000), volume=0.8, sections=[
        (["Cm", "Cm", "Ab", "G"], None, intro),
        (["Cm", "Ab", "Fm", "G", "Cm", "Ab", "Fm", "G"], a6 + "F6:1 Eb6:0.5 D6:0.5 C6:1 Ab5:1  G5:2 B5:1 D6:1",
         main),
        (["Ab", "Bb", "Cm", "Cm", "Ab", "Bb", "G", "G"],
         "Eb5:2 Ab5:2  D5:2 F5:1 Bb5:1  G5:1.5 Eb5:0.5 C5:2  G5:1 Ab5:1 G5:1 Eb5:1  C6:2 Ab5:2  "
         "D6:2 Bb5:1 F5:1  D6:1.5 B5:0.5 G5:2  B5:1 D6:1 F6:1 D6:1", main),
        (["Cm", "Ab", "Fm", "G", "Cm", "Ab", "G", "Cm"], a6 + "F6:1 D6:1 B5:1 G5:1  C6:3 r:1", main),
        (["Fm", "G", "Ab", "G"], None, intro),
    ])


def menu():
    """Menus: calm and spacious, F major, 100 bpm."""
    style = dict(
        lead=[("wave", "triangle"), ("gate", "0.9"), ("adsr", "0.02 0.2 0.6 0.35"), ("lowpass", "3000"),
              ("vibrato", "4.5 0.1"), ("level", "0.26")],
        echo=[("wave", "sine"), ("gate", "0.8"), ("adsr", "0.02 0.2 0.5 0.4"), ("level", "0.1")],
        pad=[("wave", "saw"), ("gate", "1"), ("adsr", "0.5 0.8 0.7 0.9"), ("lowpass", "1100"), ("level", "0.06")],
        pad_low=53,
        bass=[("wave", "triangle"), ("gate", "0.9"), ("adsr", "0.02 0.3 0.7 0.3"), ("level", "0.3")],
        bass_low=33, bass_pattern="R:2 F:1.5 R:0.5",
        arp=[("wave", "sine"), ("gate", "0.5"), ("adsr", "0.002 0.25 0.2 0.3"), ("level", "0.07")],
        arp_low=65, arp_step=0.5, arp_order=[0, 1, 2, 3, 2, 1, 3, 2],
        kit=[KIT[0], KIT[3]])
    soft = drums("x.......x.......", "................", "..x...x...x...x.")
    a = ("A5:1.5 G5:0.5 F5:1 C5:1  E5:1.5 D5:0.5 C5:1 G4:1  F5:1.5 E5:0.5 D5:1 A4:1  D5:3 r:1  "
         "A5:1 C6:1 A5:1 G5:1  G5:1.5 E5:0.5 C5:2  D5:1 F5:1 Bb5:1 A5:1  G5:3 r:1")
    b = ("F5:2 A5:1 D6:1  D6:1.5 C6:0.5 Bb5:2  A5:1 G5:1 F5:1 C6:1  C6:2 G5:2  A5:1 D6:1 C6:1 A5:1  "
         "Bb5:1.5 A5:0.5 F5:2  G5:1 A5:1 Bb5:1 E5:1  G5:3 r:1")
    return Piece("bgm_menu", 100, style, volume=0.72, sections=[
        (["F", "C", "Dm", "Bb"], None, drums("................", "................", "..x...x...x...x.")),
        (["F", "C", "Dm", "Bb", "F", "C", "Bb", "C"], a, soft),
        (["Dm", "Bb", "F", "C", "Dm", "Bb", "C", "C"], b, soft),
    ])


def jingle(piece_name, tempo, lead, chords, bass, hits, comment, volume=0.66):
    """A short piece played once: it rings out instead of looping."""
    lines = ["# %s, played once; generated by content/sounds/music/compose.py." % comment, "rate 22050",
             "volume %s" % volume]
    section(lines, "sequence  # melody", [("tempo", tempo), ("wave", "square"), ("duty", "0.3"), ("gate", "0.95"),
                                          ("adsr", "0.006 0.1 0.7 0.4"), ("lowpass", "3400"),
                                          ("vibrato", "5 0.15"), ("level", "0.22")])
    lines.append("  notes " + flats(lead))
    section(lines, "sequence  # brass", [("tempo", tempo), ("wave", "saw"), ("gate", "0.97"),
                                         ("adsr", "0.03 0.3 0.6 0.6"), ("lowpass", "1800"), ("level", "0.08")])
    lines.append("  notes " + "+".join(flats(c) for c in chords.split("+")))
    section(lines, "sequence  # bass", [("tempo", tempo), ("wave", "triangle"), ("gate", "0.95"),
                                        ("adsr", "0.01 0.2 0.7 0.5"), ("level", "0.32")])
    lines.append("  notes " + bass)
    section(lines, "sequence  # timpani", [("tempo", tempo), ("wave", "sine"), ("freq", "110"), ("bend", "0.55"),
                                           ("gate", "1"), ("adsr", "0.002 0.25 0.2 0.3"), ("level", "0.4")])
    lines.append("  notes " + hits)
    return piece_name, "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: compose.py OUT")
    out = Output(argv[1])
    for piece in (menu(), battle_a(), battle_b(), battle_c(), boss()):
        out.write(piece.name + ".recipe", render(piece))
    for piece_name, text in (
            jingle("bgm_victory", 132, "G4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5 G5:0.5 A5:0.5 B5:0.5 C6:4",
                   "C4+E4+G4:3.5 F4+A4+C5:1 G4+B4+D5:0.5 C4+E4+G4+C5:4", "C3:3.5 F2:1 G2:0.5 C2:4",
                   "x:1.5 x:2 x:0.5 x:0.5 x:0.5 x:4", "Victory fanfare"),
            jingle("bgm_defeat", 84, "E5:1 C5:1 D5:1 A4:1 B4:1 G#4:1 A4:3", "A3+C4+E4:2 D3+F3+A3:2 E3+G#3+B3:2 A3+C4+E4:3",
                   "A2:2 D2:2 E2:2 A1:3", "x:6 x:3", "Stage lost: a slow falling line")):
        out.write(piece_name + ".recipe", text)
    out.finish()


if __name__ == "__main__":
    main(sys.argv)
