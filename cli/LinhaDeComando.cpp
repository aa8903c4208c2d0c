// SPDX-License-Identifier: MIT
#include "LinhaDeComando.h"

#include "BatchRunner.h"
#include "Messages.h"
#include "Options.h"
#include "Summary.h"
#include "Terminal.h"

namespace {

int escrever(const std::string &texto, const std::string &seFalhar)
{
    if (Terminal::write(Terminal::Stream::Output, texto.data(), texto.size()))
        return 0;
    Terminal::warn(seFalhar);
    return 2;
}

} // namespace

int executarLinhaDeComando(int argc, char *argv[])
{
    Terminal::attachConsole();
    const Options options = Options::parse(Terminal::arguments(argc, argv));
    if (!options.error.empty()) {
        Terminal::warn(options.error);
        return 2;
    }
    switch (options.request) {
    case Options::Request::Help:
        return escrever(Messages::help(), Messages::cannotWriteHelp());
    case Options::Request::HelpAll:
        return escrever(Messages::helpAll(), Messages::cannotWriteHelp());
    case Options::Request::Version:
        return escrever(Messages::version(), Messages::cannotWriteVersion());
    case Options::Request::Check:
        break;
    }

    BatchRunner runner(options);
    const BatchRunner::Result result =
            options.texts.empty() ? runner.checkInput() : runner.checkTexts(options.texts);
    if (options.summary && result.answered)
        writeSummary(result.tally);
    if (result.tally.longRecords != 0)
        Terminal::warn(Messages::longRecords(result.tally.longRecords, result.tally.firstLongLine));
    if (result.fault != BatchRunner::Fault::None) {
        Terminal::warn(result.message);
        return 2;
    }
    return result.tally.allValid() ? 0 : 1;
}

SemConsole linhaDeComandoSemConsole(int argc, char *argv[])
{
    const Options options = Options::parse(Terminal::arguments(argc, argv));
    if (!options.error.empty())
        return { SemConsole::Tipo::Erro, options.error, 2 };
    switch (options.request) {
    case Options::Request::Help:
        return { SemConsole::Tipo::Texto, Messages::help(), 0 };
    case Options::Request::HelpAll:
        return { SemConsole::Tipo::Texto, Messages::helpAll(), 0 };
    case Options::Request::Version:
        return { SemConsole::Tipo::Texto, Messages::version(), 0 };
    case Options::Request::Check:
        break;
    }
    return { SemConsole::Tipo::UseOConsole, Messages::useTheConsole(), 2 };
}
