# Shared by the packaging checks (sourced): failures counted and reported, the program put
# on PATH, and what the program's own --help texts list, to check the manual page and the
# completion against.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Ends the check: status 1 with the count of failures, else 0 with SUMMARY.
finish() {
    if ((failures > 0)); then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "$1"
    exit 0
}

# A scratch folder, removed at exit, whose bin/ holds PROGRAM as tarlowen-keno on PATH.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program whose screen catalog has faults refuses to run (status 70): the check is skipped
# (status 77) with one note, and the registry test names the faults.
skip_if_catalog_faulty() {
    "$1" --version >/dev/null 2>&1
    if [[ $? -eq 70 ]]; then
        echo "the screen catalog has faults (see RegistryTest.TheCatalogHasNoFaults, or run" \
            "tarlowen-keno, which lists them)"
        exit 77
    fi
}
put_on_path() {
    skip_if_catalog_faulty "$1"
    mkdir -p "$work/bin"
    ln -s "$(realpath "$1")" "$work/bin/tarlowen-keno"
    export PATH="$work/bin:$PATH"
}

# Lines sorted and joined by spaces (xargs would run echo, which answers --help itself).
joined() { sort | paste -sd' '; }

# The subcommands in `tarlowen-keno --help` ("  render SCREEN ...").
help_subcommands() {
    tarlowen-keno --help | sed -n '/^Subcommands/,/^Run/s/^  \([a-z][a-z-]*\) .*/\1/p' | joined
}

# The option names in the option list of `tarlowen-keno [SUBCOMMAND] --help` ("  -h, --help",
# "  --data <FILE>"), less those whose line matches SKIP when given.
help_options() {
    local subcommand=${1-} skip=${2-'^$'}
    tarlowen-keno $subcommand --help | grep -v -e "$skip" |
        sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[a-z][a-z-]*\).*/\1\2/p' |
        tr -d ',' | tr ' ' '\n' | grep -v '^$' | joined
}
