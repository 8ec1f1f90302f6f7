#!/usr/bin/env bash
# Builds hozokko and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ $# -eq 0 ]; then
    exec build/src/cli/hozokko-cli --help
fi
exec build/src/cli/hozokko-cli "$@"
