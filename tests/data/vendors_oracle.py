"""The IEEE registries read by Python's csv module, for the vendor test.

Prints a line per registration, an address inside its block and the
organization the longest registered prefix gives it ("-" for none):
    001B638445E6\tApple, Inc.
then "size N" and "skipped M". Usage: vendors_oracle.py DIRECTORY SEED
"""
import csv
import os
import random
import sys

DIGITS = {"MA-L": 6, "MA-M": 7, "MA-S": 9, "IAB": 9}
HEX = set("0123456789abcdefABCDEF")


def main():
    directory, seed = sys.argv[1], int(sys.argv[2])
    rng = random.Random(seed)
    names = {}  # (bits, prefix) -> name, the first row winning
    order = []
    skipped = 0
    for file in ("oui.csv", "mam.csv", "oui36.csv", "iab.csv"):
        path = os.path.join(directory, file)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
            for row in csv.reader(f):
                if not row or row[0] == "Registry":
                    continue
                digits = DIGITS.get(row[0]) if len(row) >= 3 else None
                try:
                    row[2].encode("utf-8")
                    valid = True
                except (UnicodeEncodeError, IndexError):
                    valid = False
                if (digits is None or len(row[1]) != digits or not set(row[1]) <= HEX
                        or not valid):
                    skipped += 1
                    continue
                key = (digits * 4, int(row[1], 16))
                if key not in names:
                    names[key] = row[2].strip(" \t\r\n")
                    order.append(key)

    def vendor(address):
        if address >> 40 & 0x03:  # group or locally administered
            return None
        for bits in (36, 28, 24):
            name = names.get((bits, address >> (48 - bits)))
            if name is not None:
                return name
        return None

    out = sys.stdout
    for bits, prefix in order:
        address = prefix << (48 - bits) | rng.getrandbits(48 - bits)
        name = vendor(address)
        out.write("%012X\t%s\n" % (address, "-" if name is None else name))
    out.write("size %d\nskipped %d\n" % (len(names), skipped))


main()
