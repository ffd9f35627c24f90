# Sourced by the tests that install the Debian package into a Debian system (this machine, or a
# root of another release in a chroot) and check it there, after scripts/lib/program-window.sh.
# The sourcing script sets:
#   target     the system's root folder as this machine sees it; empty for this machine
#   in_target  an array: the command that runs the command after it as root in the system
#              (empty for this machine)
#   as_user    an array: the same for the user who runs the program there, ending in one that takes
#              environment assignments (as env does) before the command
#   sim        the folder of the simulated adapter's library, as the system sees it
#   home       a folder that the user may write to, as the system sees it
# It also sets root (the checkout), build and dist (as scripts/package.sh names them) and tmp, a
# folder of the test's own, and defines fail().

# Builds the package into $dist, its path in $deb, and the simulated adapter in $build/sim.
build_package() {
  local packages
  "$root/scripts/package.sh" deb
  shopt -s nullglob
  packages=("$dist"/tarnwick_*.deb)
  shopt -u nullglob
  ((${#packages[@]} == 1)) || fail "expected one package in $dist, found ${#packages[@]}"
  deb=${packages[0]}
  cmake --build "$build" --target ftd2xx_sim -j "$(nproc)" >/dev/null
}

# The package's files are where it lists them; its list is kept in $tmp/files for installed_purged.
installed_files() {
  local metainfo=$1 file
  "${in_target[@]}" dpkg -L tarnwick >"$tmp/files"
  for file in /usr/bin/Tarnwick /usr/share/applications/tarnwick.desktop \
    /usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/tarnwick.png \
    /usr/share/tarnwick/guide/{en,de,ja}.html "/usr/share/metainfo/$metainfo" \
    /usr/lib/udev/rules.d/60-tarnwick.rules /usr/share/man/man1/Tarnwick.1.gz \
    /usr/share/doc/tarnwick/copyright /usr/share/doc/tarnwick/changelog.gz; do
    grep -qxF "$file" "$tmp/files" || fail "the package does not list $file"
    [[ -f $target$file ]] || fail "$file is not installed"
  done
  [[ -x $target/usr/bin/Tarnwick ]] || fail "/usr/bin/Tarnwick is not executable"
  # ModemManager is told to leave the adapter's serial port alone.
  grep -q '^SUBSYSTEM=="tty", ATTRS{idVendor}==.*ENV{ID_MM_DEVICE_IGNORE}="1"' \
    "$target/lib/udev/rules.d/60-tarnwick.rules" ||
    fail "the udev rule does not keep ModemManager off the adapter's serial port"
}

# The installed command line: its version is the package's, it reads the simulated servo into a
# file whose name is not English, and the manual page describes every option that its help lists.
installed_command_line() {
  local deb=$1 version options option manual
  local file="$home/Servo Ölhöhe 設定.srv"
  version=$("${as_user[@]}" /usr/bin/Tarnwick --version) || fail "Tarnwick --version"
  [[ ${version##* } == "$(dpkg-deb -f "$deb" Version)" ]] ||
    fail "Tarnwick --version says $version, the package is $(dpkg-deb -f "$deb" Version)"
  "${as_user[@]}" LD_LIBRARY_PATH="$sim" LC_ALL=C.UTF-8 /usr/bin/Tarnwick --read "$file" \
    >"$tmp/read.log" 2>&1 || {
    cat "$tmp/read.log"
    fail "Tarnwick --read against the simulated adapter"
  }
  [[ $(stat -c %s "$target$file") == 15 ]] || fail "Tarnwick --read did not save 15 bytes"
  mapfile -t options < <("${as_user[@]}" /usr/bin/Tarnwick --help |
    sed -n 's/^  \(--[a-z-]*\).*/\1/p')
  ((${#options[@]})) || fail "Tarnwick --help lists no options"
  manual=$(zcat "$target/usr/share/man/man1/Tarnwick.1.gz" | sed 's/\\-/-/g')
  for option in "${options[@]}"; do
    grep -qF -- "$option" <<<"$manual" || fail "the manual page does not describe $option"
  done
}

# On this machine's virtual display (started here, and stopped again), against the simulated
# adapter the installed program's main window opens with no error message, and Escape closes it;
# without the driver library (or without an adapter) the same program says so in its error box
# and opens no window.
installed_window() {
  local window box
  start_virtual_display
  local environment=(QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 DISPLAY="$DISPLAY")
  "${as_user[@]}" "${environment[@]}" LD_LIBRARY_PATH="$sim" /usr/bin/Tarnwick \
    >"$tmp/program.log" 2>&1 &
  program=$!
  window=$(wait_for_window "Orvane Tarnwick")
  [[ -z $(visible Error) ]] || fail "an error message besides the main window"
  close_with "$window" Escape
  "${as_user[@]}" "${environment[@]}" /usr/bin/Tarnwick >"$tmp/program.log" 2>&1 &
  program=$!
  box=$(wait_for_window Error)
  [[ -z $(visible "Orvane Tarnwick") ]] || fail "the main window opened without the driver library"
  close_with "$box" Return
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

# After apt-get remove --purge: the package is gone, and so is every file of it; a folder of it may
# stay only while it holds something or belongs to another package as well.
installed_purged() {
  local path
  ! "${in_target[@]}" dpkg-query -W -f='${Status}' tarnwick 2>/dev/null | grep -q 'ok installed' ||
    fail "tarnwick is still installed"
  while IFS= read -r path; do
    if [[ -d $target$path ]]; then
      [[ -n $(ls -A "$target$path") ]] || "${in_target[@]}" dpkg-query -S "$path" >/dev/null 2>&1 ||
        fail "the empty folder $path is left"
    elif [[ -e $target$path || -L $target$path ]]; then
      fail "$path is left"
    fi
  done <"$tmp/files"
}
