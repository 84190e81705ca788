/*
 * Freezes a picture of the screen under the cursor in a frameless, always-on-top window, lets the
 * user drag out a rectangle on it, and then copies or saves that part. Form_Load grabs the screen
 * into m_picture, which is painted, and into m_colours, which is read for the colour readout and
 * for cropping. A press in the "draw" mode starts a rubber band. A left release switches to
 * "move", where the selection can be dragged or resized by eight handle labels. The event filter
 * sends mouse events from the handles, the toolbar buttons and the toolbar itself to their own
 * handlers. Toolbar button 0 starts drawing again, 1 copies the selection to the clipboard and
 * closes, and 2 copies it, offers to save it to a file, then closes.
 */
#include "JieTu.h"
#include "failurewords.h"
#include "filedialogs.h"
#include "filereplace.h"
#include "messagebox.h"
#include "forms.h"
#include "screenshotgeometry.h"
#include "screenshotpictures.h"
#include "showfiledialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>

namespace Teskarn {
namespace {
// Colour of the selection outline and of the hover frames around toolbar buttons.
const QColor outlineBlue(0x1e, 0x63, 0xb4);
constexpr int toolbarHeight = 30;
// Each button slot is its frame plus a 2-pixel gap: the frame is buttonStep - 2 wide, and the
// picture inside it is inset 2 pixels on each side, so the picture gets exactly buttonSize.
constexpr int buttonStep = ScreenshotPictures::buttonSize + 6;

// Every handle label is fixed to this square, and the same size is passed to ScreenshotGeometry to
// place the handles and to resize by them.
const QSize handleSize(ScreenshotPictures::handleSize, ScreenshotPictures::handleSize);

// Pointers over the handles: 0 and 6 north-west/south-east, 1 and 5
// north/south, 2 and 4 north-east/south-west, 3 and 7 west/east.
constexpr std::array<Qt::CursorShape, 8> handleCursors = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
};

// Builds a plain box drawn in colour through the WindowText role; it ignores the mouse, so presses
// on it reach the widget underneath.
QFrame* outline(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, colour);
    frame->setPalette(palette);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

QLabel* label(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Linear search by pointer; eventFilter uses the returned slot to tell which handle or button sent
// an event, and -1 means the object is neither.
template <typename Widget, std::size_t N>
int indexOf(const std::array<Widget*, N>& widgets, const QObject* object)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (widgets[i] == object)
            return int(i);
    }
    return -1;
}

// The folder the save dialog starts in: the user's pictures, else home.
QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// The picture format a file's suffix names; none for a name without one.
QByteArray formatOf(const QString& path)
{
    // The match ignores case: "Shot.PNG" gives PNG and "a.jpeg" gives JPG, while "a.gif" or "a"
    // gives nothing, which CutdSave turns into "a.gif.bmp" or "a.bmp".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("bmp"))
        return "BMP";
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        return "JPG";
    if (suffix == QStringLiteral("png"))
        return "PNG";
    return {};
}

// Writes the picture in the format its file's name says, whole or not at
// all: a failed write leaves any earlier file as it was and says why.
std::optional<QString> writePicture(const QImage& picture, const QString& path)
{
    // The picture is encoded into memory first, so an image the writer refuses returns before the
    // target path is touched at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, formatOf(path));
    if (!writer.write(picture))
        return FailureWords::explain(FailureWords::Failure::Other, writer.errorString());
    return FileReplace::replace(path, bytes);
}
}

QString JieTu::SplitRGB(quint32 colour)
{
    // Red comes from the low byte, green from the next and blue from the third: 0x00FF8040 gives
    // "(64,128,255)".
    return QStringLiteral("(%1,%2,%3)").arg(colour & 0xff).arg((colour >> 8) & 0xff).arg((colour >> 16) & 0xff);
}

