// SPDX-License-Identifier: MIT
#include "Messages.h"

#include <cstdio>

namespace Messages {

namespace {

constexpr char helpText[] =
        "Uso: validador [opções] [TEXTO...]\n"
        "Diz se um CPF ou um CNPJ é válido. Sem opções, abre a janela.\n"
        "\n"
        "Com --check, verifica cada TEXTO como a janela o faria ou, sem TEXTO, cada\n"
        "linha da entrada padrão, e escreve uma linha para cada um: a resposta (CPF\n"
        "Verdadeiro, CPF Falso, CNPJ Verdadeiro, CNPJ Falso ou Erro), uma tabulação\n"
        "e o texto tal como foi dado. Cada resposta sai assim que sua linha chega.\n"
        "\n"
        "Opções:\n"
        "  -h, --help         Mostra esta ajuda.\n"
        "  --help-all         Mostra esta ajuda e as opções próprias do Qt.\n"
        "  -v, --version      Mostra a versão do programa.\n"
        "  --check            Verifica os textos dados, ou as linhas da entrada\n"
        "                     padrão, sem abrir a janela.\n"
        "  --input ARQUIVO    Lê o arquivo em vez da entrada padrão (- é ela).\n"
        "  -o, --output ARQUIVO\n"
        "                     Escreve as respostas no arquivo, que só é substituído\n"
        "                     se tudo der certo.\n"
        "  --csv [ARQUIVO]    Verifica colunas de um arquivo CSV (ou da entrada\n"
        "                     padrão) e o repete com as respostas em colunas a mais.\n"
        "  --column NOME|N    Uma coluna a verificar: o nome no cabeçalho, ou o\n"
        "                     número a partir de 1. Obrigatória com --csv; pode vir\n"
        "                     mais de uma vez.\n"
        "  --add LISTA        Com --csv, colunas a mais depois da resposta: motivo,\n"
        "                     reparo, formatado, separadas por vírgulas.\n"
        "  --delimiter C      O separador de campos: um caractere ASCII, ou \\t. Sem\n"
        "                     ela, o de , ; e tabulação que divide igual os\n"
        "                     primeiros registros.\n"
        "  --no-header        O CSV não tem cabeçalho; a coluna vai pelo número.\n"
        "  --kind TIPO        O que a coluna antes dela guarda (antes de toda\n"
        "                     --column, todas): cpf, cnpj ou auto (o cabeçalho\n"
        "                     diz). Só muda motivo, reparo e formatado.\n"
        "  --encoding NOME    A codificação da entrada: utf-8, windows-1252 (latin1,\n"
        "                     cp1252), cp850, utf-16le ou utf-16be. Sem ela, UTF-16\n"
        "                     pela marca, senão UTF-8 ou, se não for, Windows-1252.\n"
        "  --json             Um objeto JSON por texto, numa linha (JSON Lines):\n"
        "                     n, text, answer, kind, valid, reason, repair...\n"
        "  --only-invalid     Escreve só as respostas que não são válidas.\n"
        "  --only-valid       Escreve só as respostas válidas.\n"
        "  --summary          No fim, escreve na saída de erros quantas vezes veio\n"
        "                     cada resposta, as reparáveis, o total e cada motivo.\n"
        "  --progress         Mostra na saída de erros quanto da entrada já foi lido.\n"
        "  --no-progress      Não mostra o progresso, que aparece sozinho quando um\n"
        "                     arquivo de 64 MiB ou mais é lido num terminal.\n"
        "  --workers N        Quantas threads respondem, de 1 (só a que lê) a 64.\n"
        "\n"
        "Argumentos:\n"
        "  TEXTO              Um CPF ou CNPJ, com ou sem pontuação; com --check.\n"
        "                     Textos que começam com '-' vão depois de --.\n"
        "\n"
        "Saída: 0 se todos os textos são válidos, 1 se algum não é ou não tem\n"
        "dígito, 2 em erro de uso, de leitura da entrada ou de escrita da saída,\n"
        "128 mais o número do sinal se interrompido (130 para Ctrl+C).\n";

constexpr char windowOptions[] =
        "\n"
        "Opções do Qt, para a janela:\n"
#ifdef _WIN32
        // Windows has one platform, and no X11 display.
        "  -platform windows:OPÇÕES  As opções da plataforma (darkmode=N...).\n"
#else
        "  -platform NOME[:OPÇÕES]  A plataforma de janelas (xcb, wayland...).\n"
        "  -display TELA            A tela X11 onde abrir a janela.\n"
#endif
        "  -style NOME              O estilo dos controles (Fusion, Windows...).\n"
        "  -stylesheet ARQUIVO      Uma folha de estilos.\n"
        "  -qwindowgeometry GEOM    O tamanho e a posição da janela (LxA+X+Y).\n"
        "  -qwindowtitle TÍTULO     O título da janela.\n"
        "  -reverse                 Dispõe a janela da direita para a esquerda.\n";

constexpr char seeHelp[] = ". Use --help para ver as opções.";

// Between quotes, control characters spelled out: a message is one line.
std::string quoted(std::string_view text)
{
    std::string q = "'";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            q += c;
            continue;
        }
        static constexpr char hex[] = "0123456789abcdef";
        q += '\\';
        if (c == '\n')
            q += 'n';
        else if (c == '\r')
            q += 'r';
        else if (c == '\t')
            q += 't';
        else
            q.append({ 'x', hex[u >> 4], hex[u & 0xf] });
    }
    q += '\'';
    return q;
}

