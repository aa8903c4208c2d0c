// SPDX-License-Identifier: MIT
// Throughput of the component's checks, with Google Benchmark: digit
// extraction over texts from 16 characters to 10 MiB, each check per call,
// the answer without a box on random formatted numbers (as a QString and as
// a line of UTF-8), and the whole Validar path with its real message box,
// closed as soon as it opens.

#include "DOKV.h"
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
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
