#!/usr/bin/env python3
"""Runs every parser on the worst inputs we know of, at two sizes, and prints the time and the
peak memory of each run, so that time linear in the input and memory a small multiple of it can
be checked: the time ratio between the two sizes should stay near the size ratio, and the
memory per input byte should stay flat.

usage: python3 bench/stress_bench.py [BUILD_DIR] [--size MB] [--only NAME...]
Needs /usr/bin/time (Debian package "time") and a RelWithDebInfo build (sh scripts/build.sh).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def repeat(unit, size):
    """`unit` (bytes) repeated until the result has about `size` bytes."""
    return unit * max(1, size // len(unit))


def prose(size):
    words = b"the keeper walked slowly to the distant harbour and remembered the evening storm ".split()
    out = bytearray()
    i = 0
    while len(out) < size:
        out += words[i % len(words)] + (b".\r\n\r\n" if i % 97 == 96 else b" ")
        i += 1
    return bytes(out)


# ---- OML books, compiled with `folian-book make` -------------------------------------------
def oml_cases():
    return {
        "prose": prose,
        "escaped backslash run": lambda n: repeat(b"\\\\", n),
        "bare backslash run": lambda n: repeat(b"\\", n),
        "one line, no break point": lambda n: repeat(b"a", n),
        "line feeds only": lambda n: repeat(b"\n", n),
        "style toggles": lambda n: repeat(b"\\i\\i\\B\\Ba ", n),
        "tiny chapters": lambda n: repeat(b"\\x A\\x\r\n", n),
        "tiny anchors and links": lambda n: b"".join(
            b'\\Q="a%d"x\\q="#a%d"y\\q\r\n' % (i, i) for i in range(n // 24)),
        "tiny footnotes": lambda n: b"".join(
            b"t\\Fn%d\\Fn\r\n" % i for i in range(n // 40)) + b"".join(
            b'<footnote id="%d">n</footnote>\r\n' % i for i in range(n // 40)),
        "unicode escapes": lambda n: repeat(b"\\U00E9\\a233", n),
        "an illegal tag on every line": lambda n: repeat(b"\\Z x\n", n),
        "unclosed note blocks": lambda n: repeat(b'<footnote id="x">', n),
    }


# ---- RTF, converted with `folian-book convert` -----------------------------------------------
def rtf_cases():
    head = b"{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 "
    return {
        "prose": lambda n: head + prose(n).replace(b"\r\n\r\n", b"\\par ") + b"}",
        "deep nesting": lambda n: head + b"{" * (n // 2) + b"x" + b"}" * (n // 2) + b"}",
        "unbalanced open groups": lambda n: head + repeat(b"{", n),
        "control words": lambda n: head + repeat(b"\\b\\b0\\i\\i0\\ul\\ulnone ", n) + b"}",
        "hex characters": lambda n: head + repeat(b"\\'e9", n) + b"}",
        "unknown destinations": lambda n: head + repeat(b"{\\*\\zz x}", n) + b"}",
        "tiny pictures": lambda n: head + repeat(b"{\\pict\\pngblip 00}", n) + b"}",
        "one huge control word": lambda n: head + b"\\" + repeat(b"a", n) + b" x}",
    }


# ---- HTML, converted with `folian-book convert` ----------------------------------------------
def html_cases():
    head = b"<html><body>"
    return {
        "prose": lambda n: head + prose(n).replace(b"\r\n\r\n", b"</p><p>") + b"</body></html>",
        "deep div nesting": lambda n: head + repeat(b"<div>", n) + b"x",
        "deep style nesting": lambda n: head + repeat(b"<b><i><u>", n) + b"x",
        "deep list nesting": lambda n: head + repeat(b"<ol><li>", n) + b"x",
        "stray end tags, 250 deep": lambda n: head + b"<div>" * 250 + repeat(b"</span>x", n),
        "tiny paragraphs": lambda n: head + repeat(b"<p>a</p>", n),
        "entities": lambda n: head + repeat(b"&eacute;&#8212;&amp;", n),
        "many style rules, each used": lambda n: b"<html><head><style>" + b"".join(
            b".c%d{font-style:italic}" % i for i in range(n // 40)) + b"</style></head><body>" +
            b"".join(b"<p class=c%d>x</p>" % i for i in range(n // 40)),
        "one style rule repeated": lambda n: b"<html><head><style>" +
            repeat(b".a{font-style:italic}", n // 2) + b"</style></head><body>" +
            repeat(b"<p class=a>x</p>", n // 2),
        "links to one large style sheet": lambda n: b"<html><head>" +
            repeat(b'<link rel="stylesheet" href="s.css">', n) + b"</head><body>x",
        "one picture named again and again": lambda n: head + repeat(b'<img src="p.png">', n),
        "a missing picture named again and again": lambda n: head + repeat(b'<img src="q.png">', n),
        "anchors and links": lambda n: head + b"".join(
            b'<a name="a%d">x</a><a href="#a%d">y</a>' % (i, i) for i in range(n // 40)),
        "backslashes": lambda n: head + repeat(b"\\", n),
        "blank lines": lambda n: head + b"<pre>" + repeat(b"\n", n) + b"</pre>",
    }


# ---- parsers without a command of their own, through folian_stress_driver -------------------
def typed_array(count, element_type=4):
    """An array holding `count` empty arrays or records: the most objects per input byte."""
    out = bytearray(struct.pack(">5I", 0x42547970, 4, 1, 0, count))
    one = struct.pack(">5I3I", 0x42547970, element_type, 2, 0, 0, 0x45547970, element_type, 2)
    out += one * count
    out += struct.pack(">3I", 0x45547970, 4, 1)
    return bytes(out)


def typed_cases():
    return {
        "many empty arrays": lambda n: typed_array(n // 32),
        "many empty records": lambda n: typed_array(n // 32, 5),
        "many small strings": lambda n: repeat(
            struct.pack(">5I", 0x42547970, 3, 1, 0, 1) + b"a\0" + struct.pack(">3I", 0x45547970, 3, 1), n),
    }


RULES = {
    # An empty pattern before every byte, ten times over: bounded by the rule list's size limit.
    "multiplying rules": b"".join(b"\rs=\rr=" + b"r" * 50 for _ in range(10)) + b"\r",
    "backtracking rule": b"\rs=(a|aa)+(b|c)\rr=x\r",
}


def run(command, cwd):
    """Seconds and peak resident kilobytes of one run, and its exit status."""
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M"] + command, cwd=cwd,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    last = result.stderr.decode(errors="replace").strip().splitlines()[-1]
    seconds, kib = last.split()
    return float(seconds), int(kib), result.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--size", type=float, default=1.0, help="smaller size in MB (default 1)")
    parser.add_argument("--only", nargs="*", default=None)
    args = parser.parse_args()
    tool = os.path.abspath(os.path.join(args.build, "cli", "folian-book"))
    driver = os.path.abspath(os.path.join(args.build, "bench", "folian_stress_driver"))
    for path in (tool, driver, "/usr/bin/time"):
        if not os.access(path, os.X_OK):
            sys.exit(f"stress_bench: {path} is missing; build first (sh scripts/build.sh)")

    small = int(args.size * 1024 * 1024)
    sizes = (small, 4 * small)
    work = tempfile.mkdtemp()
    # The style sheet that "links to one large style sheet" names: 256 KB of rules.
    with open(os.path.join(work, "s.css"), "wb") as f:
        f.write(b"".join(b".r%d{font-weight:bold}" % i for i in range(12000)))
    # The picture "one picture named again and again" names: a 1 x 1 greyscale PNG.
    with open(os.path.join(work, "p.png"), "wb") as f:
        f.write(bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010800000000"
                              "3a7e9b550000000a49444154789c63600000000200015ee9ec4b0000"
                              "000049454e44ae426082"))
    notes = {"tiny notes": lambda n: b"".join(b"t\\Fn%d\\Fn\r\n" % i for i in range(n // 48)) +
             b"".join(b'<footnote id="%d">n</footnote>\r\n' % i for i in range(n // 48)),
             "unclosed note blocks": lambda n: repeat(b'<footnote id="x">', n)}
    groups = [("make", ".oml", oml_cases()), ("convert", ".oml", notes),
              ("convert", ".rtf", rtf_cases()),
              ("convert", ".html", html_cases()), ("typed", ".bin", typed_cases())]
    rule_text_cases = {name: (lambda n: repeat(b"ab", n)) for name in RULES}
    rule_text_cases["backtracking rule"] = lambda n: repeat(b"a", n)
    groups.append(("rules", ".txt", rule_text_cases))
    # Books for `folian-book dump --text`, compiled first (not timed) from OML of about that size.
    groups.append(("dump", ".oml", {"book of prose": prose, "book of tiny chapters":
                                    lambda n: repeat(b"\\x A\\x text\r\n", n // 8)}))

    # Keys that a file could choose to share one bucket (the driver times the insertions).
    for count in (15000, 60000):
        result = subprocess.run([driver, "hashflood", str(count)], capture_output=True, text=True)
        print("hash table:", (result.stdout or result.stderr).strip())
    print(f"{'parser':8} {'case':40} {'input MB':>9} {'s':>7} {'peak MB':>8} {'x input':>8} "
          f"{'exit':>4} {'time 4x/1x':>10}")
    try:
        for kind, suffix, cases in groups:
            if kind == "convert" and suffix == ".oml":
                suffix = ".txt"  # converted from OML to OML, so not named like the output
            for name, make in cases.items():
                if args.only and name not in args.only:
                    continue
                times = []
                for size in sizes:
                    data = make(size)
                    path = os.path.join(work, "input" + suffix)
                    with open(path, "wb") as f:
                        f.write(data)
                    if kind == "make":
                        command = [tool, "make", path, "-o", os.path.join(work, "out.hdb")]
                    elif kind == "convert":
                        command = [tool, "convert", path, "-o", os.path.join(work, "out.oml")]
                    elif kind == "dump":
                        book = os.path.join(work, "dump.hdb")
                        subprocess.run([tool, "make", path, "-o", book], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, check=True)
                        data = open(book, "rb").read()
                        command = [tool, "dump", book, "--text"]
                    elif kind == "typed":
                        command = [driver, "typed", path]
                    else:
                        rules = os.path.join(work, "rules")
                        with open(rules, "wb") as f:
                            f.write(RULES[name])
                        command = [driver, "rules", rules, path]
                    seconds, kib, status = run(command, work)
                    times.append(seconds)
                    shutil.rmtree(os.path.join(work, "out_img"), ignore_errors=True)
                    label = kind if kind in ("make", "typed", "rules", "dump") else suffix[1:]
                    ratio = f"{times[1] / max(times[0], 0.01):.1f}" if len(times) == 2 else ""
                    print(f"{label:8} {name:40} {len(data) / 1048576:9.2f} {seconds:7.2f} "
                          f"{kib / 1024:8.1f} {kib * 1024 / len(data):8.1f} {status:4} {ratio:>10}",
                          flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
