// SPDX-License-Identifier: MIT
// Many windows and many checks in one process. Under the sanitizer build,
// LeakSanitizer reports anything of ours that is left behind.

#include "DOKV.h"
#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the action from inside the box's own event loop, once a message box
// is open and has the focus, as a user or a timer of the program would.
class WhenBoxOpens : public QObject
{
public:
    // The timer is a child of this object and the action is copied into its lambda, so the polling
    // ends when the object goes out of scope, whether or not a box came.
    explicit WhenBoxOpens(std::function<void(QMessageBox *)> action)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(1);
        connect(timer, &QTimer::timeout, this, [timer, action] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Until the box is up there may be no modal widget, or one not shown yet; the timer
            // just tries again a millisecond later.
            if (!box || !box->isVisible())
                return;
            // Stopped before the action runs, since the action may turn the event loop again and
            // must not be entered twice.
            timer->stop();
            action(box);
        });
        timer->start();
    }
};

} // namespace

// The first tests count boxes over many rounds; the later ones use WhenBoxOpens to destroy a
// window or component while Validar is still waiting on its box. QPointers, which turn null when
// their object dies, tell what is left.
class TestLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowsComeAndGo();
    void thousandsOfChecks();
    void componentDiesWithItsOwner();
    void ownerDiesWhileItsBoxIsOpen_data();
    void ownerDiesWhileItsBoxIsOpen();
    void componentDiesWhileItsBoxIsOpen();
};

void TestLifetime::initTestCase()
{
    ignorePlatformNoise();
}

void TestLifetime::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestLifetime::windowsComeAndGo()
{
    // One catcher outlives the 200 forms, so the boxes can be counted and compared after the loop.
    MessageBoxCatcher catcher;
    for (int i = 0; i < 200; ++i) {
        auto *form = new TForm1;
        QPointer<TDOKV> dokv = form->DOKV1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form, TestWaitMs));
        form->Edit1->setText(QStringLiteral("123.456.789-09"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        form->close();
        // close() alone only hides the form, which has no delete-on-close attribute set here; the
        // delete is what must take DOKV1 along.
        delete form;
        QVERIFY(dokv.isNull());
    }
    QCOMPARE(catcher.boxes().size(), 200);
    for (const ShownBox &box : catcher.boxes())
        verifyBox(box, Outcome::CpfValid);
}

void TestLifetime::thousandsOfChecks()
{
    const QStringList texts = {
        QStringLiteral("12345678909"),
        QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("12.ABC.345/01DE-35"),
        QStringLiteral("123"),
        QString(),
    };
    // Matched to texts by position, so both lists must keep the same length and order. Box 7, for
    // example, belongs to text 7 % 5 = 2, the alphanumeric CNPJ.
    const QList<Outcome> outcomes = { Outcome::CpfValid, Outcome::CnpjValid, Outcome::CnpjValid,
                                      Outcome::CpfNotValid, Outcome::NoDigit };
    TDOKV dokv;
    MessageBoxCatcher catcher;
    // 600 rounds of five texts make 3,000 boxes from a single component.
    constexpr int rounds = 600;
    for (int i = 0; i < rounds; ++i) {
        for (const QString &text : texts) {
            dokv.setText(text);
            dokv.Validar();
        }
    }
    QCOMPARE(catcher.boxes().size(), rounds * texts.size());
    for (qsizetype i = 0; i < catcher.boxes().size(); ++i)
        verifyBox(catcher.boxes().at(i), outcomes.at(i % outcomes.size()));
}

void TestLifetime::componentDiesWithItsOwner()
{
    for (int i = 0; i < 1000; ++i) {
        auto *owner = new QObject;
        QPointer<TDOKV> dokv = new TDOKV(owner);
        // A long text gives the component memory of its own, which would show up as a leak if the
        // owner left it behind.
        dokv->setText(QString(1000, QLatin1Char('7')));
        delete owner;
        QVERIFY(dokv.isNull());
    }
}

void TestLifetime::ownerDiesWhileItsBoxIsOpen_data()
{
    QTest::addColumn<std::function<void(QWidget *)>>("kill");

    // Wrapped by hand because a row's values must have exactly the column's type, and a bare
    // lambda has a type of its own.
    QTest::newRow("deleted") << std::function<void(QWidget *)>([](QWidget *w) { delete w; });
    QTest::newRow("deleted later")
            << std::function<void(QWidget *)>([](QWidget *w) { w->deleteLater(); });
    QTest::newRow("closed, deleted on close") << std::function<void(QWidget *)>([](QWidget *w) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->close();
    });
}

// The box belongs to the owner window, which takes it along when it dies;
// Validar then returns without touching the component that died with it.
void TestLifetime::ownerDiesWhileItsBoxIsOpen()
{
    QFETCH(std::function<void(QWidget *)>, kill);

    for (bool viaForm : { false, true }) {
        // Both are watched through QPointers, since the raw pointers would dangle once the kill
        // has run.
        QPointer<QWidget> window;
        QPointer<TDOKV> dokv;
        if (viaForm) {
            auto *form = new TForm1;
            window = form;
            dokv = form->DOKV1;
        } else {
            window = new QWidget;
            dokv = new TDOKV(window);
        }
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, TestWaitMs));

        // Proves that the box came up and the kill ran inside Validar; without it, a Validar that
        // showed nothing could pass.
        bool shown = false;
        WhenBoxOpens killer([&](QMessageBox *) {
            shown = true;
            kill(window);
        });
        dokv->setText(QStringLiteral("123.456.789-09"));
        dokv->Validar();

        QVERIFY(shown);
        // Two of the kills delete through the event loop, so the window may outlive Validar a
        // little. The component is looked at only after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), TestWaitMs);
        QVERIFY(dokv.isNull());
    }
}

// Only the component dies: its box is the user's until they close it.
void TestLifetime::componentDiesWhileItsBoxIsOpen()
{
    QWidget window;
    QPointer<TDOKV> dokv = new TDOKV(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, TestWaitMs));

    bool stillOpen = false;
    WhenBoxOpens killer([&](QMessageBox *box) {
        delete dokv.data();
        // With the box as context, the call is dropped if the box dies along with the component.
        // stillOpen then stays false and the test fails instead of touching a dead box.
        QTimer::singleShot(0, box, [&stillOpen, box] {
            stillOpen = box->isVisible();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    });
    dokv->setText(QStringLiteral("11.222.333/0001-81"));
    dokv->Validar();

    QVERIFY(dokv.isNull());
    QVERIFY(stillOpen);
    // The box may need a turn of the event loop to go; after it, the window must be the one thing
    // still visible.
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows() == QList<QWidget *>{ &window }, TestWaitMs);
    window.close();
}

QTEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"
