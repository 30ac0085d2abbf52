// Writes the application icon as files, from the very drawing the window shows:
//   somado-icones FOLDER NAME SIZE...      ->  FOLDER/<SIZE>x<SIZE>/apps/NAME.png (hicolor theme)
//   somado-icones --ico FILE.ico SIZE...   ->  one Windows icon holding every SIZE
//   somado-icones --svg FILE.svg            ->  the scalable icon (hicolor's scalable/apps)
// The build runs it, so the icon in the menu or in Explorer is the one in the title bar.
#include "ui/Arranque.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#ifdef SOMADO_ICONE_SVG
#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>
#endif
#include <QTextStream>

#include <optional>
#include <utility>
#include <vector>

namespace {

int Falhar(const QString& AMensagem) {
    QTextStream(stderr) << "somado-icones: " << AMensagem << '\n';
    return 1;
}

// The icon's image of exactly that side, or nothing (with the reason in AErro).
std::optional<QPixmap> ImagemDoLado(const QIcon& AIcone, const QString& ALado, QString& AErro) {
    bool numero = false;
    const int lado = ALado.toInt(&numero);
    if (!numero || lado <= 0 || lado > 256) {
        AErro = QStringLiteral("lado inválido: %1").arg(ALado);
        return std::nullopt;
    }
    // A size the window icon lacks would be a scaled copy of another: refused.
    if (!AIcone.availableSizes().contains(QSize(lado, lado))) {
        AErro = QStringLiteral("o ícone da aplicação não tem %1 × %1").arg(lado);
        return std::nullopt;
    }
    QPixmap imagem = AIcone.pixmap(QSize(lado, lado));
    if (imagem.size() != QSize(lado, lado)) {
        AErro = QStringLiteral("imagem de %1 × %1 com outro tamanho").arg(lado);
        return std::nullopt;
    }
    return imagem;
}

void EscreverLE(QByteArray& ADestino, quint32 AValor, int ABytes) {
    for (int i = 0; i < ABytes; ++i)
        ADestino.append(static_cast<char>((AValor >> (8 * i)) & 0xFF));
}

// An .ico file whose images are stored as PNG, which Windows reads since Vista: a 6-byte
// header, one 16-byte entry per image, then the images.
QByteArray FicheiroIco(const std::vector<std::pair<int, QByteArray>>& AImagens) {
    QByteArray ico;
    EscreverLE(ico, 0, 2); // reserved
    EscreverLE(ico, 1, 2); // type: icon
    EscreverLE(ico, static_cast<quint32>(AImagens.size()), 2);
    quint32 posicao = 6 + 16 * static_cast<quint32>(AImagens.size());
    for (const auto& [lado, png] : AImagens) {
        EscreverLE(ico, lado >= 256 ? 0 : lado, 1); // width, 0 meaning 256
        EscreverLE(ico, lado >= 256 ? 0 : lado, 1); // height
        EscreverLE(ico, 0, 1);                      // no palette
        EscreverLE(ico, 0, 1);                      // reserved
        EscreverLE(ico, 1, 2);                      // colour planes
        EscreverLE(ico, 32, 2);                     // bits per pixel
        EscreverLE(ico, static_cast<quint32>(png.size()), 4);
        EscreverLE(ico, posicao, 4);
        posicao += static_cast<quint32>(png.size());
    }
    for (const auto& imagem : AImagens)
        ico.append(imagem.second);
    return ico;
}

int EscreverIco(const QIcon& AIcone, const QString& AFicheiro, const QStringList& ALados) {
    std::vector<std::pair<int, QByteArray>> imagens;
    for (const QString& lado : ALados) {
        QString erro;
        const std::optional<QPixmap> imagem = ImagemDoLado(AIcone, lado, erro);
        if (!imagem) return Falhar(erro);
        QByteArray png;
        QBuffer saida(&png);
        saida.open(QIODevice::WriteOnly);
        if (!imagem->toImage().convertToFormat(QImage::Format_ARGB32).save(&saida, "PNG"))
            return Falhar(QStringLiteral("não foi possível codificar %1 × %1").arg(lado));
        imagens.emplace_back(imagem->width(), png);
    }
    QDir().mkpath(QFileInfo(AFicheiro).absolutePath());
    QSaveFile ficheiro(AFicheiro);
    if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(FicheiroIco(imagens)) < 0 ||
        !ficheiro.commit())
        return Falhar(QStringLiteral("não foi possível escrever %1").arg(AFicheiro));
    return 0;
}

int EscreverTemaHicolor(const QIcon& AIcone, const QString& APasta, const QString& ANome,
                        const QStringList& ALados) {
    for (const QString& lado : ALados) {
        QString erro;
        const std::optional<QPixmap> imagem = ImagemDoLado(AIcone, lado, erro);
        if (!imagem) return Falhar(erro);
        const QString destino = QStringLiteral("%1/%2x%2/apps").arg(APasta, lado);
        if (!QDir().mkpath(destino))
            return Falhar(QStringLiteral("não foi possível criar %1").arg(destino));
        const QString ficheiro = QStringLiteral("%1/%2.png").arg(destino, ANome);
        if (!imagem->save(ficheiro, "PNG"))
            return Falhar(QStringLiteral("não foi possível escrever %1").arg(ficheiro));
    }
    return 0;
}

