#!/usr/bin/env python3
"""Writes a command-parameter file of about SIZE bytes that passes verify_xml.

usage: verify_gen.py SIZE OUT.xml [--seed N] [--entities N]
  SIZE  bytes, with an optional k/M suffix (powers of 1000): 1M, 10M, 40M
  --entities N  the first N integer parameters take their description from
                an entity declared in the DOCTYPE (&desc;): a file heavy in
                entity references (the parser allows 10,000 a file)

The file is one <root> holding groups of parameters until SIZE is reached.
A group is six integer parameters, one double, one string, one bool and one
choice. A choice has 2-5 integer alternatives with disjoint ranges (interval,
stepped interval or list), two string alternatives that each hold two
parameters, and a true and a false bool alternative (forms vary). Every key
is unique in the whole file, lower case, and starts with "-".
Prints "bytes=B elements=E" on stdout.
"""
import random
import sys


def parse_size(text):
    scale = {"k": 1000, "K": 1000, "m": 1000**2, "M": 1000**2}
    if text and text[-1] in scale:
        return int(float(text[:-1]) * scale[text[-1]])
    return int(text)


TRUE_FORMS = ["yes", "true", "1", "Yes", "TRUE"]
FALSE_FORMS = ["no", "false", "0", "No", "FALSE"]


def integer_alternatives(rng, count):
    """count integer ranges without a common value, in a shuffled order."""
    out = []
    low = rng.randrange(-50, 50)
    for _ in range(count):
        width = rng.randrange(3, 40)
        form = rng.randrange(3)
        if form == 0:
            out.append(f"{low}:{low + width}")
        elif form == 1:
            out.append(f"{low}:{rng.randrange(1, 4)}:{low + width}")
        else:
            values = sorted(rng.sample(range(low, low + width + 1), 3))
            out.append(",".join(str(v) for v in values))
        low += width + 1 + rng.randrange(0, 10)
    rng.shuffle(out)
    return out


def generate(target, out, seed, entities=0):
    rng = random.Random(seed)
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n']
    if entities:
        parts.append('<!DOCTYPE root [\n<!ENTITY desc "An integer parameter, described once">\n]>\n')
    parts.append('<root name="generated" description="Generated parameters for verify_bench">\n')
    references = 0
    size = sum(len(p) for p in parts)
    elements = 1
    closing = "</root>\n"
    g = 0
    while size + len(closing) < target:
        chunk = []
        for i in range(6):
            lo = rng.randrange(-1000, 1000)
            description = f"Integer parameter {i} of group {g}"
            if references < entities:
                description = "&desc;"
                references += 1
            chunk.append(
                f'  <integer key="-int-{g}-{i}" name="int_{g}_{i}" '
                f'description="{description}" '
                f'range="{lo}:{rng.randrange(1, 5)}:{lo + rng.randrange(1, 5000)}"/>\n')
        chunk.append(f'  <double key="-gain-{g}" name="gain_{g}" description="Gain of group {g}" '
                     f'range="0.0:0.25:{rng.randrange(1, 100)}.5"/>\n')
        chunk.append(f'  <string key="-label-{g}" name="label_{g}" '
                     f'description="Label of group {g}"/>\n')
        chunk.append(f'  <bool key="-enable-{g}" name="enable_{g}" '
                     f'description="Enables group {g}"/>\n')
        elements += 9
        chunk.append(f'  <choice key="-mode-{g}" name="mode_{g}" description="Mode of group {g}">\n')
        elements += 1
        for r in integer_alternatives(rng, rng.randrange(2, 6)):
            chunk.append(f'    <integer range="{r}"/>\n')
            elements += 1
        for value in (f"fast{g}", f"Slow{g}"):
            v = value.lower()
            chunk.append(f'    <string value="{value}">\n'
                         f'      <integer key="-{v}-level" name="{v}_level" '
                         f'description="Level when {v}" range="1:8"/>\n'
                         f'      <bool key="-{v}-trace" name="{v}_trace" '
                         f'description="Trace when {v}"/>\n'
                         f'    </string>\n')
            elements += 3
        chunk.append(f'    <bool value="{rng.choice(TRUE_FORMS)}"/>\n'
                     f'    <bool value="{rng.choice(FALSE_FORMS)}"/>\n'
                     f'  </choice>\n')
        elements += 2
        text = "".join(chunk)
        parts.append(text)
        size += len(text)
        g += 1
    parts.append(closing)
    data = "".join(parts).encode("utf-8")
    with open(out, "wb") as f:
        f.write(data)
    return len(data), elements


def main(argv):
    seed = 1
    entities = 0
    args = list(argv[1:])
    if "--seed" in args:
        i = args.index("--seed")
        seed = int(args[i + 1])
        del args[i:i + 2]
    if "--entities" in args:
        i = args.index("--entities")
        entities = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    size, elements = generate(parse_size(args[0]), args[1], seed, entities)
    print(f"bytes={size} elements={elements}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
