# Bash completion for the toolkit's programs: their options, file names
# where they take files, and DOS patterns (* and ?) quoted so that the
# program, not the shell, matches them.  Installed once under each
# program's name, where bash-completion looks for it.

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

_toolkit() {
    local cmd=${1##*/} cur=${COMP_WORDS[COMP_CWORD]} n=$COMP_CWORD
    COMPREPLY=()
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_toolkit_options "$1")" -- "$cur"))
        return
    fi
    case $cmd in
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
