// SPDX-License-Identifier: MIT
#include "LinhaDeComando.h"

#include "Terminal.h"
#include "VerificacaoEmLote.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <cstring>

#ifdef Q_OS_WIN
#  include <qt_windows.h>
#  include <shellapi.h>
#endif

namespace {

// Qt's own options, which the window keeps: QGuiApplication's, the X11
// platform's and QApplication's. Each takes one value except the flags.
struct OpcaoDoQt
{
    const char *nome;
    bool temValor;
};

constexpr OpcaoDoQt opcoesDoQt[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "title", true },
    { "qwindowicon", true },
    { "icon", true },
    { "session", true },
    { "display", true },
    { "name", true },
    { "style", true },
    { "stylesheet", true },
    { "reverse", false },
    { "testability", false },
    { "widgetcount", false },
    { "sync", false },
    { "nograb", false },
    { "dograb", false },
};

// Of those, the ones also written as -name=value.
constexpr const char *opcoesComIgual[] = { "style=", "stylesheet=", "qmljsdebugger=" };

// What --help-all adds: the options of Qt that the window takes.
constexpr char opcoesDaJanela[] =
        "\nOpções do Qt, para a janela:\n"
        "  -platform NOME[:OPÇÕES]  A plataforma de janelas (xcb, wayland, offscreen...).\n"
        "  -display TELA            A tela X11 onde abrir a janela.\n"
        "  -style NOME              O estilo dos controles (Fusion, Windows...).\n"
        "  -stylesheet ARQUIVO      Uma folha de estilos.\n"
        "  -qwindowgeometry GEOM    O tamanho e a posição da janela (LxA+X+Y).\n"
        "  -qwindowtitle TÍTULO     O título da janela.\n"
        "  -reverse                 Dispõe a janela da direita para a esquerda.\n";

// How many arguments a Qt option takes up (1 or 2), or 0 where the argument
// is not one of them. Qt takes them with one dash or two.
int tamanhoDaOpcaoDoQt(const char *arg, bool &plataforma)
{
    if (arg[0] != '-')
        return 0;
    const char *nome = arg + (arg[1] == '-' ? 2 : 1);
    for (const char *prefixo : opcoesComIgual) {
        if (std::strncmp(nome, prefixo, std::strlen(prefixo)) == 0)
            return 1;
    }
    for (const OpcaoDoQt &opcao : opcoesDoQt) {
        if (std::strcmp(nome, opcao.nome) == 0) {
            plataforma |= std::strcmp(nome, "platform") == 0;
            return opcao.temValor ? 2 : 1;
        }
    }
    return 0;
}

// The Portuguese of what QCommandLineParser itself writes, so that the help
// and its errors read like the window, with no translation file to load.
class TraducaoDoAnalisador : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static constexpr const char *tabela[][2] = {
            { "Displays help on commandline options.", "Mostra esta ajuda." },
            { "Displays help including Qt specific options.",
              "Mostra esta ajuda e as opções próprias do Qt." },
            { "Displays version information.", "Mostra a versão do programa." },
            { "Usage: %1", "Uso: %1" },
            { "Options:", "Opções:" },
            { "Arguments:", "Argumentos:" },
            { "[options]", "[opções]" },
            { "Unknown option '%1'.", "opção desconhecida: '%1'." },
            { "Unknown options: %1.", "opções desconhecidas: %1." },
            { "Missing value after '%1'.", "falta um valor depois de '%1'." },
            { "Unexpected value after '%1'.", "valor inesperado depois de '%1'." },
        };
        if (std::strcmp(context, "QCommandLineParser") != 0)
            return QString();
        for (const auto &par : tabela) {
            if (std::strcmp(sourceText, par[0]) == 0)
                return QString::fromUtf8(par[1]);
        }
        return QString();
    }
};

// The arguments exactly as given: on Windows the wide command line, since
// the narrow argv maps characters such as full-width digits to ASCII ones.
QStringList argumentos(int argc, char *argv[])
{
    QStringList lista;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int n = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            lista << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        lista << QString::fromLocal8Bit(argv[i]);
#endif
    return lista;
}

void escreverNaSaida(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    Terminal::escrever(Terminal::Fluxo::Saida, bytes.constData(), bytes.size());
}

