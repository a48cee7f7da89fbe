#!/usr/bin/env bash
# A peer program reads a dialect-1 export: gramps imports the file and exports it again. The
# lines gramps does not take are printed, and none of them may be a line of the header (the HEAD
# record and the submitter record). The re-exported file (UTF-8) holds every line of the
# expectations file, where a line "count TAG N" asks for N records of the tag and a line "none
# reported" asks that gramps reports no error of any line (a line it did not take, a character
# set that does not fit). With a third argument gramps' own export is kept there
# (tests/fixtures/gedcom/gramps-export.ged is one, which the import tests read).
set -euo pipefail
export_file="$1"
expected_file="$(realpath "$2")"
kept_file="${3:+$(realpath -m "$3")}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$export_file" "$work/in.ged"
cd "$work"
HOME="$work/home" gramps -y -C t -i in.ged -e out.ged >log.txt 2>&1 || { cat log.txt; exit 1; }
# The report's first entry stands on the line of its heading.
reported="$(sed -n 's/.*\(Tag recognized\|Line ignored\)/\1/p' log.txt)"
[ -z "$reported" ] || printf '%s\n' "$reported"
status=0
header_end="$(tr -d '\r' <in.ged | awk 'NR > 1 && /^0 / && !/^0 @[^@]*@ SUBM$/ { print NR; exit }')"
while IFS= read -r line; do
    number="$(sed -n 's/.*Line *\([0-9][0-9]*\):.*/\1/p' <<<"$line")"
    if [ -n "$number" ] && [ "$number" -lt "${header_end:-0}" ]; then
        echo "gramps did not take a line of the header: $line"
        status=1
    fi
done <<<"$reported"
[ -z "$kept_file" ] || cp out.ged "$kept_file"
tr -d '\r' <out.ged >out.txt
while IFS= read -r expected; do
    case "$expected" in
        "") ;;
        "none reported")
            grep -aq "GEDCOM import report: No errors detected" log.txt || {
                echo "gramps reported lines of the file:"
                grep -ao "GEDCOM import report:.*" log.txt | head -n 1
                status=1
            } ;;
        "count "*)
            read -r _ tag count <<<"$expected"
            [ "$(grep -c " $tag\$" out.txt)" -eq "$count" ] || { echo "not $count $tag records"; status=1; } ;;
        *) grep -qxF "$expected" out.txt || { echo "missing in the re-export: $expected"; status=1; } ;;
    esac
done <"$expected_file"
exit $status
