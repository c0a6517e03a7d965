#!/bin/sh
# The Debian package: built with CPack, its contents listed, then installed
# into a private root with its own dpkg database and removed again, the
# real system untouched.
. "$(dirname "$0")/lib.sh"

command -v dpkg >/dev/null 2>&1 || skip "dpkg is not installed"
command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is not installed"
[ -n "${CPACK_COMMAND:-}" ] || skip "no cpack"

"$CPACK_COMMAND" -G DEB --config "$TOOLKIT_BUILD/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
}
deb=$(ls "$tmp"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || {
    cat "$tmp/cpack.log"
    echo "FAIL: cpack made no .deb"
    exit 1
}
echo "package: $(basename "$deb")"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = toolkit ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
[ -n "$(dpkg-deb -f "$deb" Version)" ] || fail "no version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "architecture $(dpkg-deb -f "$deb" Architecture)"
case $(dpkg-deb -f "$deb" Depends) in *libc6*) ;; *) fail "Depends lacks libc6: $(dpkg-deb -f "$deb" Depends)" ;; esac

# Contents: every program, the spooler and every page, owned by root.
dpkg-deb -c "$deb" >"$tmp/contents"
for p in $TOOLKIT_PROGRAMS print.exe; do
    grep -q " \./usr/bin/$p\$" "$tmp/contents" || fail "the package lacks /usr/bin/$p"
    grep -q " \./usr/share/man/man1/$p\.1\.gz$" "$tmp/contents" || fail "the package lacks the page $p.1"
done
grep -v ' root/root ' "$tmp/contents" | grep . && fail "files not owned by root/root"
grep -E '^-' "$tmp/contents" | grep -v '^-rw[x-]r-[x-]r-[x-] ' | grep . && fail "files with odd modes"
grep -q '/usr/bin/' "$tmp/contents" || fail "nothing under /usr/bin"
grep -q " \./usr/share/man/man7/toolkit\.7\.gz$" "$tmp/contents" || fail "the package lacks the page toolkit.7"
# One completion file, quenvar's; every other program's name links to it.
for p in $TOOLKIT_PROGRAMS print.exe; do
    grep -qE " \./usr/share/bash-completion/completions/$p( -> quenvar)?\$" "$tmp/contents" ||
        fail "the package lacks the bash completion of $p"
done
completion_files=$(grep -c '^-.* \./usr/share/bash-completion/completions/' "$tmp/contents")
[ "$completion_files" = 1 ] || fail "$completion_files completion files, not one"
grep -vE ' \./usr/$| \./usr/bin/| \./usr/share/$| \./usr/share/(man/|man/man[17]/.*|doc/|doc/toolkit/.*|bash-completion/|bash-completion/completions/.*)$' "$tmp/contents" | grep . &&
    fail "entries outside /usr/bin, /usr/share/man/man1 and man7, /usr/share/doc/toolkit and the bash completions"
echo "contents: $(grep -c '^-' "$tmp/contents") files"

# Debian's own checks: no error, no warning, nothing pedantic, and none of
# the hardening notes (fortified calls, bind-now, PIE, stack protector).
# A build without optimisation (the sanitizer build) cannot fortify.
if command -v lintian >/dev/null 2>&1; then
    lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1
    unfortified='^$'
    if [ "${TOOLKIT_FORTIFIED:-OFF}" != ON ]; then
        echo "this build is not fortified: lintian's note of it is not counted"
        unfortified='hardening-no-fortify-functions'
    fi
    grep -v 'running with root privileges' "$tmp/lintian.log" | grep -Ev "$unfortified" |
        grep -E '^[EWP]: |hardening-' >"$tmp/lintian.bad"
    if [ -s "$tmp/lintian.bad" ]; then
        cat "$tmp/lintian.bad"
        fail "lintian reports the lines above"
    fi
    echo "lintian: $(grep -c '^I: ' "$tmp/lintian.log") notes of information only"
else
    echo "lintian is not installed (Debian: lintian): the package's checks are not run"
fi
# The documents Debian requires.
for f in copyright changelog.gz; do
    grep -q " \./usr/share/doc/toolkit/$f\$" "$tmp/contents" || fail "the package lacks /usr/share/doc/toolkit/$f"
done

# Maintainer scripts, if any, must be shell scripts that parse.
mkdir -p "$tmp/control"
dpkg-deb -e "$deb" "$tmp/control"
for s in preinst postinst prerm postrm; do
    [ -f "$tmp/control/$s" ] || continue
    sh -n "$tmp/control/$s" || fail "$s does not parse"
done

# A private root with its own dpkg database.
root=$tmp/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/var/log"
: >"$admin/status"
: >"$admin/available"
dpkg_priv() {
    dpkg --root="$root" --admindir="$admin" --log="$root/var/log/dpkg.log" \
        --force-not-root --force-depends "$@"
}
dpkg_priv --install "$deb" >"$tmp/dpkg-install.log" 2>&1 || {
    cat "$tmp/dpkg-install.log"
    fail "dpkg --install into the private root"
}
status=$(dpkg-query --admindir="$admin" -W -f='${Status}' toolkit 2>/dev/null)
[ "$status" = "install ok installed" ] || fail "status after install: $status"
for p in $TOOLKIT_PROGRAMS print.exe; do
    [ -x "$root/usr/bin/$p" ] || fail "$p not installed in the private root"
done
# The programs, as unpacked (stripped), run.
out=$("$root/usr/bin/epochday" 2299161)
[ "$out" = "Julian day number 2,299,161 is Friday, 10/15/1582 (Gregorian)." ] ||
    fail "packaged epochday answered: $out"
cp "$root/usr/bin/selfsave" "$tmp/selfsave-copy"
out=$(printf 'pkg\n5\n' | "$tmp/selfsave-copy")
case $out in *"Values saved for next run."*) ;; *) fail "a copy of the packaged selfsave did not save: $out" ;; esac
out=$(printf '\n' | "$tmp/selfsave-copy")
case $out in "The current values are: pkg, 5"*) ;; *) fail "the packaged selfsave forgot its values: $out" ;; esac
if command -v man >/dev/null 2>&1; then
    MANPATH="$root/usr/share/man" man -P cat epochday 2>/dev/null | grep -q 'Julian day number' ||
        fail "man finds no epochday page in the private root"
fi

dpkg_priv --remove toolkit >"$tmp/dpkg-remove.log" 2>&1 || {
    cat "$tmp/dpkg-remove.log"
    fail "dpkg --remove"
}
dpkg_priv --purge toolkit >>"$tmp/dpkg-remove.log" 2>&1 || fail "dpkg --purge"
left=$(find "$root/usr" -type f 2>/dev/null)
[ -z "$left" ] || fail "files left after removal: $left"
status=$(dpkg-query --admindir="$admin" -W -f='${Status}' toolkit 2>/dev/null)
case $status in "" | "unknown ok not-installed" | "purge ok not-installed") ;; *) fail "status after purge: $status" ;; esac

finish
