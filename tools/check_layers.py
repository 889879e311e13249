#!/usr/bin/env python3
"""Holds every #include "..." of the layered folders to the table in tools/layers.txt.

Usage: check_layers.py [--root DIR] [--table FILE] [--dot | --levels]

Fails (exit 1, one line per fault) on an include of a folder the table does not allow, a
folder with sources that has no row, a row that names an unknown folder, a cycle in the
allowed edges, and a window, GL, font or sound-device header included outside the
windowed folders. --dot prints the allowed edges as a Graphviz graph instead of checking;
--levels prints the folders by level, each above everything it may use.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


class Table:
    def __init__(self):
        self.roots = []
        self.layered = []  # trees where every folder with sources needs a row
        self.windowed = []  # the only folders that may include windowed_headers
        self.windowed_headers = []  # header names or prefixes ("SDL.h", "epoxy/")
        self.headless = []  # trees held to that rule
        self.rows = {}  # folder -> (library, [allowed folders], line number)
        self.order = []
        self.faults = []


def read_table(path, shown):
    table = Table()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("roots:"):
                table.roots = line[len("roots:"):].split()
                continue
            directive = re.match(r"^(layered|windowed|windowed-headers|headless):(.*)$", line)
            if directive:
                name = directive.group(1).replace("-", "_")
                setattr(table, name, [w.rstrip("/") if name != "windowed_headers" else w
                                      for w in directive.group(2).split()])
                continue
            words = line.split()
            if len(words) < 3:
                table.faults.append(f"{shown}:{number}: a row needs a folder, a library and the folders "
                                    f"it may include ('-' for none)")
                continue
            folder, library, allowed = words[0].rstrip("/"), words[1], [w.rstrip("/") for w in words[2:]]
            if allowed == ["-"]:
                allowed = []
            if folder in table.rows:
                table.faults.append(f"{shown}:{number}: {folder} has a second row")
                continue
            table.rows[folder] = (library, allowed, number)
            table.order.append(folder)
    if not table.roots:
        table.roots = ["src"]
    if not table.layered:
        table.layered = ["src"]
    libraries = {}
    for folder in table.order:
        library, allowed, number = table.rows[folder]
        if library in libraries:
            table.faults.append(f"{shown}:{number}: library {library} is already built from {libraries[library]}")
        libraries[library] = folder
        for other in allowed:
            if other not in table.rows:
                table.faults.append(f"{shown}:{number}: {folder} may include {other}, which has no row")
            elif other == folder:
                table.faults.append(f"{shown}:{number}: {folder} lists itself")
    table.faults.extend(find_cycles(table, shown))
    return table


def find_cycles(table, shown):
    """One fault per cycle found by a depth-first walk, naming its folders in order."""
    faults, state, stack = [], {}, []

    def visit(folder):
        state[folder] = "open"
        stack.append(folder)
        for other in table.rows[folder][1]:
            if other not in table.rows:
                continue
            if state.get(other) == "open":
                cycle = stack[stack.index(other):] + [other]
                faults.append(f"{shown}:{table.rows[folder][2]}: the allowed edges have a cycle: "
                              + " -> ".join(cycle))
            elif other not in state:
                visit(other)
        stack.pop()
        state[folder] = "done"

    for folder in table.order:
        if folder not in state:
            visit(folder)
    return faults


def source_folders(root, top):
    """Folders below root/top that directly hold source files, relative to root."""
    found = []
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        if any(name.endswith(SOURCE_SUFFIXES) for name in files):
            found.append(os.path.relpath(dirpath, root).replace(os.sep, "/"))
    return sorted(found)


def resolve(root, table, including_dir, name):
    """The repository path an include names, or None when it is no file of the tree."""
    candidates = [os.path.join(including_dir, name)] + [os.path.join(r, name) for r in table.roots]
    for candidate in candidates:
        full = os.path.normpath(os.path.join(root, candidate))
        if os.path.isfile(full):
            return os.path.relpath(full, root).replace(os.sep, "/")
    return None


def includes(root, folder, names, pattern):
    """(path, line number, included name) of each include matching pattern in the named files."""
    for name in sorted(names):
        if not name.endswith(SOURCE_SUFFIXES):
            continue
        path = f"{folder}/{name}"
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = pattern.match(line)
                if m:
                    yield path, number, m.group(1)


def check_includes(root, table, shown):
    faults = []
    checked = set(table.order)
    for top in sorted(set(table.layered) | checked):
        for folder in source_folders(root, top):
            if folder not in checked:
                faults.append(f"{folder}: holds sources but has no row in {shown} "
                              f"(add: folder, library, the folders it may include)")
    for folder in table.order:
        library, allowed, _ = table.rows[folder]
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            faults.append(f"{shown}:{table.rows[folder][2]}: {folder} does not exist")
            continue
        for path, number, written in includes(root, folder, os.listdir(directory), INCLUDE):
            target = resolve(root, table, folder, written)
            if target is None:
                continue  # a system or package header written with quotes
            target_folder = os.path.dirname(target)
            if target_folder == folder or target_folder in allowed:
                continue
            if target_folder not in table.rows:
                faults.append(f"{path}:{number}: includes {target}, which is in no folder of {shown}")
                continue
            may = ", ".join(allowed) if allowed else "nothing outside itself"
            faults.append(f"{path}:{number}: {folder} -> {target_folder} is not allowed "
                          f"(\"{written}\"); {folder} may include {may}")
    return faults


def check_windowed_headers(root, table):
    """Windowed headers (SDL, GL, fonts) outside the windowed folders of the headless trees."""
    if not table.windowed_headers:
        return []

    def windowed_folder(path):
        return any(path == w or path.startswith(w + "/") for w in table.windowed)

    faults = []
    for top in table.headless:
        for dirpath, _, files in sorted(os.walk(os.path.join(root, top))):
            folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
            if windowed_folder(folder):
                continue
            for path, number, header in includes(root, folder, files, SYSTEM_INCLUDE):
                if any(header == h or (h.endswith("/") and header.startswith(h)) for h in table.windowed_headers):
                    faults.append(f"{path}:{number}: <{header}> belongs to windowed runs; only "
                                  + ", ".join(table.windowed) + " may include it")
    return faults


def dot(table):
    lines = ["digraph layers {", "  rankdir=BT;", "  node [shape=box, fontname=\"DejaVu Sans\"];"]
    for folder in table.order:
        library = table.rows[folder][0]
        lines.append(f'  "{folder}" [label="{folder}\\n{library}"];')
    for folder in table.order:
        for other in table.rows[folder][1]:
            lines.append(f'  "{folder}" -> "{other}";')
    lines.append("}")
    return "\n".join(lines)


def levels(table):
    """Folders by the longest chain of allowed edges below them, top level first."""
    level = {}

    def depth(folder):
        if folder not in level:
            below = [o for o in table.rows[folder][1] if o in table.rows]
            level[folder] = 1 + max(map(depth, below)) if below else 0
        return level[folder]

    for folder in table.order:
        depth(folder)
    lines = []
    for n in sorted(set(level.values()), reverse=True):
        names = [f.removeprefix("src/platform/").removeprefix("src/") for f in table.order if level[f] == n]
        lines.append(f"{n}  " + "  ".join(names))
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--table", default=None, help="default: ROOT/tools/layers.txt")
    parser.add_argument("--dot", action="store_true", help="print the allowed edges as Graphviz")
    parser.add_argument("--levels", action="store_true", help="print the folders by level")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    table_path = args.table or os.path.join(root, "tools", "layers.txt")
    shown = os.path.relpath(table_path, root) if table_path.startswith(root) else table_path
    table = read_table(table_path, shown)
    if table.faults and (args.dot or args.levels):
        print("\n".join(table.faults))
        return 1
    if args.dot or args.levels:
        print(dot(table) if args.dot else levels(table))
        return 0
    faults = table.faults or check_includes(root, table, shown) + check_windowed_headers(root, table)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s)")
        return 1
    print(f"layers: {len(table.order)} folders, every include allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
