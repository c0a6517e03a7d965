# Bash completion for the toolkit's programs: their options, file names
# where they take files, and DOS patterns (* and ?) quoted so that the
# program, not the shell, matches them.  Installed once, under quenvar's
# name where bash-completion looks for it, and linked from every other
# program's name.

# The options a program's --help names.
_toolkit_options() {
    "$1" --help 2>/dev/null | grep -oE '(^|[[:space:]])--?[a-z][a-z-]*' | tr -d ' \t' | sort -u
}

# Completes the current word as a file, or as a quoted pattern when it
# holds a wildcard; a pattern already quoted is left to the user.
_toolkit_file_spec() {
    local cur=$1
    case $cur in
    \'* | \"*) return ;;
    *[*?]*)
        COMPREPLY=("'$cur'")
        return
        ;;
    esac
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$cur"))
    compopt -o filenames 2>/dev/null
}

# quenvar: its subcommands for the first word that is not an option, the
# named correlations after --correlation (or a prefix of it), the values of
# --bearers and --month-base, the options' names.
_toolkit_quenvar() {
    local cur=$1 prev=${COMP_WORDS[COMP_CWORD - 1]} i
    case $prev in
    --co | --cor* )
        # Names in any case, as quenvar takes them; a name of two words
        # stays one argument.
        local name
        for name in Smiley Owen Makemson Spinden Kelley Thompson Kreichgauer Hochleitner \
            'Escalona Ramos' Weitzel; do
            [[ ${name,,} == "${cur,,}"* ]] || continue
            [[ $name == *' '* ]] && name="'$name'"
            COMPREPLY+=("$name")
        done
        return
        ;;
    --b | --be* ) COMPREPLY=($(compgen -W "0 1 2" -- "$cur")); return ;;
    --mo* ) COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
    esac
    for ((i = 1; i < COMP_CWORD; ++i)); do
        case ${COMP_WORDS[i]} in
        --co | --cor* | --b | --be* | --mo*) ((++i)) ;;  # and its value
        -*) ;;
        *) return ;;  # the subcommand is given: its entries are the user's
        esac
    done
    COMPREPLY=($(compgen -W "lc date round pictun sequence today" -- "$cur"))
}

_toolkit() {
    local cmd=${1##*/} cur=${COMP_WORDS[COMP_CWORD]} n=$COMP_CWORD
    COMPREPLY=()
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_toolkit_options "$1")" -- "$cur"))
        return
    fi
    case $cmd in
    quenvar)
        _toolkit_quenvar "$cur"
        ;;
    stampit)
        case $n in
        1) _toolkit_file_spec "$cur" ;;
        *) COMPREPLY=($(compgen -W "$(date +%m-%d-%Y) $(date +%H:%M)" -- "$cur")) ;;
        esac
        ;;
    flagscan)
        case $n in
        1) _toolkit_file_spec "$cur" ;;
        # Attribute specifications; ! is quoted against history expansion.
        2)
            local w
            for w in A D H R S V '!HSV' 'AS!R'; do
                [[ $w == "$cur"* ]] || continue
                [[ $w == *!* ]] && w="'$w'"
                COMPREPLY+=("$w")
            done
            ;;
        esac
        ;;
    rowtally)
        [ "$n" = 1 ] && _toolkit_file_spec "$cur"
        ;;
    queuectl)
        _toolkit_file_spec "$cur"
        ;;
    nthslot)
        [ "$n" = 2 ] && COMPREPLY=($(compgen -W "Sun Mon Tue Wed Thu Fri Sat" -- "$cur"))
        ;;
    esac
}

complete -F _toolkit quenvar epochday nthslot dayfmt clockfmt stampit flagscan pathpart \
    curdirs dpbshow biosdrv queuectl rowtally selfsave print.exe
