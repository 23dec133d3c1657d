"""The install target: the program, its video module and its files side by side under
lib/cantivo with a link in bin, a desktop entry that opens MIDI and RMID songs, the program's
icon, and the type of RIFF-MIDI songs, known to the desktop by their contents and by their
extension once the type database is up to date: at once when installed in place, by the package
manager after a staged install."""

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
    check(os.path.isfile(os.path.join(staged, "lib/cantivo/cantivo-video.so")),
          "the video module is not beside the program")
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


def content_types(data_dir, folder):
    """The type that the desktop gives each file of folder, with the types of data_dir."""
    empty = os.path.join(folder, "no-user-types")
    os.makedirs(empty, exist_ok=True)
    env = dict(os.environ, XDG_DATA_DIRS=f"{data_dir}:/usr/share", XDG_DATA_HOME=empty)
    types = {}
    for name in ("song.rmi", "song.dat", "SONG.RMI", "wave.dat", "other.dat"):
        r = subprocess.run(["gio", "info", "-a", "standard::content-type",
                            os.path.join(folder, name)], env=env, capture_output=True, text=True)
        line = [l for l in r.stdout.splitlines() if "standard::content-type" in l]
        types[name] = line[0].split(": ", 1)[1].strip() if line else r.stderr.strip()
    return types


def riff(kind, body=b""):
    return b"RIFF" + struct.pack("<I", 4 + len(body)) + kind + body


WANTED = {"song.rmi": "audio/x-rmid", "song.dat": "audio/x-rmid", "SONG.RMI": "audio/x-rmid",
          "wave.dat": "audio/x-wav", "other.dat": "application/x-riff"}

with tempfile.TemporaryDirectory() as root:
    songs = os.path.join(root, "songs")
    os.mkdir(songs)
    smf = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96)
    rmid = riff(b"RMID", b"data" + struct.pack("<I", len(smf)) + smf)
    for name, data in (("song.rmi", rmid), ("song.dat", rmid), ("SONG.RMI", rmid),
                       ("wave.dat", riff(b"WAVE", b"fmt ")), ("other.dat", riff(b"ABCD"))):
        with open(os.path.join(songs, name), "wb") as f:
            f.write(data)

    # Installed in place: the install step brings the type database up to date.
    prefix = os.path.join(root, "prefix")
    environment = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=environment,
                   check=True, capture_output=True)
    check(os.path.isfile(os.path.join(prefix, "share/mime/packages/cantivo.xml")),
          "no type package in share/mime/packages")
    check(os.path.isfile(os.path.join(prefix, "share/mime/mime.cache")),
          "the install step did not update the type database")
    found = content_types(os.path.join(prefix, "share"), songs)
    check(found == WANTED, f"installed in place, the types are {found}")

    # Staged: the package carries the type package only, and the database made from it by the
    # package manager knows the type.
    stage = os.path.join(root, "stage")
    subprocess.run(["cmake", "--install", build, "--prefix", "/usr"],
                   env=dict(os.environ, DESTDIR=stage), check=True, capture_output=True)
    staged_mime = os.path.join(stage, "usr/share/mime")
    check(sorted(os.listdir(staged_mime)) == ["packages"],
          f"the staged install holds {sorted(os.listdir(staged_mime))} in share/mime")
    subprocess.run(["update-mime-database", staged_mime], check=True, capture_output=True)
    found = content_types(os.path.join(stage, "usr/share"), songs)
    check(found == WANTED, f"staged, the types are {found}")

for f in failures:
    print("FAILED:", f)
print(f"install: {'0 failed' if not failures else f'{len(failures)} failed'}")
sys.exit(1 if failures else 0)
