#!/usr/bin/env python3
"""Fails on an #include that runs upward through the layers of the source tree.

The layers are the static libraries of src/CMakeLists.txt and the links
written there; a folder of src/ belongs to the library named after it
(src/work -> hozokko_work), window folders (*/ui) to hozokko_gui. A file may
include a header of its own library or of a library its library links, directly
or through others; anything else is reported with the file and the line.

    scripts/check-layers.py [SRC_DIR]      (default: the src/ beside this script)
"""

import pathlib
import re
import sys

LINK = re.compile(r"target_link_libraries\(\s*(hozokko_\w+)\s+([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Folders whose library is not the one named after their first part.
SPECIAL_FOLDERS = {
    "platform/qt": "hozokko_qt_painting",
    "platform/vexom": "hozokko_platform",
}
# Programs at the top: they may include anything.
PROGRAM_FOLDERS = {"app", "cli"}


def read_links(cmake_file):
    """Library -> the libraries it links directly, from target_link_libraries."""
    links = {}
    for match in LINK.finditer(cmake_file.read_text(encoding="utf-8")):
        library, arguments = match.group(1), match.group(2).split()
        below = [a for a in arguments if a.startswith("hozokko_")]
        links.setdefault(library, set()).update(below)
    return links


def reachable(links, library):
    seen, stack = set(), [library]
    while stack:
        for below in links.get(stack.pop(), ()):
            if below not in seen:
                seen.add(below)
                stack.append(below)
    return seen


def library_of(folder):
    """The library of a folder relative to src/, or None for a program."""
    parts = folder.parts
    if not parts or parts[0] in PROGRAM_FOLDERS:
        return None
    if "ui" in parts:
        return "hozokko_gui"
    for prefix, library in SPECIAL_FOLDERS.items():
        if folder.as_posix() == prefix or folder.as_posix().startswith(prefix + "/"):
            return library
    return "hozokko_" + parts[0]


def check(src):
    links = read_links(src / "CMakeLists.txt")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        relative = path.relative_to(src)
        library = library_of(relative.parent)
        if library is None:
            continue
        allowed = reachable(links, library) | {library}
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            target = pathlib.PurePosixPath(match.group(1))
            if not (src / target).exists():
                continue  # a header of a library outside src/
            target_library = library_of(target.parent)
            if target_library is None or target_library not in allowed:
                line = text.count("\n", 0, match.start()) + 1
                faults.append(
                    f"{relative}:{line}: {library} includes {target} of "
                    f"{target_library or 'a program'}, which it does not link"
                )
    return faults


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        pathlib.Path(__file__).resolve().parent.parent / "src")
    faults = check(src)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) run upward through the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
