// SPDX-License-Identifier: MIT
// The program inside a Wayland session that also offers an X display, as
// desktops with XWayland do (CTest runs this in one, tests/withdisplays.sh).
// Asked for nothing, it chooses X11, where its window opens at its stored
// place; asked for Wayland with -platform, it runs there and its boxes work.

#include "Inicio.h"
#include "SemTela.h"
#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstring>

class TestWayland : public QObject
{
    Q_OBJECT

public:
    explicit TestWayland(const QString &expected) : m_expected(expected) { }

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void platformIsTheOneChosen();
    void windowOpensAndItsBoxesWork();

private:
    QString m_expected;
};

void TestWayland::initTestCase()
{
    ignorePlatformNoise();
}

void TestWayland::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestWayland::platformIsTheOneChosen()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    QCOMPARE(QGuiApplication::platformName(), m_expected);
}

void TestWayland::windowOpensAndItsBoxesWork()
{
    const std::unique_ptr<TForm1> form = startValidador(*qApp);
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 5 * TestWaitMs));
    QCOMPARE(form->windowTitle(), QStringLiteral("Componente DOKV"));
    // Only X11 lets a program place its window; there is no window manager
    // on this X display to move it.
    if (m_expected == QLatin1String("xcb"))
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(503, 300));

    // The headless compositor has no keyboard, so nothing there is ever
    // focused; X11 focuses the box as a desktop would.
    const bool wayland = m_expected != QLatin1String("xcb");
    MessageBoxCatcher catcher(MessageBoxCatcher::CloseBy::ClickingOk,
                              wayland ? MessageBoxCatcher::Focus::NeverComes
                                      : MessageBoxCatcher::Focus::Awaited);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().constFirst(), Outcome::NoDigit);
    QCOMPARE(form->Edit1->text(), QString());
    form->close();
}

int main(int argc, char *argv[])
{
    // As the program starts: the platform is chosen before the application
    // object exists.
    const Pedido pedido = examinarArgumentos(argc, argv);
    const bool askedForWayland =
            pedido.plataforma && std::strncmp(pedido.plataforma, "wayland", 7) == 0;
    const Tela tela = prepararTela(pedido, argv[0]);
    if (!tela.problema.isEmpty()) {
        qCritical("%s", tela.problema.constData());
        return 1;
    }
    QApplication app(argc, argv);
    TestWayland test(askedForWayland ? QStringLiteral("wayland") : QStringLiteral("xcb"));
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wayland.moc"
