#!/bin/sh
# Replace All and Find Next of the rich-text engine on generated books, side by side with sed
# and grep doing the same on the OML file. Targets: Replace All of "the" in a 10 MB book (some
# 100,000 matches) at most 3 x sed 's/the/THE/g'; its 10 MB / 5 MB time ratio at most 2.5
# (linear); Find Next from the start to a word at the very end at most 1 x grep -c.
#
# usage: sh bench/find_replace_bench.sh [BUILD_DIR]     (default: build; RUNS=5)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/bench/folian_find_bench"

if [ ! -x "$TOOL" ]; then
    echo "find_replace_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
python3 bench/prose_book.py --size-mb 10 --encoding device > "$WORK/book10.oml"
python3 bench/prose_book.py --size-mb 5 --encoding device > "$WORK/book5.oml"
# The word searched for appears once, on the last line.
cp "$WORK/book10.oml" "$WORK/end10.oml"
echo "The last word is zqxjv." >> "$WORK/end10.oml"

python3 - "$TOOL" "$WORK" "${RUNS:-5}" <<'PY'
import statistics, subprocess, sys, time
tool, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def engine(*args):
    """The tool's own figure (ms of the operation alone) and the rest of its line."""
    out = subprocess.run([tool] + list(args), check=True, capture_output=True, text=True).stdout
    fields = out.split()
    return float(fields[0]), int(fields[1])

def command(argv):
    """Milliseconds of a whole run of a command, its output discarded."""
    start = time.perf_counter()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000

times = {k: [] for k in ("engine10", "engine5", "sed", "find", "grep")}
for _ in range(runs):  # alternating, so that each sees the same load
    ms, count = engine(work + "/book10.oml", "replace", "the", "THE")
    times["engine10"].append(ms)
    times["engine5"].append(engine(work + "/book5.oml", "replace", "the", "THE")[0])
    times["sed"].append(command(["sed", "s/the/THE/g", work + "/book10.oml"]))
    ms, position = engine(work + "/end10.oml", "find", "zqxjv")
    times["find"].append(ms)
    times["grep"].append(command(["grep", "-c", "zqxjv", work + "/end10.oml"]))
med = {k: statistics.median(v) for k, v in times.items()}
sed_count = open(work + "/book10.oml", encoding="latin-1").read().count("the")

failed = False
def row(name, ours, tool_name, theirs, target):
    global failed
    ratio = ours / theirs
    ok = ratio <= target
    failed |= not ok
    print("%-34s %8.1f ms   %-18s %8.1f ms   x %.2f  (target <= %g) %s"
          % (name, ours, tool_name, theirs, ratio, target, "ok" if ok else "MISSED"))

print("medians of %d runs" % runs)
row("Replace All the->THE, 10 MB", med["engine10"], "sed s/the/THE/g", med["sed"], 3)
row("Find Next to the end, 10 MB", med["find"], "grep -c", med["grep"], 1)
row("Replace All 10 MB against 5 MB", med["engine10"], "the same, 5 MB", med["engine5"], 2.5)
same = count == sed_count
failed |= not same
print("matches replaced: %d, sed's: %d %s" % (count, sed_count, "ok" if same else "DIFFER"))
sys.exit(1 if failed else 0)
PY
