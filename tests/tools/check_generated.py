#!/usr/bin/env python3
"""Fails, naming the stale files, when a committed file under assets/ is not what its
tools/make_*.py generator makes now.

Every generator runs at once, each into a temporary folder of its own (--out), and each file it
makes is compared with the committed one. A committed file that names a tools/make_*.py
generator which no longer makes it is stale too. Pictures compare by their PNG chunks with the
pixel rows unpacked, so another zlib build that packs the same pixels differently does not count
as a change.
Usage: check_generated.py [REPOSITORY]  (the repository holding this file by default)
"""

import json
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path


def png_chunks(data):
    """The chunks of a PNG as (kind, body), the pixel data unpacked into one chunk; None when
    `data` is not a well-formed PNG."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    chunks, pixels, at = [], b"", 8
    while at + 12 <= len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + size]
        if kind == b"IDAT":
            pixels += body
        else:
            chunks.append((kind, body))
        at += 12 + size
    try:
        return chunks + [(b"IDAT", zlib.decompress(pixels))]
    except zlib.error:
        return None


def riff_chunks(data, at, end):
    """(kind, body) of each RIFF chunk between offsets `at` and `end` of `data`."""
    while at + 8 <= end:
        kind, (size,) = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])
        yield kind, data[at + 8:at + 8 + size]
        at += 8 + size + size % 2


def maker(path):
    """The generator a committed file names as its maker, or None: a JSON file's top-level
    "generated_by", a PNG's "Software" text, a WAV's INFO software."""
    data = path.read_bytes()
    if path.suffix == ".json":
        try:
            content = json.loads(data)
        except ValueError:
            return None
        return content.get("generated_by") if isinstance(content, dict) else None
    if path.suffix == ".png":
        for kind, body in png_chunks(data) or []:
            if kind == b"tEXt" and body.startswith(b"Software\0"):
                return body[len(b"Software\0"):].decode("latin-1")
    if path.suffix == ".wav" and data[:4] == b"RIFF" and data[8:12] == b"WAVE":
        for kind, body in riff_chunks(data, 12, len(data)):
            if kind == b"LIST" and body[:4] == b"INFO":
                for tag, text in riff_chunks(body, 4, len(body)):
                    if tag == b"ISFT":
                        return text.rstrip(b"\0").decode("ascii", "replace")
    return None


def same(committed, made, suffix):
    if committed == made:
        return True
    return suffix == ".png" and png_chunks(committed) is not None and \
        png_chunks(committed) == png_chunks(made)


def run_generators(root, scratch):
    """Runs every generator into scratch/<name>/; returns {generator: its folder} of those that
    worked and {generator: what went wrong} of the others."""
    running = {}
    for script in sorted((root / "tools").glob("make_*.py")):
        folder = scratch / script.stem
        command = [sys.executable, str(script), "--out", str(folder)]
        running[f"tools/{script.name}"] = (folder, subprocess.Popen(
            command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True))
    folders, problems = {}, {}
    for generator, (folder, process) in running.items():
        _, errors = process.communicate()
        if process.returncode != 0:
            problems[generator] = f"failed (exit {process.returncode}):\n{errors}"
        elif not any(p.is_file() for p in folder.rglob("*")):
            problems[generator] = "wrote nothing into its --out folder"
        else:
            folders[generator] = folder
    return folders, problems


def stale_files(root, folders, failed):
    """One line per committed file under assets/ that is not what its generator makes now;
    files that name one of the `failed` generators are left to its own error."""
    assets = root / "assets"
    made_by = {}
    stale = []
    for generator, folder in folders.items():
        for made in sorted(p for p in folder.rglob("*") if p.is_file()):
            name = made.relative_to(folder).as_posix()
            committed = assets / name
            if name in made_by:
                stale.append(f"assets/{name}: made by both {made_by[name]} and {generator}")
            made_by[name] = generator
            if not committed.is_file():
                stale.append(f"assets/{name}: missing; {generator} makes it")
            elif not same(committed.read_bytes(), made.read_bytes(), made.suffix):
                stale.append(f"assets/{name}: differs from what {generator} makes")
    for committed in sorted(p for p in assets.rglob("*") if p.is_file()):
        name = committed.relative_to(assets).as_posix()
        claimed = maker(committed)
        if claimed in failed or not (claimed and Path(claimed).match("tools/make_*.py")):
            continue
        if name not in made_by:
            stale.append(f"assets/{name}: names {claimed} as its maker, which does not make it")
    return stale


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    with tempfile.TemporaryDirectory(prefix="furrow-generated-") as scratch:
        folders, problems = run_generators(root, Path(scratch))
        stale = stale_files(root, folders, problems)
    for generator, problem in problems.items():
        print(f"{generator} {problem}", file=sys.stderr)
    if stale:
        print(f"{len(stale)} generated file(s) under assets/ are stale; run the generator named "
              "and commit what it writes:", file=sys.stderr)
        for line in stale:
            print(f"  {line}", file=sys.stderr)
    if problems or stale:
        return 1
    print(f"every file the {len(folders)} generators make is the one under assets/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
