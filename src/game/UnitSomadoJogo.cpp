// The game: the one entry of requests and the one notification, start-up, new boards, and
// the long work of making puzzles. The commands' rows are in Comandos.cpp; the flows around
// files and settings in FluxosFicheiros.cpp; the moves themselves in Jogadas.cpp.
#include "game/UnitSomadoJogo.h"

#include "game/AjudasRegras.h"
#include "game/Comandos.h"
#include "game/Estatisticas.h"
#include "game/Exportacao.h"
#include "game/Jogadas.h"
#include "game/Recuperacao.h"
#include "game/Trabalho.h"

#include "generator/UnitSomadoGenerator.h"
#include "io/GravacaoSegura.h"

#include <QLocale>

#include <exception>
#include <utility>

namespace {

// Seconds with one decimal, in the user's own notation (2,4 with Portuguese settings).
QString Segundos(qint64 AMilissegundos) {
    return QLocale().toString(static_cast<double>(AMilissegundos) / 1000.0, 'f', 1);
}

const QString CFalhaGeracao =
    QStringLiteral("Não foi possível gerar um puzzle com esta configuração.");

} // namespace

// The long work under way, and what its end is for.
struct TJogo::TTrabalhoEmCurso {
    TTipoTrabalho Tipo = TTipoTrabalho::Puzzle;
    // A new puzzle: what to do once it has (or has not) been installed.
    std::function<void(bool)> Depois;
    // A book: its settings, dialogs and pages, and the progress line on show.
    std::unique_ptr<TExportacaoLote> Exportacao;
    QString LinhaMostrada;
    // Last, so that its workers stop before anything they might reach goes.
    std::unique_ptr<TTrabalho> Trabalho;
};

// The window as the flows see it: their notifications gather into the request's one, and
// before any question or dialog the window is handed what it must show under it.
class TJogo::TJanelaDoPedido : public IJanelaJogo {
public:
    explicit TJanelaDoPedido(TJogo& AJogo) : FJogo(AJogo), FJanela(AJogo.FJanela) {}

    void Mudou(uint32_t AMudancas) override { FJogo.Mudou(AMudancas); }
    void NoCicloPrincipal(std::function<void()> AAccao) override {
        FJanela.NoCicloPrincipal(std::move(AAccao));
    }
    void Adiar(int32_t AMs, std::function<void()> AAccao) override {
        FJanela.Adiar(AMs, std::move(AAccao));
    }

    TResposta Perguntar(const QString& ATexto, bool ACancelar) override {
        const TEspera espera(FJogo);
        return FJanela.Perguntar(ATexto, ACancelar);
    }
    bool EscolherFicheiroParaGuardar(QString& ACaminho) override {
        const TEspera espera(FJogo);
        return FJanela.EscolherFicheiroParaGuardar(ACaminho);
    }
    bool EscolherFicheiroParaAbrir(QString& ACaminho) override {
        const TEspera espera(FJogo);
        return FJanela.EscolherFicheiroParaAbrir(ACaminho);
    }
    bool EditarConfiguracao(TConfiguracao& AConfiguracao) override {
        const TEspera espera(FJogo);
        return FJanela.EditarConfiguracao(AConfiguracao);
    }
    void Fechar() override {
        const TEspera espera(FJogo);
        FJanela.Fechar();
    }
    bool EscolherFicheiroPdf(QString& ACaminho) override {
        const TEspera espera(FJogo);
        return FJanela.EscolherFicheiroPdf(ACaminho);
    }
    bool EscolherFicheiroLotePdf(const QString& AProposto, QString& ACaminho) override {
        const TEspera espera(FJogo);
        return FJanela.EscolherFicheiroLotePdf(AProposto, ACaminho);
    }
    TResultadoImpressao Imprimir(const TSomadoBoard& ABoard) override {
        const TEspera espera(FJogo);
        return FJanela.Imprimir(ABoard);
    }
    void MostrarAjuda(bool ATeclas) override {
        const TEspera espera(FJogo);
        FJanela.MostrarAjuda(ATeclas);
    }
    void MostrarSobre() override {
        const TEspera espera(FJogo);
        FJanela.MostrarSobre();
    }
    void MostrarEstatisticas(const TEstatisticas* AEstatisticas) override {
        const TEspera espera(FJogo);
        FJanela.MostrarEstatisticas(AEstatisticas);
    }
    void ReportarErro(const QString& AMensagem) override {
        const TEspera espera(FJogo);
        FJanela.ReportarErro(AMensagem);
    }

private:
    // While the window's loop runs under a question or a dialog: the window has been handed
    // what it shows, and a request that comes meanwhile (a timer) tells it at its own end.
    struct TEspera {
        explicit TEspera(TJogo& AJogo) : Jogo(AJogo) {
            Jogo.EntregarMudancas();
            ++Jogo.FPedidosEmEspera;
        }
        ~TEspera() { --Jogo.FPedidosEmEspera; }
        TEspera(const TEspera&) = delete;
        TEspera& operator=(const TEspera&) = delete;
        TJogo& Jogo;
    };

