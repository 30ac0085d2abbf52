#include "game/Estatisticas.h"

#include "io/GravacaoSegura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The earlier versions' text file: its first line.
constexpr const char* CCabecalho = "SOMADO-ESTATISTICAS";
constexpr const char* CChaveVersao = "VERSAO=";
// What the JSON file says it is. The version is raised only when a reader of the older version
// would misread the file; new keys leave it alone, since readers skip what they do not know.
// The text file had its own version 1, which no JSON reader is asked to read.
const QString CFormato = QStringLiteral("somado-estatisticas");
constexpr int64_t CVersao = 1;
constexpr int64_t CVersaoAntiga = 1;
// How long a finish waits for another copy of the program that is writing the record: a
// write takes milliseconds, and a lock left by a copy that died is taken over at once.
constexpr int CEsperaPeloOutroMs = 10000;

// The levels as the file names them, in the order of TNivelDificuldade.
constexpr std::array<const char*, CNiveisDasEstatisticas> CCodigosNivel{"facil", "medio", "dificil",
                                                                        "muito-dificil"};

// ASCII decimal digits only, no sign, no blanks; at most 18, so the value fits 64 bits.
bool LerNatural(QStringView ATexto, int64_t& AValor) {
    if (ATexto.isEmpty() || ATexto.size() > 18) return false;
    int64_t valor = 0;
    for (const QChar c : ATexto) {
        if (c < u'0' || c > u'9') return false;
        valor = valor * 10 + (c.unicode() - u'0');
    }
    AValor = valor;
    return true;
}

bool LerTempo(QStringView ATexto, int64_t& AValor) {
    return LerNatural(ATexto, AValor) && AValor <= CTempoMaximoEstatisticasMs;
}

// Looked at before anything is opened: opening a FIFO waits for a writer that may never come,
// and a device such as /dev/zero never ends.
bool LerBytes(const QString& ACaminho, QByteArray& ABytes, QString& AMotivo) {
    const QString demasiadoGrande = QStringLiteral("é demasiado grande (mais de %1 MB)")
                                        .arg(CTamanhoMaximoEstatisticas / (1024 * 1024));
    const QString naoNormal =
        QStringLiteral("não é um ficheiro normal (pode ser um dispositivo ou um canal)");
    const QFileInfo info(ACaminho);
    if (info.isDir()) {
        AMotivo = QStringLiteral("é uma pasta, não um ficheiro");
        return false;
    }
    if (!info.isFile()) {
        AMotivo = naoNormal;
        return false;
    }
    if (info.size() > CTamanhoMaximoEstatisticas) {
        AMotivo = demasiadoGrande;
        return false;
    }
    QFile ficheiro(ACaminho);
    if (!ficheiro.open(QIODevice::ReadOnly)) {
        AMotivo = info.isReadable() ? QStringLiteral("erro de leitura no disco")
                                    : QStringLiteral("sem permissão para o ler");
        return false;
    }
    // Something else may have taken the name since it was looked at.
    if (ficheiro.isSequential()) {
        AMotivo = naoNormal;
        return false;
    }
    ABytes = ficheiro.read(CTamanhoMaximoEstatisticas + 1);
    if (ficheiro.error() != QFileDevice::NoError) {
        AMotivo = QStringLiteral("erro de leitura no disco");
        return false;
    }
    if (ABytes.size() > CTamanhoMaximoEstatisticas) {
        AMotivo = demasiadoGrande;
        return false;
    }
    return true;
}

// The unreadable file is put aside rather than lost, and the player is told where.
QString PorDeParte(const QString& ACaminho, const QString& AMotivo) {
    const QString destino = PorDeParteComData(ACaminho);
    if (!destino.isEmpty())
        return QStringLiteral("O ficheiro das estatísticas \"%1\" não pôde ser lido (%2): ficou "
                              "guardado à parte como \"%3\" e as estatísticas recomeçam do zero.")
            .arg(NomeSemPasta(ACaminho), AMotivo, NomeSemPasta(destino));
    return QStringLiteral("O ficheiro das estatísticas \"%1\" não pôde ser lido (%2) nem posto à "
                          "parte com outro nome: as estatísticas recomeçam do zero.")
        .arg(NomeSemPasta(ACaminho), AMotivo);
}

} // namespace

QString TEstatisticas::CaminhoPredefinido() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty()) return {};
    return QDir(pasta).filePath(QStringLiteral("estatisticas.json"));
}

QString TEstatisticas::CaminhoAntigo(const QString& ACaminho) {
    if (ACaminho.isEmpty()) return {};
    const QFileInfo info(ACaminho);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".txt"));
}

