#!/usr/bin/env bash
# Starts the Windows build's Tarnwick.exe under 64-bit Wine on a virtual display, against the
# simulated Ftd2xx.dll beside it, with the given locale (which Wine makes the program's thread
# locale), waits until its window is up, saves a picture of it and ends the program.
# Usage: screenshot-windows.sh picture.png [locale]
# With SCREENSHOT_DPI set (144 for 150 %), Wine's display density is that (LogPixels), on a
# screen as much larger.
# The Windows build is build-windows-x86_64/ (or $WINDOWS_BUILD_DIR); the picture is taken by the
# Linux build's grab-screen (build/, or $BUILD_DIR), which this builds if it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows-x86_64}
linux_build=${BUILD_DIR:-$root/build}
if (($# < 1)); then
  echo "usage: $0 picture.png [locale]" >&2
  exit 2
fi
picture=$1
locale=${2:-en_US.UTF-8}
if [[ ! -f $build/Tarnwick.exe ]]; then
  echo "$0: no $build/Tarnwick.exe; build it with scripts/build-windows.sh" >&2
  exit 1
fi

# Wine's own fonts (Tahoma for "MS Shell Dlg", Marlett for the caption's buttons) and a Japanese
# font in place of "MS UI Gothic", which only Windows has.
"$root/scripts/setup.sh" --only wine wine64 fonts-wine fonts-noto-cjk locales-all \
  xvfb xauth x11-utils qt6-base-dev libgl-dev qt6-qpa-plugins
if [[ ! -f $linux_build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$linux_build" --target grab-screen -j "$(nproc)" >/dev/null

# A prefix of its own, apart from the tests' one: its settings are the pictures' only.
export WINEPREFIX=$build/wine-prefix-screenshots
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/.made ]]; then
  rm -rf "$WINEPREFIX"
  wineboot --init </dev/null >/dev/null 2>&1
  # "MS UI Gothic" as a font of its own, backed by Noto: in a Japanese locale "MS Shell Dlg" is
  # itself a substitute for it, and a substitute of a substitute is not followed.
  replacements='HKCU\Software\Wine\Fonts\Replacements'
  wine reg add "$replacements" /v "MS UI Gothic" /t REG_SZ /d "Noto Sans CJK JP" /f \
    >/dev/null 2>&1
  # Wine draws the whole frame itself, caption included, as Windows does: the virtual display has
  # no window manager to draw one.
  x11='HKCU\Software\Wine\X11 Driver'
  wine reg add "$x11" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add "$x11" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  # Debian's Wine does not look in its own font folder; the prefix's Fonts folder it reads.
  ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -w
  touch "$WINEPREFIX/.made"
fi

# The density for this picture: the prefix keeps the last one set.
dpi=${SCREENSHOT_DPI:-96}
for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
done
wineserver -w
screen=$((1024 * dpi / 96))x$((720 * dpi / 96))

# A display that no one else uses: Xvfb picks a free number and says which.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
end() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$number_file" "${probe:-}"
}
trap end EXIT
for _ in $(seq 100); do
  [[ -s $number_file ]] && break
  sleep 0.1
done
display=:$(head -1 "$number_file")

DISPLAY=$display LC_ALL=$locale LANG=$locale LANGUAGE='' wine "$build/Tarnwick.exe" \
  </dev/null >/dev/null 2>&1 &

# The window is up once the picture is no longer the whole black screen; then it gets a moment to
# finish painting.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
probe=$(mktemp --suffix=.png)
shown=0
for _ in $(seq 120); do
  sleep 0.5
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$linux_build/tests/tools/grab-screen" "$probe" 2>/dev/null
  if [[ $(size "$probe") != "$screen" ]]; then
    shown=1
    break
  fi
done
if ((!shown)); then
  echo "$0: Tarnwick.exe showed no window within 60 s" >&2
  exit 1
fi
sleep "${SCREENSHOT_DELAY:-3}"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$linux_build/tests/tools/grab-screen" "$picture" 2>/dev/null
echo "Saved $picture ($(size "$picture"))"
