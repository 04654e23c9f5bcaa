"""Sounds and music: every ".ogg" the game plays, made from short recipes.

Effects are layers of `sox` synthesis mixed and shaped (RECIPES). Music is written as note lists
(MUSIC: chords by bar, a melody, and parts that play the chords in set ways), rendered with
`fluidsynth` and the General MIDI bank, and made to loop: the reverb tail that rings past the
end is laid over the start, and the file is cut to whole bars. All run in parallel, each only
when its recipe changed.
"""
import concurrent.futures
import json
import os
import subprocess
import tempfile

import midi
import outputs

RATE = "44100"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
EFFECT_PEAK_DB = "-9"
MUSIC_PEAK_DB = "-13"
TAIL_SECONDS = 4

# Effects: each layer is a `sox -n` synthesis; the layers are mixed, then `shape` is applied.
RECIPES = {
    "click.ogg": {"layers": [["synth", "0.06", "sine", "1500-900", "fade", "q", "0.002", "0.06", "0.05"]]},
    "gameclick.ogg": {"layers": [["synth", "0.08", "triangle", "880-1320", "fade", "q", "0.002", "0.08", "0.06"],
                                 ["synth", "0.08", "sine", "1760", "fade", "q", "0.002", "0.05", "0.045", "gain", "-12"]]},
    "setclick.ogg": {"layers": [["synth", "0.05", "square", "620", "lowpass", "1800", "fade", "q", "0.002", "0.05", "0.04"]]},
    "attackm.ogg": {"layers": [["synth", "0.35", "brownnoise", "fade", "q", "0.005", "0.35", "0.3", "lowpass", "1800"],
                               ["synth", "0.3", "sine", "140-45", "fade", "q", "0.003", "0.3", "0.25"]]},
    "attackf.ogg": {"layers": [["synth", "0.4", "pinknoise", "fade", "q", "0.003", "0.4", "0.35", "bandpass", "2500", "1.2q"],
                               ["synth", "0.35", "triangle", "660-330", "fade", "q", "0.002", "0.35", "0.3", "gain", "-6"]]},
    "attackp.ogg": {"layers": [["synth", "0.7", "brownnoise", "fade", "q", "0.005", "0.7", "0.6", "lowpass", "900"],
                               ["synth", "0.6", "sine", "110-35", "fade", "q", "0.003", "0.6", "0.5"]],
                    "shape": ["reverb", "30"]},
    "changehp.ogg": {"layers": [["synth", "0.5", "sine", "523", "sine", "659", "fade", "q", "0.01", "0.5", "0.4"]],
                     "shape": ["remix", "-", "tremolo", "12", "40"]},
    "game_coin.ogg": {"layers": [["synth", "0.12", "square", "988", "lowpass", "4000", "fade", "q", "0.002", "0.12", "0.02"],
                                 ["synth", "0.5", "square", "1319", "lowpass", "4000", "fade", "q", "0.002", "0.5", "0.4",
                                  "pad", "0.09", "gain", "-2"]]},
    "tozone.ogg": {"layers": [["synth", "0.18", "brownnoise", "fade", "q", "0.002", "0.18", "0.15", "lowpass", "1200"],
                              ["synth", "0.15", "sine", "220-110", "fade", "q", "0.002", "0.15", "0.12"]]},
    "tomudi.ogg": {"layers": [["synth", "0.7", "sine", "392-196", "fade", "q", "0.01", "0.7", "0.5"],
                              ["synth", "0.7", "sine", "294-147", "fade", "q", "0.01", "0.7", "0.5", "gain", "-4"]],
                   "shape": ["reverb", "40"]},
    "toyikongjian.ogg": {"layers": [["synth", "0.9", "sine", "300-1200", "fade", "q", "0.05", "0.9", "0.6"],
                                    ["synth", "0.9", "pinknoise", "fade", "q", "0.1", "0.9", "0.7", "highpass", "3000",
                                     "gain", "-10"]],
                         "shape": ["phaser", "0.8", "0.74", "3", "0.4", "0.5", "-t", "reverb", "50"]},
    "usemofa.ogg": {"layers": [["synth", "0.9", "sine", "880", "sine", "1320", "fade", "q", "0.01", "0.9", "0.8"],
                               ["synth", "0.9", "sine", "1760", "fade", "q", "0.2", "0.9", "0.6", "gain", "-8"]],
                    "shape": ["remix", "-", "tremolo", "7", "50", "reverb", "60"]},
    "usexianjing.ogg": {"layers": [["synth", "0.12", "square", "220", "lowpass", "1500", "fade", "q", "0.002", "0.12", "0.08"],
                                   ["synth", "0.6", "sawtooth", "330-165", "lowpass", "1200", "fade", "q", "0.01", "0.6", "0.4",
                                    "pad", "0.08", "gain", "-4"]],
                        "shape": ["reverb", "30"]},
    "CKDC/choukaend.ogg": {"layers": [["synth", "1.2", "sine", "1047", "fade", "q", "0.005", "1.2", "1.1"],
                                      ["synth", "1.1", "sine", "1319", "fade", "q", "0.005", "1.1", "1.0", "pad", "0.1"],
                                      ["synth", "1.0", "sine", "1568", "fade", "q", "0.005", "1.0", "0.9", "pad", "0.2"]],
                           "shape": ["reverb", "50"]},
    "CKDC/kapai_open.ogg": {"layers": [["synth", "0.5", "pinknoise", "fade", "q", "0.01", "0.5", "0.4", "highpass", "1500"],
                                       ["synth", "0.6", "sine", "600-1800", "fade", "q", "0.01", "0.6", "0.4", "gain", "-6"]],
                            "shape": ["reverb", "40"]},
    "CKDC/kabao_open.ogg": {"layers": [["synth", "0.7", "pinknoise", "fade", "q", "0.01", "0.7", "0.6", "highpass", "1200"],
                                       ["synth", "0.9", "sine", "523-2093", "fade", "q", "0.01", "0.9", "0.6", "gain", "-5"]],
                            "shape": ["reverb", "60"]},
    "CKDC/kaxiang_land.ogg": {"layers": [["synth", "0.35", "brownnoise", "fade", "q", "0.003", "0.35", "0.3", "lowpass", "700"],
                                         ["synth", "0.3", "sine", "90-50", "fade", "q", "0.003", "0.3", "0.25"]]},
    "CKDC/kaxiang_open.ogg": {"layers": [["synth", "0.3", "square", "180-240", "lowpass", "900", "fade", "q", "0.01", "0.3", "0.2"],
                                         ["synth", "1.0", "sine", "784", "sine", "1175", "fade", "q", "0.02", "1.0", "0.8",
                                          "pad", "0.25", "gain", "-4"]],
                              "shape": ["remix", "-", "reverb", "60"]},
    "CardAnimation/summon_rise.ogg": {"layers": [["synth", "0.6", "sawtooth", "110-440", "lowpass", "1400", "fade", "q", "0.05", "0.6", "0.1"],
                                                 ["synth", "0.6", "pinknoise", "fade", "q", "0.3", "0.6", "0.1", "highpass", "2000", "gain", "-10"]]},
    "CardAnimation/summon_impact.ogg": {"layers": [["synth", "1.2", "brownnoise", "fade", "q", "0.005", "1.2", "1.0", "lowpass", "1000"],
                                                   ["synth", "1.0", "sine", "98-40", "fade", "q", "0.005", "1.0", "0.8"],
                                                   ["synth", "1.2", "sine", "392", "sine", "587", "fade", "q", "0.02", "1.2", "1.0",
                                                    "remix", "-", "gain", "-9"]],
                                        "shape": ["reverb", "50"]},
    "CardAnimation/spell_circle.ogg": {"layers": [["synth", "1.0", "sine", "440-880", "sine", "660-1320", "fade", "q", "0.1", "1.0", "0.3",
                                                   "remix", "-"]],
                                       "shape": ["tremolo", "9", "40", "reverb", "50"]},
    "CardAnimation/spell_release.ogg": {"layers": [["synth", "1.4", "sine", "1047", "sine", "1568", "fade", "q", "0.005", "1.4", "1.3",
                                                    "remix", "-"],
                                                   ["synth", "0.4", "pinknoise", "fade", "q", "0.005", "0.4", "0.35", "highpass", "3000",
                                                    "gain", "-8"]],
                                        "shape": ["reverb", "70"]},
    "CardAnimation/trap_snap.ogg": {"layers": [["synth", "0.25", "square", "160", "lowpass", "1400", "fade", "q", "0.002", "0.25", "0.2"],
                                               ["synth", "0.2", "brownnoise", "fade", "q", "0.002", "0.2", "0.18", "lowpass", "2500"]]},
    "CardAnimation/trap_shatter.ogg": {"layers": [["synth", "0.9", "pinknoise", "fade", "q", "0.003", "0.9", "0.8", "highpass", "2500"],
                                                  ["synth", "0.8", "square", "1760-880", "lowpass", "5000", "fade", "q", "0.003", "0.8", "0.7",
                                                   "gain", "-12"]],
                                       "shape": ["reverb", "40"]},
}

