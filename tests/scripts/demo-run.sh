#!/usr/bin/env bash
# Plays a script with the client against a fresh stand-in on an ephemeral loopback port, as
# scripts/run does without a display.
#   demo-run.sh STANDIN CLIENT SCRIPT [CLIENT-OPTION...]
set -euo pipefail
standin="$1"
client="$2"
script="$3"
shift 3
work="$(mktemp -d "${TMPDIR:-/tmp}/qwjds-demo-XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/standin.out"
"$standin" --write-settings "$work/settings.json" >"$work/standin.out" &
pid=$!
exec 3<"$work/standin.out"
if ! read -r -t 20 port <&3; then
  echo "demo-run: the stand-in did not start" >&2
  exit 1
fi
cat <&3 >/dev/null &
echo "demo-run: stand-in on 127.0.0.1:$port"
timeout 120 "$client" --settings "$work/settings.json" --home "$work/home" --script "$script" "$@"
