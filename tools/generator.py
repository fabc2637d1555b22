"""What the tools/make_*.py generators share: the assets folder they write into, given by --out,
and the note that says which generator made a file.

Not a generator itself: the make_*.py scripts import it.
"""

import argparse
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"


def made_by(script):
    """The note a generated file carries where its format has room: the generator's path."""
    return f"tools/{Path(script).name}"


def output_folder(doc):
    """The assets folder to write into, from the command line of the generator documented by
    `doc`: --out DIR, or the repository's assets/ without it. Missing folders are made."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--out", type=Path, default=ASSETS, metavar="DIR",
                        help="the assets folder to write into (default: the repository's assets/)")
    return parser.parse_args().out
