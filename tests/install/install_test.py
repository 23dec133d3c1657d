"""The install target: the program and its files side by side under lib/cantivo with a link
in bin, a desktop entry that opens MIDI and RMID songs, and the program's icon."""

import configparser
import os
import struct
import subprocess
import sys
import tempfile

build = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


with tempfile.TemporaryDirectory() as root:
    prefix = "/opt/cantivo-test"
    subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                   env=dict(os.environ, DESTDIR=root), check=True, capture_output=True)
    staged = root + prefix
    program = os.path.join(staged, "lib/cantivo/cantivo")
    check(os.access(program, os.X_OK), "no program in lib/cantivo")
    check(os.path.isfile(os.path.join(staged, "lib/cantivo/gm_reset.cvo")),
          "the reset files are not beside the program")
    link = os.path.join(staged, "bin/cantivo")
    check(os.path.islink(link) and os.path.realpath(link) == os.path.realpath(program),
          "bin/cantivo does not link to the program")

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(staged, "share/applications/cantivo.desktop"))
    desktop = entry["Desktop Entry"] if entry.has_section("Desktop Entry") else {}
    check(desktop.get("Exec") == "cantivo %f", f"Exec is {desktop.get('Exec')!r}")
    check(desktop.get("Icon") == "cantivo", f"Icon is {desktop.get('Icon')!r}")
    types = desktop.get("MimeType", "").split(";")
    for wanted in ("audio/midi", "audio/x-midi", "audio/rmid", "audio/x-rmid"):
        check(wanted in types, f"{wanted} missing from MimeType")

    for size in (16, 32, 48, 64, 128, 256):
        icon = os.path.join(staged, f"share/icons/hicolor/{size}x{size}/apps/cantivo.png")
        try:
            with open(icon, "rb") as f:
                head = f.read(24)
            width, height = struct.unpack(">II", head[16:24])
            check(head[:8] == b"\x89PNG\r\n\x1a\n" and (width, height) == (size, size),
                  f"icon {size} is {width}x{height}")
        except OSError:
            check(False, f"no icon of {size} pixels")

for f in failures:
    print("FAILED:", f)
print(f"install: {'0 failed' if not failures else f'{len(failures)} failed'}")
sys.exit(1 if failures else 0)
