#!/usr/bin/env bash
# Checks of the installed tree, one group per call:
#   install_check.sh stage     installs the build tree into $WOBBLIX_STAGE, emptied first
#   install_check.sh files     the program, its lower-case link, the icons, the about page and the
#                              manual page
#   install_check.sh desktop   the desktop entry: desktop-file-validate and what a menu reads from it
#   install_check.sh metainfo  the AppStream metainfo: appstreamcli validate --no-net (77 without it)
#   install_check.sh mime      the setup files' type, as update-mime-database and QMimeDatabase see it
# tests/e2e/install.cmake sets the environment: the build tree, the stage, the layout.
set -euo pipefail

fail() {
    echo "FAIL: $*"
    exit 1
}
ok() { echo "ok: $*"; }

bin=$WOBBLIX_STAGE/$WOBBLIX_BINDIR
data=$WOBBLIX_STAGE/$WOBBLIX_DATADIR
icons=$data/icons/hicolor
entry=$data/applications/$WOBBLIX_APP_ID.desktop
metainfo=$data/metainfo/$WOBBLIX_APP_ID.metainfo.xml
mime=$data/mime/packages/$WOBBLIX_APP_ID.xml
about=$data/wobblix/about.html

# The value of a key in the desktop entry's main group.
entry_key() { sed -n '/^\[Desktop Entry\]/,/^\[/s/^'"$1"'=//p' "$entry"; }

stage() {
    rm -rf "$WOBBLIX_STAGE"
    # The build tree's list of installed files may belong to a real installation: keep it.
    local manifest=$WOBBLIX_BUILD/install_manifest.txt
    [ ! -f "$manifest" ] || cp -p "$manifest" "$WOBBLIX_STAGE.manifest"
    "$WOBBLIX_CMAKE" --install "$WOBBLIX_BUILD" --prefix "$WOBBLIX_STAGE"
    mv "$manifest" "$WOBBLIX_STAGE/install_manifest.txt"
    [ ! -f "$WOBBLIX_STAGE.manifest" ] || mv "$WOBBLIX_STAGE.manifest" "$manifest"
}