    TJogo& FJogo;
    IJanelaJogo& FJanela;
};

TJogo::TJogo(IJanelaJogo& AJanela, TGeradorDePuzzles AGerador)
    : FJanela(AJanela), FJanelaDoPedido(std::make_unique<TJanelaDoPedido>(*this)),
      FGerador(std::move(AGerador)) {
    FEstado.Relogio.DefinirFonte({});
}

TJogo::~TJogo() = default;

// ---- What the window reads

QString TJogo::LegendaVerSolucao() const {
    return MostraSolucao() ? QStringLiteral("Esconder Solução") : QStringLiteral("Ver Solução");
}

QString TJogo::LegendaTamanho() const {
    const int32_t lado = LadoDoTabuleiro(FConfiguracao.Tamanho);
    return QStringLiteral("Tamanho seleccionado: %1x%1").arg(lado);
}

QString TJogo::LegendaPuzzle() const {
    const TSomadoBoard* board = FEstado.Board.get();
    if (!board) return {};
    bool algumaBranca = false;
    for (int32_t r = 0; r < board->Size() && !algumaBranca; ++r)
        for (int32_t c = 0; c < board->Size() && !algumaBranca; ++c)
            algumaBranca = CelulaBranca(*board, r, c);
    if (!algumaBranca) return {};
    return QStringLiteral("Puzzle: %1x%1, %2")
        .arg(board->Size())
        .arg(NomeDoNivel(board->Difficulty()));
}

void TJogo::Informar(const QStringList& ALinhas) {
    Mudou(Jogadas::Informar(FEstado, ALinhas));
}

void TJogo::Acrescentar(const QStringList& ALinhas) {
    Mudou(Jogadas::Acrescentar(FEstado, ALinhas));
}

bool TJogo::CelulaEmConflito(int32_t ARow, int32_t ACol) const {
    return FEstado.MostrarConflitos && FEstado.Board && !MostraSolucao() &&
           DigitoEmConflito(*FEstado.Board, ARow, ACol);
}

void TJogo::DefinirConfiguracao(const TConfiguracao& AConfiguracao) {
    FConfiguracao = AConfiguracao;
}

// ---- Requests

IJanelaJogo& TJogo::Janela() {
    return *FJanelaDoPedido;
}

bool TJogo::PodeExecutar(const TPedido& APedido) const {
    if (FEstado.Recusado(APedido.Comando)) return false;
    const TDefinicaoComando& definicao = DefinicaoDe(APedido.Comando);
    return !definicao.Pode || definicao.Pode(*this, APedido);
}

bool TJogo::Ligado(const TPedido& APedido) const {
    const TDefinicaoComando& definicao = DefinicaoDe(APedido.Comando);
    return definicao.Ligado && definicao.Ligado(*this, APedido);
}

bool TJogo::Executar(const TPedido& APedido) {
    // The one place where a request is refused: the busy rule, the pause, nothing to act on.
    if (!PodeExecutar(APedido)) return false;
    const TDefinicaoComando& definicao = DefinicaoDe(APedido.Comando);
    return Pedido([&] { return definicao.Fazer(*this, APedido); });
}

