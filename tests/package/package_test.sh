#!/usr/bin/env bash
# The Debian package made as the README makes it: a Release build, then cpack. Unpacked into a throw-away
# root with dpkg -x, it must hold what a learner who installs it expects (the program folder, the commands,
# the menu and software-centre entries, the manual pages, the licence), name the libraries it needs, carry one
# version with both programs, satisfy lintian and the AppStream and desktop-entry validators, and its program
# must start from /usr/bin on a new set and study.
# Arguments: cmake, cpack, the CMake generator, the source tree, the folder for the Release build, the
# artefacts folder. Runs under with-xvfb.sh.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
cmake=$1
cpack=$2
generator=$3
source_tree=$4
build=$5
artifacts=$6

work=$(mktemp -d)
# shellcheck source=tests/e2e/e2e_common.sh
source "$source_tree/tests/e2e/e2e_common.sh"
trap cleanup EXIT
mkdir -p "$artifacts"

for tool in lintian appstreamcli desktop-file-validate dpkg-deb dpkg-shlibdeps man; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

# ---------------------------------------------------------------------------------------------------------
step "a Release build and its package, by the README's commands"
"$cmake" -S "$source_tree" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    >"$work/configure.log" 2>&1 ||
    fail "configuring the Release build: $(tail -n 20 "$work/configure.log")"
"$cmake" --build "$build" >"$work/build.log" 2>&1 || fail "the Release build: $(tail -n 40 "$work/build.log")"
# A package of an earlier version left in the folder must not pass for this one.
rm -f "$build"/*.deb
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$build" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
packages=("$build"/*.deb)
[ ${#packages[@]} -eq 1 ] || fail "cpack made '${packages[*]}', not one package"
deb=${packages[0]}
[ -f "$deb" ] || fail "cpack made no package"
cp "$deb" "$artifacts/"

# ---------------------------------------------------------------------------------------------------------
step "the control fields"
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
project_version=$(sed -n 's/^project(QKLexorad VERSION \([^ )]*\).*/\1/p' "$source_tree/CMakeLists.txt")
[ "$version" = "$project_version" ] ||
    fail "the package's version is '$version', the project's '$project_version'"
