// The game's own flows around its file (the questions before leaving, the game named at
// start-up), the game kept for a program that is killed, and the configuration dialog. Saving
// and opening themselves are in Ficheiros.cpp.
#include "game/Ficheiros.h"
#include "game/Jogadas.h"
#include "game/Recuperacao.h"
#include "game/UnitSomadoJogo.h"

#include "io/GravacaoSegura.h"
#include "io/UnitSomadoFicheiro.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

// ---- Unsaved moves and leaving, as the game's own flows ask them

void TJogo::GuardarValoresBase() {
    Jogadas::GuardarValoresBase(FEstado);
}

bool TJogo::HaJogadasPorGravar() const {
    return Jogadas::HaJogadasPorGravar(FEstado);
}

bool TJogo::ResolverJogadasPorGravar(const QString& APergunta) {
    return Ficheiros::ResolverJogadasPorGravar(FEstado, Janela(), APergunta, Reservado());
}

bool TJogo::ConfirmarAntesDe(const QString& AAccao) {
    return Ficheiros::ConfirmarAntesDe(FEstado, Janela(), AAccao, Reservado());
}

Ficheiros::TReservado TJogo::Reservado() const {
    const bool propria = FRecuperacao && FRecuperacao->PastaPropria();
    return {FicheiroDoLote(), propria ? FRecuperacao->Pasta() : QString()};
}

bool TJogo::PodeSair() {
    return ResolverJogadasPorGravar(
        QStringLiteral("Há jogadas por gravar. Guardar antes de sair?"));
}

bool TJogo::GuardarPuzzle() {
    return Ficheiros::GuardarPuzzle(FEstado, Janela(), Reservado());
}

void TJogo::AbrirFicheiroIndicado(const QString& ACaminho) {
    if (!PodeExecutar(TComando::Abrir)) return;
    Pedido([this, &ACaminho] {
        Ficheiros::AbrirFicheiro(FEstado, Janela(), ACaminho);
        return true;
    });
}

// ---- The game kept for a program that is killed

void TJogo::UsarRecuperacao(const QString& APasta) {
    FRecuperacao = APasta.isEmpty() ? nullptr : std::make_unique<TRecuperacao>(APasta);
}

QString TJogo::FicheiroDeRecuperacao() const {
    return FRecuperacao && FRecuperacao->TemJogo() ? FRecuperacao->Ficheiro() : QString();
}

// At most one write a second, however fast the player types: the write goes to disk whole
// (GravarFicheiroInteiro), which a slow disk would make felt on every key.
void TJogo::AgendarRecuperacao() {
    if (!FRecuperacao || FRecuperacaoAgendada) return;
    FRecuperacaoAgendada = true;
    Janela().Adiar(1000, [this] { GuardarRecuperacao(); });
}