bool TJogo::Pedido(const std::function<bool()>& ATarefa) {
    ++FPedidosAbertos;
    bool feito = false;
    try {
        feito = ATarefa();
    } catch (const std::exception& e) {
        Janela().ReportarErro(QString::fromUtf8(e.what()));
    } catch (...) {
        Janela().ReportarErro(QStringLiteral("Ocorreu um erro inesperado."));
    }
    --FPedidosAbertos;
    // Every request still open waits for the player under a dialog: nothing more will come
    // before the window is seen again.
    if (FPedidosAbertos == FPedidosEmEspera) EntregarMudancas();
    // The news that came while the request waited for the player is handled now.
    if (FPedidosAbertos == 0 && FNoticiaAdiada) {
        FNoticiaAdiada = false;
        TrabalhoMudou();
    }
    return feito;
}

void TJogo::EntregarMudancas() {
    const uint32_t mudancas = std::exchange(FMudancasPendentes, 0u);
    if (mudancas != 0) FJanela.Mudou(mudancas);
}

TDestaque TJogo::DestaqueDe(int32_t ARow, int32_t ACol) const {
    return Jogadas::DestaqueDe(FEstado, ARow, ACol);
}

void TJogo::Mudou(uint32_t AMudancas) {
    if (AMudancas & mFim) ContarFim();
    // An explained step stays on show only until the board or the current cell changes.
    if (FEstado.Passo && !(AMudancas & mPasso) && (AMudancas & (mTabuleiro | mCursor | mGrelha))) {
        FEstado.Passo.reset();
        AMudancas |= mTabuleiro;
    }
    FMudancasPendentes |= AMudancas & ~static_cast<uint32_t>(mPasso);
    if (FPedidosAbertos == FPedidosEmEspera) EntregarMudancas();
    AgendarRecuperacao();
}

TEstadoDoJogo TJogo::EstadoDoJogo() const {
    return Jogadas::EstadoParaGravar(FEstado);
}

// ---- The clock

void TJogo::DefinirFonteDeTempo(std::function<int64_t()> AFonte) {
    FEstado.Relogio.DefinirFonte(std::move(AFonte));
    Jogadas::AcertarRelogio(FEstado);
}

void TJogo::JanelaMinimizada(bool AMinimizada) {
    FEstado.Minimizada = AMinimizada;
    Jogadas::AcertarRelogio(FEstado);
}

// ---- Start-up and new boards

void TJogo::Iniciar() {
    Pedido([this] {
        FConfiguracao = TConfiguracao{};
        {
            // Before the window shows: on this thread, with nothing to stop it.
            TAleatorio fluxo = AleatorioDoProcesso();
            const std::atomic<bool> nunca{false};
            FEstado.Board = FGerador(TTamanhoTabuleiro::tt9, FConfiguracao.Nivel,
                                     TempoLimiteGeracao(TTamanhoTabuleiro::tt9), fluxo, nunca);
            AleatorioDoProcesso() = fluxo;
        }
        QStringList informacao;
        if (FEstado.Board)
            informacao << QStringLiteral("Puzzle gerado: %1x%1, %2.")
                              .arg(FEstado.Board->Size())
                              .arg(NomeDoNivel(FEstado.Board->Difficulty()));
        else
            CarregarPuzzleFixo();
        Jogadas::InstalarBoard(FEstado, std::move(FEstado.Board));
        Jogadas::Informar(FEstado, informacao);
        Jogadas::IrParaPrimeiraVazia(FEstado);
        Mudou(mTudo & ~mFoco);
        return true;
    });
}

void TJogo::CarregarPuzzleFixo() {
    FConfiguracao.Tamanho = TTamanhoTabuleiro::tt9;
    FEstado.Board = CriarPuzzleFixo();
}

void TJogo::InstalarBoard(std::unique_ptr<TSomadoBoard> ABoard) {
    Mudou(Jogadas::InstalarBoard(FEstado, std::move(ABoard)));
}

