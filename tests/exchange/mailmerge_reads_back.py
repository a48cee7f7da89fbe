#!/usr/bin/env python3
"""Reads the kept mail-merge files with Python's csv module: every row has as many fields as the
header, rows end with CR LF, and the fields hold what the export wrote."""

import csv
import io
import pathlib
import sys

# file: (record number, column name, field) read back; a column name of None means the person
# has no row of its own.
EXPECTED = {
    "default.csv": [
        ("1", "BirthDate", "18500000"),
        ("1", "BirthPlace", "Boston"),
        ("1", "Address1", "Farm Road 3"),
        ("1", "MarriageDate", "18750612"),
        ("2", "DeathDate", "19201111"),
        ("4", "BirthDate", "00000515"),
        ("7", "GivenNames", 'Patrick "Pat"'),
        ("7", "BirthPlace", 'Cork, "Rebel" County'),
        ("7", "BirthDate", ""),
        ("8", "Sex", "?"),
    ],
    "couples.csv": [
        ("1", "Title", "Mr. and Mrs."),
        ("1", "SpouseNo", "2"),
        ("1", "SpouseGivenNames", "Mary"),
        ("1", "SpouseBirthDate", "18520304"),
        ("1", "SpouseDeathPlace", "Salem"),
        ("2", None, None),
        ("3", "Surname", "BROWN"),
        ("3", "Title", "Mrs."),
        ("5", "Surname", "GREEN"),
        ("5", "Title", "Ms."),
        ("5", "SpouseGivenNames", ""),
        ("6", "Title", "Mr."),
        ("8", "Title", ""),
        ("8", "BirthDate", ""),
    ],
    "long-address.csv": [
        ("1", "Phone", "217-555-0123"),
        ("1", "State", "Illinois"),
        ("1", "Country", "USA"),
        ("2", "Country", ""),
    ],
    "short-address.csv": [
        ("1", "Phone", "(217) 555-0123"),
        ("1", "Address1", "12 Main St"),
        ("1", "Address2", ""),
        ("1", "City", "Springfield"),
        ("1", "State", "IL"),
        ("1", "PostalCode", "62701"),
    ],
    "relationship-exad.csv": [
        ("3", "Relationship", "Daughter*"),
    ],
    "relationship.csv": [
        ("3", "Relationship", "Daughter"),
    ],
}


def check(path, expected):
    problems = []
    raw = path.read_bytes()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line or b"\r" in line for line in lines):
        problems.append("rows do not all end with CR LF")
    rows = list(csv.reader(io.StringIO(raw.decode("cp1252"), newline="")))
    header = rows[0]
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(header):
            problems.append(f"row {number} has {len(row)} fields, the header {len(header)}")
    by_number = {row[0]: dict(zip(header, row)) for row in rows[1:]}
    for record, column, field in expected:
        if column is None:
            if record in by_number:
                problems.append(f"person {record} has a row of its own")
            continue
        got = by_number.get(record, {}).get(column)
        if got != field:
            problems.append(f"person {record} {column}: {got!r}, expected {field!r}")
    return problems


def main():
    folder = pathlib.Path(sys.argv[1])
    failed = False
    for name, expected in EXPECTED.items():
        for problem in check(folder / name, expected):
            print(f"{name}: {problem}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
