# Shared by the drive scripts: set `what` (the program's name in messages), `log`, `err` and
# `pid` (the program started in the background), then source this file.

fail() {
  echo "FAILED: $1"
  echo "--- $what log:"; cat "$log"
  echo "--- $what errors:"; cat "$err"
  kill "$pid" 2>/dev/null
  exit 1
}

# Waits (up to 20 s) for a line of the log matching the pattern.
wait_for() {
  n=0
  while ! grep -q -- "$1" "$log"; do
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no line matching: $1"
    kill -0 "$pid" 2>/dev/null || fail "the $what stopped before: $1"
    sleep 0.1
  done
}