int TEstatisticas::Indice(int32_t ALado, TNivelDificuldade ANivel) {
    const auto nivel = static_cast<int>(ANivel);
    if (nivel < 0 || nivel >= CNiveisDasEstatisticas) return -1;
    const auto lado = std::find(CLadosDasEstatisticas.begin(), CLadosDasEstatisticas.end(), ALado);
    if (lado == CLadosDasEstatisticas.end()) return -1;
    return static_cast<int>(lado - CLadosDasEstatisticas.begin()) * CNiveisDasEstatisticas + nivel;
}

bool TEstatisticas::RegistarFim(int32_t ALado, TNivelDificuldade ANivel, int64_t ATempoMs) {
    const int indice = Indice(ALado, ANivel);
    if (indice < 0 || ATempoMs < 0 || ATempoMs > CTempoMaximoEstatisticasMs) return false;
    TRegisto& registo = FRegistos[static_cast<size_t>(indice)];
    const bool melhor = registo.Resolvidos == 0 || ATempoMs < registo.MelhorMs;
    if (melhor) registo.MelhorMs = ATempoMs;
    if (registo.Resolvidos < std::numeric_limits<int32_t>::max()) ++registo.Resolvidos;
    registo.Tempos.push_back(ATempoMs);
    while (static_cast<qsizetype>(registo.Tempos.size()) > CTemposGuardados)
        registo.Tempos.pop_front();
    return melhor;
}

TEstatisticas::TResumo TEstatisticas::Resumo(int32_t ALado, TNivelDificuldade ANivel) const {
    const int indice = Indice(ALado, ANivel);
    if (indice < 0) return {};
    const TRegisto& registo = FRegistos[static_cast<size_t>(indice)];
    if (registo.Resolvidos == 0 || registo.Tempos.empty()) return {};
    std::vector<int64_t> tempos(registo.Tempos.begin(), registo.Tempos.end());
    const auto meio = tempos.begin() + static_cast<std::ptrdiff_t>(tempos.size() / 2);
    std::nth_element(tempos.begin(), meio, tempos.end());
    int64_t mediana = *meio;
    if (tempos.size() % 2 == 0) {
        // The lower middle is the largest of the half below the upper one.
        const int64_t abaixo = *std::max_element(tempos.begin(), meio);
        mediana = Arredondar((static_cast<double>(abaixo) + static_cast<double>(mediana)) / 2);
    }
    return {registo.Resolvidos, registo.MelhorMs, mediana};
}

bool TEstatisticas::Vazia() const {
    return std::all_of(FRegistos.begin(), FRegistos.end(),
                       [](const TRegisto& ARegisto) { return ARegisto.Resolvidos == 0; });
}

void TEstatisticas::Limpar() {
    FRegistos = {};
}

