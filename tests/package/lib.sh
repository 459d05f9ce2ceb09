# Shared by the package tests: a skip (exit 77, which ctest counts as skipped) and a failure.
skip() {
  echo "ÜBERSPRUNGEN: $*"
  exit 77
}
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}