// Builds the hidden outline, the size label, the handles and the toolbar m_picture1, which holds a
// colour box, a divider and the buttons; nothing is grabbed or shown until Form_Load.
JieTu::JieTu()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(formName());
    // Closing with Escape or after a toolbar action also destroys the form.
    setAttribute(Qt::WA_DeleteOnClose);
    // The frozen picture covers every pixel: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button still reach Form_MouseMove, which keeps the colour readout
    // current.
    setMouseTracking(true);
    // Focus is needed for Escape to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // F3 may come while a modal dialog is open: the picture over it takes the input.
    setWindowModality(Qt::ApplicationModal);

    m_shape1 = outline(this, QStringLiteral("Shape1"), outlineBlue);
    m_shape1->hide();
    m_lblPos = label(this, QStringLiteral("LblPos"));
    m_lblPos->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblPos->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 160); color: white; padding: 1px 3px; }"));
    m_lblPos->hide();
    // Each handle takes its pointer from handleCursors by index and is filtered by this form, so
    // its mouse events reach the Image1_ handlers with that index.
    for (std::size_t i = 0; i < m_image1.size(); ++i) {
        QLabel* handle = label(this, QStringLiteral("Image1_%1").arg(i));
        handle->setPixmap(ScreenshotPictures::handle());
        handle->setFixedSize(handleSize);
        handle->setCursor(handleCursors[i]);
        handle->installEventFilter(this);
        handle->hide();
        m_image1[i] = handle;
    }

    // The toolbar is fixed at toolbarHeight, has a light grey background, and uses an arrow
    // pointer instead of the form's crosshair.
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    m_picture1->setPalette(QPalette(QColor(0xf0, 0xf0, 0xf0)));
    m_picture1->setCursor(Qt::ArrowCursor);
    m_picture1->setMouseTracking(true);
    m_picture1->installEventFilter(this);
    // The colour box fits the widest colour; the buttons follow it.
    QFrame* shape2 = outline(m_picture1, QStringLiteral("Shape2"), QColor(0xa0, 0xa0, 0xa0));
    m_lblInfo = label(m_picture1, QStringLiteral("lblInfo"));
    // The box is the text width of the widest possible readout plus 10, so no colour is ever cut
    // off.
    const int infoWidth = m_lblInfo->fontMetrics().horizontalAdvance(QStringLiteral("(255,255,255)")) + 10;
    shape2->setGeometry(3, 3, infoWidth, toolbarHeight - 6);
    m_lblInfo->setAlignment(Qt::AlignCenter);
    m_lblInfo->setGeometry(shape2->geometry().adjusted(1, 1, -1, -1));
    m_lblInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* line1 = new QFrame(m_picture1);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line1->setGeometry(shape2->geometry().right() + 3, 3, 3, toolbarHeight - 6);
    // The divider sits 3 pixels right of the colour box, and the buttons start 3 pixels right of
    // the divider.
    const int firstButtonLeft = line1->geometry().right() + 3;
    // Example: with firstButtonLeft at 100, buttonStep at 26 and three buttons, the toolbar would
    // be 178 wide.
    m_picture1->setFixedSize(firstButtonLeft + int(m_image2.size()) * buttonStep, toolbarHeight);
    for (std::size_t i = 0; i < m_image2.size(); ++i) {
        // Button i's hover frame, 2 pixels in from the top and bottom of the toolbar.
        const QRect frame(firstButtonLeft + int(i) * buttonStep, 2, buttonStep - 2, toolbarHeight - 4);
        m_shape3[i] = outline(m_picture1, QStringLiteral("Shape3_%1").arg(i), outlineBlue);
        m_shape3[i]->setGeometry(frame);
        m_shape3[i]->hide();
        QLabel* button = label(m_picture1, QStringLiteral("Image2_%1").arg(i));
        button->setPixmap(ScreenshotPictures::button(int(i)));
        button->setGeometry(frame.adjusted(2, 2, -2, -2));
        button->setAlignment(Qt::AlignCenter);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        m_image2[i] = button;
    }
}

