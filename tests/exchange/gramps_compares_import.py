#!/usr/bin/env python3
"""A peer program checks the import: gramps reads a GEDCOM file as it stands, and reads our
import of the same file after our dialect-1 export. Both trees are compared person by person
(name, sex, birth and death with their dates, qualifiers and places, parents, spouses, children,
and each marriage and divorce with its date and place). Every difference must be one that our
import listing names: an entry under that person (or, for a marriage or divorce, a family) whose
line holds what gramps read from the file or what the file wrote; for a tie, an entry of a tie
line under one of the persons it joins.

usage: gramps_compares_import.py JQVRUN RUNTIME-FOLDER GEDCOM-FILE...
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

EXPORT = ["--answers", "1,1,N,ENTER,ENTER", "GDCM", "GDEX", "OUT.GED"]


def import_args(ged):
    """The import's answers: the address format of the new family file, the tag column (1, or
    the one a file of another program names after "-column" in its name), yes to the header."""
    m = re.search(r"-column([1-5])", os.path.basename(ged))
    column = m.group(1) if m else "1"
    return ["--init", "--answers", "1,%s,Y" % column, "--rest", "ENTER", "GDCM", "GDIM",
            "IN.GED"]


def gramps_tree(work, ged, name):
    """Gramps' own export of the file it imported: its view of the file's tree, without the
    persons gramps made up for pointers to records the file does not hold; and the
    cross-references (as the file wrote them) of those."""
    home = os.path.join(work, "home-" + name)
    os.makedirs(home)
    shutil.copy(ged, os.path.join(work, name + ".ged"))
    out = name + "-gramps.ged"
    run = subprocess.run(
        ["gramps", "-y", "-C", name, "-i", name + ".ged", "-e", out],
        cwd=work, env=dict(os.environ, HOME=home), capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(os.path.join(work, out)):
        sys.exit("gramps did not read %s:\n%s%s" % (ged, run.stdout, run.stderr))
    made = re.findall(r"INDI '([^']+)' \(input as (@[^@]+@)\) not in input GEDCOM",
                      run.stdout + run.stderr)
    with open(os.path.join(work, out), encoding="utf-8", errors="replace") as f:
        return parse_tree(f.read(), {"@%s@" % own for own, _ in made}), [xref for _, xref in made]


def records(text):
    """The level-0 records of a GEDCOM text: (xref, tag, value, lines), lines as (level, tag,
    value) with the CONC/CONT lines left as they stand."""
    found = []
    for raw in text.replace("\r", "").split("\n"):
        parts = raw.lstrip("\ufeff").split(" ", 2)
        if len(parts) < 2 or not parts[0].isdigit():
            continue
        level = int(parts[0])
        rest = parts[1:]
        xref = ""
        if rest[0].startswith("@") and len(rest) > 1:
            xref = rest[0]
            rest = rest[1].split(" ", 1)
        tag = rest[0]
        value = rest[1] if len(rest) > 1 else ""
        if level == 0:
            found.append({"xref": xref, "tag": tag, "value": value, "lines": []})
        elif found:
            found[-1]["lines"].append((level, tag, value))
    return found


def events(lines, tags):
    """The first event of each tag at level 1: its date and place."""
    seen = {}
    current = None
    for level, tag, value in lines:
        if level == 1:
            current = tag if tag in tags and tag not in seen else None
            if current:
                seen[current] = {"DATE": "", "PLAC": "", "value": value}
        elif level == 2 and current and tag in ("DATE", "PLAC"):
            seen[current][tag] = value
    return seen


def parse_tree(text, left_out=()):
    """The persons and families of a GEDCOM text, persons by their order; the persons of the
    cross-references left_out are no persons of the tree, nor anyone's children."""
    recs = records(text)
    persons = [r for r in recs if r["tag"] == "INDI" and r["xref"] not in left_out]
    families = {r["xref"]: r for r in recs if r["tag"] == "FAM"}
    order = {p["xref"]: i + 1 for i, p in enumerate(persons)}
    tree = {"persons": [], "families": []}
    for r in families.values():
        husb = [order.get(v, 0) for lv, t, v in r["lines"] if lv == 1 and t == "HUSB"]
        wife = [order.get(v, 0) for lv, t, v in r["lines"] if lv == 1 and t == "WIFE"]
        chil = sorted(order[v] for lv, t, v in r["lines"] if lv == 1 and t == "CHIL" and v in order)
        ev = events(r["lines"], ("MARR", "DIV"))
        tree["families"].append({
            "husband": husb[0] if husb else 0, "wife": wife[0] if wife else 0,
            "children": chil, "MARR": ev.get("MARR"), "DIV": ev.get("DIV")})
    for i, p in enumerate(persons):
        names = [v for lv, t, v in p["lines"] if lv == 1 and t == "NAME"]
        sex = [v for lv, t, v in p["lines"] if lv == 1 and t == "SEX"]
        ev = events(p["lines"], ("BIRT", "DEAT"))
        tree["persons"].append({
            "number": i + 1, "NAME": names[0] if names else "", "SEX": sex[0] if sex else "",
            "BIRT": ev.get("BIRT"), "DEAT": ev.get("DEAT")})
    return tree