std::string plain(const char *text)
{
    return text;
}

// 1234.5 as "1234,5": one decimal, with a comma.
std::string decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    for (char &c : s) {
        if (c == '.')
            c = ',';
    }
    return s;
}

std::string amount(double bytes)
{
    constexpr double KiB = 1024.0, MiB = KiB * 1024, GiB = MiB * 1024;
    if (bytes >= GiB)
        return decimal(bytes / GiB) + " GiB";
    if (bytes >= MiB)
        return decimal(bytes / MiB) + " MiB";
    return decimal(bytes / KiB) + " KiB";
}

// 987, 12,3 mil, 1,2 M, 3,4 bi.
std::string count(std::uint64_t n)
{
    if (n < 1000)
        return std::to_string(n);
    if (n < 1000000)
        return decimal(double(n) / 1e3) + " mil";
    if (n < 1000000000)
        return decimal(double(n) / 1e6) + " M";
    return decimal(double(n) / 1e9) + " bi";
}

std::string duration(double seconds)
{
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    if (s < 60)
        return std::to_string(s) + " s";
    if (s < 3600)
        return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

} // namespace

std::string help()
{
    return plain(helpText);
}

std::string helpAll()
{
    return plain(helpText) + windowOptions;
}

std::string version()
{
    return "validador " VALIDADOR_VERSION "\n";
}

std::string unknownOption(std::string_view option, std::string_view nearest)
{
    std::string message = "opção desconhecida: " + quoted(option);
    // "-123" is more likely a text than an option.
    if (option.size() > 1 && option[1] >= '0' && option[1] <= '9') {
        message += ". Para verificar um texto que começa com '-', use: validador --check -- ";
        message.append(option);
        return message;
    }
    if (!nearest.empty())
        return message + ". Quis dizer " + std::string(nearest) + '?';
    return message + seeHelp;
}

std::string badKind(std::string_view value)
{
    return "--kind pede cpf, cnpj ou auto: " + quoted(value) + '.';
}

std::string badWorkers(std::string_view value)
{
    return "--workers pede um número de 1 a 64: " + quoted(value) + '.';
}

std::string missingValue(std::string_view option)
{
    return "falta um valor depois de " + quoted(option) + seeHelp;
}

std::string unexpectedValue(std::string_view option)
{
    return "valor inesperado depois de " + quoted(option) + seeHelp;
}

std::string unexpectedArgument(std::string_view argument)
{
    return "argumento inesperado: " + quoted(argument)
            + ". Use --check para verificar textos, ou --help.";
}