// The screen holding the cursor is used, or the primary screen when the cursor is on none; the
// form covers it and the whole screen is grabbed. The toolbar is parked above the top edge and
// hidden.
void JieTu::Form_Load()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen->geometry());
    m_picture1->move(0, -m_picture1->height());
    m_picture1->hide();
    setCursor(Qt::CrossCursor);
    m_picture = screen->grabWindow(0);
    // Selections are made in the screen's logical pixels; the picture may hold more.
    m_picture.setDevicePixelRatio(screen->devicePixelRatio());
    // The image copy is made once, so showColourAt and ScrnCap read device pixels without
    // converting on every move.
    m_colours = m_picture.toImage();
    m_mode = QStringLiteral("draw");
}

void JieTu::showLoaded()
{
    showFullScreen();
    raise();
    activateWindow();
}

// Only dirty rectangles are drawn, each scaled to device pixels: at ratio 2 the area (10,10,50,20)
// reads the source (20,20,100,40). Before a grab the area is filled black, because
// WA_OpaquePaintEvent means nothing was cleared.
void JieTu::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = m_picture.devicePixelRatio();
    for (const QRect& area : event->region()) {
        if (m_picture.isNull())
            painter.fillRect(area, Qt::black);
        else
            painter.drawPixmap(area, m_picture, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    }
}

void JieTu::mousePressEvent(QMouseEvent* event) { Form_MouseDown(event->position().toPoint()); }

void JieTu::mouseMoveEvent(QMouseEvent* event) { Form_MouseMove(event->buttons(), event->position().toPoint()); }

void JieTu::mouseReleaseEvent(QMouseEvent* event) { Form_MouseUp(event->button()); }

void JieTu::mouseDoubleClickEvent(QMouseEvent* event) { Form_DblClick(event->position().toPoint()); }

// Escape closes, and through WA_DeleteOnClose destroys, the form; every other key goes to QWidget.
void JieTu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void JieTu::closeEvent(QCloseEvent* event)
{
    Forms::closing(formName(), this);
    event->accept();
}

// Only the four mouse event types are handled; every other event passes on to QWidget.
bool JieTu::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The handles and the toolbar take their own presses: none reaches the background.
    if (const int handle = indexOf(m_image1, watched); handle >= 0) {
        // A handle press only matters in the "move" mode (see Image1_MouseDown); double clicks on
        // a handle are swallowed too.
        if (type == QEvent::MouseButtonPress)
            Image1_MouseDown();
        else if (type == QEvent::MouseMove)
            Image1_MouseMove(handle);
        else if (type == QEvent::MouseButtonRelease)
            Image1_MouseUp();
        return true;
    }
    if (const int button = indexOf(m_image2, watched); button >= 0) {
        if (type == QEvent::MouseMove)
            Image2_MouseMove(button);
        else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
                 && m_image2[button]->rect().contains(mouse->position().toPoint()))
            Image2_Click(button);
        return true;
    }
    // Every mouse event on the toolbar's gaps is consumed, so a click there never starts a new
    // selection on the form.
    if (watched == m_picture1) {
        if (type == QEvent::MouseMove)
            Picture1_MouseMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The toolbar hides on every press. In "draw" a zero-size outline starts at point, and m_anchor
// keeps that fixed corner for rubberBand. In "move" a press inside keeps the selection and stores
// m_press as the grab point, while a press outside drops it.
void JieTu::Form_MouseDown(QPoint point)
{
    m_picture1->hide();
    if (m_mode == QStringLiteral("draw")) {
        m_shape1->setGeometry(QRect(point, QSize(0, 0)));
        m_shape1->show();
        m_anchor = point;
        return;
    }
    setCursor(Qt::CrossCursor);
    if (ScreenshotGeometry::inSelection(m_shape1->geometry(), point))
        m_press = point;
    else
        dropSelection(point);
}

// The mode goes back to "draw", so the drag that continues from this press draws a new rubber band
// from point.
void JieTu::dropSelection(QPoint point)
{
    m_shape1->hide();
    m_shape1->setGeometry(QRect(point, QSize(0, 0)));
    m_anchor = point;
    m_lblPos->hide();
    setHandlesVisible(false);
    unsetCursor();
    m_mode = QStringLiteral("draw");
}

// The readout follows every move. While the left button is held, the selection is moved (in
// "move") or stretched from m_anchor; then the size label and handles follow it.
void JieTu::Form_MouseMove(Qt::MouseButtons buttons, QPoint point)
{
    showColourAt(point);
    Qt::CursorShape pointer = Qt::CrossCursor;
    if (buttons & Qt::LeftButton) {
        if (m_mode == QStringLiteral("move")) {
            pointer = Qt::SizeAllCursor;
            m_shape1->move(ScreenshotGeometry::movedTopLeft(m_anchor, m_press, point, m_shape1->size(), size()));
        } else {
            m_shape1->setGeometry(ScreenshotGeometry::rubberBand(m_shape1->geometry(), m_anchor, point));
        }
        showSize();
        ImageMove();
        m_shape1->show();
    }
    // The cursor is set only when its shape changes, not on every move.
    if (cursor().shape() != pointer)
        setCursor(pointer);
}

// Any left release enters "move", even a click that never dragged and left an empty selection.
// m_anchor becomes the selection's top-left, which a later move drag starts from along with
// m_press.
void JieTu::Form_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    m_mode = QStringLiteral("move");
    m_anchor = m_shape1->pos();
    showToolbar();
}

