#!/usr/bin/env bash
# Checks a built Debian package: its name and fields, exactly the files it should hold with
# their owners and modes, the program's --version against the package's version, the
# metainfo, desktop entry and manual page as installed, and lintian: no error, and every
# warning left named in the README with its reason.
#   check-package.sh PACKAGE.deb
set -uo pipefail
deb=$1
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/packaging/common.sh"

field() { dpkg-deb -f "$deb" "$1"; }
package=$(field Package)
version=$(field Version)
arch=$(field Architecture)
echo "$(basename "$deb"):"
dpkg-deb -f "$deb" | sed 's/^/    /'
[[ $package == tarlowen-keno ]] || fail "Package is '$package'"
[[ $arch == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$arch'"
[[ $(basename "$deb") == "${package}_${version}_${arch}.deb" ]] || fail "named $(basename "$deb")"
project=$(sed -n 's/^project(TarlowenKeno VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ $version == "$project" ]] || fail "Version $version, the project() line says '$project'"
for name in Maintainer Section Priority Installed-Size Description; do
    [[ -n $(field "$name") ]] || fail "no $name field"
done
[[ $(field Description | wc -l) -ge 3 ]] || fail "the Description has no long description"
# Found by dpkg-shlibdeps from the program's own libraries.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library ("* ]] || fail "Depends lacks $library: $depends"
done

# Exactly these files, owned by root; the command line runs, the rest (the window program's
# modules too) are readable.
expected="usr/bin/tarlowen-keno
usr/lib/tarlowen-keno/modules/tarlowen-keno-web.so
usr/lib/tarlowen-keno/modules/tarlowen-keno-window.so
usr/share/applications/tarlowen-keno.desktop
usr/share/bash-completion/completions/tarlowen-keno
usr/share/doc/tarlowen-keno/README.md
usr/share/doc/tarlowen-keno/changelog.gz
usr/share/doc/tarlowen-keno/copyright
$(for size in 16 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/tarlowen-keno.png"
done)
usr/share/man/man1/tarlowen-keno.1.gz
usr/share/metainfo/org.tarlowen.keno.metainfo.xml"
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort)
sed 's/^/    /' <<<"$files"
[[ $files == "$(sort <<<"$expected")" ]] ||
    fail "the files differ from the expected ones:$(diff <(sort <<<"$expected") <(echo "$files"))"
awk '$2 != "root/root" { print "FAIL: owner " $2 " of " $6 }
     $1 !~ /^[-d]/ { print "FAIL: not a file or folder: " $6; next }
     { want = $1 ~ /^d/ || $6 == "./usr/bin/tarlowen-keno" ? "rwxr-xr-x" : "rw-r--r--" }
     substr($1, 2) != want { print "FAIL: mode " $1 " of " $6 }' "$work/contents" >"$work/modes"
if [[ -s $work/modes ]]; then
    cat "$work/modes"
    failures=$((failures + 1))
fi

# The files as installed.
dpkg-deb -x "$deb" "$work/root"
shown=$("$work/root/usr/bin/tarlowen-keno" --version)
[[ $shown == "tarlowen-keno $version" ]] || fail "--version prints '$shown', the package $version"
metainfo=$work/root/usr/share/metainfo/org.tarlowen.keno.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream")"
desktop=$work/root/usr/share/applications/tarlowen-keno.desktop
desktop-file-validate "$desktop" >"$work/desktop" 2>&1
[[ $? -eq 0 && ! -s $work/desktop ]] || fail "desktop-file-validate: $(cat "$work/desktop")"
MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/tarlowen-keno.1.gz" \
    >/dev/null 2>"$work/man"
[[ $? -eq 0 && ! -s $work/man ]] || fail "man: $(cat "$work/man")"
cmp -s "$work/root/usr/share/doc/tarlowen-keno/README.md" "$root/README.md" ||
    fail "the README differs from the repository's"

# lintian: errors fail; a warning passes only when the README names its tag.
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>/dev/null
cat "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"
while read -r tag; do
    grep -q -- "\`$tag\`" "$root/README.md" || fail "lintian warns $tag; the README gives no reason"
done < <(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' "$work/lintian" | sort -u)

finish "package: fields, files, --version, metainfo, desktop entry, manual page, lintian clean"