QByteArray TEstatisticas::Texto() const {
    QJsonArray registos;
    for (const int32_t lado : CLadosDasEstatisticas)
        for (int nivel = 0; nivel < CNiveisDasEstatisticas; ++nivel) {
            const TRegisto& registo =
                FRegistos[static_cast<size_t>(Indice(lado, static_cast<TNivelDificuldade>(nivel)))];
            if (registo.Resolvidos == 0) continue;
            QJsonArray tempos;
            for (const int64_t tempo : registo.Tempos)
                tempos.append(static_cast<qint64>(tempo));
            registos.append(QJsonObject{
                {QStringLiteral("tamanho"), lado},
                {QStringLiteral("nivel"), QLatin1String(CCodigosNivel[static_cast<size_t>(nivel)])},
                {QStringLiteral("resolvidos"), registo.Resolvidos},
                {QStringLiteral("melhor"), static_cast<qint64>(registo.MelhorMs)},
                {QStringLiteral("tempos"), tempos},
            });
        }
    const QJsonObject raiz{
        {QStringLiteral("formato"), CFormato},
        {QStringLiteral("versao"), static_cast<qint64>(CVersao)},
        // For a person who opens the file: what the numbers are.
        {QStringLiteral("descricao"),
         QStringLiteral("Tabuleiros resolvidos sem \"Dica\", \"Explicar um passo\" nem \"Ver "
                        "Solução\", por tamanho e nível: quantos, o melhor tempo e os últimos %1 "
                        "tempos, do mais antigo ao mais recente, em milissegundos.")
             .arg(CTemposGuardados)},
        {QStringLiteral("registos"), registos},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

QString TEstatisticas::Acrescentar(TRegistos& ARegistos, const TLido& ALido) {
    const int indice =
        ALido.Lado <= CLadoMaximo
            ? Indice(static_cast<int32_t>(ALido.Lado), static_cast<TNivelDificuldade>(ALido.Nivel))
            : -1;
    if (indice < 0) return QStringLiteral("tem um tamanho que o Somado não oferece");
    TRegisto& registo = ARegistos[static_cast<size_t>(indice)];
    if (registo.Resolvidos > 0) return QStringLiteral("repete um tamanho e nível já lidos");
    // Every time counted is a board solved, and none is better than the best.
    if (ALido.Tempos.empty() || ALido.Resolvidos < static_cast<int64_t>(ALido.Tempos.size()) ||
        ALido.Resolvidos > std::numeric_limits<int32_t>::max() ||
        ALido.Melhor > *std::min_element(ALido.Tempos.begin(), ALido.Tempos.end()))
        return QStringLiteral("tem números que não batem certo");
    registo.Resolvidos = static_cast<int32_t>(ALido.Resolvidos);
    registo.MelhorMs = ALido.Melhor;
    // A file edited by hand may hold more than this program keeps: the most recent stay.
    const auto primeiro = ALido.Tempos.end() -
                          std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(ALido.Tempos.size()),
                                                   CTemposGuardados);
    registo.Tempos.assign(primeiro, ALido.Tempos.end());
    return {};
}

namespace {

// One "TAMANHO=…" line of the earlier versions' file: its pieces, each a key and a value.
// Keys it does not know are skipped (a later version may add some); a known key given twice,
// or a piece that is no key and value, makes the line wrong.
bool LerLinhaDeTempos(const QString& ALinha, TEstatisticas::TLido& ALida) {
    bool temTempos = false;
    for (const QString& peca : ALinha.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype igual = peca.indexOf(u'=');
        if (igual <= 0) return false;
        const QStringView chave = QStringView(peca).first(igual);
        const QStringView valor = QStringView(peca).sliced(igual + 1);
        if (chave == u"TAMANHO") {
            if (ALida.Lado >= 0 || !LerNatural(valor, ALida.Lado)) return false;
        } else if (chave == u"NIVEL") {
            if (ALida.Nivel >= 0) return false;
            for (size_t n = 0; n < CCodigosNivel.size(); ++n)
                if (valor == QLatin1String(CCodigosNivel[n])) ALida.Nivel = static_cast<int>(n);
            if (ALida.Nivel < 0) return false;
        } else if (chave == u"RESOLVIDOS") {
            if (ALida.Resolvidos >= 0 || !LerNatural(valor, ALida.Resolvidos)) return false;
        } else if (chave == u"MELHOR") {
            if (ALida.Melhor >= 0 || !LerTempo(valor, ALida.Melhor)) return false;
        } else if (chave == u"TEMPOS") {
            if (temTempos) return false;
            temTempos = true;
            for (const QStringView tempo : valor.split(u',')) {
                int64_t ms = 0;
                if (!LerTempo(tempo, ms)) return false;
                ALida.Tempos.push_back(ms);
            }
        }
    }
    return ALida.Lado >= 0 && ALida.Nivel >= 0 && ALida.Resolvidos >= 0 && ALida.Melhor >= 0 &&
           temTempos;
}

} // namespace

bool TEstatisticas::LerTextoAntigo(const QByteArray& ABytes, QString& AMotivo) {
    // A NUL is no part of any text, and the decoder would let it through.
    if (ABytes.contains('\0')) {
        AMotivo = QStringLiteral("não é texto");
        return false;
    }
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador.decode(ABytes);
    if (decodificador.hasError()) {
        AMotivo = QStringLiteral("não é texto");
        return false;
    }
    const QStringList linhas = texto.split(u'\n');
    const auto linhaLimpa = [&linhas](qsizetype AIndice) {
        QString linha = linhas[AIndice];
        if (linha.endsWith(u'\r')) linha.chop(1);
        return linha.simplified();
    };

    const QStringList cabecalho = linhaLimpa(0).split(u' ');
    int64_t versao = 0;
    if (cabecalho.size() < 2 || cabecalho[0] != QLatin1String(CCabecalho) ||
        !cabecalho[1].startsWith(QLatin1String(CChaveVersao)) ||
        !LerNatural(QStringView(cabecalho[1]).sliced(qstrlen(CChaveVersao)), versao) ||
        versao == 0) {
        AMotivo = QStringLiteral("não é um ficheiro de estatísticas do Somado");
        return false;
    }
    if (versao > CVersaoAntiga) {
        AMotivo = QStringLiteral("foi gravado por uma versão mais recente do Somado");
        return false;
    }

    TRegistos lidos;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString linha = linhaLimpa(i);
        // Blank lines, comments and lines of kinds a later version may add.
        if (!linha.startsWith(QLatin1String("TAMANHO="))) continue;
        TLido lida;
        QString erro = LerLinhaDeTempos(linha, lida) ? Acrescentar(lidos, lida)
                                                     : QStringLiteral("não se entende");
        if (!erro.isEmpty()) {
            AMotivo =
                QStringLiteral("a linha %1 %2: \"%3\"").arg(i + 1).arg(erro, TextoCitado(linha));
            return false;
        }
    }
    FRegistos = std::move(lidos);
    return true;
}