// A double click inside the selection acts as button 1: crop it to the clipboard and close.
void JieTu::Form_DblClick(QPoint point)
{
    if (!ScreenshotGeometry::inSelection(m_shape1->geometry(), point))
        return;
    Image2_Click(1);
}

// The geometry at the press is kept, so each move resizes from it rather than from the previous
// step.
void JieTu::Image1_MouseDown()
{
    if (m_mode != QStringLiteral("move"))
        return;
    m_handleDragging = true;
    m_handleOrigin = m_shape1->geometry();
    m_picture1->hide();
}

void JieTu::Image1_MouseMove(int index)
{
    if (!m_handleDragging)
        return;
    // The event's own position is relative to the handle, which moves during the drag, so the
    // global cursor is mapped to the form instead.
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    // Past the opposite side the selection keeps its last size; the rest still follows.
    if (const auto resized = ScreenshotGeometry::resizedByHandle(index, m_handleOrigin, cursor, handleSize))
        m_shape1->setGeometry(*resized);
    ImageMove();
    showSize();
    // A later move drag starts from the resized top-left.
    m_anchor = m_shape1->pos();
}

void JieTu::Image1_MouseUp()
{
    m_handleDragging = false;
    showToolbar();
}

// Index 0 returns without closing and leaves nothing shown; 1 crops to the clipboard; 2 crops and,
// for a non-empty picture, offers to save; any other index just closes.
void JieTu::Image2_Click(int index)
{
    switch (index) {
    case 0:
        m_mode = QStringLiteral("draw");
        m_shape1->hide();
        m_picture1->hide();
        m_lblPos->hide();
        m_shape1->resize(0, 0);
        setHandlesVisible(false);
        return;
    case 1:
        m_picture1->hide();
        ScrnCap(m_shape1->geometry());
        break;
    case 2: {
        m_picture1->hide();
        const QImage picture = ScrnCap(m_shape1->geometry());
        if (!picture.isNull())
            CutdSave(picture);
        break;
    }
    default:
        break;
    }
    close();
}

// Only the hovered button's frame shows.
void JieTu::Image2_MouseMove(int index)
{
    for (std::size_t i = 0; i < m_shape3.size(); ++i)
        m_shape3[i]->setVisible(int(i) == index);
}

void JieTu::Picture1_MouseMove()
{
    for (QFrame* frame : m_shape3)
        frame->hide();
}