# The six taunts: little musical gestures (the bubble carries the words).
TAUNTS = {"dese": ["C5", "E5", "G5", "C6"], "cuicu": ["A5", "A5", "A5", "A5"], "xuanyao": ["G5", "B5", "D6", "G6"],
          "liaoxian": ["E5", "G5", "E5", "C5"], "chaofeng": ["G5", "F#5", "F5", "E5"], "bisha": ["C4", "G4", "C5", "G5"]}
for _name, _notes in TAUNTS.items():
    RECIPES[f"Emoticons/{_name}.ogg"] = {"layers": [
        ["synth", "0.22", "triangle", str(round(440 * 2 ** ((midi.pitch(n) - 69) / 12), 1)), "fade", "q", "0.005", "0.22", "0.15",
         "pad", f"{i * 0.12:.2f}"] for i, n in enumerate(_notes)], "shape": ["reverb", "30"]}

# Music. Chords one per bar; parts: (role, channel, GM program, octave, velocity).
FIGHT_PARTS = [("pulse", 0, 48, 3, 70), ("pad", 1, 49, 4, 52), ("bass", 2, 33, 2, 80), ("melody", 3, 61, 5, 78),
               ("drums", 9, 0, 0, 64)]
MUSIC = {
    "reglogin.ogg": {"tempo": 80, "chords": ["Am", "F", "C", "G", "Am", "F", "Dm", "E"],
                     "parts": [("arp", 0, 46, 4, 62), ("pad", 1, 48, 4, 48), ("melody", 2, 73, 5, 70)],
                     "melody": "E5:2 D5:1 C5:1 | C5:2 A4:2 | G4:1 C5:1 E5:2 | D5:4 | E5:2 G5:1 E5:1 | F5:2 C5:2 | D5:1 E5:1 F5:2 | E5:2 B4:2"},
    "hall.ogg": {"tempo": 96, "chords": ["C", "G", "Am", "F", "C", "G", "F", "G"],
                 "parts": [("arp", 0, 46, 4, 60), ("pad", 1, 48, 4, 46), ("bass", 2, 45, 2, 70), ("melody", 3, 8, 5, 66)],
                 "melody": "G5:1 E5:1 C5:1 E5:1 | D5:2 B4:2 | C5:1 E5:1 A5:2 | F5:2 A4:2 | G5:1 E5:1 C6:2 | B5:2 G5:2 | A5:1 F5:1 C5:2 | D5:4"},
    "matching.ogg": {"tempo": 116, "chords": ["Dm", "Bb", "C", "A", "Dm", "Bb", "Gm", "A"],
                     "parts": [("pulse", 0, 48, 3, 66), ("pad", 1, 50, 4, 44), ("bass", 2, 47, 2, 72)], "melody": ""},
    "fight1.ogg": {"tempo": 132, "chords": ["Am", "Am", "F", "G", "Am", "Am", "Dm", "E"], "parts": FIGHT_PARTS,
                   "melody": "A4:1 C5:1 E5:2 | D5:1 C5:1 B4:2 | A4:1 C5:1 F5:2 | G5:2 D5:2 | E5:1 A5:1 E5:2 | C5:1 B4:1 A4:2 | D5:1 F5:1 A5:2 | G#5:4"},
    "fight2.ogg": {"tempo": 126, "chords": ["Em", "C", "D", "Em", "Em", "C", "Am", "B"], "parts": FIGHT_PARTS,
                   "melody": "E5:2 G5:1 F#5:1 | E5:2 C5:2 | D5:1 F#5:1 A5:2 | G5:2 E5:2 | B5:2 A5:1 G5:1 | E5:2 G5:2 | A5:1 C6:1 B5:1 A5:1 | F#5:4"},
    "fight3.ogg": {"tempo": 138, "chords": ["Dm", "C", "Bb", "A", "Dm", "C", "Bb", "A"], "parts": FIGHT_PARTS,
                   "melody": "D5:1 F5:1 A5:1 F5:1 | E5:1 G5:1 C6:2 | D6:1 Bb5:1 F5:2 | E5:2 C#5:2 | D5:1 F5:1 A5:1 D6:1 | C6:2 G5:2 | F5:1 D5:1 Bb4:2 | A4:4"},
    "fight4.ogg": {"tempo": 120, "chords": ["Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "Fm", "G"], "parts": FIGHT_PARTS,
                   "melody": "G5:2 Eb5:1 C5:1 | Ab5:2 C6:2 | G5:1 Bb5:1 Eb5:2 | F5:2 D5:2 | C5:1 Eb5:1 G5:2 | Ab5:1 G5:1 F5:2 | Ab5:1 F5:1 C5:2 | B4:4"},
    "fight5.ogg": {"tempo": 144, "chords": ["Gm", "Eb", "F", "D", "Gm", "Eb", "Cm", "D"], "parts": FIGHT_PARTS,
                   "melody": "G5:1 Bb5:1 D6:2 | Eb6:1 D6:1 Bb5:2 | A5:1 C6:1 F5:2 | F#5:2 A5:2 | G5:1 D5:1 G5:2 | Bb5:1 G5:1 Eb5:2 | C5:1 Eb5:1 G5:2 | F#5:4"},
    "fight6.ogg": {"tempo": 128, "chords": ["Bm", "G", "D", "A", "Bm", "G", "Em", "F#"], "parts": FIGHT_PARTS,
                   "melody": "B4:1 D5:1 F#5:2 | G5:2 D5:2 | A5:1 F#5:1 D5:2 | E5:2 C#5:2 | F#5:1 B5:1 A5:2 | G5:1 F#5:1 E5:2 | G5:1 B5:1 E5:2 | A#4:4"},
}
JINGLES = {
    "fightwin.ogg": {"tempo": 120, "chords": ["C", "F", "G", "C"], "parts": [("pad", 1, 61, 4, 70), ("bass", 2, 58, 2, 72), ("melody", 3, 56, 5, 90)],
                     "melody": "C5:0.5 E5:0.5 G5:1 C6:2 | A5:1 C6:1 F6:2 | G5:0.5 B5:0.5 D6:1 G6:2 | C6:4"},
    "fightfail.ogg": {"tempo": 76, "chords": ["Am", "Dm", "E", "Am"], "parts": [("pad", 1, 48, 4, 60), ("bass", 2, 43, 2, 64), ("melody", 3, 71, 5, 70)],
                      "melody": "E5:2 C5:2 | D5:2 F4:2 | E4:1 G#4:1 B4:2 | A4:4"},
}

QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "dim": (0, 3, 6)}


