#!/usr/bin/env bash
# Checks of the Debian package, one group per call:
#   deb_check.sh build        cpack -G DEB from the build tree into $WOBBLIX_DEB_DIR, emptied first
#   deb_check.sh info         its control fields: name, version, section, computed dependencies
#   deb_check.sh contents     the program, its link, entry, icons, metainfo and the about page
#   deb_check.sh installable  apt resolves it on an empty system from the configured archive
#                             (77 when apt has no package lists)
# tests/e2e/install.cmake sets the environment: the build tree, the output folder, the layout.
set -euo pipefail

fail() {
    echo "FAIL: $*"
    exit 1
}
ok() { echo "ok: $*"; }

arch=$(dpkg --print-architecture)
deb=$WOBBLIX_DEB_DIR/wobblix_${WOBBLIX_VERSION}_$arch.deb

build() {
    command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (dpkg-dev)"
    rm -rf "$WOBBLIX_DEB_DIR"
    "$WOBBLIX_CPACK" -G DEB --config "$WOBBLIX_BUILD/CPackConfig.cmake" -B "$WOBBLIX_DEB_DIR"
    [ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$WOBBLIX_DEB_DIR")"
    ok "$(basename "$deb")"
}

field() { dpkg-deb --field "$deb" "$1"; }

# True when the comma-separated relation list $1 names the package $2.
names() { tr ',' '\n' <<<"$1" | sed 's/^ *//; s/[ (].*//' | grep -qx "$2"; }

info() {
    dpkg-deb --info "$deb"
    [ "$(field Package)" = wobblix ] || fail "Package is '$(field Package)'"
    [ "$(field Version)" = "$WOBBLIX_VERSION" ] || fail "Version is '$(field Version)'"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
    [ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field Description)" ] || fail "no Description"
    ok "wobblix $WOBBLIX_VERSION for $arch in science, with maintainer and description"

    local depends package
    depends=$(field Depends)
    # From dpkg-shlibdeps, with versions, and what the program needs besides its libraries.
    for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqcustomplot2.1-qt6 libtomlplusplus3 fonts-liberation libtbb12; do
        names "$depends" "$package" || fail "Depends lacks $package: $depends"
    done
    grep -q "libqt6widgets6 (>= " <<<"$depends" || fail "Depends gives libqt6widgets6 no version: $depends"
    ok "Depends: $depends"
}

contents() {
    dpkg-deb --contents "$deb" | awk '{ path = $6; if ($7 == "->") path = path " -> " $8; print path }' >"$WOBBLIX_DEB_DIR/contents"
    local root=.$WOBBLIX_PREFIX
    local share=$root/$WOBBLIX_DATADIR
    local path
    for path in "$root/$WOBBLIX_BINDIR/Wobblix2" "$root/$WOBBLIX_BINDIR/wobblix -> Wobblix2" \
        "$share/applications/$WOBBLIX_APP_ID.desktop" "$share/icons/hicolor/32x32/apps/wobblix.png" \
        "$share/icons/hicolor/scalable/apps/wobblix.svg" "$share/metainfo/$WOBBLIX_APP_ID.metainfo.xml" \
        "$share/wobblix/about.html" "$share/doc/wobblix/copyright" \
        "$root/$WOBBLIX_LIBDIR/wobblix/libwobblix_sweep_engine.so"; do
        grep -qxF "$path" "$WOBBLIX_DEB_DIR/contents" || fail "the package lacks $path"
    done
    case $WOBBLIX_ABOUT_URL in
    file://*)
        grep -qxF ".${WOBBLIX_ABOUT_URL#file://}" "$WOBBLIX_DEB_DIR/contents" ||
            fail "the package does not hold the page the notice line opens, $WOBBLIX_ABOUT_URL"
        ;;
    esac
    ok "program, link, entry, icons, metainfo, about page and copyright file under $WOBBLIX_PREFIX"
}

installable() {
    if ! command -v apt-get >/dev/null || apt-cache policy libc6 | grep -q "Candidate: (none)"; then
        echo "SKIP: apt has no package lists (apt-get update)"
        exit 77
    fi
    # An empty package database: apt must find every dependency in the archive, as on a new system.
    local empty=$WOBBLIX_DEB_DIR/empty-status
    : >"$empty"
    apt-get --simulate -o Dir::State::status="$empty" install "$deb" >"$WOBBLIX_DEB_DIR/simulation" 2>&1 ||
        fail "apt cannot install the package: $(tail -n 20 "$WOBBLIX_DEB_DIR/simulation")"
    local package
    for package in wobblix libqt6widgets6 fonts-liberation; do
        grep -q "^Inst $package " "$WOBBLIX_DEB_DIR/simulation" || fail "apt would not install $package"
    done
    ok "apt installs it with $(grep -c '^Inst ' "$WOBBLIX_DEB_DIR/simulation") packages on an empty system"
}

case ${1:-} in
build | info | contents | installable) "$1" ;;
*) fail "usage: $0 build|info|contents|installable" ;;
esac
