#!/usr/bin/env bash
# The tutor carries a hard puzzle to its end in the real program: a 6 × 6 board whose level's
# reasoning cannot finish it is opened, and Ctrl+Shift+H is pressed again and again, doing what
# each step says (a digit typed into the cell it concludes, which it makes the current one; the
# marks it rules out are written by the program), until the board is solved.
#
#   tutor.sh SOMADO OLHAR PUZZLE.smd
set -euo pipefail
source "$(dirname "$0")/ecra.sh"

somado=$(realpath "$1")
olhar=$(realpath "$2")
puzzle=$(realpath "$3")

iniciar_gestor_de_janelas
iniciar_somado "$somado" "$ecra_trabalho" "$puzzle"

# The board's own cell under the pointer keeps the keyboard: the centre of cell (r, c) of the
# 6 × 6 board, 64-unit cells centred in the board's panel.
lado=$((6 * 64))
clicar_casa() {
  xdotool mousemove "$((x0 + (grelha[2] - lado) / 2 + $2 * 64 + 32))" \
    "$((y0 + (altura - lado) / 2 + $1 * 64 + 32))" click 1
  xdotool mousemove "$((x0 + 5))" "$((y0 + 5))"
}

hipoteses=0
for passo in $(seq 1 60); do
  xdotool key ctrl+shift+h
  sleep 0.3
  texto=$(copiar_informacao)
  if grep -Eq 'Parabéns|O puzzle está resolvido' <<<"$texto"; then
    echo "  resolvido em $((passo - 1)) passos, $hipoteses com hipóteses"
    "$olhar" captura "$ecra_trabalho/fim.png"
    echo "OK"
    exit 0
  fi
  grep -Eq '^(Linha|Coluna) [0-9]+, (linhas?|colunas?) [0-9]' <<<"$texto" ||
    falhou "o passo $passo não é um passo: $texto"
  grep -q 'Experimente' <<<"$texto" && falhou "o passo $passo devolve o trabalho: $texto"
  if grep -q 'suponha que esta casa' <<<"$texto"; then
    hipoteses=$((hipoteses + 1))
    [ "$hipoteses" -eq 1 ] && { echo "  uma hipótese:"; sed 's/^/    /' <<<"$texto"; }
  fi
  if digito=$(sed -n 's/^Logo esta casa é \([1-9]\)\.$/\1/p' <<<"$texto") && [ -n "$digito" ]; then
    linha=$(sed -n '1s/^Linha \([0-9]\), coluna \([0-9]\):.*/\1/p' <<<"$texto")
    coluna=$(sed -n '1s/^Linha \([0-9]\), coluna \([0-9]\):.*/\2/p' <<<"$texto")
    clicar_casa "$((linha - 1))" "$((coluna - 1))"
    escrever "$digito"
  fi
done
falhou "60 passos sem resolver o puzzle"