std::string onlyWithCsv(std::string_view option)
{
    return std::string(option) + " só vale com --csv" + seeHelp;
}

std::string onlyWithCheck(std::string_view option)
{
    return std::string(option) + " só vale com --check, --csv ou --json" + seeHelp;
}

std::string columnRequired()
{
    return "--csv precisa de --column NOME ou --column N, a coluna a verificar.";
}

std::string csvTakesNoText(std::string_view text)
{
    return "--csv lê um arquivo só, ou a entrada padrão, e não aceita textos: " + quoted(text)
            + '.';
}

std::string inputWithTexts(std::string_view text)
{
    return "--input lê um arquivo e não aceita textos a verificar: " + quoted(text) + seeHelp;
}

std::string badDelimiter(std::string_view value)
{
    return "--delimiter pede um só caractere ASCII, ou \\t, e não aspas, CR ou LF: "
            + quoted(value) + '.';
}

std::string badColumn(std::string_view value)
{
    return "--column pede o nome de uma coluna ou um número a partir de 1: " + quoted(value)
            + '.';
}

std::string columnNameWithoutHeader(std::string_view value)
{
    return "sem cabeçalho (--no-header), a coluna vai pelo número, não pelo nome: "
            + quoted(value) + '.';
}

std::string unknownColumn(std::string_view column, const std::vector<std::string> &header,
                          std::string_view encoding, std::uint64_t linesLooked)
{
    std::string message = "coluna desconhecida: " + quoted(column) + ". O cabeçalho tem "
            + std::to_string(header.size()) + (header.size() == 1 ? " campo: " : " campos: ");
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i > 0)
            message += ", ";
        message += quoted(header[i]);
    }
    message += " (cabeçalho lido como " + std::string(encoding) + ")";
    if (linesLooked > 1)
        message += "; nenhum registro das linhas 1 a " + std::to_string(linesLooked)
                + " tem todas as colunas pedidas";
    return message + '.';
}

std::string spreadsheetGiven(std::string_view kind)
{
    const bool old = kind == ".xls";
    const bool ods = kind == ".ods";
    return "a entrada é uma planilha "
            + std::string(ods ? "do LibreOffice (.ods)" : old ? "do Excel 97-2003 (.xls)"
                                                          : "do Excel (.xlsx)")
            + ", não um CSV: salve-a como CSV ("
            + std::string(ods ? "Arquivo, Salvar como, Texto CSV"
                              : "Arquivo, Salvar como, CSV UTF-8 (delimitado por vírgulas)")
            + ") e verifique o CSV.";
}

std::string unclosedQuote(std::uint64_t line)
{
    return "aspas abertas e nunca fechadas no registro que começa na linha "
            + std::to_string(line) + " da entrada.";
}

std::string notUtf8(std::uint64_t line)
{
    return "a linha " + std::to_string(line)
            + " da entrada não é UTF-8, como as anteriores; as respostas até ela foram escritas. "
              "Para ler a entrada como Windows-1252, use --encoding windows-1252.";
}

std::string emptyInput()
{
    return "a entrada está vazia";
}

std::string givenTwice(std::string_view option)
{
    return std::string(option) + " só pode ser dada uma vez" + seeHelp;
}

std::string together(std::string_view option, std::string_view other)
{
    return std::string(option) + " e " + std::string(other) + " não valem juntas" + seeHelp;
}

std::string badAdd(std::string_view value)
{
    return "--add pede uma lista, separada por vírgulas, de motivo, reparo e formatado, "
           "cada um uma vez: "
            + quoted(value) + '.';
}

std::string badEncoding(std::string_view value)
{
    return "--encoding pede utf-8, windows-1252 (ou latin1, cp1252), cp850, utf-16le ou utf-16be: "
            + quoted(value) + '.';
}

