# A headless desktop for the end-to-end tests: Xvfb, a PulseAudio null sink and a tray host,
# each a background process of this shell, stopped by stop_headless_desktop.

start_headless_desktop() {
  HEADLESS_DIR=$(mktemp -d)
  chmod 700 "$HEADLESS_DIR"
  export XDG_RUNTIME_DIR="$HEADLESS_DIR/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  local display_number=99
  while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
    display_number=$((display_number + 1))
  done
  export CANTIVO_E2E_DISPLAY=":$display_number"
  Xvfb "$CANTIVO_E2E_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$HEADLESS_DIR/xvfb.log" 2>&1 &
  HEADLESS_PIDS=($!)
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display_number" ] && break
    sleep 0.1
  done
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=nullsink rate=44100" -L module-native-protocol-unix \
    >"$HEADLESS_DIR/pulse.log" 2>&1 &
  HEADLESS_PIDS+=($!)
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl set-default-sink nullsink >/dev/null 2>&1 || true
  export PULSE_SINK=nullsink
  DISPLAY="$CANTIVO_E2E_DISPLAY" trayer --edge top --align right --widthtype pixel --width 200 \
    --height 24 >"$HEADLESS_DIR/trayer.log" 2>&1 &
  # A test may restart the tray host; the one running then is named here.
  echo $! >"$XDG_RUNTIME_DIR/trayer.pid"
}

stop_headless_desktop() {
  # A test may have replaced the sound server; the one running now writes its pid here.
  if [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
    HEADLESS_PIDS+=("$(cat "$XDG_RUNTIME_DIR/pulse/pid")")
  fi
  if [ -f "$XDG_RUNTIME_DIR/trayer.pid" ]; then
    HEADLESS_PIDS+=("$(cat "$XDG_RUNTIME_DIR/trayer.pid")")
  fi
  for pid in "${HEADLESS_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$HEADLESS_DIR"
}
