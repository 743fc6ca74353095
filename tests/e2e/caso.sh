#!/usr/bin/env bash
# Runs one whole-file case of the command line and compares what it did with what
# the case expects. Usage: caso.sh CLI CASE_DIR
#
# A case folder holds:
#   args        the arguments, one per line; the command runs in the case folder,
#               and SAIDA stands for the output file (in a temporary folder)
#   codigo      the expected exit code (0 when missing)
#   esperado.txt  the expected output file, byte for byte (when the run succeeds)
#   stdout.txt / stderr.txt  the expected terminal output (optional); SAIDA
#               stands for the output file in them
#   saida-anterior.txt  when present, copied to the output path first; a failing
#               run must leave it as it was
set -euo pipefail
cli=$1
caso=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
saida="$tmp/saida.txt"

if [ -f "$caso/saida-anterior.txt" ]; then cp "$caso/saida-anterior.txt" "$saida"; fi

args=()
while IFS= read -r linha || [ -n "$linha" ]; do
  args+=("${linha//SAIDA/$saida}")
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
    sed "s|SAIDA|$saida|g" "$caso/$fluxo.txt" > "$tmp/$fluxo.esperado"
    if ! cmp -s "$tmp/$fluxo" "$tmp/$fluxo.esperado"; then
      echo "$fluxo differs:"; diff "$tmp/$fluxo.esperado" "$tmp/$fluxo" || true; falhou=1
    fi
  fi
done
if [ -f "$caso/esperado.txt" ]; then
  if ! cmp -s "$saida" "$caso/esperado.txt"; then
    echo "output file differs:"; diff <(iconv -f cp1252 -t utf-8 "$caso/esperado.txt") <(iconv -f cp1252 -t utf-8 "$saida" 2>/dev/null) || true; falhou=1
  fi
elif [ -f "$caso/saida-anterior.txt" ]; then
  if ! cmp -s "$saida" "$caso/saida-anterior.txt"; then echo "the existing output file was changed"; falhou=1; fi
elif [ -e "$saida" ]; then
  echo "an output file was written"; falhou=1
fi
if [ -n "$(ls -A "$tmp" | grep -v -E '^(saida.txt|stdout|stderr|stdout.esperado|stderr.esperado)$')" ]; then
  echo "files left behind: $(ls -A "$tmp")"; falhou=1
fi
exit $falhou
