#!/usr/bin/env bash
# Regenerates the shipped language files from the UTF-8 master:
#   data/Language.txt    the English table (CP932, CR LF)
#   data/LanguageJP.txt  the one record that selects Japanese
# Edit scripts/language/Language.utf8.txt, never the CP932 files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
master="$root/scripts/language/Language.utf8.txt"
out="$root/data"

# A record is: number,"Japanese","English". The item format has no way to
# hold a double quote inside a text, so any other shape is refused.
bad="$(LC_ALL=C.UTF-8 grep -v -n -E '^[0-9]+,"[^"]*","[^"]*"$' "$master" || true)"
if [[ -n "$bad" ]]; then
    echo "make-language-files: malformed records in $master:" >&2
    echo "$bad" >&2
    exit 1
fi

tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
# iconv fails on any character CP932 cannot hold; CR goes in before the
# conversion so no CP932 trail byte is ever looked at as text.
sed 's/\r*$/\r/' "$master" | iconv -f UTF-8 -t CP932 > "$tmp"
mv "$tmp" "$out/Language.txt"
printf '"JP","JP"\r\n' > "$out/LanguageJP.txt"
echo "wrote $out/Language.txt ($(wc -l < "$out/Language.txt") records) and $out/LanguageJP.txt"
