#!/usr/bin/env python3
"""Reads the real program's board as a screen reader does, through AT-SPI.

    leitor.py PID ESTADO [TECLA...]

Writes to ESTADO the board's size, the focused cell's name and every cell's name, one a line.
With keys (xdotool key names), presses them first while listening as a screen reader listens,
and writes what it heard to ESTADO.eventos: one event a line, "kind<TAB>name<TAB>text".
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# What a screen reader waits for: a new focus, and the words of an object changing.
EVENTOS = (
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
)


def ouvir_teclas(teclas, saida):
    ouvidos = []

    def ouvir(evento):
        fonte = evento.source
        try:
            nome = fonte.get_name() if fonte is not None else ""
            texto = fonte.get_description() if "description" in evento.type else nome
        except GLib.Error:
            nome = texto = ""
        if evento.type.endswith("focused") and not evento.detail1:
            return
        ouvidos.append(f"{evento.type}\t{nome}\t{texto}".replace("\n", " / "))

    ouvinte = Atspi.EventListener.new(ouvir)
    for tipo in EVENTOS:
        ouvinte.register(tipo)
    ciclo = GLib.MainLoop()
    # The events reach this process through the bus: the keys are pressed from the loop.
    # The program learns that someone listens a moment after the listener registers.
    GLib.timeout_add(1500, lambda: subprocess.call(["xdotool", "key", "--delay", "400", *teclas]) and False)
    GLib.timeout_add(1500 + 400 * len(teclas) + 1500, ciclo.quit)
    ciclo.run()
    for tipo in EVENTOS:
        ouvinte.deregister(tipo)
    with open(saida, "w", encoding="utf-8") as ficheiro:
        ficheiro.write("\n".join(ouvidos) + "\n")


def aplicacao(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def procurar(no, papel, profundidade=0):
    if no is None or profundidade > 30:
        return None
    if no.get_role() == papel:
        return no
    for i in range(no.get_child_count()):
        achado = procurar(no.get_child_at_index(i), papel, profundidade + 1)
        if achado is not None:
            return achado
    return None


def tabuleiro(pid, limite=30.0):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        app = aplicacao(pid)
        tabela = procurar(app, Atspi.Role.TABLE) if app else None
        if tabela is not None and tabela.get_name() == "Tabuleiro":
            return tabela
        time.sleep(0.3)
    return None


def main():
    pid, saida = int(sys.argv[1]), sys.argv[2]
    tabela = tabuleiro(pid)
    if tabela is None:
        print("o tabuleiro não aparece através do AT-SPI", file=sys.stderr)
        return 1
    if len(sys.argv) > 3:
        ouvir_teclas(sys.argv[3:], saida + ".eventos")
    interface = tabela
    linhas, colunas = Atspi.Table.get_n_rows(interface), Atspi.Table.get_n_columns(interface)
    nomes = []
    for r in range(linhas):
        for c in range(colunas):
            celula = Atspi.Table.get_accessible_at(interface, r, c)
            nomes.append(celula.get_name() if celula is not None else "")
    focada = ""
    for r in range(linhas):
        for c in range(colunas):
            celula = Atspi.Table.get_accessible_at(interface, r, c)
            if celula is not None and celula.get_state_set().contains(Atspi.StateType.FOCUSED):
                focada = celula.get_name()
    with open(saida, "w", encoding="utf-8") as ficheiro:
        ficheiro.write(f"{linhas}x{colunas}\n")
        ficheiro.write(f"foco: {focada}\n")
        for nome in nomes:
            ficheiro.write(nome + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