void TJogo::AplicarTamanhoSemPuzzle(TTamanhoTabuleiro ATamanho) {
    Pedido([&] {
        const int32_t lado = LadoDoTabuleiro(ATamanho);
        InstalarBoard(std::make_unique<TSomadoBoard>(lado));
        Informar({QStringLiteral("Tamanho alterado para %1x%1 — gere um puzzle novo quando quiser.")
                      .arg(lado)});
        return true;
    });
}

bool TJogo::GerarNovoPuzzle(std::function<void(bool)> ADepois) {
    // One long work at a time: the requests that could start another are refused meanwhile.
    if (FTrabalho) return false;
    return Pedido([&] {
        const int32_t lado = LadoDoTabuleiro(FConfiguracao.Tamanho);
        // A batch of one: the one attempt the window has always made, within its time limit.
        TPedidoLote pedido;
        pedido.Tamanho = FConfiguracao.Tamanho;
        pedido.Niveis = {FConfiguracao.Nivel};
        pedido.Tentativas = 1;
        pedido.TempoLimiteMs = TempoLimiteGeracao(FConfiguracao.Tamanho);
        pedido.Semente = AleatorioDoProcesso().Proximo();
        pedido.Threads = 1;
        Informar({QStringLiteral("A gerar puzzle %1x%1...").arg(lado),
                  QStringLiteral("Pode demorar alguns segundos — aguarde.")});
        ComecarTrabalho(TTipoTrabalho::Puzzle, std::move(pedido));
        FTrabalho->Depois = std::move(ADepois);
        return true;
    });
}

void TJogo::ReportarGeracaoFalhada(qint64 ADecorridoMs) {
    Informar(
        {CFalhaGeracao, QStringLiteral("Tente outra vez, ou escolha outro tamanho."),
         QStringLiteral("[Diagnóstico] Tempo até desistir: %1s.").arg(Segundos(ADecorridoMs))});
}

void TJogo::InstalarPuzzleGerado(std::unique_ptr<TSomadoBoard> ABoard, qint64 ADecorridoMs) {
    const int32_t n = ABoard->Size();
    const QString nivel = NomeDoNivel(ABoard->Difficulty());
    InstalarBoard(std::move(ABoard));
    Mudou(Jogadas::IrParaPrimeiraVazia(FEstado));
    Informar({QStringLiteral("Puzzle gerado: %1x%1, %2. Tempo: %3s.")
                  .arg(n)
                  .arg(nivel, Segundos(ADecorridoMs))});
    Mudou(mFoco);
}

// ---- Long work

void TJogo::DefinirOcupacao(TOcupacao AOcupacao) {
    FEstado.Ocupacao = AOcupacao;
    Mudou(mOcupacao | mHistorico);
}

void TJogo::ComecarTrabalho(TTipoTrabalho ATipo, TPedidoLote APedido) {
    // Busy before anything else can be handled: no command slips in between.
    FFechoPedido = false;
    FTrabalho = std::make_unique<TTrabalhoEmCurso>();
    FTrabalho->Tipo = ATipo;
    DefinirOcupacao(ATipo == TTipoTrabalho::Puzzle ? TOcupacao::AGerar : TOcupacao::EmLote);
    // The window shows the wait before the workers start: from then on their news can arrive.
    EntregarMudancas();
    try {
        FTrabalho->Trabalho = std::make_unique<TTrabalho>(
            FGerador, std::move(APedido),
            [this](std::function<void()> AAccao) { FJanela.NoCicloPrincipal(std::move(AAccao)); },
            [this] { TrabalhoMudou(); });
    } catch (...) {
        FTrabalho.reset();
        DefinirOcupacao(TOcupacao::Livre);
        throw;
    }
}