def person_facts(tree, n):
    """What the comparison looks at for person n: (field, value, kind) with kind "person",
    "family" or "tie"."""
    p = tree["persons"][n - 1]
    facts = [("name", p["NAME"], "person"), ("sex", p["SEX"], "person")]
    for tag, label in (("BIRT", "birth"), ("DEAT", "death")):
        e = p[tag] or {"DATE": "", "PLAC": ""}
        facts += [(label + " date", e["DATE"], "person"), (label + " place", e["PLAC"], "person")]
    parents = sorted((f["husband"], f["wife"]) for f in tree["families"] if n in f["children"])
    facts.append(("parents", parents, "tie"))
    own = [f for f in tree["families"] if n in (f["husband"], f["wife"])]
    partner = lambda f: f["wife"] if f["husband"] == n else f["husband"]
    facts.append(("spouses", sorted(partner(f) for f in own), "tie"))
    facts.append(("children", sorted(c for f in own for c in f["children"]), "tie"))
    for f in sorted(own, key=partner):
        for tag, label in (("MARR", "marriage"), ("DIV", "divorce")):
            e = f[tag]
            where = " with %d" % partner(f)
            facts.append((label + where, "yes" if e else "", "family"))
            if e:
                facts += [(label + " date" + where, e["DATE"], "family"),
                          (label + " place" + where, e["PLAC"], "family")]
    return facts


def source_of(ged):
    """The file's text: in the character set its header names where it is the PC's (IBMPC),
    else UTF-8 where it is, else its bytes as the code page reads them."""
    data = open(ged, "rb").read()
    header = re.search(rb"\n1 CHAR ([^\r\n]*)", data[:4000])
    if header and header.group(1).strip().upper() in (b"IBMPC", b"IBM PC", b"IBM DOS"):
        return data.decode("cp437", errors="replace")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def source_facts(tree, n):
    if n > len(tree["persons"]):
        return {}
    return {field: (value, kind) for field, value, kind in person_facts(tree, n)}


def listing_form(text):
    """A text as the listing writes it: the code page's characters as they are, every other
    character by its Unicode number."""
    out = ""
    for c in text:
        try:
            c.encode("cp1252")
            out += c
        except UnicodeEncodeError:
            out += "<U+%04X>" % ord(c)
    return out


def reference_number(xref):
    """The number the listing gives a cross-reference (without its @ signs), as the import
    reads it: the digits after one character that is no digit; 0 when there are none."""
    m = re.match(r"^[^0-9]?0*([0-9]+)", xref)
    n = int(m.group(1)) if m else 0
    return n if 1 <= n <= 32766 else 0


def record_column(column, numbers):
    """The persons (by their order in the file) a record column of the listing names: the
    number of a cross-reference, or the cross-reference written out; numbers maps the
    column's texts to them."""
    return set(numbers.get(column, ())) if column != "0" else set()


RECORD = r"(\d+|@[^@\s]+@)"


def listing_entries(report, person_numbers):
    """The entries of the import listing: (persons, family, text), persons the person numbers
    the entry's person column may name, family whether it names a family; an entry's wrapped
    lines joined."""
    entries = []
    for line in report.replace("\r", "").split("\n"):
        m = re.match(r"^\s*" + RECORD + r"\s+" + RECORD + r"   (.*)$", line)
        if m:
            entries.append([record_column(m.group(1), person_numbers), m.group(2) != "0",
                            m.group(3)])
        elif entries and line.startswith(" " * 14) and line.strip():
            entries[-1][2] += " " + line.strip()
    return entries


def person_columns(xrefs):
    """The listing's texts of each person's record column, to the persons' order numbers: a
    number may stand for more than one cross-reference ("@I1@" and "@P1@")."""
    columns = {}
    for n, xref in xrefs.items():
        bare = xref.strip("@")
        number = reference_number(bare)
        columns.setdefault(str(number) if number else "@%s@" % bare, []).append(n)
    return columns


def squeezed(text):
    return re.sub(r"\s+", "", text)


TIE_TAGS = ("FAMC", "FAMS", "CHIL", "HUSB", "WIFE", "PEDI", "ADOP")


def persons_in(value):
    """The person numbers a tie's value names."""
    if isinstance(value, (list, tuple)):
        return {m for item in value for m in persons_in(item)}
    return {value} if isinstance(value, int) and value > 0 else set()


