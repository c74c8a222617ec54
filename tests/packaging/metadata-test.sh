#!/usr/bin/env bash
# The package's metadata kept in the repository: the AppStream metainfo validates (no
# network), and its newest release and the Debian changelog's newest entry are the
# program's own version; the metainfo's launchable is the desktop entry that is installed.
#   metadata-test.sh PROGRAM SOURCE-DIR
set -uo pipefail
program=$1
source_dir=$2
metainfo=$source_dir/packaging/org.tarlowen.keno.metainfo.xml
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
skip_if_catalog_faulty "$program"

output=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $output"

shown=$("$program" --version)
version=$(sed -n 's/^tarlowen-keno \([0-9][0-9.]*\)$/\1/p' <<<"$shown")
[[ -n $version ]] || fail "--version prints '$shown'"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[[ $release == "$version" ]] || fail "the metainfo's newest release is '$release', not $version"
entry=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[[ $entry == "$version" ]] || fail "the changelog's newest entry is '$entry', not $version"

launchable=$(sed -n 's/.*<launchable type="desktop-id">\([^<]*\)<.*/\1/p' "$metainfo")
[[ -f $source_dir/resources/desktop/$launchable ]] ||
    fail "the metainfo launches '$launchable', which is not resources/desktop's entry"

finish "metadata: metainfo valid, release $release and changelog $entry are the program's version"