namespace {

// A whole number from 0 to AMaximo, as JSON writes it (a number with no fraction).
bool LerInteiro(const QJsonValue& AValor, int64_t AMaximo, int64_t& AInteiro) {
    if (!AValor.isDouble()) return false;
    const double valor = AValor.toDouble();
    if (!(valor >= 0 && valor <= static_cast<double>(AMaximo)) ||
        valor != static_cast<double>(static_cast<int64_t>(valor)))
        return false;
    AInteiro = static_cast<int64_t>(valor);
    return true;
}

// One entry of "registos". Keys it does not know are skipped, as a later version may add some.
bool LerRegisto(const QJsonValue& AValor, TEstatisticas::TLido& ALido) {
    if (!AValor.isObject()) return false;
    const QJsonObject registo = AValor.toObject();
    const QString nivel = registo.value(QStringLiteral("nivel")).toString();
    for (size_t n = 0; n < CCodigosNivel.size(); ++n)
        if (nivel == QLatin1String(CCodigosNivel[n])) ALido.Nivel = static_cast<int>(n);
    const QJsonValue tempos = registo.value(QStringLiteral("tempos"));
    if (ALido.Nivel < 0 || !tempos.isArray() ||
        !LerInteiro(registo.value(QStringLiteral("tamanho")), CLadoMaximo + 1, ALido.Lado) ||
        !LerInteiro(registo.value(QStringLiteral("resolvidos")),
                    std::numeric_limits<int64_t>::max() / 2, ALido.Resolvidos) ||
        !LerInteiro(registo.value(QStringLiteral("melhor")), CTempoMaximoEstatisticasMs,
                    ALido.Melhor))
        return false;
    for (const QJsonValue tempo : tempos.toArray()) {
        int64_t ms = 0;
        if (!LerInteiro(tempo, CTempoMaximoEstatisticasMs, ms)) return false;
        ALido.Tempos.push_back(ms);
    }
    return true;
}

} // namespace

bool TEstatisticas::LerTexto(const QByteArray& ABytes, QString& AMotivo) {
    // An editor may have put a byte order mark in front, which the JSON parser refuses.
    const QByteArray semMarca = ABytes.startsWith("\xEF\xBB\xBF") ? ABytes.sliced(3) : ABytes;
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(semMarca, &erro);
    const QJsonObject raiz = documento.object();
    int64_t versao = 0;
    if (erro.error != QJsonParseError::NoError || !documento.isObject() ||
        raiz.value(QStringLiteral("formato")).toString() != CFormato ||
        !LerInteiro(raiz.value(QStringLiteral("versao")), std::numeric_limits<int32_t>::max(),
                    versao) ||
        versao == 0) {
        AMotivo = QStringLiteral("não é um ficheiro de estatísticas do Somado");
        return false;
    }
    if (versao > CVersao) {
        AMotivo = QStringLiteral("foi gravado por uma versão mais recente do Somado");
        return false;
    }
    const QJsonValue registos = raiz.value(QStringLiteral("registos"));
    if (!registos.isArray()) {
        AMotivo = QStringLiteral("não tem a lista \"registos\"");
        return false;
    }
    TRegistos lidos;
    const QJsonArray lista = registos.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        TLido lido;
        const QString falta = LerRegisto(lista[i], lido) ? Acrescentar(lidos, lido)
                                                         : QStringLiteral("não se entende");
        if (!falta.isEmpty()) {
            AMotivo = QStringLiteral("o registo %1 %2").arg(i + 1).arg(falta);
            return false;
        }
    }
    FRegistos = std::move(lidos);
    return true;
}

bool TEstatisticas::LerDoDisco(const QString& ACaminho, QString& AAviso, bool& AEraAntigo) {
    AAviso.clear();
    Limpar();
    // Before the first JSON file, the earlier versions' one (when it is another name).
    const QString antigo = CaminhoAntigo(ACaminho);
    const bool semNovo = !QFileInfo::exists(ACaminho) && !QFileInfo(ACaminho).isSymLink();
    AEraAntigo = semNovo && antigo != ACaminho && QFileInfo::exists(antigo);
    const QString lido = AEraAntigo ? antigo : ACaminho;
    // Nothing recorded yet; a link to nowhere is no more than that either.
    if (!QFileInfo::exists(lido)) return true;
    QByteArray bytes;
    QString motivo;
    // An empty file holds nothing to keep: it is simply an empty record.
    if (LerBytes(lido, bytes, motivo) &&
        (bytes.isEmpty() || (AEraAntigo ? LerTextoAntigo(bytes, motivo) : LerTexto(bytes, motivo))))
        return true;
    AEraAntigo = false;
    AAviso = PorDeParte(lido, motivo);
    return false;
}

