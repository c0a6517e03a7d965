# Shared by the release tests: a temporary directory removed at the end,
# failures counted, and an installation of the build into a prefix.
set -u
# Installations made here are run by other users: open to all, whatever
# the umask the tests were started with.
umask 022
fails=0
tmp=$(mktemp -d "${TMPDIR:-/tmp}/toolkit-release.XXXXXX")
chmod 755 "$tmp"
cleanup() {
    chmod -R u+w "$tmp" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    fails=$((fails + 1))
}
skip() {
    echo "SKIPPED: $*"
    exit 77
}
finish() {
    if [ "$fails" -ne 0 ]; then
        echo "$fails check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# install_into DIR: cmake --install of the build tree into DIR.
install_into() {
    "$CMAKE_COMMAND" --install "$TOOLKIT_BUILD" --prefix "$1" >"$tmp/install.log" 2>&1 || {
        cat "$tmp/install.log"
        echo "FAIL: cmake --install into $1"
        exit 1
    }
}

# file_has FILE TEXT: the file holds the text (fixed string).
file_has() {
    grep -qF -- "$2" "$1"
}