files() {
    [ -f "$bin/Wobblix2" ] || fail "no program $bin/Wobblix2"
    [ -x "$bin/Wobblix2" ] || fail "$bin/Wobblix2 may not be run"
    file -L "$bin/Wobblix2" | grep -q "ELF .* executable" || fail "$bin/Wobblix2 is no executable: $(file "$bin/Wobblix2")"
    ok "program $WOBBLIX_BINDIR/Wobblix2"

    # Relative, so that the link works wherever the tree is unpacked.
    [ -L "$bin/wobblix" ] || fail "$bin/wobblix is not a symbolic link"
    [ "$(readlink "$bin/wobblix")" = Wobblix2 ] || fail "wobblix points to $(readlink "$bin/wobblix"), not to Wobblix2"
    ok "link $WOBBLIX_BINDIR/wobblix -> Wobblix2"

    # The sweeps' engine is a module that the installed program finds beside its libraries.
    local engine=$WOBBLIX_STAGE/$WOBBLIX_LIBDIR/wobblix/libwobblix_sweep_engine.so
    [ -f "$engine" ] || fail "no sweep engine $engine"
    local sweep
    sweep=$(env -u LD_LIBRARY_PATH "$bin/Wobblix2" sweep --vary mass --from 1 --to 2 --runs 2 2>&1) ||
        fail "the installed program's sweep failed: $sweep"
    ok "sweep engine $WOBBLIX_LIBDIR/wobblix/libwobblix_sweep_engine.so, loaded by a sweep"

    local size
    for size in 32 64; do
        file "$icons/${size}x$size/apps/wobblix.png" | grep -q "PNG image data, $size x $size," ||
            fail "no $size x $size PNG icon: $(file "$icons/${size}x$size/apps/wobblix.png")"
    done
    file "$icons/scalable/apps/wobblix.svg" | grep -q "SVG" || fail "no scalable icon"
    ok "icons 32x32, 64x64 and scalable"

    [ -f "$about" ] || fail "no about page $about"
    grep -q "Version $WOBBLIX_VERSION<" "$about" || fail "the about page does not name version $WOBBLIX_VERSION"
    ! grep -n "@[A-Z_]*@" "$about" || fail "the about page holds unreplaced variables"
    local picture
    picture=$(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$about")
    [ -f "$(dirname "$about")/$picture" ] || fail "the about page shows $picture, which is not installed"
    ok "about page, version $WOBBLIX_VERSION, with its picture"

    local manual=$data/man/man1/wobblix.1
    [ -f "$manual" ] || fail "no manual page $manual"
    local command
    for command in "wobblix run" "wobblix sweep"; do
        grep -q "^\.B $command\$" "$manual" || fail "the manual page does not show $command"
    done
    if command -v man >/dev/null; then
        local warnings
        warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
    fi
    ok "manual page man1/wobblix.1"

    # The notice line opens the page where the build's prefix will hold it.
    case $WOBBLIX_ABOUT_URL in
    file://*)
        local path=${WOBBLIX_ABOUT_URL#file://}
        [ "${path#"$WOBBLIX_PREFIX"/}" != "$path" ] || fail "$WOBBLIX_ABOUT_URL lies outside the prefix $WOBBLIX_PREFIX"
        [ -f "$WOBBLIX_STAGE/${path#"$WOBBLIX_PREFIX"/}" ] || fail "$WOBBLIX_ABOUT_URL is not installed"
        ok "the notice line's address $WOBBLIX_ABOUT_URL is the installed page"
        ;;
    *) echo "the notice line opens $WOBBLIX_ABOUT_URL, not an installed page" ;;
    esac
}

desktop() {
    [ -f "$entry" ] || fail "no desktop entry $entry"
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (desktop-file-utils)"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    ok "desktop-file-validate accepts the entry"

    [ "$(entry_key Type)" = Application ] || fail "Type is not Application"
    [ "$(entry_key Name)" = Wobblix ] || fail "Name is '$(entry_key Name)'"
    [ -n "$(entry_key Comment)" ] || fail "no Comment"
    [ "$(entry_key Terminal)" = false ] || fail "Terminal is not false"
    case "$(entry_key Categories)" in
    *Education\;*Science\;*Physics\;*) ;;
    *) fail "Categories '$(entry_key Categories)' lack Education;Science;Physics;" ;;
    esac
    ok "Name, Comment, Terminal and Categories"

    # The menu runs Exec through PATH and looks Icon up in the icon theme.
    local program
    program=$(entry_key Exec | cut -d' ' -f1)
    [ "$program" = wobblix ] || fail "Exec runs '$program', not wobblix"
    [ -x "$bin/$program" ] || fail "Exec's $program is not installed in $WOBBLIX_BINDIR"
    local icon
    icon=$(entry_key Icon)
    ls "$icons"/*/apps/"$icon".* >/dev/null 2>&1 || fail "Icon $icon is not in the hicolor theme"
    ok "Exec=$program and Icon=$icon are installed"

    # A file manager hands the setup file to the program and knows which files it opens.
    [ "$(entry_key Exec)" = "wobblix %f" ] || fail "Exec is '$(entry_key Exec)', not 'wobblix %f'"
    case "$(entry_key MimeType)" in
    *application/x-wobblix-setup\;*) ;;
    *) fail "MimeType '$(entry_key MimeType)' lacks application/x-wobblix-setup;" ;;
    esac
    ok "Exec takes a file (%f) of the type application/x-wobblix-setup"
}

mime() {
    [ -f "$mime" ] || fail "no MIME type file $mime"
    command -v update-mime-database >/dev/null || fail "update-mime-database is missing (shared-mime-info)"
    update-mime-database "$data/mime" || fail "update-mime-database rejects $data/mime"
    [ -f "$data/mime/mime.cache" ] || fail "update-mime-database made no cache in $data/mime"
    # Only the stage's database: no user's own, no system's.
    local home
    home=$(mktemp -d)
    trap 'rm -rf "$home"' RETURN
    local found
    found=$(env XDG_DATA_DIRS="$data" XDG_DATA_HOME="$home" "$WOBBLIX_MIME_PROBE" lesson.wobblix) ||
        fail "the probe failed: $found"
    [ "$found" = "application/x-wobblix-setup wobblix" ] ||
        fail "QMimeDatabase gives '$found' for lesson.wobblix, not 'application/x-wobblix-setup wobblix'"
    ok "QMimeDatabase: lesson.wobblix is application/x-wobblix-setup with the icon wobblix"
}

metainfo() {
    [ -f "$metainfo" ] || fail "no metainfo $metainfo"
    if ! command -v appstreamcli >/dev/null; then
        echo "SKIP: appstreamcli is not installed (Debian package appstream)"
        exit 77
    fi
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    ok "appstreamcli validate --no-net accepts the metainfo"

    grep -q "<launchable type=\"desktop-id\">$WOBBLIX_APP_ID.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $WOBBLIX_APP_ID.desktop"
    grep -q "<release version=\"$WOBBLIX_VERSION\"" "$metainfo" || fail "no release $WOBBLIX_VERSION in the metainfo"
    grep -q "<binary>wobblix</binary>" "$metainfo" || fail "the metainfo does not provide the binary wobblix"
    ok "launches the installed entry, release $WOBBLIX_VERSION, provides wobblix"
}

case ${1:-} in
stage | files | desktop | metainfo | mime) "$1" ;;
*) fail "usage: $0 stage|files|desktop|metainfo|mime" ;;
esac