namespace {

// The lock other copies of the program take before they read and rewrite the file. Its
// folder is made here, as Gravar would make it.
QString Trancar(QLockFile& ATranca, const QString& ACaminho) {
    const QString pasta = QFileInfo(ACaminho).absolutePath();
    if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta))
        return QStringLiteral("Não foi possível gravar o ficheiro \"%1\": não foi possível criar "
                              "a pasta \"%2\"")
            .arg(NomeSemPasta(ACaminho), NomeSemPasta(pasta));
    if (ATranca.tryLock(CEsperaPeloOutroMs)) return {};
    return QStringLiteral("Não foi possível gravar o ficheiro \"%1\": %2")
        .arg(
            NomeSemPasta(ACaminho),
            ATranca.error() == QLockFile::LockFailedError
                ? QStringLiteral("outra cópia do Somado está a gravar as estatísticas há demasiado "
                                 "tempo")
                : QStringLiteral("não foi possível criar o ficheiro de bloqueio \"%1\"")
                      .arg(NomeSemPasta(ACaminho + QStringLiteral(".lock"))));
}

} // namespace

bool TEstatisticas::Carregar(const QString& ACaminho, QString& AAviso) {
    bool eraAntigo = false;
    if (!LerDoDisco(ACaminho, AAviso, eraAntigo)) return false;
    if (!eraAntigo) return true;
    // The earlier version's record, written once as the new file; the old one stays as it was.
    // Under the lock, and only while there is still no new file: another copy may have made
    // one meanwhile, with finishes of its own.
    QLockFile tranca(ACaminho + QStringLiteral(".lock"));
    if (!Trancar(tranca, ACaminho).isEmpty() || QFileInfo::exists(ACaminho)) return true;
    try {
        Gravar(ACaminho);
    } catch (const ESomadoError&) {
        // The old file is read again next time; nothing is lost.
    }
    return true;
}

TEstatisticas::TFimRegistado TEstatisticas::RegistarFimNoFicheiro(const QString& ACaminho,
                                                                  int32_t ALado,
                                                                  TNivelDificuldade ANivel,
                                                                  int64_t ATempoMs) {
    TFimRegistado fim;
    if (Indice(ALado, ANivel) < 0 || ATempoMs < 0 || ATempoMs > CTempoMaximoEstatisticasMs)
        return fim;
    const auto soAqui = [&](const QString& AFalha) {
        fim.Melhor = RegistarFim(ALado, ANivel, ATempoMs);
        fim.Falha = AFalha;
        return fim;
    };
    if (ACaminho.isEmpty())
        return soAqui(QStringLiteral("Não foi possível gravar as estatísticas: o sistema não "
                                     "indica uma pasta para os dados do programa."));
    QLockFile tranca(ACaminho + QStringLiteral(".lock"));
    const QString falhaDaTranca = Trancar(tranca, ACaminho);
    if (!falhaDaTranca.isEmpty()) return soAqui(falhaDaTranca);
    // What this copy read at its start may be behind the file: the finish goes on the file's.
    bool eraAntigo = false;
    LerDoDisco(ACaminho, fim.Aviso, eraAntigo);
    fim.Melhor = RegistarFim(ALado, ANivel, ATempoMs);
    try {
        Gravar(ACaminho);
    } catch (const ESomadoError& e) {
        fim.Falha = QString::fromUtf8(e.what());
    }
    return fim;
}

void TEstatisticas::Gravar(const QString& ACaminho) const {
    if (ACaminho.isEmpty())
        throw ESomadoError("Não foi possível gravar as estatísticas: o sistema não indica uma "
                           "pasta para os dados do programa.");
    const QString pasta = QFileInfo(ACaminho).absolutePath();
    if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta))
        throw ESomadoError(Format("Não foi possível gravar o ficheiro \"%s\": não foi possível "
                                  "criar a pasta \"%s\"",
                                  NomeSemPasta(ACaminho).toStdString().c_str(),
                                  NomeSemPasta(pasta).toStdString().c_str()));
    GravarFicheiroInteiro(ACaminho, Texto());
}
