#!/usr/bin/env bash
# The real program as a screen reader hears it: on an X server of its own with a session bus
# and the AT-SPI registry, the board is read through AT-SPI (tests/smoke/leitor.py) after a
# digit is typed and a mark set, and must say the digit, the mark and a clue's sums.
#
#   leitor.sh SOMADO PUZZLE.smd
set -euo pipefail

# The accessibility bus lives on the session bus: one of the test's own.
if [ -z "${SOMADO_LEITOR_NO_BARRAMENTO:-}" ]; then
  export SOMADO_LEITOR_NO_BARRAMENTO=1
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/ecra.sh"
somado=$(realpath "$1")
puzzle=$(realpath "$2")
leitor="$(dirname "$(realpath "$0")")/leitor.py"
# Debian's own interpreter has the GObject bindings, whatever python3 comes first.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
# Qt speaks AT-SPI whether or not a screen reader has said it listens.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

iniciar_gestor_de_janelas
iniciar_somado "$somado" "$ecra_trabalho" "$puzzle"

# A reading into $1, after pressing the keys that follow while listening for what a screen
# reader hears ($1.eventos).
ler() { "$python" "$leitor" "$pid" "$ecra_trabalho/$1" "${@:2}" || falhou "o AT-SPI não deu o tabuleiro"; }
ouvido() { grep -qP -- "$1" "$ecra_trabalho/depois.eventos"; }
# The focused cell's position, "Linha R, coluna C", from a reading.
foco() { sed -n 's/^foco: \(Linha [0-9]*, coluna [0-9]*\):.*/\1/p' "$ecra_trabalho/$1"; }
tem() { grep -qF -- "$2" "$ecra_trabalho/$1"; }

ler antes
echo "  antes: $(sed -n 2p "$ecra_trabalho/antes")"
grep -q '^6x6$' "$ecra_trabalho/antes" || falhou "o tabuleiro não é 6 x 6: $(head -1 "$ecra_trabalho/antes")"
escrita=$(foco antes)
[ -n "$escrita" ] || falhou "nenhuma casa do tabuleiro tem o foco"
# Every cell has a name that starts with its place.
[ "$(grep -c '^Linha [0-9]*, coluna [0-9]*: ' "$ecra_trabalho/antes")" -eq 36 ] ||
  falhou "há casas sem nome"
grep -qE '^Linha [0-9]+, coluna [0-9]+: pista, (→|↓) [0-9]+ em [0-9]+ casas' "$ecra_trabalho/antes" ||
  falhou "nenhuma pista diz as suas somas"

# A digit, a mark on the cell the keyboard moves on to, and an explained step (with a wrong
# digit on the board, the information box says so).
ler depois 7 ctrl+2 ctrl+h
sed 's/^/  ouvido: /' "$ecra_trabalho/depois.eventos"
echo "  depois: $(sed -n 2p "$ecra_trabalho/depois")"
tem depois "$escrita: 7" || falhou "a casa escrita não diz 7: $(grep -F "$escrita:" "$ecra_trabalho/depois")"
marcada=$(foco depois)
[ -n "$marcada" ] && [ "$marcada" != "$escrita" ] || falhou "o foco não passou à casa seguinte"
tem depois "$marcada: vazia, notas 2" ||
  falhou "a casa marcada não diz a nota: $(grep -F "$marcada:" "$ecra_trabalho/depois")"
sed -n 2p "$ecra_trabalho/depois" | grep -qF "foco: $marcada: vazia, notas 2" ||
  falhou "a casa com o foco não diz a nota"
ouvido "^object:property-change:accessible-name\t$escrita: 7" ||
  falhou "a mudança da casa escrita não se ouviu"
ouvido "^object:state-changed:focused\t$marcada: " || falhou "o foco na casa seguinte não se ouviu"
ouvido "^object:property-change:accessible-name\t$marcada: vazia, notas 2" ||
  falhou "a nota não se ouviu"
ouvido "^object:property-change:accessible-name\t[→↓] [0-9]+ em [0-9]+ casas" ||
  falhou "a linha das corridas não se ouviu"
ouvido "^object:property-change:accessible-description\tTabuleiro\t.+" ||
  falhou "o texto novo do quadro de informação não se ouviu"
echo "  lido: $(grep -m1 "^$escrita:" "$ecra_trabalho/depois"); $(grep -m1 "^$marcada:" "$ecra_trabalho/depois")"
echo "  pista: $(grep -m1 'pista, →' "$ecra_trabalho/depois")"
echo "OK"
