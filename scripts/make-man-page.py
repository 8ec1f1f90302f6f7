#!/usr/bin/env python3
"""Writes the manual page hozokko-cli.1 from the tool's own --help texts, so
the page and the help never differ. Usage: make-man-page.py HOZOKKO_CLI OUT"""
import subprocess
import sys


def help_text(cli, *command):
    return subprocess.run([cli, *command, "--help"], check=True, capture_output=True,
                          text=True, env={"HOME": "/nonexistent", "PATH": "/usr/bin:/bin"}
                          ).stdout.replace(cli, "hozokko-cli")


def roff(text):
    lines = []
    for line in text.rstrip("\n").split("\n"):
        line = line.replace("\\", "\\e")
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return ".nf\n" + "\n".join(lines) + "\n.fi\n"


def subcommands(text):
    """The names listed under "Subcommands:" in the main help."""
    names, listing = [], False
    for line in text.split("\n"):
        if line.strip().upper().startswith("SUBCOMMANDS"):
            listing = True
        elif listing and line.startswith("  ") and line.strip():
            names.append(line.split()[0])
        elif listing and line.strip():
            break
    return names


def main():
    cli, out = sys.argv[1], sys.argv[2]
    version = subprocess.run([cli, "--version"], check=True, capture_output=True,
                             text=True).stdout.split("\n")[0].split()[-1]
    page = [f'.TH HOZOKKO-CLI 1 "" "hozokko {version}" "User Commands"',
            ".SH NAME", "hozokko-cli \\- the woodworking design tool for beginners, without a window",
            ".SH SYNOPSIS", roff(help_text(cli))]
    for command in subcommands(help_text(cli)):
        page += [f".SH {command.upper()}", roff(help_text(cli, command))]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(page))


if __name__ == "__main__":
    main()
