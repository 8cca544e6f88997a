#!/usr/bin/env bash
# Runs the end-to-end scenarios: every script beside this one except session.sh, which they share, or
# those named. Each drives the built program (build/test/bin/lorvex unless LORVEX_BIN names another) as
# a user does on a virtual X display of its own; a failing one keeps its screen and the program's output
# in E2E_SHOTS (build/test/e2e-output unless set). Scenarios mostly wait for the program, so E2E_JOBS of
# them (4 unless set) run at a time; each one's output is shown when it ends. A scenario that needs the
# drawing files beside the checkout is skipped where they are missing. The last line says
# "N passed, N failed"; the exit status is 1 when any failed.
#
# Usage: tests/e2e/run.sh [scenario ...]      (a scenario by its file name without .sh)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export E2E_SHOTS=${E2E_SHOTS:-$(dirname "$(dirname "$here")")/build/test/e2e-output}
mkdir -p "$E2E_SHOTS"
jobs=${E2E_JOBS:-4}

if (($# > 0)); then
    names=("$@")
else
    names=()
    for file in "$here"/*.sh; do
        name=$(basename "$file" .sh)
        [[ $name == session || $name == run ]] || names+=("$name")
    done
fi

outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT
declare -A running=() # process id → scenario
passed=0
failed=0
skipped=0

# Waits for one running scenario to end, shows its output and counts it.
finish_one() {
    local pid status
    wait -n -p pid "${!running[@]}"
    status=$?
    local name=${running[$pid]}
    unset "running[$pid]"
    cat "$outputs/$name"
    if ((status == 0)); then
        passed=$((passed + 1))
    elif ((status == 77)); then
        echo "SKIPPED: $name" >&2
        skipped=$((skipped + 1))
    else
        echo "FAILED: $name (exit status $status)" >&2
        failed=$((failed + 1))
    fi
}

for name in "${names[@]}"; do
    ((${#running[@]} < jobs)) || finish_one
    rm -f "$E2E_SHOTS/$name".*
    # A scenario that hangs counts as failed.
    timeout 300 bash "$here/$name.sh" >"$outputs/$name" 2>&1 &
    running[$!]=$name
done
while ((${#running[@]} > 0)); do finish_one; done

((skipped == 0)) || echo "$skipped skipped"
echo "$passed passed, $failed failed"
((failed == 0))
