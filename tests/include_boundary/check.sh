#!/usr/bin/env bash
# check.sh BUILD_DIR TARGET...: builds each probe target; zk_probe_*_allowed must compile,
# every other one must fail because its one forbidden header is not found.
set -uo pipefail
build=$1
shift
status=0
for t in "$@"; do
    out=$(cmake --build "$build" --target "$t" 2>&1)
    rc=$?
    case $t in
    *_allowed)
        if [ $rc -ne 0 ]; then
            echo "$t: does not compile, so the probes prove nothing:"; echo "$out"; status=1
        else
            echo "$t: compiles"
        fi ;;
    *)
        if [ $rc -eq 0 ]; then
            echo "$t: compiles, but its include must be out of reach"; status=1
        elif ! grep -qE 'probe\.cpp:[0-9]+:[0-9]+: fatal error: .*(host/detail/|host/testing/|QString).*: No such file or directory' <<<"$out"; then
            echo "$t: fails for another reason than the missing header:"; echo "$out"; status=1
        else
            echo "$t: the header is not found, as it must be"
        fi ;;
    esac
done
exit $status
