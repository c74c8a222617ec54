#!/usr/bin/env bash
# Runs the bash completion as bash does on a TAB (bash-completion's helpers, the script, the
# words of the line, the function) and checks what it offers; then checks its lists of
# subcommands and options against the program's own --help.
#   completion-test.sh PROGRAM COMPLETION-SCRIPT
set -uo pipefail
script=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
put_on_path "$1"
mkdir -p "$work/files/sub"
touch "$work/files/a.png" "$work/files/b.csv"

source /usr/share/bash-completion/bash_completion
source "$script"

# What the completion offers for LINE, the cursor at its end: sorted, on one line. Bash
# splits the line at '=' too, as its COMP_WORDBREAKS say.
offers() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tarlowen_keno tarlowen-keno "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" \
        2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | grep -v '^$' | joined
}

expect() {
    local got
    got=$(offers "$1")
    [[ $got == "$2" ]] || fail "'$1' offers '$got', expected '$2'"
}

# The screens as the program lists them, read here on their own.
screens=$(tarlowen-keno render --help | grep '^SCREEN:' | cut -d: -f2 | tr -d ',')
screens=$(printf '%s\n' $screens | joined)
[[ " $screens " == *" frequency "*" trend "* ]] || fail "render --help lists no screens: '$screens'"

expect 'tarlowen-keno re' 'render report'
expect 'tarlowen-keno ' 'add audit backtest check export import render report tickets'
expect 'tarlowen-keno --' '--as-of --data --help --scale --tickets --version'
expect 'tarlowen-keno render ' "$screens"
expect 'tarlowen-keno report ' "$(printf '%s\n' $screens store | joined)"
expect 'tarlowen-keno render fr' 'frequency frequency-chart'
expect 'tarlowen-keno render --number 7 fr' 'frequency frequency-chart'
expect 'tarlowen-keno render frequency --o' '--out'
expect 'tarlowen-keno report frequency --o' ''
expect 'tarlowen-keno render frequency --period ' '1 2 3 4 5'
expect 'tarlowen-keno render skipping --period ' '1 2 3 4 5 6'
expect 'tarlowen-keno render frequency --scale ' '1 2 3 4'
expect 'tarlowen-keno render frequency --number ' ''
expect 'tarlowen-keno report frequency --as-of ' ''
expect 'tarlowen-keno render --as-of-draw 300 fr' 'frequency frequency-chart'
expect 'tarlowen-keno report frequency --as' '--as-of --as-of-draw'
expect 'tarlowen-keno import --date-format ' 'DMY ISO MDY'
expect 'tarlowen-keno import --date-format=M' 'MDY'
expect 'tarlowen-keno import --delimiter ' 'comma semicolon space tab'
expect 'tarlowen-keno import --d' '--data --date-column --date-format --delimiter --draw-of-day --dry-run'
expect 'tarlowen-keno import --draw-of-day ' '1 2 last'
expect 'tarlowen-keno import --time-zone Europe/Par' 'Europe/Paris'
expect 'tarlowen-keno check --' '--data --from --help --help-all --json --to'
expect 'tarlowen-keno add 3 7 ' ''
expect 'tarlowen-keno backtest hot:5 --p' '--paytable --plot'
expect 'tarlowen-keno backtest hot:5 ' ''
expect 'tarlowen-keno tickets ' 'add edit list remove report'
expect 'tarlowen-keno tickets re' 'remove report'
expect 'tarlowen-keno tickets add 3 8 --s' '--stake'
expect 'tarlowen-keno tickets add --stake ' ''
expect 'tarlowen-keno tickets report --' '--data --from --help --help-all --json --tickets --to'
expect 'tarlowen-keno tickets list --' '--data --help --help-all --json --tickets'
expect 'tarlowen-keno tickets remove 3 ' ''

# File names where a file is asked for: a picture for --out, any file elsewhere.
cd "$work/files"
expect 'tarlowen-keno render main --out ' 'a.png sub'
expect 'tarlowen-keno import ' 'a.png b.csv sub'
expect 'tarlowen-keno export --data ' 'a.png b.csv sub'
expect 'tarlowen-keno --data ' 'a.png b.csv sub'
expect 'tarlowen-keno import b.csv --dry' '--dry-run'
expect 'tarlowen-keno backtest hot:5 --plot ' 'a.png sub'
expect 'tarlowen-keno backtest hot:5 --paytable ' 'a.png b.csv sub'
expect 'tarlowen-keno tickets add 3 --paytable ' 'a.png b.csv sub'
expect 'tarlowen-keno tickets list --tickets ' 'a.png b.csv sub'
cd - >/dev/null

# The completion's own lists against the program's.
listed() { printf '%s\n' $1 | joined; }
same() { [[ $(listed "$2") == "$3" ]] || fail "$1: completion '$(listed "$2")', --help '$3'"; }

same options "$(_tarlowen_keno_options '')" "$(help_options)"
subcommands=$(help_subcommands)
[[ -n $subcommands ]] || fail "tarlowen-keno --help lists no subcommands"
same subcommands "$_tarlowen_keno_subcommands" "$(listed "$subcommands")"
for subcommand in $subcommands; do
    skip='^$'
    [[ $subcommand == report ]] && skip='(render)' # render's options in report's list
    same "$subcommand options" "$(_tarlowen_keno_options "$subcommand")" \
        "$(help_options "$subcommand" "$skip")"
done
for action in $_tarlowen_keno_ticket_actions; do
    same "tickets $action options" "$(_tarlowen_keno_options "tickets $action")" \
        "$(help_options "tickets $action")"
done

finish "completion: every line offers what it should; its lists match the program's"
