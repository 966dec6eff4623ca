#!/bin/sh
# Two short headless runs of a player past the terms and the tutorial: the desktop event log shows the
# first run's stage start and its session closed at the quit, and the second run's stage
# start reporting the stage the first run was quit in ("clearinfo" with "-1").
set -eu
game="$1"
home="$2"
rm -rf "$home"
mkdir -p "$home"
export XDG_DATA_HOME="$home" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config"
for run in 1 2; do
  "$game" --headless --frames 120 --prefs "$home/prefs.sqlite" --set FINISH_TUTORIAL=1 --set VT_TermsAgree=1 --set GDPR_Agreed=1 >/dev/null 2>&1
done
log="$home/state/blockpuzzle/analytics-events.log"
expect() {
  [ -f "$log" ] || { echo "no event log at $log" >&2; exit 1; }
  count=$(grep -c -- "$1" "$log" || true)
  if [ "$count" -ne "$2" ]; then
    echo "expected $2 lines matching $1, found $count" >&2
    cat "$log" >&2
    exit 1
  fi
}
expect '"event":"stage.start","query":"","values":\["Normal",' 2
expect '"event":"session","query":"&e=session&v1=' 2
expect '"event":"clearinfo","query":"&e=clearinfo&v1=-1&v2=[0-9]*\(%2e[0-9]*\)\{0,1\}&v3=Normal&v4=-1"' 1
