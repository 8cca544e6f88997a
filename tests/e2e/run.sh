#!/usr/bin/env bash
# Runs the end-to-end scenarios: every script beside this one except session.sh, which they share, or
# those named. Each drives the built program (build/test/bin/lorvex unless LORVEX_BIN names another) as
# a user does on a virtual X display of its own; a failing one keeps its screen and the program's output
# in E2E_SHOTS (build/test/e2e-output unless set). The last line says "N passed, N failed"; the exit
# status is 1 when any failed.
#
# Usage: tests/e2e/run.sh [scenario ...]      (a scenario by its file name without .sh)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export E2E_SHOTS=${E2E_SHOTS:-$(dirname "$(dirname "$here")")/build/test/e2e-output}
mkdir -p "$E2E_SHOTS"

if (($# > 0)); then
    names=("$@")
else
    names=()
    for file in "$here"/*.sh; do
        name=$(basename "$file" .sh)
        [[ $name == session || $name == run ]] || names+=("$name")
    done
fi

passed=0
failed=0
for name in "${names[@]}"; do
    rm -f "$E2E_SHOTS/$name".*
    # A scenario that hangs counts as failed.
    if timeout 300 bash "$here/$name.sh"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name" >&2
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
((failed == 0))