void TJogo::GuardarRecuperacao() {
    FRecuperacaoAgendada = false;
    if (!FRecuperacao) return;
    if (!FEstado.Board || !HaJogadasPorGravar()) {
        FRecuperacao->Descartar();
        FTextoRecuperado.clear();
        return;
    }
    QString falha;
    try {
        const QByteArray texto =
            TextoDoJogoGuardado(*FEstado.Board, EstadoDoJogo(), FEstado.Ficheiro);
        if (texto == FTextoRecuperado && FRecuperacao->TemJogo()) return;
        FRecuperacao->Guardar(texto);
        FTextoRecuperado = texto;
        FFalhaDaRecuperacaoDita = false;
        return;
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    // The game itself is untouched; the player learns that a crash would now cost the moves.
    if (FFalhaDaRecuperacaoDita) return;
    FFalhaDaRecuperacaoDita = true;
    Acrescentar({QStringLiteral("A cópia de segurança do jogo em curso não pôde ser guardada. %1 "
                                "Guarde o jogo para não perder as jogadas.")
                     .arg(falha)});
}

void TJogo::GuardarAntesDoFim() {
    if (!FRecuperacao) return;
    GuardarRecuperacao();
    FRecuperacao->Manter(true);
}

bool TJogo::OferecerRecuperacao() {
    if (!FRecuperacao) return false;
    const QString abandonado = FRecuperacao->TomarAbandonado();
    if (abandonado.isEmpty()) {
        if (!FRecuperacao->Aviso().isEmpty()) Acrescentar({FRecuperacao->Aviso()});
        return false;
    }
    switch (Janela().Perguntar(QStringLiteral("O Somado não terminou normalmente. Recuperar o jogo "
                                              "que estava em curso?"),
                               false)) {
    case TResposta::Sim:
        break;
    case TResposta::Nao:
        FRecuperacao->EsquecerAbandonado();
        return false;
    default:
        // Dismissed without an answer: the game waits for the next start.
        FRecuperacao->LargarAbandonado();
        return false;
    }
    if (!RecuperarDe(abandonado)) return false;
    // The game is now this session's: once its own copy is on disk, the old one can go.
    GuardarRecuperacao();
    if (FRecuperacao->TemJogo())
        FRecuperacao->EsquecerAbandonado();
    else
        FRecuperacao->LargarAbandonado();
    return true;
}

void TJogo::ContinuarArranque(const QString& AFicheiro) {
    // Whatever the start shows next, the warnings said before it stay in view.
    const auto avisos = qScopeGuard([this] { LembrarAvisosDoArranque(); });
    const bool recuperado = Pedido([this] { return OferecerRecuperacao(); });
    if (AFicheiro.isEmpty()) return;
    if (!recuperado) {
        AbrirFicheiroIndicado(AFicheiro);
        return;
    }
    const QString linha = QStringLiteral("O ficheiro \"%1\" não foi aberto, para não substituir o "
                                         "jogo recuperado: abra-o com \"Abrir\" quando quiser.")
                              .arg(NomeSemPasta(AFicheiro));
    Pedido([&] {
        Acrescentar({linha});
        return true;
    });
}

bool TJogo::RecuperarDe(const QString& AFicheiro) {
    std::unique_ptr<TSomadoBoard> board;
    TEstadoDoJogo estado;
    TIdentidadeFicheiro ficheiro;
    try {
        board = LerJogoGuardado(AFicheiro, estado, ficheiro);
    } catch (const ESomadoError& e) {
        const QString aParte = FRecuperacao->PorDeParteAbandonado();
        QStringList linhas{QStringLiteral("O jogo que estava em curso não pôde ser recuperado."),
                           QString::fromUtf8(e.what())};
        if (!aParte.isEmpty())
            linhas << QStringLiteral("O ficheiro ficou guardado à parte como \"%1\".")
                          .arg(QDir::toNativeSeparators(aParte));
        Informar(linhas);
        return false;
    }
    Mudou(Jogadas::InstalarJogoLido(FEstado, std::move(board), estado, ficheiro));
    // Nothing of it is saved: every question about unsaved moves asks about it.
    FEstado.ValoresGravados.clear();
    FEstado.NotasGravadas.clear();
    const QString nome =
        ficheiro.Caminho.isEmpty() ? QString() : NomeSemPasta(ficheiro.CaminhoDoNome);
    Informar(QStringList{nome.isEmpty() ? QStringLiteral("Jogo recuperado.")
                                        : QStringLiteral("Jogo recuperado: ") + nome,
                         QStringLiteral("As jogadas recuperadas ainda não foram guardadas.")} +
             estado.Avisos);
    Mudou(mTabuleiro | mFoco);
    return true;
}

void TJogo::Configurar() {
    const TTamanhoTabuleiro tamanhoAntigo = FConfiguracao.Tamanho;
    const TNivelDificuldade nivelAntigo = FConfiguracao.Nivel;
    TConfiguracao configuracao = FConfiguracao;
    if (!Janela().EditarConfiguracao(configuracao)) return;

    const TTamanhoTabuleiro tamanhoNovo = configuracao.Tamanho;
    // The batch settings and the level take effect now; the size waits for the new puzzle.
    FConfiguracao = configuracao;
    FConfiguracao.Tamanho = tamanhoAntigo;

    if (tamanhoNovo == tamanhoAntigo && FConfiguracao.Nivel == nivelAntigo) {
        Mudou(mLegendas);
        return;
    }
    if (!ResolverJogadasPorGravar(
            QStringLiteral("A configuração mudou — vai ser gerado um puzzle novo, que substitui o "
                           "actual.\r\nHá jogadas por gravar. Guardar antes de continuar?"))) {
        FConfiguracao.Nivel = nivelAntigo;
        return;
    }
    FConfiguracao.Tamanho = tamanhoNovo;
    Mudou(mLegendas);
    GerarNovoPuzzle([this, tamanhoNovo, tamanhoAntigo](bool AInstalado) {
        if (!AInstalado && tamanhoNovo != tamanhoAntigo) AplicarTamanhoSemPuzzle(tamanhoNovo);
    });
}
