#!/bin/bash
# Runs accessibility_atspi.py in a D-Bus session of its own with the accessibility bus started, as a
# desktop does for Orca. Exit 77 (skipped, said loudly) only when that bus cannot be started.
here=$(dirname "$0")
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing (packages dbus, at-spi2-core): the AT-SPI bus cannot be started" >&2
    exit 77
  fi
done
# The bus is asked for its address until it answers: a fixed pause was too short on a loaded machine.
exec dbus-run-session -- bash -c '/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 100); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
exec /usr/bin/python3 "$0" "$@"' "$here/accessibility_atspi.py" "$@"
