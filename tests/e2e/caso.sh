#!/usr/bin/env bash
# Runs one whole-file case of the command line and compares what it did with what
# the case expects. Usage: caso.sh CLI CASE_DIR
#
# A case folder holds:
#   args        the arguments, one per line; the command runs in the case folder,
#               SAIDA stands for the output file, in a temporary folder, and PASTA
#               for that temporary folder
#   codigo      the expected exit code (0 when missing)
#   esperado.txt  the expected output file, byte for byte (when the run succeeds); an
#               output that is a link is read through the link
#   stdout.txt / stderr.txt  the expected terminal output (optional), byte for byte;
#               SAIDA and PASTA stand for the same paths in them
#   resumo.json the expected summary (optional), byte for byte, that the command writes
#               at PASTA/resumo.json (args: --resumo-json PASTA/resumo.json); SAIDA and
#               PASTA stand for the same paths in it
#   saida-anterior.txt  when present, copied to the output path first
#   prepara     when present, a bash script run in the temporary folder before the
#               command, with SAIDA and PASTA in its environment: it makes the output
#               a link, a FIFO or a folder, or puts other files there
#   confere     when present, a bash script run the same way after the command, to
#               check where the output went; a non-zero exit fails the case
# Without esperado.txt, whatever was at the output path (nothing, a file, a link, a
# FIFO, a folder) must be there unchanged after the command. The files of the case
# folder must be unchanged, and the command must leave no file of its own behind.
set -euo pipefail
cli=$1
caso=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
saida="$tmp/saida.txt"
export SAIDA="$saida" PASTA="$tmp"

# What is at a path, in enough detail to tell whether anything changed it.
estado() {
  if [ -L "$1" ]; then echo "link $(readlink "$1")"; fi
  if [ -p "$1" ]; then echo "fifo"
  elif [ -d "$1" ]; then echo "pasta"; (cd "$1" && find . -type f -exec md5sum {} + | sort)
  elif [ -f "$1" ]; then echo "arquivo $(md5sum < "$1")"
  elif [ -e "$1" ]; then echo "outro"
  else echo "ausente"; fi
}
entradas() { (cd "$caso" && find . -type f -exec md5sum {} + | sort); }

if [ -f "$caso/saida-anterior.txt" ]; then cp "$caso/saida-anterior.txt" "$saida"; fi
if [ -f "$caso/prepara" ]; then (cd "$tmp" && bash "$caso/prepara"); fi
antes=$(estado "$saida")
entradasAntes=$(entradas)
nomesAntes=$(ls -A "$tmp")

args=()
while IFS= read -r linha || [ -n "$linha" ]; do
  linha=${linha//SAIDA/$saida}
  args+=("${linha//PASTA/$tmp}")
done < "$caso/args"

codigo=0
(cd "$caso" && "$cli" "${args[@]}") > "$tmp/stdout" 2> "$tmp/stderr" || codigo=$?
esperado=$(cat "$caso/codigo" 2>/dev/null || echo 0)
falhou=0
if [ "$codigo" != "$esperado" ]; then
  echo "exit code $codigo, expected $esperado"; falhou=1
fi
for fluxo in stdout stderr; do
  if [ -f "$caso/$fluxo.txt" ]; then
    LC_ALL=C sed "s|SAIDA|$saida|g; s|PASTA|$tmp|g" "$caso/$fluxo.txt" > "$tmp/$fluxo.esperado"
    if ! cmp -s "$tmp/$fluxo" "$tmp/$fluxo.esperado"; then
      echo "$fluxo differs:"; diff "$tmp/$fluxo.esperado" "$tmp/$fluxo" || true; falhou=1
    fi
  fi
done
if [ -f "$caso/resumo.json" ]; then
  LC_ALL=C sed "s|SAIDA|$saida|g; s|PASTA|$tmp|g" "$caso/resumo.json" > "$tmp/resumo.esperado"
  if ! cmp -s "$tmp/resumo.json" "$tmp/resumo.esperado"; then
    echo "summary differs:"; diff "$tmp/resumo.esperado" "$tmp/resumo.json" || true; falhou=1
  fi
fi
if [ -f "$caso/esperado.txt" ]; then
  if ! cmp -s "$saida" "$caso/esperado.txt"; then
    echo "output file differs:"; diff <(iconv -f cp1252 -t utf-8 "$caso/esperado.txt") <(iconv -f cp1252 -t utf-8 "$saida" 2>/dev/null) || true; falhou=1
  fi
elif [ "$(estado "$saida")" != "$antes" ]; then
  echo "the output path was changed:"; echo "before: $antes"; echo "after: $(estado "$saida")"; falhou=1
fi
if [ -f "$caso/confere" ] && ! (cd "$tmp" && bash "$caso/confere"); then
  echo "confere failed"; falhou=1
fi
if [ "$(entradas)" != "$entradasAntes" ]; then
  echo "a file of the case folder was changed"; falhou=1
fi
deixados=$(comm -13 <(printf '%s\n' "$nomesAntes" saida.txt stdout stderr stdout.esperado stderr.esperado \
                                    resumo.json resumo.esperado | sort -u) \
                    <(ls -A "$tmp" | sort))
if [ -n "$deixados" ]; then
  echo "files left behind: $deixados"; falhou=1
fi
exit $falhou
