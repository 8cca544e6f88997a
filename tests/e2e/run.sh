#!/usr/bin/env bash
# Drives the built program as a user does, in a real X server (Xvfb with openbox): each scenario in
# scenarios/ starts the program in a program folder of its own, clicks and types through the X server
# and checks windows, screen and saved files.
#
# Usage: tests/e2e/run.sh <folder of the built lorvex and drawing_dump> [scenario name ...]
# A scenario is a file scenarios/<name>.sh defining the function `scenario`; it fails by calling
# `fail` (lib.sh), which leaves a screenshot and the program's output in the output folder. The last
# line says "N passed, N failed"; the exit status is 1 when any failed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
E2E_BIN="$(cd "${1:?usage: run.sh <bin folder> [scenario ...]}" && pwd)"
shift
E2E_OUT="${E2E_OUT:-$E2E_BIN/../e2e-output}"
mkdir -p "$E2E_OUT"
E2E_OUT="$(cd "$E2E_OUT" && pwd)"
export E2E_BIN E2E_OUT

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for file in "$here"/scenarios/*.sh; do names+=("$(basename "$file" .sh)"); done
fi

passed=0
failed=0
for name in "${names[@]}"; do
    rm -f "$E2E_OUT/$name"-*
    # Each scenario in a shell of its own, on a display of its own: a failure ends only that one, and
    # whatever it started goes with it.
    if (
        export SCENARIO="$name"
        # shellcheck source=tests/e2e/lib.sh
        source "$here/lib.sh"
        # shellcheck source=/dev/null
        source "$here/scenarios/$name.sh"
        trap 'stop_program; stop_display; [ -n "${PROGRAM_DIR:-}" ] && rm -rf "$PROGRAM_DIR"' EXIT
        start_display || exit 1
        scenario
    ); then
        echo "PASS $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name (screenshot and output in $E2E_OUT)"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