[ "$(basename "$deb")" = "qklexorad_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package file is named $(basename "$deb")"
[ "$(field Package)" = qklexorad ] || fail "Package: $(field Package)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
field Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' || fail "Maintainer: $(field Maintainer)"
# A synopsis line, then a long description of more than one line. Read whole, since a reader that stops
# early ends the writer with a broken pipe, which fails the pipeline.
description=$(field Description)
synopsis=${description%%$'\n'*}
[ ${#synopsis} -gt 20 ] || fail "the synopsis is '$synopsis'"
[ "$(echo "$description" | wc -l)" -gt 3 ] || fail "the long description is '${description#*$'\n'}'"
# dpkg-shlibdeps found the libraries of both programs and of the modules they load, each with the version it
# needs.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libespeak-ng1 libsqlite3-0 libzip4 libzstd1; do
    echo "$depends" | grep -Eq "(^|, )${library//+/\\+} \(>= [^)]+\)(,|$)" ||
        fail "Depends lacks $library: $depends"
done

# ---------------------------------------------------------------------------------------------------------
step "the files, unpacked"
root="$work/root"
dpkg -x "$deb" "$root"
[ "$(ls "$root")" = usr ] || fail "the package puts files outside /usr: $(ls "$root")"
[ ! -e "$root/usr/local" ] || fail "the package puts files under /usr/local"
program_folder="$root/usr/lib/qklexorad"
for file in usr/bin/qklexorad usr/bin/qklexorad-cli \
    usr/lib/qklexorad/QKLexorad usr/lib/qklexorad/qklexorad-cli usr/lib/qklexorad/libQKMemoryManager.so \
    usr/lib/qklexorad/libqkespeak.so usr/lib/qklexorad/libqkdecks.so \
    usr/lib/qklexorad/QKLexorad.CHS "usr/lib/qklexorad/Doc/QKLexorad Operation Guide.html" \
    usr/share/applications/qklexorad.desktop usr/share/icons/hicolor/scalable/apps/qklexorad.svg \
    usr/share/man/man1/qklexorad.1.gz usr/share/man/man1/qklexorad-cli.1.gz \
    usr/share/doc/qklexorad/copyright usr/share/doc/qklexorad/changelog.gz usr/share/doc/qklexorad/README.md \
    "usr/share/doc/qklexorad/QKLexorad Operation Guide.html" usr/share/mime/packages/qklexorad.xml; do
    [ -s "$root/$file" ] || fail "the package lacks $file"
done
[ "$(readlink -f "$root/usr/bin/qklexorad-cli")" = "$program_folder/qklexorad-cli" ] ||
    fail "/usr/bin/qklexorad-cli leads to $(readlink "$root/usr/bin/qklexorad-cli")"
for file in "$source_tree"/dictionary/*; do
    name=$(basename "$file")
    [ "$name" = CMakeLists.txt ] || cmp -s "$file" "$program_folder/Dictionary/$name" ||
        fail "the sample list $name is missing or differs"
done
grep -q 'Permission is hereby granted' "$root/usr/share/doc/qklexorad/copyright" ||
    fail "the copyright file holds no licence"
# Debian keeps these compressed to the utmost and without the name and time of the uncompressed file.
for file in usr/share/man/man1/qklexorad.1.gz usr/share/man/man1/qklexorad-cli.1.gz \
    usr/share/doc/qklexorad/changelog.gz; do
    file "$root/$file" | grep -q 'max compression' || fail "$file is not compressed with -9"
    ! file "$root/$file" | grep -Eq 'was "|last modified' ||
        fail "$file keeps a name or time: $(file "$root/$file")"
done
entry="$root/usr/share/applications/qklexorad.desktop"
grep -qxF 'Exec="/usr/bin/qklexorad" %f' "$entry" || fail "the menu entry's $(grep '^Exec=' "$entry")"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
# A double-clicked set opens in the program: the type the package brings knows *.wrd, and the menu entry
# takes it.
grep -qxF 'MimeType=application/x-qklexorad-set;' "$entry" || fail "the menu entry takes no set: $(grep '^MimeType' "$entry")"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/qklexorad.xml" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database refuses the package's type"
grep -qE '^[0-9]+:application/x-qklexorad-set:\*\.wrd$' "$work/mime/globs2" ||
    fail "the type does not claim *.wrd: $(cat "$work/mime/globs2")"

# ---------------------------------------------------------------------------------------------------------
step "hardened as Debian builds its packages"
# Read whole before they are searched, as a search that stops early would break readelf's pipe.
for binary in QKLexorad qklexorad-cli libQKMemoryManager.so libqkespeak.so libqkdecks.so; do
    dynamic=$(readelf -dW "$program_folder/$binary")
    segments=$(readelf -lW "$program_folder/$binary")
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$binary is not linked with -z now"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$binary is not linked with -z relro"
done
symbols=$(readelf --dyn-syms -W "$program_folder/QKLexorad")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "QKLexorad is not built with the stack protector"
# Whether the compiler found a call to fortify depends on the code; that it was asked to does not.
grep -q -- '-D_FORTIFY_SOURCE=2' "$build/compile_commands.json" || fail "the Release build is not fortified"

# ---------------------------------------------------------------------------------------------------------
step "one version in the package, its changelog, its software-centre entry and both programs"
unset LD_LIBRARY_PATH
# Both answer without a display: a platform that does not exist would stop the window program at once.
printed=$(QT_QPA_PLATFORM=no-such-platform "$root/usr/bin/qklexorad" --version 2>&1) || true
[ "$printed" = "qklexorad $version" ] || fail "qklexorad --version prints '$printed'"
printed=$("$root/usr/bin/qklexorad-cli" --version 2>&1) || true
[ "$printed" = "qklexorad-cli $version" ] || fail "qklexorad-cli --version prints '$printed'"
zcat "$root/usr/share/doc/qklexorad/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) ||
    fail "the changelog does not parse"
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is for $changelog_version"
entries=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#entries[@]} -eq 1 ] || fail "the package holds the software-centre entries '${entries[*]}'"
metainfo=${entries[0]}
[ -s "$metainfo" ] || fail "the package holds no software-centre entry"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p; T; q' "$metainfo")
[ "$release" = "$version" ] || fail "the software-centre entry's newest release is '$release'"

# ---------------------------------------------------------------------------------------------------------
step "the software-centre entry"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
# Across the installed tree the validator also finds the menu entry the metadata names.
appstreamcli validate-tree --no-net "$root/usr" >"$work/appstream-tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream-tree.log")"
grep -qF '<launchable type="desktop-id">qklexorad.desktop</launchable>' "$metainfo" ||
    fail "the software-centre entry is not tied to the menu entry"
for wanted in '<category>Education</category>' '<category>Languages</category>' '<project_license>MIT' \
    '<summary xml:lang="zh_CN">' '<p xml:lang="zh_CN">' '/doc/study-screen.png</image>'; do
    grep -qF "$wanted" "$metainfo" || fail "the software-centre entry lacks $wanted"
done
[ -s "$source_tree/doc/study-screen.png" ] || fail "the screenshot the entry names is not in the source tree"

# ---------------------------------------------------------------------------------------------------------
step "the manual pages, through man"
export MANPATH="$root/usr/share/man"
for page in qklexorad qklexorad-cli; do
    MANWIDTH=100 man --no-hyphenation --no-justification --warnings "$page" \
        >"$work/$page.txt" 2>"$work/$page.err" ||
        fail "man $page: $(cat "$work/$page.err")"
    [ ! -s "$work/$page.err" ] || fail "man $page warns: $(cat "$work/$page.err")"
    for wanted in "QK Lexorad $version" SYNOPSIS ENVIRONMENT FILES "EXIT STATUS" --version; do
        grep -qF -- "$wanted" "$work/$page.txt" || fail "man $page lacks '$wanted'"
    done
    # The files of a set, those beside it included.
    for extension in wrd stg cfg lock jnl log; do
        grep -Eq "[A-Z]+\.$extension\b" "$work/$page.txt" ||
            fail "man $page does not name the .$extension file"
    done
done
# Every command and option of the companion's own usage text has an entry of its own, beyond the synopsis, and
# every variable that either program reads has one in a page.
usage=$("$root/usr/bin/qklexorad-cli" --help)
commands=$(echo "$usage" | sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p')
[ "$(echo "$commands" | wc -l)" -ge 6 ] || fail "the usage text lists the commands '$commands'"
for wanted in $commands $(echo "$usage" | grep -oE -- '--[a-z]+' | sort -u); do
    grep -qE -- "^ +$wanted\b" "$work/qklexorad-cli.txt" ||
        fail "man qklexorad-cli does not describe $wanted"
done
variables=$(grep -rhoE '"QKLEXORAD_[A-Z_]+"' "$source_tree/src" | tr -d '"' | sort -u)
[ -n "$variables" ] || fail "no variable found in the sources"
for variable in $variables; do
    grep -qE "^ +$variable$" "$work/qklexorad.txt" "$work/qklexorad-cli.txt" ||
        fail "no manual page describes $variable"
done

# ---------------------------------------------------------------------------------------------------------
step "lintian"
# Two warnings stay: CPack's own maintainer scripts call ldconfig for any library under /usr/lib, though the
# program folder's library is private and found through the programs' own search path.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>"$work/lintian.err" ||
    fail "lintian reports errors: $(cat "$work/lintian.log" "$work/lintian.err")"
unexpected=$(grep -E '^[EW]: ' "$work/lintian.log" |
    grep -Ev '^W: qklexorad: maintscript-calls-ldconfig \[post(inst|rm)\]$' || true)
[ -z "$unexpected" ] || fail "lintian reports: $unexpected"

# ---------------------------------------------------------------------------------------------------------
step "the installed program, started from the menu's command on a new set"
isolate_session
program="$root/usr/bin/qklexorad"
cli="$root/usr/bin/qklexorad-cli"
own_set="$XDG_DATA_HOME/QKLexorad/english.wrd"
# Without a path the launcher makes the learner's set from the common words in the program folder.
start_program "$work/speech"
wait_main
expect_message 'Easy start up' "the startup tip"
wait_main
[ "$(head -n 1 "${own_set%.wrd}".*.lock)" = "$pid" ] || fail "the program does not hold the learner's new set"
# The set was made aside; no daily copy of that aside folder's set is left among the learner's copies.
! compgen -G "$XDG_DATA_HOME/QKLexorad/backups/english-*" >/dev/null ||
    fail "the first start left $(ls -d "$XDG_DATA_HOME"/QKLexorad/backups/english-*)"
screenshot package-study-screen
keys "$main" alt+r
wait_for '[ "$(stat_of "$own_set" stage1)" = 1 ]' || fail "Remembered did not move the first item to stage 1"
open_popup "$main" F10
popup_keys x
wait_exit "Exit from the menu"
[ "$(stat_of "$own_set" total)" = "$(wc -l <"$program_folder/Dictionary/common-words-300.txt")" ] ||
    fail "the learner's set holds $(stat_of "$own_set" total) items"
[ -s "$(ls "${own_set%.wrd}".*.log)" ] || fail "the answer is not in the history"
! compgen -G "${own_set%.wrd}.*.lock" >/dev/null || fail "the lock stayed after the program closed"

echo "$(basename "$deb"): files, dependencies, version, manual pages, entries, lintian and program checked"
