# Bash completion for ormnews and ormtool: their options, ormtool's
# commands, and file names where a file or a folder goes.

_ormnews() {
  local cur prev words cword split
  _init_completion -s || return
  case $prev in
    --host)
      COMPREPLY=($(compgen -W "auto window terminal headless web" -- "$cur"))
      return ;;
    -C | --directory | --watch)
      _filedir -d
      return ;;
    --keys-file | --dump | --screenshot)
      _filedir
      return ;;
    --aspect)
      COMPREPLY=($(compgen -W "4:3 square" -- "$cur"))
      return ;;
    --keys | --scale)
      return ;;
  esac
  $split && return
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "--host= -C --directory --keys= --keys-file= --dump=
      --screenshot= --watch --mouse --no-mouse --scale= --aspect= --crt --fullscreen --help --version --" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    return
  fi
  # The issue: a data file, or a folder that holds one.
  _filedir
}
complete -F _ormnews ormnews

_ormtool() {
  local cur prev words cword split
  _init_completion -s || return
  local commands="pack unpack check text crunch uncrunch screen picture"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    if [[ " $commands " == *" ${words[i]} "* ]]; then
      command=${words[i]}
      break
    fi
  done
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "$commands -h --help" -- "$cur"))
    return
  fi
  case $prev in
    --from | --to)
      COMPREPLY=($(compgen -W "screen dump crunched" -- "$cur"))
      return ;;
    -o | --output)
      if [[ $command == unpack ]]; then _filedir -d; else _filedir; fi
      return ;;
  esac
  $split && return
  if [[ $cur == -* ]]; then
    local options="-h --help"
    case $command in
      pack) options+=" -o --output --wrap --strict" ;;
      text) options+=" -o --output" ;;
      check) options+=" --wrap --strict" ;;
      unpack) options+=" -o --output -f --force" ;;
      crunch | uncrunch | screen) options+=" --from= --to= --nul-unwritten" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    return
  fi
  if [[ $command == pack ]]; then _filedir -d; else _filedir; fi
}
complete -F _ormtool ormtool
