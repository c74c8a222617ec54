# What the program's own --help texts list, for the packaging tests to check the manual page
# and the completion against. Sourced; needs tarlowen-keno on PATH.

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
