#!/usr/bin/env bash
# The installed package as a user meets it: install the already-built tree into a fresh
# prefix, check what lands there, build examples/hello against it as a project of its own,
# run it offscreen, and start the installed zkdemo from an unrelated folder.
#   package_test.sh BUILD_DIR SOURCE_DIR CXX_COMPILER BUILD_TYPE WORK_DIR
set -euo pipefail
build=$1 source=$2 cxx=$3 type=$4 work=$5
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"

fail() { echo "package_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

# The install tree's own include layout: the contract, and nothing of the host's inside.
for f in include/zkcontrols/host/form.h include/zkcontrols/ZkButton.h include/zkcontrols/zkProgress.h \
         lib/cmake/ZkControls/ZkControlsConfig.cmake lib/cmake/ZkControls/ZkControlsConfigVersion.cmake \
         bin/zkdemo bin/zkdesigner share/zkdemo/forms/frmMain.json share/zkdemo/forms/pictures/exit.ico; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for d in include/zkcontrols/host/detail include/zkcontrols/host/testing include/zkcontrols/controls; do
    [ ! -e "$prefix/$d" ] || fail "$d is installed, but is not part of the package's interface"
done
if grep -rlE '#include *[<"](Q[A-Za-z]*|host/detail/)' "$prefix/include" >"$work/leaks"; then
    fail "installed headers include Qt or host internals: $(tr '\n' ' ' <"$work/leaks")"
fi

# --version and --help answer without a display.
for usage in "zkdemo [FORM]" "zkdesigner [FORMFILE]"; do
    program=${usage%% *}
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version)
    [ "$version" = "$program 0.2.0" ] || fail "$program --version said '$version'"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help)
    [ "$(head -n1 <<<"$help")" = "Usage: $usage" ] || fail "$program --help shows no usage: $help"
done

# A separate project, configured with nothing but the prefix.
cmake -S "$source/examples/hello" -B "$work/hello" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >"$work/hello-configure.log" 2>&1 \
    || { cat "$work/hello-configure.log"; fail "examples/hello does not configure against the package"; }
cmake --build "$work/hello" >"$work/hello-build.log" 2>&1 \
    || { cat "$work/hello-build.log"; fail "examples/hello does not build against the package"; }
shown=$(QT_QPA_PLATFORM=offscreen "$work/hello/hello" --click 2 2>"$work/hello.err") \
    || { cat "$work/hello.err"; fail "hello --click 2 failed"; }
[ "$shown" = "Working... 50%" ] || { cat "$work/hello.err"; fail "after two clicks hello shows '$shown'"; }
shown=$(QT_QPA_PLATFORM=offscreen "$work/hello/hello" --click 5 2>"$work/hello.err") \
    || { cat "$work/hello.err"; fail "hello --click 5 failed"; }
[ "$shown" = "Done" ] || fail "after five clicks hello shows '$shown'"

# Desktop integration: every installed program has a valid desktop entry, valid AppStream
# metainfo naming that entry, and its icon in the XDG icon theme's places.
programs=$(cd "$prefix/bin" && ls)
for program in $programs; do
    id=org.zkcontrols.$program
    entry=$prefix/share/applications/$id.desktop
    meta=$prefix/share/metainfo/$id.metainfo.xml
    [ -f "$entry" ] || fail "$program has no desktop entry $entry"
    [ -f "$meta" ] || fail "$program has no metainfo $meta"
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    appstreamcli validate --no-net "$meta" >"$work/appstream.log" 2>&1 \
        || { cat "$work/appstream.log"; fail "$meta is not valid AppStream metainfo"; }
    grep -qx "Icon=$id" "$entry" || fail "$entry does not name the icon $id"
    for size in 16 32 48 256; do
        [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "$program has no ${size}x${size} icon"
    done
done

# The installed demo, started as its menu entry starts it (the Exec line, the program found
# on PATH) from a folder that has nothing of it, finds its forms through its data folder:
# it is still running after a few seconds (a missing form ends it at once with status 1).
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.zkcontrols.zkdemo.desktop")
command=${exec_line% %f}
mkdir -p "$work/elsewhere"
set +e
(cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen timeout 5 $command 2>"$work/zkdemo.err")
rc=$?
set -e
[ "$rc" -eq 124 ] || { cat "$work/zkdemo.err"; fail "'$exec_line' ended with status $rc instead of showing frmMain"; }
# A copy of the program away from its data folder finds the forms in the XDG data directories.
mkdir -p "$work/loose"
cp "$prefix/bin/zkdemo" "$work/loose/zkdemo"
set +e
(cd "$work/elsewhere" && XDG_DATA_DIRS="$work/nothing-here:$prefix/share" QT_QPA_PLATFORM=offscreen timeout 5 \
     "$work/loose/zkdemo" 2>"$work/zkdemo.err")
rc=$?
set -e
[ "$rc" -eq 124 ] || { cat "$work/zkdemo.err"; fail "zkdemo ended with status $rc: the forms in XDG_DATA_DIRS were not found"; }
echo "package_test: installed into $prefix, hello built and ran, desktop files valid, zkdemo found its forms"
