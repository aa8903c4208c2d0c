// SPDX-License-Identifier: MIT
// A window of another program owning a TDOKV: it sets the text, asks for the
// check and reads the box the component shows. Exits 0 when the answer is
// right; prints the component's version, for the test to compare.

#include <DOKV.h>
#include <validador/version.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class BoxReader : public QObject
{
public:
    QString title;
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            ++shown;
            title = box->windowTitle();
            QMetaObject::invokeMethod(
                    box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BoxReader reader;
    app.installEventFilter(&reader);

    QWidget window;
    auto *edit = new QLineEdit(QStringLiteral("11.222.333/0001-81"), &window);
    auto *button = new QPushButton(QStringLiteral("Check"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    auto *dokv = new TDOKV(&window);
    QObject::connect(button, &QPushButton::clicked, dokv, [dokv, edit] {
        dokv->setText(edit->text());
        dokv->Validar();
    });
    window.show();

    button->click();
    std::printf("version: %s\n", VALIDADOR_VERSION_STRING);
    std::printf("box: \"%s\" (%d shown)\n", qPrintable(reader.title), reader.shown);
    return reader.shown == 1 && reader.title == QLatin1String("CNPJ Verdadeiro") ? 0 : 1;
}
