#!/usr/bin/env python3
"""Writes a realistic .dia dialogue list of exactly N lines (Windows-1252, CR LF).

Headers with and without condition blocks and simple conditions, messages with several text lines,
own code in bodies and at the top level, "Gespräch beenden"; the root slot line "<>" comes last.

    python3 bench/make_dia.py 100000 -o /tmp/big.dia [--seed 1]
    python3 bench/make_dia.py 500 > small.dia
"""

import argparse
import random
import sys

NPCS = ["Wirt", "Bauer", "Schmied", "Haendler", "Wache", "Magier", "Jaeger", "Fischer"]
WORDS = ["Hallo", "Fremder", "was", "willst", "du", "hier", "ich", "habe", "Arbeit", "für", "dich",
         "Gold", "Bier", "gibt", "es", "Ärger", "im", "Lager", "schön", "dich", "zu", "sehen", "möchte",
         "noch", "eine", "Frage", "stellen", "über", "die", "Mine", "Orks", "Wald", "heute", "Nacht"]
CODE = ["B_GiveInvItems (self, hero, ItMi_Gold, 10);", "Npc_ExchangeRoutine (self, \"START\");",
        "B_LogEntry (TOPIC_Arbeit, \"Der Wirt hat Arbeit.\");", "MIS_Arbeit = LOG_RUNNING;",
        "if (Npc_HasItems (hero, ItFo_Beer) > 0)", "{", "        B_GivePlayerXP (50);", "};"]


def sentence(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(3, 12))]
    text = " ".join(words)
    return text[0].upper() + text[1:] + rng.choice([".", "?", "!"])


def message(rng, indent, npc):
    speaker, voice = rng.choice([("Der Held", "15"), (npc, str(rng.randint(1, 14)))])
    listener = "Zu " + npc if speaker == "Der Held" else "Zum Helden"
    lines = [f"{indent}<>Message: {speaker}, {voice} | {listener} : "]
    # Each sentence but the last ends in a blank, as a careful writer keeps them: the lines are joined
    # without one, and the check warns where that glues two words.
    texts = [sentence(rng) for _ in range(rng.randint(1, 4))]
    lines += [f'{indent}:  :Message: "{text}{" " if k + 1 < len(texts) else ""}"' for k, text in enumerate(texts)]
    return lines


def own_code(rng, indent, count):
    return [f"{indent}<>Eigener Code: "] + [f"{indent}:  :Code: {rng.choice(CODE)}" for _ in range(count)]


def header(rng, number, previous):
    npc = rng.choice(NPCS)
    name = f"DIA_{npc}_{number}"
    profi = rng.random() < 0.25
    head = f"<>Kopf: {name} | {npc}"
    if previous and not profi and rng.random() < 0.3:
        head += " | " + previous
    if rng.random() < 0.2:
        head += " | important"
    if rng.random() < 0.3:
        head += " | permanent"
    if rng.random() < 0.8:
        head += f' | "{sentence(rng)}"'
    lines = [head + " | "]
    if profi:
        lines += ["    <>Condition:"]
        lines += ["        <>Eigener Code: ", f"        :  :Code: return Npc_KnowsInfo (hero, {previous or name});"]
        lines += ["        <>", "    :  :Ende von Condition:"]
    for _ in range(rng.randint(2, 8)):
        lines += message(rng, "    ", npc)
        if rng.random() < 0.15:
            lines += own_code(rng, "    ", rng.randint(1, 3))
    if rng.random() < 0.7:
        lines.append("    <>Gespräch beenden:")
    lines += ["    <>", f':  :Ende von Kopf: "{name}"']
    return name, lines


def generate(total, seed):
    rng = random.Random(seed)
    lines = []
    budget = total - 1  # the root slot line
    number = 0
    previous = None
    while budget > 0:
        name = None
        if rng.random() < 0.05:
            block = own_code(rng, "", rng.randint(1, 4))
        else:
            name, block = header(rng, number, previous)
        if len(block) > budget:
            # Fill the rest exactly with one top-level own-code element.
            block = own_code(rng, "", budget - 1)
        elif name is not None:
            previous = name
            number += 1
        lines += block
        budget -= len(block)
    if total > 0:
        lines.append("<>")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("lines", type=int, help="number of lines of the list (at least 0)")
    parser.add_argument("-o", "--output", help="file to write (default: standard output)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.lines < 0:
        parser.error("the number of lines must not be negative")
    data = b"".join(line.encode("cp1252") + b"\r\n" for line in generate(args.lines, args.seed))
    if args.output:
        with open(args.output, "wb") as out:
            out.write(data)
    else:
        sys.stdout.buffer.write(data)


if __name__ == "__main__":
    main()
