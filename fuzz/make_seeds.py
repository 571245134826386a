#!/usr/bin/env python3
"""Makes the fuzz targets' seed corpora from the sample issue and the
reader's screens, one folder per target under OUT:

  data files     small issues cut from issue/ (every section's first item,
                 the first two sections whole, every item a few lines long),
                 packed by ormtool
  screens        the carried screens crunched by ormtool, placed at the top
                 and at row 5, and their source form
  key scripts    a walk of the sample issue's menu by its hot keys and
                 cursor keys, one with waits, chords and modifiers, one with
                 the mouse
  terminal bytes the same walk as a terminal sends it (plain, application
                 and modified cursor keys, SGR mouse reports, a device
                 reply), cut into the pieces the target reads

  make_seeds.py ORMTOOL SOURCE_DIR OUT

Everything is remade on each run; together the seeds stay well under 100 KB.
"""
import shutil
import subprocess
import sys
import tomllib
from pathlib import Path

DATA_FILE_TARGETS = ("fuzz_data_file", "fuzz_check_unpack", "fuzz_headless_walk")
SCREENS = ("logo.screen", "article_frame.screen")
TEXT_COLUMNS = 80


def toml_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_issue(folder, issue, source, sections, body_lines):
    """An issue folder with the chosen sections and items, each text cut
    to its three heading lines and `body_lines` more."""
    folder.mkdir(parents=True)
    toml = [f"[issue]\nnumber = {issue['issue']['number']}\n"]
    for section, items in sections:
        toml.append(f"\n[[section]]\nname = {toml_string(section['name'])}\n")
        if section.get("gallery"):
            toml.append("gallery = true\n")
        for item in items:
            toml.append(f"  [[section.item]]\n  name = {toml_string(item['name'])}\n"
                        f"  file = {toml_string(item['file'])}\n")
            lines = (source / item["file"]).read_text(encoding="utf-8").splitlines(keepends=True)
            text = folder / item["file"]
            text.parent.mkdir(parents=True, exist_ok=True)
            text.write_text("".join(lines[:3 + body_lines]), encoding="utf-8")
    (folder / "issue.toml").write_text("".join(toml), encoding="utf-8")


def data_file_seeds(ormtool, source, work):
    issue = tomllib.loads((source / "issue.toml").read_text(encoding="utf-8"))
    sections = issue["section"]
    cuts = {
        "first-items.orm": ([(s, s["item"][:1]) for s in sections], 12),
        "two-sections.orm": ([(s, s["item"]) for s in sections[:2]], 20),
        "every-item.orm": ([(s, s["item"]) for s in sections], 2),
    }
    made = {}
    for name, (chosen, body_lines) in cuts.items():
        folder = work / name.removesuffix(".orm")
        write_issue(folder, issue, source, chosen, body_lines)
        subprocess.run([ormtool, "pack", str(folder), "-o", str(work / name)], check=True,
                       stdout=subprocess.DEVNULL)
        made[name] = (work / name).read_bytes()
    return issue, made


def screen_seeds(ormtool, art, work):
    """Each screen's crunched stream behind the two bytes that place it."""
    seeds = {}
    for screen in SCREENS:
        crunched = work / (Path(screen).stem + ".crunched")
        subprocess.run([ormtool, "crunch", str(art / screen), str(crunched)], check=True, stdout=subprocess.DEVNULL)
        stream = crunched.read_bytes()
        for row in (0, 5):
            offset = row * TEXT_COLUMNS * 2
            seeds[f"{Path(screen).stem}-row-{row}"] = offset.to_bytes(2, "big") + stream
    return seeds


def hot_key(name):
    return next((c for c in name if c.isupper()), name[0]).lower()


def menu_walk(issue):
    """Keys that go past the title, to each section by its hot key and
    through its items: each opened, paged and closed."""
    keys = ["Enter"]
    for section in issue["section"]:
        keys.append(hot_key(section["name"]))
        for item in section["item"]:
            keys += [hot_key(item["name"]), "PgDn", "End", "PgUp", "Home", "Esc", "Down"]
        keys.append("Right")
    return keys + ["Esc", "Esc"]


# What a terminal sends for the walk's keys: plain, in application mode,
# and with Ctrl held (xterm's modifier parameter 5).
TERMINAL_KEYS = {
    "Enter": (b"\r", b"\r", b"\r"),
    "Esc": (b"\x1b", b"\x1b", b"\x1b"),
    "Down": (b"\x1b[B", b"\x1bOB", b"\x1b[1;5B"),
    "Right": (b"\x1b[C", b"\x1bOC", b"\x1b[1;5C"),
    "Home": (b"\x1b[H", b"\x1bOH", b"\x1b[1;5H"),
    "End": (b"\x1b[F", b"\x1bOF", b"\x1b[1;5F"),
    "PgUp": (b"\x1b[5~", b"\x1b[5~", b"\x1b[5;5~"),
    "PgDn": (b"\x1b[6~", b"\x1b[6~", b"\x1b[6;5~"),
}
TERMINAL_EXTRAS = (b"\x1b[<0;10;5M\x1b[<0;10;5m", b"\x1b[?62;4c", b"\x1bOP\x1b[15~\x1b\x7f")


def in_pieces(stream):
    """The target's framing: each piece behind a byte that gives its length
    less one; pieces of 1 to 16 bytes, cut at varying places."""
    out, at, turn = bytearray(), 0, 0
    while at < len(stream):
        size = min(1 + (turn * 7) % 16, len(stream) - at)
        out.append(size - 1)
        out += stream[at:at + size]
        at, turn = at + size, turn + 1
    return bytes(out)


def terminal_seeds(walk):
    seeds = {}
    for form, name in enumerate(("plain", "application", "ctrl")):
        stream = b"".join(TERMINAL_KEYS[key][form] if key in TERMINAL_KEYS else key.encode() for key in walk)
        seeds[f"walk-{name}"] = in_pieces(stream + TERMINAL_EXTRAS[form])
    return seeds


def key_script_seeds(walk):
    """The first byte says whether there is a mouse."""
    mouse = "Enter move:8,0 ldown lup move:-16,24 rdown rup wait:50 snap move:0,-8 ldown lup Esc"
    return {
        "walk": b"\x00" + " ".join(walk).encode(),
        "walk-timed": b"\x00" + " ".join(walk[:12]).replace(" Esc", " wait:120 Esc").encode()
                      + b" Down,Down,PgDn A-x C-PgUp S-Tab Comma snap",
        "mouse": b"\x01" + mouse.encode(),
    }


def main():
    ormtool, source_dir, out = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    shutil.rmtree(out, ignore_errors=True)
    work = out / "work"
    work.mkdir(parents=True)
    issue, data_files = data_file_seeds(ormtool, source_dir / "issue", work)
    art = source_dir / "src" / "program" / "resources" / "art"
    walk = menu_walk(issue)
    corpora = {target: data_files for target in DATA_FILE_TARGETS}
    corpora["fuzz_crunched_screen"] = screen_seeds(ormtool, art, work)
    corpora["fuzz_screen_source"] = {screen: (art / screen).read_bytes() for screen in SCREENS}
    corpora["fuzz_key_script"] = key_script_seeds(walk)
    corpora["fuzz_terminal_input"] = terminal_seeds(walk)
    for target, seeds in corpora.items():
        (out / target).mkdir()
        for name, data in seeds.items():
            (out / target / name).write_bytes(data)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
