#!/usr/bin/env bash
# check.sh GENERATOR COMMITTED FRESH CLASS...: generates the reference afresh and compares.
set -uo pipefail
generator=$1 committed=$2 fresh=$3
shift 3
"$generator" "$fresh" "$@" || { echo "controls_doc: the generator failed"; exit 1; }
if ! diff -u "$committed" "$fresh"; then
    echo "docs/controls.md is stale: the class tables changed. Regenerate it with"
    echo "  cmake --build <build folder> --target controls_doc"
    echo "and commit the result."
    exit 1
fi
