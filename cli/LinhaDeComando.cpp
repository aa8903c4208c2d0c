// SPDX-License-Identifier: MIT
#include "LinhaDeComando.h"

#include "BatchRunner.h"
#include "Files.h"
#include "Interruption.h"
#include "Messages.h"
#include "SystemError.h"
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

    // Before any file is made, so that no signal leaves a temporary one.
    Interruption::install();
    // The files in place of the standard streams, before anything is read.
    if (!options.input.empty()) {
        const std::string message = Files::openInput(options.input);
        if (!message.empty()) {
            Terminal::warn(message);
            return 2;
        }
    }
    Files::Output output;
    if (!options.output.empty()) {
        if (options.texts.empty() && Files::sameAsInput(options.input, options.output)) {
            Terminal::warn(Messages::sameFile(options.output));
            return 2;
        }
        const std::string message = output.open(options.output);
        if (!message.empty()) {
            Terminal::warn(message);
            return 2;
        }
    }
    BatchRunner runner(options);
    BatchRunner::Result result =
            options.texts.empty() ? runner.checkInput() : runner.checkTexts(options.texts);
    if (result.fault == BatchRunner::Fault::Write) {
        const std::string reason = systemError(result.writeError);
        result.message = options.output.empty() ? Messages::cannotWrite(reason)
                : output.direct()               ? Messages::cannotWriteToDevice(options.output, reason)
                                                : Messages::cannotWriteTo(options.output, reason);
    }
    if (result.fault == BatchRunner::Fault::None && !options.output.empty()) {
        const std::string message = output.commit();
        if (!message.empty()) {
            result.fault = BatchRunner::Fault::Write;
            result.message = message;
        }
    } else {
        output.abandon();
    }
    if (options.summary && result.answered)
        writeSummary(result.tally, result.columnNames);
    if (result.tally.longRecords != 0)
        Terminal::warn(Messages::longRecords(result.tally.longRecords, result.tally.firstLongLine));
    if (result.fault != BatchRunner::Fault::None) {
        Terminal::warn(result.message);
        return result.fault == BatchRunner::Fault::Interrupted ? Interruption::status() : 2;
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
