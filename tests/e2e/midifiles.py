"""Small Standard MIDI Files for the end-to-end tests and benchmarks."""

import struct


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def tone(path, key, ms=1000, program=16):
    """One held note of key for ms milliseconds (one tick is one millisecond), without reverb
    or chorus, so that the sound stops where the song ends. Program 16 is an organ: its sound
    holds steady until the note ends."""
    events = [
        (0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big")),
        (0, bytes([0xC0, program])),
        (0, b"\xb0\x5b\x00"),
        (0, b"\xb0\x5d\x00"),
        (0, bytes([0x90, key, 100])),
        (ms, bytes([0x80, key, 0])),
        (0, b"\xff\x2f\x00"),
    ]
    track = b"".join(_varlen(delta) + data for delta, data in events)
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 1000))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def chord(path, keys, sound_ms=150, song_ms=1000, program=0):
    """A short chord of keys at the start, then silence until the song ends at song_ms (one
    tick is one millisecond): songs whose starts can be told apart however close they come."""
    events = [
        (0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big")),
        (0, bytes([0xC0, program])),
        (0, b"\xb0\x5b\x00"),
        (0, b"\xb0\x5d\x00"),
    ]
    events += [(0, bytes([0x90, key, 100])) for key in keys]
    events += [(sound_ms if i == 0 else 0, bytes([0x80, key, 0])) for i, key in enumerate(keys)]
    events.append((song_ms - sound_ms, b"\xff\x2f\x00"))
    track = b"".join(_varlen(delta) + data for delta, data in events)
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 1000))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def length_ms(path):
    """The time of the last event of a format 0 or 1 file, from its tempo map."""
    data = open(path, "rb").read()
    division = struct.unpack(">H", data[12:14])[0]
    pos = 14
    tempos = []  # (tick, microseconds per quarter)
    last_tick = 0
    while pos + 8 <= len(data):
        size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        chunk, pos = data[pos + 8:pos + 8 + size], pos + 8 + size
        tick, i, status = 0, 0, 0
        while i < len(chunk):
            delta = 0
            while True:
                b = chunk[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += delta
            if chunk[i] & 0x80:
                status = chunk[i]
                i += 1
            if status == 0xFF:
                kind, size = chunk[i], chunk[i + 1]
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(chunk[i + 2:i + 5], "big")))
                i += 2 + size
            elif status in (0xF0, 0xF7):
                size = 0
                while True:
                    b = chunk[i]
                    i += 1
                    size = (size << 7) | (b & 0x7F)
                    if not b & 0x80:
                        break
                i += size
            else:
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        last_tick = max(last_tick, tick)
    ms, at, tempo = 0.0, 0, 500000
    for tick, new_tempo in sorted(tempos):
        if tick >= last_tick:
            break
        ms += (tick - at) * tempo / division / 1000
        at, tempo = tick, new_tempo
    return ms + (last_tick - at) * tempo / division / 1000
