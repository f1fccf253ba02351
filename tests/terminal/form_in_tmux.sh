#!/usr/bin/env bash
# The full-screen form as a person meets it, in a real terminal: each case starts KESTA
# without a source name in a tmux window of its own (on a private server), types keys and
# reads the window back. Every case also checks that the terminal settings (`stty -a`) are
# the same after KESTA as before it. Exits 77 (skipped) when tmux is not installed.
#
# Usage: form_in_tmux.sh path/to/kesta
set -uo pipefail

kesta=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="kesta-form-$$"
# The server reads only this, never a user's configuration.
cat >"$work/tmux.conf" <<'CONF'
set-option -g default-terminal screen
set-option -g remain-on-exit on
CONF
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL $case: $*"
  echo "---- window:"
  tmux_ capture-pane -p -t "$case" 2>/dev/null
  echo "----"
  failures=$((failures + 1))
}

# A busy machine may be slow; nothing waits a fixed time, every step polls the command given
# until it succeeds, with a generous bound.
poll() {
  local what=$1 tries=0
  shift
  until "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then
      fail "$what within 120 s"
      return 1
    fi
    sleep 0.1
  done
}
has_text() { tmux_ capture-pane -p -t "$case" 2>/dev/null | grep -qF -- "$1"; }
row_begins() { [[ "$(tmux_ capture-pane -p -t "$case" 2>/dev/null | sed -n "$1p")" == "$2"* ]]; }
wait_for() { poll "no \"$1\"" has_text "$1"; }
wait_row() { poll "row $1 does not begin with \"$2\"" row_begins "$1" "$2"; }

shown() { tmux_ capture-pane -p -t "$case" | grep -qF -- "$1" || { fail "\"$1\" not shown"; return 1; }; }
keys() { tmux_ send-keys -t "$case" "$@"; }

# Starts KESTA in a window of the size given, in a folder of its own holding prog.asm and
# sub/inner.asm. Its exit code and the terminal settings before and after it go to files.
start() {
  case=$1
  local dir="$work/$case"
  mkdir -p "$dir/sub"
  printf '\tprocessor 62E40\n\tclrf 0x20\n\tgoto nowhere\n\tend\n' >"$dir/prog.asm"
  printf '\tend\n' >"$dir/sub/inner.asm"
  cat >"$dir/run.sh" <<EOF
cd "$dir"
size() { stty -a | sed 's/rows [0-9]*; columns [0-9]*;//'; }
size >stty.before
"$kesta"
echo \$? >exit.code
size >stty.after
mv exit.code exit.txt
EOF
  tmux_ new-session -d -s "$case" -x "$2" -y "$3" "sh $dir/run.sh"
}

# Waits for KESTA's end and checks its exit code and the terminal settings.
ended() {
  local dir="$work/$case"
  poll "KESTA did not end" test -f "$dir/exit.txt" || return 1
  [ "$(cat "$dir/exit.txt")" = "$1" ] || fail "exit code $(cat "$dir/exit.txt"), not $1"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "terminal settings changed: $(diff "$dir/stty.before" "$dir/stty.after")"
}

# F10 takes the name as typed; the run shows in the screen layout and ends with the closing
# prompt; a key brings the form back, and Esc leaves at once.
start assemble 80 25
if wait_for "Source File :"; then
  keys -l prog
  keys Down Down Enter F10 # error file "No": the diagnostics come to the screen
  if wait_for "Press any key to continue."; then
    wait_row 1 "KESTA"
    shown "Assembling..."
    shown "Symbol not previously defined (nowhere)"
    shown "Errors          :     1"
    keys Space
    wait_for "Source File :" && shown "prog.asm"
    keys Escape
    ended 0
  fi
fi

# F10 on the empty field ends in the form's halt.
start empty 80 25
if wait_for "Source File :"; then
  keys F10
  if wait_for "No file specified"; then
    shown "Press any key"
    keys Space
    wait_for "Press any key to continue." && keys Space
    ended 1
  fi
fi

# Typing on the processor field lists the matching rows; Enter takes the first.
start processor 80 25
if wait_for "Source File :"; then
  keys Down
  keys -l 62e4
  if wait_for " of "; then
    keys Enter
    wait_for "Processor Type : 62E40"
    keys Escape
    ended 0
  fi
fi

# Below the smallest size one line says so and waits; a larger window brings the form, and
# every resize draws it afresh.
start small 60 15
if wait_for "Window too small (60x15)"; then
  tmux_ resize-window -t small -x 80 -y 25
  if wait_for "Source File :"; then
    tmux_ resize-window -t small -x 90 -y 30
    wait_row 30 " F1     : Help" && wait_row 1 "KESTA"
    keys Escape
    ended 0
  fi
fi

# The picker lists the way up first.
start picker 80 25
if wait_for "Source File :"; then
  keys Enter
  if wait_for "prog.asm"; then
    row=$(tmux_ capture-pane -p -t picker | grep -F "prog.asm")
    [[ "$row" =~ \.\./.*prog\.asm.*sub/ ]] || fail "the picker row is not ../, prog.asm, sub/: $row"
    keys Escape Escape
    ended 0
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures form case(s) failed"
  exit 1
fi
echo "form in tmux: all cases passed"
