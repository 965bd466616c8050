#!/usr/bin/env python3
"""Regenerates every file the content tools make: the levels and their templates, materials and themes
(and the levels' table, docs/levels.md), the Main and WallRun scenes, the animation clips and
controllers, the sounds, the sprites and the icon.

  python3 tools/generate.py            writes what is out of date
  python3 tools/generate.py --check    writes nothing; fails naming each generated file that is stale,
                                       missing or edited by hand, and each stray file in a folder that
                                       only the tools fill
  python3 tools/generate.py sprites    only the named tools (see TOOLS)

--root DIR checks or writes the tree at DIR instead of this repository. The output is the same on every
run: sounds use fixed seeds, nothing records a time.
"""
import argparse
import importlib
import os
import pathlib
import sys
from concurrent.futures import ProcessPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each tool: its module and the folders whose every file it makes (a file there it does not make is
# left over from an older table).
TOOLS = {
    "levels": ("make_levels", ["assets/levels", "assets/themes"]),
    "main": ("make_main_scene", []),
    "wallrun": ("wallrun_course", []),
    "anim": ("make_anim", ["assets/anim"]),
    "sounds": ("make_sounds", ["assets/sounds"]),
    "sprites": ("make_sprites", ["assets/sprites"]),
    "icon": ("make_icon", []),
}


def run_job(job):
    module, part = job
    tool = importlib.import_module(module)
    return tool.outputs() if part is None else tool.outputs(part)


def jobs_of(names):
    """One job per tool, or per part for the tools that split their work (sounds, sprites)."""
    jobs = []
    for name in names:
        module = importlib.import_module(TOOLS[name][0])
        parts = module.parts() if hasattr(module, "parts") else [None]
        jobs += [(TOOLS[name][0], part) for part in parts]
    return jobs


def generate(names, workers):
    """{path from the root: bytes} of every file the named tools make; two tools may not make one file."""
    jobs = jobs_of(names)
    if workers > 1:
        with ProcessPoolExecutor(max_workers=workers) as pool:
            results = list(pool.map(run_job, jobs))
    else:
        results = [run_job(job) for job in jobs]
    files = {}
    for (module, _), made in zip(jobs, results):
        for path, data in made.items():
            assert path not in files, f"{path} is made twice (the second time by tools/{module}.py)"
            files[path] = data
    return files


def strays(root, names, files):
    """Files in the folders the named tools own that no tool makes."""
    out = []
    for name in names:
        for folder in TOOLS[name][1]:
            for path in sorted((root / folder).glob("*")):
                relative = path.relative_to(root).as_posix()
                if path.is_file() and relative not in files:
                    out.append(relative)
    return out


def check(root, files):
    """The problems of the tree at root: (path, what is wrong), in path order."""
    problems = []
    for path, data in sorted(files.items()):
        target = root / path
        if not target.is_file():
            problems.append((path, "missing"))
        elif target.read_bytes() != data:
            problems.append((path, "differs from what the tools make (stale, or edited by hand)"))
    return problems


def write(root, files):
    """Writes the files that differ; leaves the others alone, so their times do not change."""
    written = []
    for path, data in sorted(files.items()):
        target = root / path
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        written.append(path)
    return written


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tools", nargs="*", metavar="TOOL", help="only these tools: " + ", ".join(TOOLS))
    parser.add_argument("--check", action="store_true", help="write nothing; fail on any out-of-date file")
    parser.add_argument("--root", type=pathlib.Path, default=ROOT, help="the tree to check or write")
    parser.add_argument("-j", "--jobs", type=int, default=min(4, os.cpu_count() or 1), help="processes")
    args = parser.parse_args(argv)
    unknown = [name for name in args.tools if name not in TOOLS]
    if unknown:
        parser.error(f"no tool named {', '.join(unknown)} (the tools: {', '.join(TOOLS)})")
    names = args.tools or list(TOOLS)
    root = args.root.resolve()
    files = generate(names, args.jobs)
    stray = [(path, "made by no tool (left over?)") for path in strays(root, names, files)]
    if args.check:
        problems = check(root, files) + stray
        for path, what in problems:
            print(f"{path}: {what}", file=sys.stderr)
        if problems:
            print(f"{len(problems)} generated file(s) out of date: run python3 tools/generate.py", file=sys.stderr)
            return 1
        print(f"{len(files)} generated files up to date")
        return 0
    for path in write(root, files):
        print(f"wrote {path}")
    for path, what in stray:
        print(f"{path}: {what}; delete it or make it again", file=sys.stderr)
    return 1 if stray else 0


if __name__ == "__main__":
    sys.exit(main())
