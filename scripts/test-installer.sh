#!/usr/bin/env bash
# Builds the Windows installer and the portable zip and proves them the way a user meets them, under
# 64-bit Wine in a fresh Wine prefix of the test's own: the zip holds the program, its guide and
# readme; the installer and the program carry the project's version; the installer installs
# silently for the current user and for all users, each time putting its files, Start-menu entry
# and uninstall entry where they belong; the installed program, started as its Start-menu entry
# names it, opens its window against the simulated adapter (and without the driver says so); the
# silent uninstaller removes everything that the installer put there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=x86_64
build=${WINDOWS_PACKAGE_BUILD_DIR:-$root/build-package-windows-$arch}
dist=${DIST_DIR:-$root/dist}
export WINDOWS_PACKAGE_BUILD_DIR=$build DIST_DIR=$dist WINDOWS_ARCH=$arch

"$root/scripts/setup.sh" --only wine wine64 xvfb xauth xdotool unzip icoutils

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
tmp=$(mktemp -d)
program=""
xvfb=""
export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
# Without Mono and Gecko: nothing here needs them, and Wine would offer to install them. Without
# Wine's menu builder, which would copy the Start-menu entry into the Linux desktop's menus; and
# whatever else Wine writes for the desktop goes to the test's own folders, not the user's.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
cleanup() {
  if [[ -n $program ]]; then kill "$program" 2>/dev/null || true; fi
  if [[ -d $WINEPREFIX ]]; then wineserver -k 2>/dev/null || true; fi
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=lib/program-window.sh
source "$root/scripts/lib/program-window.sh"

started=$SECONDS

"$root/scripts/package.sh" windows
shopt -s nullglob
installers=("$dist"/tarnwick-*-windows-$arch-setup.exe)
zips=("$dist"/tarnwick-*-windows-$arch.zip)
shopt -u nullglob
((${#installers[@]} == 1)) || fail "expected one installer in $dist, found ${#installers[@]}"
((${#zips[@]} == 1)) || fail "expected one zip in $dist, found ${#zips[@]}"
installer=${installers[0]}
zip=${zips[0]}
# The simulated adapter, from the same build; the installed program finds it on Wine's search
# path, as it finds the vendor's driver in Windows' system folder.
cmake --build "$build" --target ftd2xx_sim -j "$(nproc)" >/dev/null
[[ -f $build/Ftd2xx.dll ]] || fail "no simulated adapter $build/Ftd2xx.dll"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build/CMakeCache.txt"
[[ $(basename "$installer") == "tarnwick-$version-windows-$arch-setup.exe" ]] ||
  fail "the installer's name $(basename "$installer") does not carry the version $version"
step "Installer and zip built"

# The version record's fixed part: the file version, as a.b.c.d.
file_version() {
  local hex at
  hex=$(wrestool -x --raw -t 16 "$1" | od -An -v -tx1 | tr -d ' \n')
  [[ $hex == *bd04effe* ]] || return 1
  at=${hex%%bd04effe*}
  at=$((${#at} + 16)) # the signature and the structure's version
  dword() { echo $((16#${hex:$1+6:2}${hex:$1+4:2}${hex:$1+2:2}${hex:$1:2})); }
  local ms ls
  ms=$(dword "$at")
  ls=$(dword $((at + 8)))
  echo "$((ms >> 16)).$((ms & 0xFFFF)).$((ls >> 16)).$((ls & 0xFFFF))"
}
# A string of the version record, such as ProductVersion.
version_string() {
  wrestool -x --raw -t 16 "$1" | strings -el | awk -v key="$2" 'found { print; exit } $0 == key { found = 1 }'
}

# The zip: one folder of the archive's name with the program, the guide and the readme, nothing
# else. Its program is the installer's (compared with the installed one below).
top=$(basename "$zip" .zip)
expected_zip=$(printf '%s\n' "$top/" "$top/README.txt" "$top/Tarnwick.exe" "$top/Tarnwick.com" "$top/guide/" \
  "$top/guide/de.html" "$top/guide/en.html" "$top/guide/ja.html" | sort)
listed=$(unzip -Z1 "$zip" | sort)
# Folder entries are optional in a zip; the files are not.
[[ $(grep -v '/$' <<<"$listed") == "$(grep -v '/$' <<<"$expected_zip")" ]] ||
  fail "the zip holds $(tr '\n' ' ' <<<"$listed"), expected $(tr '\n' ' ' <<<"$expected_zip")"
unzip -q "$zip" -d "$tmp/zip"
portable=$tmp/zip/$top
for language in en de ja; do
  cmp -s "$portable/guide/$language.html" "$root/docs/guide/$language.html" ||
    fail "the zip's guide/$language.html is not docs/guide/$language.html"
done
grep -qF "$version" "$portable/README.txt" || fail "the zip's readme does not name the version"
grep -qF "https://" "$portable/README.txt" || fail "the zip's readme does not say where the driver is"
# The zip holds no driver library: it is the vendor's to ship.
! unzip -Z1 "$zip" | grep -qi '\.dll$' || fail "the zip holds a DLL"

# One version everywhere: the program's and the installer's version records, fixed part and
# strings, are the project's.
for exe in "$portable/Tarnwick.exe" "$portable/Tarnwick.com" "$installer"; do
  [[ $(file_version "$exe") == "$version" ]] ||
    fail "$(basename "$exe"): file version $(file_version "$exe" || true), expected $version"
  [[ $(version_string "$exe" ProductName) == "Orvane Tarnwick" ]] ||
    fail "$(basename "$exe"): product name $(version_string "$exe" ProductName)"
done
[[ $(version_string "$installer" ProductVersion) == "$version" ]] ||
  fail "the installer's ProductVersion is $(version_string "$installer" ProductVersion)"
step "Zip and version records checked"

# A fresh Wine prefix, made once, and a virtual display of the test's own.
wineboot --init </dev/null >/dev/null 2>&1
start_virtual_display
# Waits until every program in the prefix has ended (the uninstaller goes on as a copy of itself
# after the first one has returned).
settle() { wineserver -w; }
settle
step "Wine prefix made"

# Windows' folders in this prefix, as Windows paths.
folders=$(wine cmd /c 'echo %LOCALAPPDATA%^|%ProgramFiles%^|%APPDATA%^|%ProgramData%' | tr -d '\r')
IFS='|' read -r local_appdata program_files appdata program_data <<<"$folders"
[[ -n $program_data ]] || fail "no Windows folders from Wine: $folders"
# The Linux path of a Windows path on drive C:.
unix() {
  [[ $1 == [Cc]:\\* ]] || fail "$1 is not on drive C:"
  local rest=${1:3}
  echo "$WINEPREFIX/drive_c/${rest//\\//}"
}
# The files below drive C:, without Wine's own changing ones (its temporary files, its system
# folder, the registry's log).
drive_files() {
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 \( -path ./windows -o -ipath '*/temp' \) -prune \
    -o -print) | sort
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'
# Prints value $2 of the uninstall entry in hive $1, or fails.
reg_value() {
  wine reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
has_entry() { wine reg query "$1\\$uninstall_key" >/dev/null 2>&1; }

# The PATH of hive $1 as the registry holds it, empty when it has none.
path_value() {
  local key='Environment'
  [[ $1 == HKLM ]] && key='SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
  { wine reg query "$1\\$key" /v Path 2>/dev/null || true; } | tr -d '\r' |
    sed -n 's/^ *Path *REG_[A-Z_]* *//p'
}
on_path() { [[ ";$(path_value "$1");" == *";$2;"* ]]; }

# Installs for mode $1 (CurrentUser or AllUsers), checks, runs and uninstalls. The current user's
# installation goes on the PATH (/AddToPath), the other does not.
install_test() {
  local mode=$1 hive other instdir menu switches=()
  if [[ $mode == CurrentUser ]]; then
    hive=HKCU other=HKLM instdir="$local_appdata\\Programs\\Tarnwick" menu=$appdata
    switches=(/AddToPath)
  else
    hive=HKLM other=HKCU instdir="$program_files\\Tarnwick" menu=$program_data
  fi
  local path_before
  path_before=$(path_value "$hive")
  local shortcut="$menu\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane Tarnwick.lnk"
  local dir lnk
  dir=$(unix "$instdir")
  lnk=$(unix "$shortcut")

  drive_files >"$tmp/before"
  local status=0
  wine "$installer" /S "/$mode" "${switches[@]}" </dev/null >"$tmp/install.log" 2>&1 || status=$?
  settle
  ((status == 0)) || fail "the silent installer ($mode) ended with status $status"

  # What it added below drive C: exactly the program, its guide, the uninstaller and the
  # shortcut, with the folders that hold them.
  drive_files >"$tmp/after"
  local added expected
  added=$(comm -13 "$tmp/before" "$tmp/after" | grep -v '/$' || true)
  expected=$(for path in "$dir/Tarnwick.exe" "$dir/Tarnwick.com" "$dir/Uninstall.exe" "$dir/guide/"{de,en,ja}.html \
    "$lnk"; do
    [[ -f $path ]] || fail "$mode: $path is not installed"
    echo ".${path#"$WINEPREFIX/drive_c"}"
  done | sort)
  # Folders that it made are fine; files must be the expected ones.
  local files
  files=$(while IFS= read -r path; do
    [[ -n $path && -f $WINEPREFIX/drive_c/$path ]] && echo "$path"
  done <<<"$added" | sort)
  [[ $files == "$expected" ]] ||
    fail "$mode: the installer added $(tr '\n' ' ' <<<"$files"); expected $(tr '\n' ' ' <<<"$expected")"
  for program in Tarnwick.exe Tarnwick.com; do
    cmp -s "$dir/$program" "$portable/$program" ||
      fail "$mode: the installed $program is not the zip's"
  done
  # On the PATH only when asked for.
  if ((${#switches[@]})); then
    on_path "$hive" "$instdir" || fail "$mode: /AddToPath left PATH as $(path_value "$hive")"
  else
    ! on_path "$hive" "$instdir" || fail "$mode: on the PATH without /AddToPath"
  fi
  for language in en de ja; do
    cmp -s "$dir/guide/$language.html" "$root/docs/guide/$language.html" ||
      fail "$mode: the installed guide/$language.html is not docs/guide/$language.html"
  done
  # The shortcut starts the installed program.
  tr -d '\0' <"$lnk" | grep -qaF "$instdir\\Tarnwick.exe" ||
    fail "$mode: the shortcut does not name $instdir\\Tarnwick.exe"

  # The uninstall entry, in the mode's hive only.
  has_entry "$hive" || fail "$mode: no uninstall entry in $hive"
  ! has_entry "$other" || fail "$mode: an uninstall entry in $other as well"
  [[ $(reg_value "$hive" DisplayName) == "Orvane Tarnwick" ]] ||
    fail "$mode: DisplayName is $(reg_value "$hive" DisplayName)"
  [[ $(reg_value "$hive" DisplayVersion) == "$version" ]] ||
    fail "$mode: DisplayVersion is $(reg_value "$hive" DisplayVersion), expected $version"
  [[ $(reg_value "$hive" Publisher) == Tarnwick ]] ||
    fail "$mode: Publisher is $(reg_value "$hive" Publisher)"
  [[ $(reg_value "$hive" InstallLocation) == "$instdir" ]] ||
    fail "$mode: InstallLocation is $(reg_value "$hive" InstallLocation), expected $instdir"
  # The size in kilobytes: at least the program and its guide.
  local size kilobytes
  size=$(reg_value "$hive" EstimatedSize)
  kilobytes=$(du -k --apparent-size -c "$dir/Tarnwick.exe" "$dir/Tarnwick.com" "$dir/guide/"*.html | tail -1 | cut -f1)
  [[ $size == 0x* ]] && ((size >= kilobytes * 9 / 10)) ||
    fail "$mode: EstimatedSize is $size, the files take $kilobytes kB"
  local quiet
  quiet=$(reg_value "$hive" QuietUninstallString)
  [[ $quiet == "\"$instdir\\Uninstall.exe\" /$mode /S" ]] ||
    fail "$mode: QuietUninstallString is $quiet"
  [[ $(reg_value "$hive" UninstallString) == "\"$instdir\\Uninstall.exe\" /$mode" ]] ||
    fail "$mode: UninstallString is $(reg_value "$hive" UninstallString)"
  step "$mode: installed and checked"

  local sim
  sim=$(winepath -w "$build" | tr -d '\r')
  if [[ $mode == CurrentUser ]]; then
    # The installed command line: its version is the project's, and it reads the simulated servo
    # into a file.
    local said
    said=$(wine "$instdir\\Tarnwick.exe" --version </dev/null 2>&1 | tr -d '\r') ||
      fail "Tarnwick.exe --version: $said"
    [[ ${said##* } == "$version" ]] || fail "Tarnwick.exe --version says $said, expected $version"
    WINEPATH=$sim wine "$instdir\\Tarnwick.exe" --read "$(winepath -w "$tmp/servo.srv" | tr -d '\r')" \
      </dev/null >"$tmp/read.log" 2>&1 || {
      sed 's/\r$//' "$tmp/read.log"
      fail "Tarnwick.exe --read against the simulated adapter"
    }
    [[ $(stat -c %s "$tmp/servo.srv") == 15 ]] || fail "Tarnwick.exe --read did not save 15 bytes"
    # The console program: the help as Windows users ask for it, and the exit status of bad usage.
    said=$(wine "$instdir\\Tarnwick.com" '/?' </dev/null 2>/dev/null | tr -d '\r') ||
      fail "Tarnwick.com /?: $said"
    [[ $said == "Usage: Tarnwick "* ]] || fail "Tarnwick.com /? says $said"
    status=0
    wine "$instdir\\Tarnwick.com" servo.srv </dev/null >/dev/null 2>&1 || status=$?
    ((status == 2)) || fail "Tarnwick.com with a file and no command ended with status $status, not 2"
  fi

  # Started as its Start-menu entry starts it (Wine's start does not wait for a shortcut's
  # program), against the simulated adapter on Wine's search path, the program opens its main
  # window with no error message; Escape closes it.
  WINEPATH=$sim LC_ALL=C.UTF-8 wine "$instdir\\Tarnwick.exe" </dev/null >"$tmp/program.log" 2>&1 &
  program=$!
  local window
  window=$(wait_for_window "Orvane Tarnwick")
  [[ -z $(visible Error) ]] || fail "$mode: an error message besides the main window"
  close_with "$window" Escape
  if [[ $mode == CurrentUser ]]; then
    # Without the vendor's driver the installed program says so in its error box and opens no
    # window.
    LC_ALL=C.UTF-8 wine "$instdir\\Tarnwick.exe" </dev/null >"$tmp/program.log" 2>&1 &
    program=$!
    local box
    box=$(wait_for_window Error)
    [[ -z $(visible "Orvane Tarnwick") ]] || fail "the main window opened without the driver; visible: $(visible_titles)"
    close_with "$box" Return
  fi
  settle
  step "$mode: ran the installed program"

  # Uninstalls silently: for the current user as Windows does, through the entry's
  # QuietUninstallString; for all users as a person at a prompt does, with /S alone, so that the
  # uninstaller finds the installation's mode through its entry by itself.
  local uninstall=(wine "$instdir\\Uninstall.exe" /S)
  if [[ $mode == CurrentUser ]]; then
    local uninstaller=${quiet#\"}
    uninstall=(wine "${uninstaller%%\"*}" "/$mode" /S)
  fi
  status=0
  "${uninstall[@]}" </dev/null >"$tmp/uninstall.log" 2>&1 || status=$?
  settle
  ((status == 0)) || fail "$mode: the silent uninstaller ended with status $status"
  while IFS= read -r path; do
    [[ ! -e $WINEPREFIX/drive_c/$path ]] || fail "$mode: $path is left after uninstalling"
  done <<<"$expected"
  [[ ! -e $dir ]] || fail "$mode: the folder $instdir is left after uninstalling"
  [[ $(path_value "$hive") == "$path_before" ]] ||
    fail "$mode: PATH is $(path_value "$hive") after uninstalling, was $path_before"
  ! has_entry "$hive" || fail "$mode: the uninstall entry is left in $hive"
  # Nothing else that it added is left, anywhere below drive C: or in the registry.
  drive_files >"$tmp/after"
  local left
  left=$(comm -13 "$tmp/before" "$tmp/after" | grep -i tarnwick || true)
  [[ -z $left ]] || fail "$mode: left after uninstalling: $(tr '\n' ' ' <<<"$left")"
  left=$(grep -il tarnwick "$WINEPREFIX"/*.reg || true)
  [[ -z $left ]] || fail "$mode: the registry still names Tarnwick: $(grep -i tarnwick "$WINEPREFIX"/*.reg)"
  step "$mode: uninstalled"
}

install_test CurrentUser
install_test AllUsers
echo "Installer test passed in $((SECONDS - started)) s: $(basename "$installer"), $(basename "$zip")"
