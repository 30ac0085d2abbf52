// A second program finishing boards against one statistics file, as a player's second window
// would: it reads the record when it starts, then finishes boards when told to on its standard
// input, and answers each order with how many of those finishes it announced as a new best.
//
//   ajudante_estatisticas FICHEIRO
//   fim LADO NIVEL TEMPO VEZES    VEZES boards of LADO and NIVEL, at TEMPO, TEMPO + 1 … ms
#include "game/Estatisticas.h"

#include <QString>

#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: ajudante_estatisticas FICHEIRO\n";
        return 2;
    }
    const QString caminho = QString::fromLocal8Bit(argv[1]);
    TEstatisticas estatisticas;
    QString aviso;
    estatisticas.Carregar(caminho, aviso);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        std::istringstream ordem(linha);
        std::string palavra;
        int32_t lado = 0;
        int nivel = 0;
        int64_t tempo = 0;
        int vezes = 0;
        if (!(ordem >> palavra >> lado >> nivel >> tempo >> vezes) || palavra != "fim") {
            std::cerr << "ordem desconhecida: " << linha << '\n';
            return 2;
        }
        int melhores = 0;
        for (int i = 0; i < vezes; ++i) {
            const TEstatisticas::TFimRegistado fim = estatisticas.RegistarFimNoFicheiro(
                caminho, lado, static_cast<TNivelDificuldade>(nivel), tempo + i);
            if (!fim.Falha.isEmpty() || !fim.Aviso.isEmpty()) {
                std::cerr << fim.Falha.toStdString() << fim.Aviso.toStdString() << '\n';
                return 1;
            }
            if (fim.Melhor) ++melhores;
        }
        std::cout << melhores << std::endl;
    }
    return 0;
}
