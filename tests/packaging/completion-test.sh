#!/usr/bin/env bash
# Runs the bash completion as bash does on a TAB (bash-completion's helpers, the script, the
# words of the line, the function) and checks what it offers; then checks its lists of
# subcommands and options against the program's own --help.
#   completion-test.sh PROGRAM COMPLETION-SCRIPT
set -uo pipefail
program=$(realpath "$1")
script=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/help-lists.sh"
failures=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/files" "$work/files/sub"
ln -s "$program" "$work/bin/tarlowen-keno"
touch "$work/files/a.png" "$work/files/b.csv"
export PATH="$work/bin:$PATH"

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
    local line=$1 want=$2 got
    got=$(offers "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' offers '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

# The screens as the program lists them, read here on their own.
screens=$(tarlowen-keno render --help | grep '^SCREEN:' | cut -d: -f2 | tr -d ',')
screens=$(printf '%s\n' $screens | joined)
case " $screens " in
    *" frequency "*" trend "*) ;;
    *) echo "FAIL: render --help lists no screens: '$screens'"; failures=$((failures + 1)) ;;
esac

expect 'tarlowen-keno re' 'render report'
expect 'tarlowen-keno ' 'add check export import render report'
expect 'tarlowen-keno --' '--data --help --scale --version'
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
expect 'tarlowen-keno import --date-format ' 'DMY ISO MDY'
expect 'tarlowen-keno import --date-format=M' 'MDY'
expect 'tarlowen-keno import --delimiter ' 'comma semicolon space tab'
expect 'tarlowen-keno import --d' '--data --date-format --delimiter --dry-run'
expect 'tarlowen-keno check --' '--data --from --help --help-all --json --to'
expect 'tarlowen-keno add 3 7 ' ''

# File names where a file is asked for: a picture for --out, any file elsewhere.
cd "$work/files"
expect 'tarlowen-keno render main --out ' 'a.png sub'
expect 'tarlowen-keno import ' 'a.png b.csv sub'
expect 'tarlowen-keno export --data ' 'a.png b.csv sub'
expect 'tarlowen-keno --data ' 'a.png b.csv sub'
expect 'tarlowen-keno import b.csv --dry' '--dry-run'
cd - >/dev/null

listed() { printf '%s\n' $1 | joined; }

want=$(help_options)
got=$(listed "$(_tarlowen_keno_options '')")
[[ $got == "$want" ]] || { echo "FAIL: options: completion '$got', --help '$want'"; failures=$((failures + 1)); }

subcommands=$(help_subcommands)
[[ -n $subcommands && $(listed "$subcommands") == $(listed "$_tarlowen_keno_subcommands") ]] ||
    { echo "FAIL: subcommands: completion '$_tarlowen_keno_subcommands', --help '$subcommands'"; failures=$((failures + 1)); }
for subcommand in $subcommands; do
    skip='^$'
    [[ $subcommand == report ]] && skip='(render)'  # render's options in report's list
    want=$(help_options "$subcommand" "$skip")
    got=$(listed "$(_tarlowen_keno_options "$subcommand")")
    [[ $got == "$want" ]] ||
        { echo "FAIL: $subcommand options: completion '$got', --help '$want'"; failures=$((failures + 1)); }
done

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "completion: all cases offered as expected"
