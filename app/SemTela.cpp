// SPDX-License-Identifier: MIT
#include "SemTela.h"

#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QMutex>
#include <QPluginLoader>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#  define SEMTELA_X11_OR_WAYLAND
#  include <sys/socket.h>
#  include <sys/un.h>
#  include <unistd.h>
#endif

namespace {

constexpr char SemNada[] = "não há tela onde abrir a janela";

#if defined(SEMTELA_X11_OR_WAYLAND) || defined(Q_OS_WIN)

// The names of the platforms that Qt can load: the keys of the platform
// plugins in the folders Qt looks in, read from the plugins' metadata
// without loading them.
QByteArrayList plataformasQueExistem(const QByteArray &pluginPath, const char *programa)
{
    QStringList folders;
    if (!pluginPath.isEmpty()) {
        folders << QString::fromLocal8Bit(pluginPath);
    } else {
        const QString extra = qEnvironmentVariable("QT_PLUGIN_PATH");
        for (const QString &folder : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
            folders << folder + QStringLiteral("/platforms");
        folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
        folders << QFileInfo(QString::fromLocal8Bit(programa)).absolutePath()
                        + QStringLiteral("/platforms");
    }
    QByteArrayList names;
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
        for (const QFileInfo &file : files) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!metaData.value(QLatin1String("IID"))
                         .toString()
                         .contains(QLatin1String("QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray keys = metaData.value(QLatin1String("MetaData"))
                                            .toObject()
                                            .value(QLatin1String("Keys"))
                                            .toArray();
            for (const QJsonValue &key : keys)
                names << key.toString().toLower().toUtf8();
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

#endif

#ifdef SEMTELA_X11_OR_WAYLAND

// An option's value where one was given, or else the environment's.
QByteArray givenOr(const char *given, const char *variable)
{
    return given && *given ? QByteArray(given) : qgetenv(variable);
}

// Connects to a local socket, in the abstract namespace when asked to, and
// says whether something listens there.
bool listening(const QByteArray &path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (path.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size()
                                  + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(fd);
    return connected;
}

enum class Alcance { Alcancavel, Inalcancavel, NaoSeSabe };

// An X display on this machine is a socket in /tmp/.X11-unix (or the same
// name in the abstract namespace, where X.Org listens first). One on another
// host is reached over the network, which is not tried here: it may take
// long to answer, and Qt says soon enough if it cannot.
Alcance alcanceDoX(const QByteArray &display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0 || display.startsWith('/'))
        return Alcance::NaoSeSabe;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix")
        return Alcance::NaoSeSabe;
    QByteArray number = display.mid(colon + 1);
    number.truncate(number.indexOf('.') < 0 ? number.size() : number.indexOf('.'));
    if (number.isEmpty() || !std::all_of(number.cbegin(), number.cend(),
                                         [](char c) { return c >= '0' && c <= '9'; }))
        return Alcance::Inalcancavel;
    const QByteArray socket = "/tmp/.X11-unix/X" + number;
    return listening(socket, true) || listening(socket, false) ? Alcance::Alcancavel
                                                                : Alcance::Inalcancavel;
}

// A Wayland display is a socket, by name in the user's runtime folder or by
// its full path.
QByteArray socketDoWayland(const QByteArray &display)
{
    if (display.startsWith('/'))
        return display;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QByteArray() : runtime + '/' + display;
}

bool waylandAlcancavel(const QByteArray &display)
{
    const QByteArray socket = socketDoWayland(display);
    return !socket.isEmpty() && listening(socket, false);
}

QByteArray naoAbriu(const QByteArray &display)
{
    return "não foi possível abrir a tela '" + display + "'";
}

QByteArray naoAbriuWayland(const QByteArray &display)
{
    return "não foi possível abrir a tela Wayland '" + display + "'";
}

// A platform asked for by name: Qt tries those of a list such as
// "wayland;xcb" in turn, each name perhaps followed by options after ':'.
Tela plataformaPedida(const QByteArray &pedida, const Pedido &pedido, const char *programa)
{
    QByteArrayList names;
    for (const QByteArray &entry : pedida.split(';')) {
        const QByteArray name = entry.left(entry.indexOf(':') < 0 ? entry.size()
                                                                  : entry.indexOf(':'));
        if (!name.isEmpty())
            names << name.toLower();
    }
    const QByteArrayList existing = plataformasQueExistem(
            givenOr(pedido.pastaDePlataformas, "QT_QPA_PLATFORM_PLUGIN_PATH"), programa);

    Tela tela;
    bool anyExists = false;
    for (const QByteArray &name : std::as_const(names)) {
        if (!existing.contains(name))
            continue;
        anyExists = true;
        QByteArray why;
        if (name == "xcb") {
            const QByteArray display = givenOr(pedido.tela, "DISPLAY");
            if (display.isEmpty())
                why = SemNada;
            else if (alcanceDoX(display) == Alcance::Inalcancavel)
                why = naoAbriu(display);
            else
                tela.seQtFalhar = naoAbriu(display);
        } else if (name.startsWith("wayland")) {
            QByteArray display = qgetenv("WAYLAND_DISPLAY");
            if (display.isEmpty())
                display = "wayland-0";
            if (!waylandAlcancavel(display))
                why = naoAbriuWayland(display);
            else
                tela.seQtFalhar = naoAbriuWayland(display);
        } else {
            tela.seQtFalhar = "não foi possível iniciar a plataforma '" + name + "'";
        }
        if (why.isEmpty())
            return tela;
        // Qt goes on to the next name of the list; the first reason is the
        // one to give if none serves.
        if (tela.problema.isEmpty())
            tela.problema = why;
    }
    if (!anyExists)
        tela.problema = "a plataforma '" + names.join(';') + "' não existe (há: "
                + existing.join(", ") + ')';
    return tela;
}

#endif // SEMTELA_X11_OR_WAYLAND

// What semTela() says should Qt give up while the application is made.
QByteArray motivoSeFalhar;

struct Held
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString message;
};

QMutex heldLock;
QList<Held> held;
QtMessageHandler previous = nullptr;

void holdOrLeave(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // The only fatal message Qt gives while the application is made is
        // that no platform could be started. Nothing is cleaned up on the
        // way out: the application object is half made.
        std::_Exit(semTela(motivoSeFalhar));
    }
    const QMutexLocker locker(&heldLock);
    held.append({ type, context.file, context.line, context.function, context.category, message });
}

} // namespace

Tela prepararTela(const Pedido &pedido, const char *programa)
{
#ifdef SEMTELA_X11_OR_WAYLAND
    const QByteArray pedida = givenOr(pedido.plataforma, "QT_QPA_PLATFORM");
    if (!pedida.isEmpty())
        return plataformaPedida(pedida, pedido, programa);

    // Nothing asked for: X11 wherever an X display answers, Wayland where
    // only a Wayland display does.
    Tela tela;
    const QByteArray display = givenOr(pedido.tela, "DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const Alcance x = display.isEmpty() ? Alcance::Inalcancavel : alcanceDoX(display);
    if (x == Alcance::Alcancavel) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        tela.seQtFalhar = naoAbriu(display);
    } else if (!wayland.isEmpty() && waylandAlcancavel(wayland)) {
        tela.seQtFalhar = naoAbriuWayland(wayland);
    } else if (x == Alcance::NaoSeSabe) {
        tela.seQtFalhar = naoAbriu(display);
    } else if (!display.isEmpty()) {
        tela.problema = naoAbriu(display);
    } else if (!wayland.isEmpty()) {
        tela.problema = naoAbriuWayland(wayland);
    } else {
        tela.problema = SemNada;
    }
    return tela;
#elif defined(Q_OS_WIN)
    // One platform, always there: only one asked for by another name is
    // told apart here, before Qt shows its own box for it.
    const QByteArray pedida =
            pedido.plataforma && *pedido.plataforma ? QByteArray(pedido.plataforma)
                                                    : qgetenv("QT_QPA_PLATFORM");
    Tela tela{ QByteArray(), QByteArray(SemNada) };
    if (pedida.isEmpty())
        return tela;
    QByteArrayList names;
    for (const QByteArray &entry : pedida.split(';')) {
        const QByteArray name = entry.left(entry.indexOf(':') < 0 ? entry.size()
                                                                  : entry.indexOf(':'));
        if (!name.isEmpty())
            names << name.toLower();
    }
    const QByteArray folder = pedido.pastaDePlataformas ? QByteArray(pedido.pastaDePlataformas)
                                                        : qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    const QByteArrayList existing = plataformasQueExistem(folder, programa);
    for (const QByteArray &name : std::as_const(names)) {
        if (existing.contains(name)) {
            tela.seQtFalhar = "não foi possível iniciar a plataforma '" + name + "'";
            return tela;
        }
    }
    tela.problema = "a plataforma '" + names.join(';') + "' não existe (há: "
            + existing.join(", ") + ')';
    return tela;
#else
    Q_UNUSED(pedido);
    Q_UNUSED(programa);
    return { QByteArray(), QByteArray(SemNada) };
#endif
}

int semTela(const QByteArray &motivo)
{
    const QByteArray line = "validador: " + (motivo.isEmpty() ? QByteArray(SemNada) : motivo)
            + "; para verificar números sem janela, use validador --check [TEXTO...]\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    return 1;
}

VigiaDaTela::VigiaDaTela(const QByteArray &motivo)
{
    motivoSeFalhar = motivo;
    previous = qInstallMessageHandler(holdOrLeave);
}

VigiaDaTela::~VigiaDaTela()
{
    qInstallMessageHandler(previous);
    QList<Held> messages;
    {
        const QMutexLocker locker(&heldLock);
        messages.swap(held);
    }
    for (const Held &h : std::as_const(messages)) {
        const QMessageLogContext context(h.file, h.line, h.function, h.category);
        qt_message_output(h.type, context, h.message);
    }
}
