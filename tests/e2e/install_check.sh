#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts the installed game there: it must find its own
# assets (not the source tree's), and the desktop entry must validate.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
save=$(mktemp -d)
trap 'rm -rf "$prefix" "$save"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/share/applications/hoprace.desktop"
test -f "$prefix/share/icons/hicolor/256x256/apps/hoprace.png"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/hoprace.desktop"
fi
# Hide the source tree's assets: the installed copy is the only one the game may use.
out=$(cd / && "$prefix/bin/hoprace" --headless --frames 5 --seed 1 --save-dir "$save" --dump-state "$save/dump.json" \
      --trace - 2>&1)
grep -q '"scene":"Main"' <<<"$out" || { echo "the installed game did not load Main: $out" >&2; exit 1; }
# A headless run never loads the window's libraries: the executable does not link them; the installed
# window module does, and a windowed run finds it.
if ldd "$prefix/bin/hoprace" | grep -Eiq 'libSDL|libGL|libEGL|libepoxy|freetype|fontconfig'; then
  echo "the executable links window, GL or font libraries: $(ldd "$prefix/bin/hoprace")" >&2
  exit 1
fi
test -f "$prefix/lib/hoprace/hoprace_window.so"
if command -v xvfb-run >/dev/null; then
  # The window's system libraries keep allocations until exit: no leak report for them here.
  (cd / && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" xvfb-run -a "$prefix/bin/hoprace" --frames 3 --seed 1 --save-dir "$save" --screenshot "$save/shot.png" \
     >/dev/null 2>&1) || { echo "the installed game did not open its window" >&2; exit 1; }
  test -s "$save/shot.png"
fi
# And it is the installed copy that it reads: without its Main scene the game cannot start.
rm "$prefix/share/hoprace/assets/scenes/Main.json"
if (cd / && "$prefix/bin/hoprace" --headless --frames 5 --save-dir "$save" >/dev/null 2>&1); then
  echo "the installed game ran without its installed Main scene: it reads another copy" >&2
  exit 1
fi
echo "installed game ran from $prefix"