// An empty selection returns a null image and leaves the clipboard untouched. Logical coordinates
// are scaled to device pixels: at ratio 1.5, (10,20,100,50) becomes (15,30,150,75).
QImage JieTu::ScrnCap(const QRect& selection)
{
    m_shape1->hide();
    m_lblPos->hide();
    setHandlesVisible(false);
    if (selection.isEmpty())
        return {};
    const qreal ratio = m_picture.devicePixelRatio();
    const QRect pixels((QPointF(selection.topLeft()) * ratio).toPoint(), (QSizeF(selection.size()) * ratio).toSize());
    QImage picture = m_colours.copy(pixels);
    picture.setDevicePixelRatio(1);
    QGuiApplication::clipboard()->setImage(picture);
    return picture;
}

// Cancelling the dialog (an empty path) returns with the picture still on the clipboard.
void JieTu::CutdSave(const QImage& picture)
{
    const QStringList filters = Module2::qtFileFilters(
        QStringLiteral("位图文件(*.bmp)|*.bmp|JPEG文件(*.jpg)|*.jpg|所有文件(*.*)|*.*"));
    QString path = FileDialogs::saveFile(this, QStringLiteral("保存为"), picturesFolder(), filters.join(QStringLiteral(";;")),
                                         filters[1], FileDialogs::Existing::Replace);
    if (path.isEmpty())
        return;
    // A name that names no picture type gets a bitmap and says so.
    if (formatOf(path).isEmpty())
        path += QStringLiteral(".bmp");
    // A failed save keeps the picture on the clipboard.
    if (const std::optional<QString> failure = writePicture(picture, path)) {
        MessageBox::show(this, QStringLiteral("截图保存失败：") + path + QLatin1Char('\n') + *failure, {}, QMessageBox::Warning);
        return;
    }
    // A picture that was saved does not stay on the clipboard.
    QGuiApplication::clipboard()->clear();
}

// Called on each drag step: it puts the handles at the places computed from the current outline
// and shows them.
void JieTu::ImageMove()
{
    const std::array<QPoint, 8> places = ScreenshotGeometry::handlePlaces(m_shape1->geometry(), handleSize);
    for (std::size_t i = 0; i < m_image1.size(); ++i)
        m_image1[i]->move(places[i]);
    setHandlesVisible(true);
}

// Shows "WxH", such as "320x240", 2 pixels inside the selection's top-left; adjustSize fits the
// label to its text.
void JieTu::showSize()
{
    m_lblPos->setText(QStringLiteral("%1x%2").arg(m_shape1->width()).arg(m_shape1->height()));
    m_lblPos->adjustSize();
    m_lblPos->move(m_shape1->pos() + QPoint(2, 2));
    m_lblPos->show();
}

void JieTu::showColourAt(QPoint point)
{
    // The logical point is scaled to a device pixel; a point outside the image, or any point
    // before the grab, leaves the readout unchanged.
    const QPoint pixel = (QPointF(point) * m_picture.devicePixelRatio()).toPoint();
    if (!m_colours.valid(pixel))
        return;
    const QRgb colour = m_colours.pixel(pixel);
    // The pixel is repacked into SplitRGB's layout: qRgb(255,128,0) becomes 0x0080FF and reads
    // "(255,128,0)".
    m_lblInfo->setText(SplitRGB(quint32(qRed(colour)) | quint32(qGreen(colour)) << 8 | quint32(qBlue(colour)) << 16));
}

// The toolbar is placed from the selection, its own size and the form's height, then raised above
// the outline and handles.
void JieTu::showToolbar()
{
    m_picture1->move(ScreenshotGeometry::toolbarPlace(m_shape1->geometry(), m_picture1->size(), height()));
    m_picture1->show();
    m_picture1->raise();
}

void JieTu::setHandlesVisible(bool visible)
{
    for (QLabel* handle : m_image1)
        handle->setVisible(visible);
}
}