// Checks the arguments that follow the options (all of them after "--"),
// from the bytes that were given.
void verificarArgumentos(int argc, char *argv[], const QStringList &lista, VerificacaoEmLote &lote)
{
    bool soTextos = false;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const QString &arg = lista[i];
        if (!soTextos && arg == QLatin1String("--")) {
            soTextos = true;
            continue;
        }
        if (!soTextos && arg.startsWith(u'-') && arg != QLatin1String("-"))
            continue;
#ifdef Q_OS_WIN
        Q_UNUSED(argc);
        Q_UNUSED(argv);
        // The answer from the UTF-16 text itself; the line shows it as UTF-8.
        lote.verificar(arg, arg.toUtf8());
#else
        Q_ASSERT(i < argc);
        lote.verificar(QByteArrayView(argv[i], qsizetype(std::strlen(argv[i]))));
#endif
    }
}

} // namespace

Pedido examinarArgumentos(int argc, const char *const *argv)
{
    Pedido pedido;
    for (int i = 1; i < argc; ++i) {
        const int tamanho = tamanhoDaOpcaoDoQt(argv[i], pedido.plataformaDada);
        if (tamanho == 0) {
            pedido.linhaDeComando = true;
            return pedido;
        }
        i += tamanho - 1;
    }
    return pedido;
}

int executarLinhaDeComando(int argc, char *argv[])
{
    Terminal::ligarAoConsole();

    // The application object only names the program and carries the
    // translation; its arguments are looked at here, not by Qt.
    int argcDoQt = 1;
    char nome[] = "validador";
    char *argvDoQt[] = { nome, nullptr };
    QCoreApplication app(argcDoQt, argvDoQt);
    QCoreApplication::setApplicationName(QStringLiteral("validador"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VALIDADOR_VERSION));
    TraducaoDoAnalisador traducao;
    QCoreApplication::installTranslator(&traducao);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(
            "Diz se um CPF ou um CNPJ é válido. Sem argumentos, abre a janela.\n"
            "\n"
            "Com --check, verifica cada TEXTO como a janela o faria, ou, sem TEXTO, cada linha "
            "da entrada padrão, e escreve uma linha para cada um: a resposta (CPF Verdadeiro, "
            "CPF Falso, CNPJ Verdadeiro, CNPJ Falso ou Erro), uma tabulação e o texto tal como "
            "foi dado.\n"
            "\n"
            "Saída: 0 se todos os textos são válidos, 1 se algum não é ou não tem dígito, 2 em "
            "erro de uso ou de leitura da entrada."));
    const QCommandLineOption ajuda = parser.addHelpOption();
    const QCommandLineOption versao = parser.addVersionOption();
    const QCommandLineOption verificar(
            QStringLiteral("check"),
            QString::fromUtf8("Verifica os textos dados, ou as linhas da entrada padrão, sem "
                              "abrir a janela."));
    parser.addOption(verificar);
    parser.addPositionalArgument(
            QStringLiteral("TEXTO"),
            QString::fromUtf8("Um CPF ou CNPJ, com ou sem pontuação; com --check."),
            QStringLiteral("[TEXTO...]"));

    const QStringList lista = argumentos(argc, argv);
    if (!parser.parse(lista)) {
        Terminal::avisar(parser.errorText().toUtf8() + " Use --help para ver as opções.");
        return 2;
    }
    if (parser.isSet(ajuda)) {
        escreverNaSaida(parser.helpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        escreverNaSaida(parser.helpText() + QString::fromUtf8(opcoesDaJanela));
        return 0;
    }
    if (parser.isSet(versao)) {
        escreverNaSaida(QCoreApplication::applicationName() + u' '
                        + QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    if (!parser.isSet(verificar)) {
        // Only "--" can leave nothing here: the window takes no arguments.
        const QStringList textos = parser.positionalArguments();
        const QByteArray dado =
                textos.isEmpty() ? QByteArrayLiteral("--") : textos.constFirst().toUtf8();
        Terminal::avisar("argumento inesperado: '" + dado
                         + "'. Use --check para verificar textos, ou --help.");
        return 2;
    }

    VerificacaoEmLote lote;
    if (parser.positionalArguments().isEmpty()) {
        if (!lote.verificarEntrada())
            return 2;
    } else {
        verificarArgumentos(argc, argv, lista, lote);
    }
    if (!lote.terminar())
        return 2;
    return lote.todosValidos() ? 0 : 1;
}
