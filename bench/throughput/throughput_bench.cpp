// SPDX-License-Identifier: MIT
// Throughput of the component's checks, with Google Benchmark: digit
// extraction over texts from 16 characters to 10 MiB, each check per call,
// the answer without a box on random formatted numbers (as a QString and as
// a line of UTF-8), the rules' library on the lines of a customer file (on
// each kernel, and with its reasons), and the whole Validar path with its
// real message box, closed as soon as it opens.

#include "DOKV.h"
#include "Dispatch.h"
#include "Rules.h"
#include "boxautocloser.h"
#include "dokvprobe.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Mixed text as people paste it: digits among punctuation, letters and spaces.
QString pastedText(qsizetype length)
{
    static const QString pattern = QStringLiteral("CNPJ: 11.222.333/0001-81; CPF 123.456.789-09 ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

void extrairDigitos(benchmark::State &state)
{
    // The argument is the size of the UTF-16 text in bytes.
    const QString text = pastedText(state.range(0) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(TDOKVProbe::ExtrairDigitos(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(extrairDigitos)->Arg(32)->Arg(1 << 10)->Arg(1 << 20)->Arg(10 << 20);

void validarCPF(benchmark::State &state)
{
    const QString digits = QStringLiteral("12345678909");
    for (auto _ : state)
        benchmark::DoNotOptimize(TDOKVProbe::ValidarCPF(digits));
}
BENCHMARK(validarCPF);

void validarCNPJ(benchmark::State &state)
{
    const QString digits = QStringLiteral("11222333000181");
    for (auto _ : state)
        benchmark::DoNotOptimize(TDOKVProbe::ValidarCNPJ(digits));
}
BENCHMARK(validarCNPJ);

void validarCNPJAlfanumerico(benchmark::State &state)
{
    const QString text = QStringLiteral("12.ABC.345/01DE-35");
    for (auto _ : state)
        benchmark::DoNotOptimize(TDOKVProbe::ValidarCNPJAlfanumerico(text));
}
BENCHMARK(validarCNPJAlfanumerico);

// A power of two, so that the benchmarks step through them with a mask
// rather than a division, which would cost as much as a check.
constexpr qsizetype RandomNumbers = 4096;

// Random CPFs and CNPJs, half of them with the right check digits, written
// bare or in their usual masks: what a customer file holds.
QList<QString> randomNumbers()
{
    QRandomGenerator random(1222);
    const auto checkDigit = [](const QList<int> &d, int firstWeight) {
        int sum = 0;
        int weight = firstWeight;
        for (int v : d) {
            sum += weight * v;
            weight = weight == 2 ? 9 : weight - 1;
        }
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    QList<QString> texts;
    for (int i = 0; i < RandomNumbers; ++i) {
        const bool cnpj = random.bounded(2);
        QList<int> d;
        for (int k = 0; k < (cnpj ? 12 : 9); ++k)
            d << int(random.bounded(10));
        for (int k = 0; k < 2; ++k)
            d << checkDigit(d, cnpj ? (k == 0 ? 5 : 6) : 10 + k);
        if (random.bounded(2))
            d.last() = (d.last() + 1) % 10;
        QString text;
        for (int v : d)
            text += QChar(u'0' + v);
        if (random.bounded(2)) {
            if (cnpj)
                text = text.left(2) + u'.' + text.mid(2, 3) + u'.' + text.mid(5, 3) + u'/'
                        + text.mid(8, 4) + u'-' + text.mid(12);
            else
                text = text.left(3) + u'.' + text.mid(3, 3) + u'.' + text.mid(6, 3) + u'-'
                        + text.mid(9);
        }
        texts << text;
    }
    return texts;
}

void responder(benchmark::State &state)
{
    const QList<QString> texts = randomNumbers();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDOKV::Responder(texts[i]));
        i = (i + 1) & (RandomNumbers - 1);
    }
}
BENCHMARK(responder);

void verificarUtf8(benchmark::State &state)
{
    QList<QByteArray> lines;
    for (const QString &text : randomNumbers())
        lines << text.toUtf8();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Regras::verificar(QByteArrayView(lines[i])));
        i = (i + 1) & (RandomNumbers - 1);
    }
}
BENCHMARK(verificarUtf8);

// Lines as a customer file holds them, in the proportions of the bulk
// benchmark's input: CPFs and CNPJs bare and in their masks (about half of
// them valid), alphanumeric CNPJs, numbers whose leading zeros were lost,
// numbers inside other text, repeated digits, and junk.
QList<QByteArray> customerLines()
{
    QRandomGenerator random(20261222);
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto checkDigit = [](const QByteArray &chars, int firstWeight) {
        int sum = 0;
        int weight = firstWeight;
        for (char c : chars) {
            sum += weight * (c - 48);
            weight = weight == 2 ? 9 : weight - 1;
        }
        const int r = sum % 11;
        return char('0' + (r < 2 ? 0 : 11 - r));
    };
    const auto number = [&](bool cpf, bool letters) {
        QByteArray n;
        for (int k = 0; k < (cpf ? 9 : 12); ++k)
            n += alphabet[random.bounded(letters ? 36 : 10)];
        if (letters)
            n[0] = 'A';
        n += checkDigit(n, cpf ? 10 : 5);
        n += checkDigit(n, cpf ? 11 : 6);
        if (random.bounded(2))
            n[n.size() - 1] = char('0' + (n.back() - '0' + 1) % 10);
        return n;
    };
    const auto masked = [](const QByteArray &n) {
        return n.size() == 11 ? n.left(3) + '.' + n.mid(3, 3) + '.' + n.mid(6, 3) + '-' + n.mid(9)
                              : n.left(2) + '.' + n.mid(2, 3) + '.' + n.mid(5, 3) + '/'
                        + n.mid(8, 4) + '-' + n.mid(12);
    };
    static const char *const junk[] = {
        "",
        "N/A",
        "-",
        "n\xc3\xa3o informado",
        "Maria Aparecida Souza",
        "(11) 98765-4321",
        "2024-01-15",
        "0",
        "isento",
    };
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < RandomNumbers; ++i) {
        const int kind = int(random.bounded(100));
        QByteArray line;
        if (kind < 14)
            line = number(true, false);
        else if (kind < 28)
            line = masked(number(true, false));
        else if (kind < 47)
            line = number(false, false);
        else if (kind < 66)
            line = masked(number(false, false));
        else if (kind < 71)
            line = number(false, true);
        else if (kind < 75)
            line = masked(number(false, true));
        else if (kind < 76)
            line = masked(number(false, true)).toLower();
        else if (kind < 82)
            line = number(random.bounded(2), false).mid(1 + random.bounded(2));
        else if (kind < 86)
            line = "CPF/CNPJ: " + masked(number(random.bounded(2), false));
        else if (kind < 88)
            line = random.bounded(2) ? "111.111.111-11" : "00000000000000";
        else
            line = junk[random.bounded(int(std::size(junk)))];
        lines << line;
    }
    return lines;
}

// ns per line of a customer file, on the given kernel.
void verificarLinha(benchmark::State &state, std::string_view kernel)
{
    const QList<QByteArray> lines = customerLines();
    if (!core::useKernel(kernel)) {
        state.SkipWithError("this processor cannot run the kernel");
        return;
    }
    qsizetype i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[i];
        benchmark::DoNotOptimize(
                core::verificar(std::string_view(line.data(), size_t(line.size()))));
        i = (i + 1) & (RandomNumbers - 1);
    }
    core::useKernel({});
}

void explicarLinha(benchmark::State &state)
{
    const QList<QByteArray> lines = customerLines();
    qsizetype i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[i];
        benchmark::DoNotOptimize(
                core::explicar(std::string_view(line.data(), size_t(line.size()))));
        i = (i + 1) & (RandomNumbers - 1);
    }
}
BENCHMARK(explicarLinha);