#ifdef SOMADO_ICONE_SVG
// A path's outline as the "d" of an SVG path.
QString DadosDoCaminho(const QPainterPath& ACaminho) {
    QString dados;
    const auto ponto = [](const QPainterPath::Element& AElemento) {
        return QStringLiteral("%1 %2").arg(AElemento.x, 0, 'f', 2).arg(AElemento.y, 0, 'f', 2);
    };
    for (int i = 0; i < ACaminho.elementCount(); ++i) {
        const QPainterPath::Element e = ACaminho.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            dados += QLatin1Char('M') + ponto(e);
            break;
        case QPainterPath::LineToElement:
            dados += QLatin1Char('L') + ponto(e);
            break;
        case QPainterPath::CurveToElement:
            // A cubic curve: this control point, then two more elements (the second control
            // point and the end).
            dados += QLatin1Char('C') + ponto(e) + QLatin1Char(' ') +
                     ponto(ACaminho.elementAt(i + 1)) + QLatin1Char(' ') +
                     ponto(ACaminho.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return dados;
}

// Qt's SVG generator writes text as <text> naming the font the drawing asked for ("Segoe UI"),
// which a desktop's SVG renderer would look up among its own fonts, not among those the program
// puts in its place: each text becomes the outline of its glyphs in the program's own font, so
// the scalable icon shows what the window's icon shows, on any system.
QByteArray TextoEmContornos(const QByteArray& ASvg) {
    static const QRegularExpression elemento(QStringLiteral(R"(<text ([^>]*)>([^<]*)</text>)"));
    static const QRegularExpression atributo(QStringLiteral(R"re(([\w:-]+)="([^"]*)")re"));
    const QString svg = QString::fromUtf8(ASvg);
    QString resultado;
    qsizetype inicio = 0;
    for (auto textos = elemento.globalMatch(svg); textos.hasNext();) {
        const QRegularExpressionMatch texto = textos.next();
        QHash<QString, QString> a;
        for (auto atributos = atributo.globalMatch(texto.captured(1)); atributos.hasNext();) {
            const QRegularExpressionMatch par = atributos.next();
            a.insert(par.captured(1), par.captured(2));
        }
        QFont fonte(a.value(QStringLiteral("font-family")));
        // The generator writes sizes in the view box's units, the icon's pixels.
        fonte.setPixelSize(qRound(a.value(QStringLiteral("font-size")).toDouble()));
        fonte.setWeight(
            QFont::Weight(a.value(QStringLiteral("font-weight"), QStringLiteral("400")).toInt()));
        fonte.setItalic(a.value(QStringLiteral("font-style")) == QStringLiteral("italic"));
        QString conteudo = texto.captured(2);
        conteudo.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QPainterPath contorno;
        contorno.addText(a.value(QStringLiteral("x")).toDouble(),
                         a.value(QStringLiteral("y")).toDouble(), fonte, conteudo);
        resultado += svg.mid(inicio, texto.capturedStart() - inicio);
        resultado += QStringLiteral(R"(<path fill="%1" fill-opacity="%2" d="%3"/>)")
                         .arg(a.value(QStringLiteral("fill"), QStringLiteral("#000000")),
                              a.value(QStringLiteral("fill-opacity"), QStringLiteral("1")),
                              DadosDoCaminho(contorno));
        inicio = texto.capturedEnd();
    }
    resultado += svg.mid(inicio);
    return resultado.toUtf8();
}

int EscreverSvg(const QString& AFicheiro) {
    // Drawn at the largest side of the theme, which sets the proportions of lines and digits;
    // the view box lets it scale from there.
    constexpr int lado = 256;
    QByteArray svg;
    QBuffer saida(&svg);
    saida.open(QIODevice::WriteOnly);
    QSvgGenerator gerador;
    gerador.setOutputDevice(&saida);
    gerador.setSize(QSize(lado, lado));
    gerador.setViewBox(QRect(0, 0, lado, lado));
    gerador.setTitle(QStringLiteral("Somado"));
    QPainter pintor;
    if (!pintor.begin(&gerador)) return Falhar(QStringLiteral("não foi possível desenhar o SVG"));
    DesenharIcone(pintor, lado);
    pintor.end();
    QDir().mkpath(QFileInfo(AFicheiro).absolutePath());
    QSaveFile ficheiro(AFicheiro);
    if (!ficheiro.open(QIODevice::WriteOnly) || ficheiro.write(TextoEmContornos(svg)) < 0 ||
        !ficheiro.commit())
        return Falhar(QStringLiteral("não foi possível escrever %1").arg(AFicheiro));
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = QApplication::arguments();
#ifdef SOMADO_ICONE_SVG
    if (argumentos.size() == 3 && argumentos[1] == QStringLiteral("--svg")) {
        PrepararFontes();
        return EscreverSvg(argumentos[2]);
    }
#endif
    if (argumentos.size() < 4)
        return Falhar(QStringLiteral("uso: somado-icones PASTA NOME LADO... | "
                                     "somado-icones --ico FICHEIRO.ico LADO... | "
                                     "somado-icones --svg FICHEIRO.svg"));

    // The icon is drawn with the fonts the program maps at start-up.
    PrepararFontes();
    const QIcon icone = IconeDaAplicacao();
    const QStringList lados = argumentos.mid(3);
    if (argumentos[1] == QStringLiteral("--ico")) return EscreverIco(icone, argumentos[2], lados);
    return EscreverTemaHicolor(icone, argumentos[1], argumentos[2], lados);
}
