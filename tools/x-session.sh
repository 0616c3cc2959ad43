# shellcheck shell=sh
# Shell functions of the scripts that run real terminals under a virtual X server
# (tools/test-terminals, tools/measure-keys); sourced by them, not run. Plain sh, for both.

# wait_for_file FILE SECONDS: whether FILE comes into being within SECONDS.
wait_for_file() {
  xs_tries=$(($2 * 10))
  while [ ! -e "$1" ]; do
    [ "$xs_tries" -gt 0 ] || return 1
    xs_tries=$((xs_tries - 1))
    sleep 0.1
  done
}

# start_xvfb FIRST LAST SIZE LOG: starts Xvfb on the first free display of :FIRST to :LAST (three
# rounds a second apart, as another run may be taking one just then) in a screen of SIZE
# (WIDTHxHEIGHTxDEPTH), waits until it answers and exports DISPLAY; its process is xvfb_pid.
start_xvfb() {
  for xs_round in 1 2 3; do
    for xs_number in $(seq "$1" "$2"); do
      if [ -e "/tmp/.X11-unix/X$xs_number" ] || [ -e "/tmp/.X$xs_number-lock" ]; then continue; fi
      Xvfb ":$xs_number" -screen 0 "$3" -nolisten tcp >"$4" 2>&1 &
      xvfb_pid=$!
      xs_tries=200  # tenths of a second
      while kill -0 "$xvfb_pid" 2>/dev/null && [ "$xs_tries" -gt 0 ]; do
        if DISPLAY=":$xs_number" xdpyinfo >/dev/null 2>&1; then
          DISPLAY=":$xs_number"
          export DISPLAY
          return 0
        fi
        xs_tries=$((xs_tries - 1))
        sleep 0.1
      done
      kill "$xvfb_pid" 2>/dev/null || true
      wait "$xvfb_pid" 2>/dev/null || true
    done
    echo "Xvfb did not start on any free display of :$1 to :$2 (round $xs_round)" >&2
    sleep 1
  done
  xvfb_pid=
  return 1
}