std::string longRecords(std::uint64_t count, std::uint64_t firstLine)
{
    return std::to_string(count)
            + (count == 1 ? " registro tem mais campos que o cabeçalho (na linha "
                          : " registros têm mais campos que o cabeçalho (o primeiro na linha ")
            + std::to_string(firstLine)
            + "); as respostas estão depois de todos os seus campos.";
}

std::string cannotRead(std::string_view reason)
{
    return "não foi possível ler a entrada padrão: " + std::string(reason);
}

std::string cannotWrite(std::string_view reason)
{
    return "não foi possível escrever na saída padrão: " + std::string(reason);
}

std::string cannotOpen(std::string_view path, std::string_view reason)
{
    return "não foi possível abrir " + quoted(path) + ": " + std::string(reason);
}

std::string cannotReadFile(std::string_view path, std::string_view reason)
{
    return "não foi possível ler " + quoted(path) + ": " + std::string(reason);
}

std::string cannotWriteTo(std::string_view path, std::string_view reason)
{
    return "não foi possível escrever em " + quoted(path) + ": " + std::string(reason)
            + "; o arquivo ficou como estava";
}

std::string cannotWriteToDevice(std::string_view path, std::string_view reason)
{
    return "não foi possível escrever em " + quoted(path) + ": " + std::string(reason);
}

std::string cannotCreateIn(std::string_view folder, std::string_view reason)
{
    return "não foi possível criar o arquivo das respostas na pasta " + quoted(folder) + ": "
            + std::string(reason);
}

std::string cannotReplace(std::string_view path, std::string_view reason)
{
    return "não foi possível substituir " + quoted(path) + ": " + std::string(reason)
            + "; o arquivo ficou como estava";
}

std::string fileInUse(std::string_view path)
{
    return quoted(path) + " está aberto em outro programa (uma planilha?) e ficou como estava; "
                          "feche-o e tente de novo";
}

std::string sameFile(std::string_view path)
{
    return "--output não pode ser o próprio arquivo lido: " + quoted(path) + seeHelp;
}

std::string interrupted()
{
    return "interrompido";
}

std::string cannotWriteHelp()
{
    return "não foi possível escrever a ajuda na saída padrão";
}

std::string cannotWriteVersion()
{
    return "não foi possível escrever a versão na saída padrão";
}

std::string windowMissing(std::string_view path)
{
    return "a janela não está instalada (falta " + std::string(path)
            + "); para verificar números sem janela, use validador --check [TEXTO...]";
}

std::string windowFailed(std::string_view path, std::string_view reason)
{
    return "não foi possível abrir a janela (" + std::string(path) + "): " + std::string(reason);
}

std::string_view repairable()
{
    return "Reparáveis";
}

std::string_view total()
{
    return "Total";
}

std::string reasonLine(core::Motivo m)
{
    // The reason's words with a capital, as the summary's other rows.
    std::string words(core::palavras(m));
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z')
        words[0] = char(words[0] - 'a' + 'A');
    return words;
}

std::string columnLine(std::string_view column)
{
    return "Coluna\t" + std::string(column);
}

std::string progress(std::uint64_t read, std::uint64_t records, double rate, bool sizeKnown,
                     std::uint64_t size, double secondsLeft)
{
    std::string line = "lidos " + amount(double(read));
    if (sizeKnown) {
        const double share = size ? 100.0 * double(read) / double(size) : 100.0;
        line += " de " + amount(double(size)) + " (" + std::to_string(int(share)) + "%)";
    }
    line += ", " + count(records) + (records == 1 ? " registro" : " registros");
    line += ", " + amount(rate) + "/s";
    if (sizeKnown && read < size)
        line += ", faltam " + duration(secondsLeft);
    return line;
}

std::string_view boxTitle()
{
    return "Validador";
}

std::string useTheConsole()
{
    return "O validador.exe é a janela, e não escreve respostas num console.\n\n"
           "Para verificar números no Prompt de Comando ou no PowerShell, digite\n"
           "validador --check (sem .exe): o programa de console, validador.com,\n"
           "responde ali mesmo.";
}

} // namespace Messages