def named_tie(entries, involved, xrefs):
    """A tie line listed under one of the persons the tie joins, or under a family with the
    cross-reference of one of them."""
    for persons, family, text in entries:
        if not any(t in text for t in TIE_TAGS):
            continue
        if persons & involved:
            return True
        if not persons and family and any(xrefs.get(m, "@?@") in text for m in involved):
            return True
    return False


def named(entries, n, field, value, kind, other=None, xrefs=None):
    """True when the listing names the difference: an entry under the person (a family entry
    for a family's fact, a tie line under a person the tie joins) that holds what gramps read."""
    if kind == "tie":
        involved = {n} | (persons_in(value) ^ persons_in(other))
        return named_tie(entries, involved, xrefs or {})
    needle = squeezed(listing_form(value)) if isinstance(value, str) else ""
    if not needle or needle == "yes":
        needle = {"sex": "SEX", "marriage": "MARR", "divorce": "DIV"}.get(field.split(" ")[0])
        if needle is None:
            return False
    for persons, family, text in entries:
        under = n in persons if kind == "person" else (not persons and family) or n in persons
        if under and needle in squeezed(text):
            return True
    return False


def compare(ged, jqvrun, runtime, work):
    name = os.path.splitext(os.path.basename(ged))[0].replace(".", "-")
    folder = os.path.join(work, "run-" + name)
    shutil.copytree(runtime, folder)
    if os.path.exists(os.path.join(folder, "jqvwin")):
        os.remove(os.path.join(folder, "jqvwin"))
    shutil.copy(ged, os.path.join(folder, "IN.GED"))
    for args in (import_args(ged), EXPORT):
        run = subprocess.run([jqvrun, "--folder", folder] + args, capture_output=True, text=True,
                             errors="replace")
        # An import that listed lines ends with 1, which is no failure here.
        if run.returncode not in (0, 1) or not os.path.exists(os.path.join(folder, "OUT.GED")) \
                and args is EXPORT:
            sys.exit("jqvrun %s failed (%d):\n%s%s" % (" ".join(args), run.returncode,
                                                       run.stdout, run.stderr))
    report_path = os.path.join(folder, "REPORT.TXT")
    report = open(report_path, encoding="cp1252", errors="replace").read() \
        if os.path.exists(report_path) else ""
    source_text = source_of(ged)
    xrefs = {i + 1: r["xref"] for i, r in
             enumerate(r for r in records(source_text) if r["tag"] == "INDI")}
    entries = listing_entries(report, person_columns(xrefs))
    source = parse_tree(source_text)
    direct, made_up = gramps_tree(work, ged, name + "-direct")
    ours, _ = gramps_tree(work, os.path.join(folder, "OUT.GED"), name + "-ours")
    failures = []
    # A person gramps made up for a pointer to no record: the listing names the pointer.
    for xref in made_up:
        if any(xref in text for _, _, text in entries):
            print("%s: no record of the file has %s, as the listing names" % (name, xref))
        else:
            failures.append("%s: no record of the file has %s, and the listing names no such "
                            "line" % (name, xref))
    count = max(len(direct["persons"]), len(ours["persons"]))
    if len(direct["persons"]) != len(ours["persons"]):
        failures.append("%s: gramps reads %d persons from the file, %d from our export"
                        % (name, len(direct["persons"]), len(ours["persons"])))
        count = min(len(direct["persons"]), len(ours["persons"]))
    differences = 0
    for n in range(1, count + 1):
        theirs = {field: (value, kind) for field, value, kind in person_facts(direct, n)}
        mine = {field: (value, kind) for field, value, kind in person_facts(ours, n)}
        for field in sorted(set(theirs) | set(mine)):
            a, kind = theirs.get(field, ("", mine.get(field, ("", "person"))[1]))
            b = mine.get(field, ("", kind))[0]
            if a == b:
                continue
            differences += 1
            # What the file wrote names the line too, where gramps reads it as another text
            # (a dual year as a Julian date).
            written = source_facts(source, n).get(field, (a, kind))[0]
            if kind == "person" and b == written:
                print("%s: person %d, %s: gramps reads %r where the file writes %r, as our "
                      "import does" % (name, n, field, a, b))
            elif named(entries, n, field, a, kind, b, xrefs) or \
                    named(entries, n, field, written, kind, b, xrefs):
                print("%s: person %d, %s: the file gives %r, our import %r, as the listing names"
                      % (name, n, field, a, b))
            else:
                failures.append("%s: person %d, %s: the file gives %r, our import %r, and the "
                                "listing names no such line" % (name, n, field, a, b))
    print("%s: %d persons compared, %d differences, %d not named by the listing"
          % (name, count, differences, len(failures)))
    return failures


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    jqvrun, runtime = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for ged in sys.argv[3:]:
            failures += compare(os.path.abspath(ged), jqvrun, runtime, work)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