void TJogo::TrabalhoMudou() {
    if (!FTrabalho) return;
    // A command is waiting for the player (a question, a dialog) with the window's loop
    // running under it: the board it works on must not change beneath it.
    if (FPedidosAbertos > 0) {
        FNoticiaAdiada = true;
        return;
    }
    TTrabalhoEmCurso& emCurso = *FTrabalho;
    if (!emCurso.Trabalho->Terminado()) {
        if (emCurso.Tipo == TTipoTrabalho::Lote) {
            const QString linha =
                emCurso.Exportacao->LinhaDoProgresso(emCurso.Trabalho->Progresso());
            if (linha != emCurso.LinhaMostrada) {
                emCurso.LinhaMostrada = linha;
                Informar({linha});
            }
        }
        return;
    }
    // The work leaves the game before its end is handled, so that what the end starts (a
    // question, the close) finds the game free.
    Pedido([this] {
        std::unique_ptr<TTrabalhoEmCurso> terminado = std::move(FTrabalho);
        DefinirOcupacao(TOcupacao::Livre);
        if (terminado->Tipo == TTipoTrabalho::Puzzle)
            TerminarGeracao(*terminado);
        else
            TerminarLote(*terminado);
        return true;
    });
}

void TJogo::TerminarGeracao(TTrabalhoEmCurso& AEmCurso) {
    const qint64 decorrido = AEmCurso.Trabalho->DecorridoMs();
    std::vector<std::unique_ptr<TSomadoBoard>> boards;
    try {
        boards = AEmCurso.Trabalho->Resultados();
    } catch (...) {
        // No progress line stays behind the error report.
        Informar({CFalhaGeracao});
        throw;
    }
    if (FFechoPedido) {
        // The close that stopped the generation goes on, with its usual question.
        Informar({QStringLiteral("Geração interrompida.")});
        Janela().Fechar();
        return;
    }
    std::unique_ptr<TSomadoBoard> board = boards.empty() ? nullptr : std::move(boards.front());
    const bool instalado = board != nullptr;
    if (instalado)
        InstalarPuzzleGerado(std::move(board), decorrido);
    else
        ReportarGeracaoFalhada(decorrido);
    if (AEmCurso.Depois) AEmCurso.Depois(instalado);
}

void TJogo::TerminarLote(TTrabalhoEmCurso& AEmCurso) {
    if (FFechoPedido) {
        AEmCurso.Trabalho.reset();
        Informar({QStringLiteral("Exportação do lote interrompida.")});
        // The close that stopped the batch goes on, with its usual question.
        Janela().Fechar();
        return;
    }
    Informar({AEmCurso.Exportacao->Concluir(
        *AEmCurso.Trabalho, [this](const QString& ALinha) { Informar({ALinha}); })});
}

QString TJogo::FicheiroDoLote() const {
    return FTrabalho && FTrabalho->Exportacao ? FTrabalho->Exportacao->Caminho() : QString();
}

bool TJogo::PodeFechar() {
    // The close is decided and waits for the long work to stop.
    if (FTrabalho && FFechoPedido) return false;
    // The player answered before the work was stopped: asked again only about moves since.
    const bool respondido =
        FJogadasAoFechar && *FJogadasAoFechar == Jogadas::JogadasFeitas(FEstado);
    FJogadasAoFechar.reset();
    bool pode = respondido;
    // Asked while the work runs on, so that "Cancelar" leaves it all as it was.
    if (!pode) Pedido([this, &pode] { return pode = PodeSair(); });
    if (!pode) return false;
    // The work may have ended while the question was open.
    if (FTrabalho) {
        FJogadasAoFechar = Jogadas::JogadasFeitas(FEstado);
        FFechoPedido = true;
        FTrabalho->Trabalho->Parar();
        return false;
    }
    // The player ends the program: the kept game goes with it, even if a closing desktop
    // session had asked to keep it before the player cancelled that.
    if (pode && FRecuperacao) FRecuperacao->Manter(false);
    return pode;
}

void TJogo::ExportarLote() {
    auto exportacao = std::make_unique<TExportacaoLote>(Janela(), FConfiguracao, FThreadsLote);
    std::optional<TPedidoLote> pedido = exportacao->Preparar();
    if (!pedido) return;
    const QString primeira = exportacao->LinhaDoProgresso(TProgressoLote{});
    ComecarTrabalho(TTipoTrabalho::Lote, std::move(*pedido));
    FTrabalho->Exportacao = std::move(exportacao);
    FTrabalho->LinhaMostrada = primeira;
    Informar({primeira});
}
