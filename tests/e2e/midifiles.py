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


def _save(path, tracks):
    """A format 1 file of tracks, each a list of (ms, event bytes); one tick is one
    millisecond. Events of a track are sorted by time, keeping their order on the same
    millisecond."""
    chunks = []
    for events in tracks:
        out, at = [], 0
        for ms, data in sorted(events, key=lambda e: e[0]):
            out.append(_varlen(ms - at) + data)
            at = ms
        out.append(_varlen(0) + b"\xff\x2f\x00")
        track = b"".join(out)
        chunks.append(b"MTrk" + struct.pack(">I", len(track)) + track)
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), 1000))
        f.write(b"".join(chunks))


def _tempo_track():
    return [(0, b"\xff\x51\x03" + (1000000).to_bytes(3, "big"))]


def _notes(channel, key, velocity, start, length):
    return [(start, bytes([0x90 | channel, key, velocity])),
            (start + length, bytes([0x80 | channel, key, 0]))]


def loud(path, seconds, sustained=False):
    """As loud as General MIDI gets: all sixteen channels at channel volume and expression 127,
    dense chords of six notes at velocity 127 on fifteen of them and the drums at 127 on the
    tenth. Struck twice a second, or (sustained) held for two seconds at a time."""
    programs = [0, 48, 61, 56, 30, 19, 49, 81, 33, 0, 62, 50, 16, 88, 57, 29]
    chord = [0, 4, 7, 12, 16, 19]
    step = 2000 if sustained else 500
    tracks = [_tempo_track()]
    for channel, program in enumerate(programs):
        events = [(0, bytes([0xC0 | channel, program])),
                  (0, bytes([0xB0 | channel, 7, 127])),
                  (0, bytes([0xB0 | channel, 11, 127]))]
        for n, ms in enumerate(range(0, seconds * 1000, step)):
            if channel == 9:
                for key in (36, 38, 42, 49, 57):
                    events += _notes(9, key, 127, ms, 100)
                continue
            root = 36 + 12 * (channel % 3) + [0, 5, 7, 3][n % 4]
            for interval in chord:
                events += _notes(channel, root + interval, 127, ms, step - 50)
        tracks.append(events)
    _save(path, tracks)


def quiet(path, seconds):
    """A piano melody over soft chords at moderate velocities: a song far from full scale."""
    tracks = [_tempo_track()]
    melody = [(0, bytes([0xC0, 0])), (0, b"\xb0\x07\x64")]
    accompaniment = [(0, bytes([0xC1, 48])), (0, b"\xb1\x07\x50")]
    scale = [60, 62, 64, 65, 67, 69, 71, 72]
    for n, ms in enumerate(range(0, seconds * 1000, 250)):
        melody += _notes(0, scale[(n * 3) % len(scale)], 70, ms, 230)
        if n % 8 == 0:
            for key in (48, 52, 55):
                accompaniment += _notes(1, key, 55, ms, 1950)
    tracks += [melody, accompaniment]
    _save(path, tracks)


def dense(path, seconds):
    """Sixteen channels busy at once: on each, a note every 25 ms (staggered across channels),
    held for 60 ms, a sweep of the expression, and the drums on the tenth; under them a held
    string chord, so that the song never falls silent."""
    tracks = [_tempo_track()]
    for channel in range(16):
        events = []
        if channel != 9:
            events += [(0, bytes([0xC0 | channel, (channel * 8) % 128]))]
        for ms in range(channel, seconds * 1000, 25):
            key = 36 + (channel * 5 + ms // 25) % 12 if channel == 9 else \
                48 + (ms // 25 + channel * 3) % 36
            events += _notes(channel, key, 90, ms, 60)
        for ms in range(0, seconds * 1000, 100):
            events.append((ms, bytes([0xB0 | channel, 11, 80 + (ms // 100) % 40])))
        tracks.append(events)
    pad = [(0, bytes([0xC0 | 15, 48]))]
    for ms in range(0, seconds * 1000, 4000):
        for key in (48, 55, 60):
            pad += _notes(15, key, 70, ms, 4000)
    tracks.append(pad)
    _save(path, tracks)
