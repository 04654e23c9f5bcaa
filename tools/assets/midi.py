"""A small Standard MIDI File writer for the music's note lists."""
import struct

TICKS = 480  # per beat


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """"C4" is 60; sharps with "#", flats with "b"."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


def write(path, tempo, programs, notes):
    """`programs`: {channel: GM program}; `notes`: (beat, length in beats, channel, pitch, velocity)."""
    events = []
    for channel, program in programs.items():
        events.append((0, 0, bytes([0xC0 | channel, program])))
        events.append((0, 0, bytes([0xB0 | channel, 91, 40])))  # a little reverb
    for beat, length, channel, note, velocity in notes:
        on, off = round(beat * TICKS), round((beat + length) * TICKS)
        events.append((on, 1, bytes([0x90 | channel, note, velocity])))
        events.append((off, 0, bytes([0x80 | channel, note, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray(b"\x00\xFF\x51\x03" + struct.pack(">I", round(60_000_000 / tempo))[1:])
    now = 0
    for tick, _, data in events:
        track += _varlen(tick - now) + data
        now = tick
    track += b"\x00\xFF\x2F\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
