#!/usr/bin/env bash
# The manual page: man shows it without warnings at 80 columns, it has a section for every
# subcommand the program lists and names every option of every --help and every screen of
# the catalog in its order, and it carries the program's version.
#   manpage-test.sh PROGRAM MANPAGE
set -uo pipefail
page=$2
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
put_on_path "$1"

MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
status=$?
[[ $status -eq 0 ]] || fail "man exited with status $status"
[[ -s $work/warnings.txt ]] && fail "man warns: $(cat "$work/warnings.txt")"
# The text as shown, without the overstriking man uses for bold, and with words split
# across lines joined again.
text=$(sed 's/.\x08//g' "$work/page.txt" | sed ':a; /[a-z]‐$/{N; s/‐\n *//; ba}')
described() { grep -qE -- "$1([^a-z-]|$)" <<<"$text"; }

subcommands=$(help_subcommands)
[[ -n $subcommands ]] || fail "tarlowen-keno --help lists no subcommands"
for subcommand in $subcommands; do
    grep -q "^   $subcommand " <<<"$text" || fail "no section for the subcommand $subcommand"
    for option in $(help_options "$subcommand"); do
        described "$option" || fail "$subcommand's option $option is not described"
    done
done
for action in add list remove edit report; do
    for option in $(help_options "tickets $action"); do
        described "$option" || fail "tickets $action's option $option is not described"
    done
done
for option in $(help_options); do
    described "$option" || fail "the option $option is not described"
done

# The screens, as render lists them from the program's screen catalog, in its order.
screens=$(tarlowen-keno render --help | sed -n 's/^SCREEN: //p')
listed=$(tr '\n' ' ' <<<"$text" | tr -s ' ' |
    sed -n 's/.*The screens: \([^;]*\); report also takes store\..*/\1/p')
[[ -n $screens ]] || fail "render --help lists no screens"
[[ $listed == "$screens" ]] || fail "the page lists the screens '$listed', the program '$screens'"

version=$(tarlowen-keno --version)
footer=$(grep -v '^$' <<<"$text" | tail -1)
[[ $footer == "$version "* ]] || fail "the page's footer '$footer' does not start '$version'"

finish "manual page: shown without warnings, every subcommand, option and screen described"
