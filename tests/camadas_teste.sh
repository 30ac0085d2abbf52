#!/usr/bin/env bash
# Checks camadas.sh on small planted trees: a clean one passes; an include that points up, and a
# unit that includes a header that includes it back (directly or through another), fail with
# both names in the message.
#   camadas_teste.sh CAMADAS
set -euo pipefail
camadas=${1:?usage: camadas_teste.sh CAMADAS}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0

arvore() {
  rm -rf "$tmp/src"
  mkdir -p "$tmp/src"/{model,generator,io,render,pdf,game,ui}
  printf '#pragma once\n#include <vector>\n' >"$tmp/src/model/UnitSomado.h"
  printf '#include "model/UnitSomado.h"\n' >"$tmp/src/model/UnitSomado.cpp"
  printf '#pragma once\n#include "model/UnitSomado.h"\n' >"$tmp/src/game/Base.h"
  printf '#pragma once\n#include "game/Base.h"\n' >"$tmp/src/game/Jogo.h"
  printf '#include "game/Jogo.h"\n' >"$tmp/src/game/Jogo.cpp"
}

espera() { # ESPERADO(0|1) TEXTO-QUE-A-SAIDA-TEM DESCRICAO
  local saida codigo=0
  saida=$(bash "$camadas" "$tmp/src" 2>&1) || codigo=$?
  if [[ $1 == 0 && $codigo != 0 ]] || [[ $1 == 1 && $codigo == 0 ]] || [[ $saida != *"$2"* ]]; then
    echo "FALHOU: $3 (código $codigo)"$'\n'"$saida" >&2
    falhas=$((falhas + 1))
  fi
}

arvore
espera 0 "respeitam as camadas" "uma árvore limpa"

arvore
printf '#include "ui/Janela.h"\n' >>"$tmp/src/game/Jogo.cpp"
printf '#pragma once\n' >"$tmp/src/ui/Janela.h"
espera 1 "src/game/Jogo.cpp:2: inclui ui/Janela.h, de ui" "uma inclusão para cima"

arvore
printf '#pragma once\n#include "game/Jogo.h"\n' >"$tmp/src/game/Fluxos.h"
printf '#include "game/Fluxos.h"\n' >>"$tmp/src/game/Jogo.cpp"
espera 1 "src/game/Jogo.cpp: inclui game/Fluxos.h, que inclui game/Jogo.h de volta" \
  "um cabeçalho que inclui de volta a unidade que o inclui"

arvore
printf '#pragma once\n#include "game/Meio.h"\n' >"$tmp/src/game/Base.h"
printf '#pragma once\n#include "Jogo.h"\n' >"$tmp/src/game/Meio.h"
espera 1 "src/game/Jogo.h: inclui game/Base.h, que inclui game/Jogo.h de volta" \
  "a volta por outro cabeçalho, com um nome relativo"

((falhas == 0)) || exit 1
echo "camadas.sh: 4 casos como esperado"
