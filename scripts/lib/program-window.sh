# Sourced by the tests that start an installed program and watch its window appear on a virtual
# display of their own. The sourcing script defines fail(), a temporary folder $tmp, and $program,
# the process id of the program it started (its output in $tmp/program.log); and it kills $xvfb
# when it ends.

# Prints how long the step just ended took, named $1.
step_started=$SECONDS
step() {
  echo "$1: $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

# A virtual display of the test's own: Xvfb picks a free display number and tells it. It must not
# reset when its last client leaves, or the next program would connect during the reset and abort.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1024x720x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    [[ -s $tmp/display ]] && break
    sleep 0.1
  done
  [[ -s $tmp/display ]] || fail "Xvfb did not start"
  export DISPLAY=:$(<"$tmp/display")
}

# The ids of the visible windows whose title is exactly $1.
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
visible_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$id")"
  done
}

# Waits up to 60 s for a visible window titled $1 and prints its id.
wait_for_window() {
  local id
  for _ in $(seq 600); do
    id=$(visible "$1" | head -1)
    [[ -n $id ]] && echo "$id" && return
    if ! kill -0 "$program" 2>/dev/null; then
      sed 's/\r$//' "$tmp/program.log" >&2
      fail "the program ended before its window \"$1\" appeared"
    fi
    sleep 0.1
  done
  fail "no window \"$1\" after 60 s; visible: $(visible_titles)"
}

# Presses key $2 in window $1 and waits up to 30 s for the program to end; fails unless it ends by
# itself with status 0.
close_with() {
  timeout 30 xdotool windowfocus --sync "$1" key "$2" || fail "could not press $2 in the window"
  for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "the program did not end after $2"
  local status=0
  wait "$program" || status=$?
  program=""
  ((status == 0)) || fail "the program ended with status $status"
}
