#!/usr/bin/env bash
# Builds hozokko and starts the desktop program. Arguments are passed to it
# (for example --language en). The command-line tool for scripts is
# build/src/cli/hozokko-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/src/app/hozokko "$@"
