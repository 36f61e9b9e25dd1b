# Shared by the real-window tests (sourced): a private virtual X server, screenshots, pixels and
# text read back from them. The caller sets `work` (a private folder) and traps `xvfb_cleanup`.
xvfb_pid=""

# Starts Xvfb at WxH on a display it picks itself and exports DISPLAY. The server tries display
# numbers upwards until it can listen on one (a display held by a server this machine's lock files
# do not show, such as one in another container, is skipped) and writes the number it took to
# -displayfd once it accepts clients; that line, or the server's exit, ends the wait.
xvfb_start() {
  local size=$1 display="" fifo="$work/xvfb.display"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # A bound only a hung server reaches: the number comes as soon as the server is up.
  read -r -t 120 display <"$fifo" || true
  rm -f "$fifo"
  if ! [[ $display =~ ^[0-9]+$ ]]; then
    echo "could not start Xvfb" >&2
    cat "$work/xvfb.log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
  fi
  export DISPLAY=":$display"
}

# Ends the virtual X server, and the speech service a game of this run may have started for its
# private runtime folder ($work/xdg): speech-dispatcher outlives the game that spawned it.
xvfb_stop() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  if [ -n "${work:-}" ]; then
    local proc cmd
    for proc in /proc/[0-9]*; do
      cmd=$(tr '\0' ' ' 2>/dev/null <"$proc/cmdline") || continue
      case $cmd in *"--socket-path $work/xdg/"*) kill "${proc#/proc/}" 2>/dev/null ;; esac
    done
  fi
  true
}

# The end of a window test, set as its EXIT trap: its game (and window manager) stopped, the X
# server and speech service ended, its folder removed.
xvfb_cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}

xvfb_tools() {
  local tool
  for tool in Xvfb xdotool import convert "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; return 1; }
  done
}

# Screenshot of the whole screen into FILE.
shot() { import -window root "$1"; }

# "R G B" (0-255) of pixel X Y of FILE.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:; }

# tesseract on one thread: its OpenMP threads spin while they wait for each other, and on a busy
# machine one small region then takes minutes instead of a second.
export OMP_THREAD_LIMIT=1

# The text tesseract reads in the region WxH+X+Y of FILE, dark text and light text alike, on one line.
ocr() {
  { convert "$1" -crop "$2" +repage png:- | tesseract stdin stdout --psm 6 2>/dev/null
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 85% -negate png:- | tesseract stdin stdout --psm 6 2>/dev/null
  } | tr '\n' ' '
}

# Standard deviation of FILE's grey levels, 0 to 1: near 0 for a blank frame.
spread() { convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:; }
