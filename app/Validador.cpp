// SPDX-License-Identifier: MIT
#include "Validador.h"

#include "DOKV.h"
#include "LongTextGuard.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QScreen>

#ifdef Q_OS_WIN
#  include "WindowRectAtFirstShow.h"
#endif

namespace {

// Moves the rectangle just enough to lie wholly inside the area, where it can.
QPoint insideOf(QRect place, const QRect &area)
{
    place.moveRight(qMin(place.right(), area.right()));
    place.moveBottom(qMin(place.bottom(), area.bottom()));
    place.moveLeft(qMax(place.left(), area.left()));
    place.moveTop(qMax(place.top(), area.top()));
    return place.topLeft();
}

// The window's frame is known only once it is shown; the first show moves
// the window again if the frame would reach past the screen's available area.
class KeepOnScreenAtFirstShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            const QRect frame = window->frameGeometry();
            const QPoint inside = insideOf(frame, window->screen()->availableGeometry());
            if (inside != frame.topLeft())
                window->move(inside);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The form keeps its own left and top as stored while everything else
// scales, so they are device pixels; Qt places windows in logical pixels,
// which it multiplies by the screen's ratio. Where the window would still
// not fit, it is moved just enough to lie wholly inside the screen's
// available area, so that no control is out of reach.
void placeOnScreen(QWidget *window, QPoint devicePosition)
{
    const QScreen *screen = window->screen();
    const QPoint logical = (QPointF(devicePosition) / screen->devicePixelRatio()).toPoint();
    window->move(insideOf(QRect(logical, window->size()), screen->availableGeometry()));
#ifdef Q_OS_WIN
    new WindowRectAtFirstShow(window, devicePosition);
#else
    window->installEventFilter(new KeepOnScreenAtFirstShow(window));
#endif
}

// The sizes a window manager or taskbar asks of a window; the larger ones are
// installed with the desktop entry. The resources hold them as raw RGBA, the
// PNGs' own pixels, stored uncompressed: each image is a view of the
// program's bytes, so that no image plugin is loaded to guess a format and
// nothing is decoded before the window first shows.
QIcon programIcon()
{
    QIcon icon;
    for (int size : { 16, 22, 24, 32, 48, 64 }) {
        const QResource pixels(QStringLiteral(":/icons/validador-%1.rgba").arg(size));
        Q_ASSERT(pixels.size() == qint64(size) * size * 4);
        Q_ASSERT(pixels.compressionAlgorithm() == QResource::NoCompression);
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    // The form is drawn for Tahoma at 11 pixels; Designer stores fonts in
    // points only. Where Tahoma is missing, the font configuration picks the
    // nearest sans face. Set before the controls exist, so that each is laid
    // out once, in its final font.
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11);
    setFont(formFont);
    // A line edit lays its empty text out once in the application's font while
    // it is made, before it takes the form's. Lending the form's font to the
    // application meanwhile spares the start a second face to look up and
    // load; the application's own is back before anything else uses it.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(formFont);
    ui.setupUi(this);
    QApplication::setFont(applicationFont);

    Button1 = ui.Button1;
    Edit1 = ui.Edit1;
    Label1 = ui.Label1;
    Button2 = ui.Button2;
    Edit2 = ui.Edit2;
    Label2 = ui.Label2;
    DOKV1 = new TDOKV(this);
    DOKV1->setObjectName(QStringLiteral("DOKV1"));

    // A top-level window's stored place is not applied by the form itself.
    placeOnScreen(this, QPoint(503, 300));

    // The labels fit their captions in whatever face was substituted.
    Label1->adjustSize();
    Label2->adjustSize();

    setWindowIcon(programIcon());

    connect(Button1, &QPushButton::clicked, this, &TForm1::CPF);
    connect(Button2, &QPushButton::clicked, this, &TForm1::CNPJ);
    // Owned by the window: a long paste must not keep it busy.
    new LongTextGuard({ Edit1, Edit2 }, this);
}

void TForm1::CPF()
{
    DOKV1->setText(Edit1->text());
    DOKV1->Validar();
}

void TForm1::CNPJ()
{
    DOKV1->setText(Edit2->text());
    DOKV1->Validar();
}