def chord_notes(name, octave):
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    quality = name[len(root):]
    base = midi.pitch(root + str(octave))
    return [base + i for i in QUALITIES[quality]]


def melody_notes(text):
    beat = 0.0
    for bar in text.split("|"):
        for token in bar.split():
            note, length = token.split(":")
            if note != "-":
                yield beat, float(length), midi.pitch(note)
            beat += float(length)


# Looped pieces play their bars twice; the second time a second voice doubles the melody.
PASSES = 2
DOUBLE_CHANNEL = 4
DOUBLE = {"program": 48, "shift": -12, "velocity": 56}


def bars(piece):
    return len(piece["chords"]) * (PASSES if piece.get("loop", True) else 1)


def score(piece):
    notes = []
    passes = PASSES if piece.get("loop", True) else 1
    for bar, chord in enumerate(piece["chords"] * passes):
        start = bar * 4
        for role, channel, _, octave, velocity in piece["parts"]:
            tones = chord_notes(chord, octave)
            if role == "pad":
                notes += [(start, 4, channel, n, velocity) for n in tones]
            elif role == "arp":
                pattern = [0, 1, 2, 1, 0 + 12, 2, 1, 2]
                for i, step in enumerate(pattern):
                    n = tones[step % len(tones)] + (12 if step >= 12 else 0)
                    notes.append((start + i * 0.5, 0.9, channel, n, velocity - (0 if i % 2 == 0 else 10)))
            elif role == "bass":
                notes += [(start, 1.8, channel, tones[0], velocity), (start + 2, 1.8, channel, tones[0], velocity - 8)]
            elif role == "pulse":
                notes += [(start + i * 0.5, 0.45, channel, tones[0] + (12 if i % 4 == 3 else 0), velocity - 6 * (i % 2))
                          for i in range(8)]
            elif role == "drums":
                for i in range(8):
                    if i in (0, 3, 4):
                        notes.append((start + i * 0.5, 0.25, 9, 36, velocity))
                    if i in (2, 6):
                        notes.append((start + i * 0.5, 0.25, 9, 38, velocity - 14))
                    notes.append((start + i * 0.5, 0.2, 9, 42, velocity - 30))
    melody = next((p for p in piece["parts"] if p[0] == "melody"), None)
    if melody and piece["melody"]:
        line = list(melody_notes(piece["melody"]))
        span = len(piece["chords"]) * 4
        for number in range(passes):
            notes += [(b + number * span, l * 0.95, melody[1], n, melody[4]) for b, l, n in line]
            if number > 0:
                notes += [(b + number * span, l * 0.95, DOUBLE_CHANNEL, n + DOUBLE["shift"], DOUBLE["velocity"])
                          for b, l, n in line]
    return notes