void validar(benchmark::State &state)
{
    BoxAutoCloser closer;
    TDOKV dokv;
    dokv.setText(QStringLiteral("123.456.789-09"));
    for (auto _ : state)
        dokv.Validar();
}
BENCHMARK(validar)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then one summary line per figure that the
// benchmark script collects.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text: the script reads these lines back.
    SummaryReporter() : ConsoleReporter(OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            if (name == "extrairDigitos/10485760") {
                const auto bytes = run.counters.find("bytes_per_second");
                if (bytes != run.counters.end())
                    m_lines["extrair_10mib_gbps"] = bytes->second.value / 1e9;
            } else if (name == "validarCPF") {
                m_lines["cpf_ns"] = run.GetAdjustedRealTime();
            } else if (name == "validarCNPJ") {
                m_lines["cnpj_ns"] = run.GetAdjustedRealTime();
            } else if (name == "validarCNPJAlfanumerico") {
                m_lines["cnpj_alphanumeric_ns"] = run.GetAdjustedRealTime();
            } else if (name == "responder") {
                m_lines["responder_ns"] = run.GetAdjustedRealTime();
            } else if (name == "verificarUtf8") {
                m_lines["verificar_utf8_ns"] = run.GetAdjustedRealTime();
            } else if (name.rfind("verificarLinha/", 0) == 0) {
                m_lines["verificar_line_ns_" + name.substr(15)] = run.GetAdjustedRealTime();
            } else if (name == "explicarLinha") {
                m_lines["explicar_line_ns"] = run.GetAdjustedRealTime();
            } else if (name == "validar") {
                m_lines["validar_us"] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto &[key, value] : m_lines)
            std::printf("summary %s %.3f\n", key.c_str(), value);
    }

private:
    std::map<std::string, double> m_lines;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The platform's notices, one per box, would drown the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (std::string_view kernel : core::kernels()) {
        const std::string name = "verificarLinha/" + std::string(kernel);
        benchmark::RegisterBenchmark(name.c_str(), verificarLinha, kernel);
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
