#!/bin/sh
# Runs the built program as a user would, with its own configuration and state folders:
# "/i" and "/u" write and remove the install key, and a start with a document keeps running
# until it is stopped.
set -u
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*"; exit 1; }
key() { ls "$XDG_CONFIG_HOME"/velmora/Z_E_M_E_D_I_* 2>/dev/null; }

"$program" /i || fail "/i exited with $?"
[ -n "$(key)" ] || fail "/i wrote no install key"
[ ! -e "$XDG_STATE_HOME/velmora" ] || [ -z "$(ls "$XDG_STATE_HOME"/velmora/*/ 2>/dev/null)" ] ||
  fail "/i left files in the state folder"
"$program" /u || fail "/u exited with $?"
[ -z "$(key)" ] || fail "/u left the install key"
if "$program" /u; then fail "/u without a key reported success"; fi

# An unwritable install key ends "/i" with a failure status.
rm -rf "$XDG_CONFIG_HOME/velmora" && : > "$XDG_CONFIG_HOME/velmora"
if "$program" /i; then fail "/i reported success without writing"; fi
rm "$XDG_CONFIG_HOME/velmora"

# A start with a document keeps running; a loaded machine may take a while to get there, so the
# start is awaited, not timed.
journal() { ls "$XDG_STATE_HOME"/velmora/*/_*.log >/dev/null 2>&1; }
running() {
  kill -0 "$pid" 2>/dev/null && return
  wait "$pid"; fail "the program with a document ended early with status $?"
}
"$program" "$work/some.zdm" & pid=$!
give_up=$(($(date +%s) + 300))
until [ -n "$(key)" ] && journal; do
  running
  [ "$(date +%s)" -lt "$give_up" ] || { kill "$pid"; fail "no install key or journal name after 300 s"; }
  sleep 0.2
done
sleep 1
running
kill "$pid"; wait "$pid"
echo "ok"