def run(args):
    result = subprocess.run(args, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{args[0]} failed: {result.stderr.decode('utf-8', 'replace').strip()}")


def make_effect(recipe, out, work):
    layers = []
    for i, layer in enumerate(recipe["layers"]):
        path = os.path.join(work, f"layer{i}.wav")
        run(["sox", "-n", "-r", RATE, "-c", "1", path, *layer])
        layers.append(path)
    mixed = os.path.join(work, "mixed.wav")
    run(["sox", *(["-m"] if len(layers) > 1 else []), *layers, mixed, *recipe.get("shape", [])])
    run(["sox", mixed, "-C", "4", out, "gain", "-n", EFFECT_PEAK_DB])


def render_midi(piece, work):
    programs = {p[1]: p[2] for p in piece["parts"] if p[1] != 9}
    programs[DOUBLE_CHANNEL] = DOUBLE["program"]
    song = os.path.join(work, "song.mid")
    midi.write(song, piece["tempo"], programs, score(piece))
    wav = os.path.join(work, "song.wav")
    run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", RATE, "-F", wav, SOUND_FONT, song])
    return wav


def make_music(piece, out, work, loop):
    wav = render_midi(piece, work)
    length = bars(piece) * 4 * 60 / piece["tempo"]
    if not loop:
        run(["sox", wav, "-C", "4", out, "trim", "0", f"{length + 2:.3f}", "fade", "t", "0", "-0", "1.5",
             "gain", "-n", MUSIC_PEAK_DB])
        return
    body, tail = os.path.join(work, "body.wav"), os.path.join(work, "tail.wav")
    padded = os.path.join(work, "padded.wav")
    run(["sox", wav, padded, "pad", "0", str(TAIL_SECONDS)])
    run(["sox", padded, body, "trim", "0", f"{length:.4f}"])
    run(["sox", padded, tail, "trim", f"{length:.4f}", str(TAIL_SECONDS)])
    looped = os.path.join(work, "looped.wav")
    run(["sox", "-m", body, tail, looped])
    run(["sox", looped, "-C", "4", out, "trim", "0", f"{length:.4f}", "gain", "-n", MUSIC_PEAK_DB])


def jobs():
    for name, recipe in RECIPES.items():
        yield name, recipe, lambda r, o, w: make_effect(r, o, w)
    for name, piece in MUSIC.items():
        yield name, piece, lambda r, o, w: make_music(r, o, w, True)
    for name, piece in JINGLES.items():
        yield name, {**piece, "loop": False}, lambda r, o, w: make_music(r, o, w, False)


def build(ctx):
    # A change to the way sounds are made remakes them all, as a change to a recipe remakes one.
    maker = "".join(open(m.__file__, encoding="utf-8").read() for m in (midi, __import__(__name__)))
    work = []
    for name, recipe, make in jobs():
        stamp = outputs.Stamp(ctx, os.path.join("sound", name), maker + json.dumps(recipe, sort_keys=True))
        if not stamp.current():
            work.append((name, recipe, make, stamp))

    def one(item):
        name, recipe, make, stamp = item
        with tempfile.TemporaryDirectory() as scratch:
            make(recipe, stamp.out, scratch)
        stamp.record()

    with concurrent.futures.ThreadPoolExecutor(max_workers=ctx.jobs) as pool:
        futures = {pool.submit(one, w): w[0] for w in work}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except RuntimeError as e:
                ctx.error(__file__, 0, f"sound/{futures[future]}: {e}")
