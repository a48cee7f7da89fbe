#!/usr/bin/env bash
# A peer program reads the dialect-1 export: gramps imports the file, exports it again, and the
# re-exported file holds the persons, families, names, dates and places of the fixture. The
# lines gramps does not take are printed. With a second argument gramps' own export is kept
# there (tests/fixtures/gedcom/gramps-export.ged is one, which the import tests read).
set -euo pipefail
export_file="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$export_file" "$work/in.ged"
cd "$work"
HOME="$work/home" gramps -y -C t -i in.ged -e out.ged >log.txt 2>&1 || { cat log.txt; exit 1; }
grep -E "^(Tag recognized|Line ignored)|^GEDCOM import report" log.txt | sed 's/.*report: //' || true
[ $# -lt 2 ] || cp out.ged "$2"
tr -d '\r' <out.ged >out.txt
status=0
for expected in "1 NAME JOHN HENRY /SMITH/" "1 NAME MARY /BROWN/" "1 NAME ANN /SMITH/" \
                "1 NAME PAUL /SMITH/" "1 NAME TOM /JONES/" "1 NAME SUSAN //" \
                "2 DATE 14 DEC 1898" "2 DATE 2 NOV 1931" "2 DATE 1 JUN 1925" "2 DATE 1970" \
                "2 PLAC Boston, Suffolk, Massachusetts, USA" "2 PLAC Salem" "2 PLAC Reno" \
                "2 PLAC Dublin" "1 CHIL @I0003@" "1 CHIL @I0004@" "1 CHIL @I0007@"; do
    grep -qxF "$expected" out.txt || { echo "missing in the re-export: $expected"; status=1; }
done
[ "$(grep -c ' INDI$' out.txt)" -eq 8 ] || { echo "not 8 persons"; status=1; }
[ "$(grep -c ' FAM$' out.txt)" -eq 3 ] || { echo "not 3 families"; status=1; }
exit $status
