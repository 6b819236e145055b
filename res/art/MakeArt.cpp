// Draws Dravik's icon and title picture. Run by scripts/make-art.sh; the
// pictures it writes are committed, so a build never needs this program.
// Everything here is drawn from shapes and the DejaVu font: no picture of
// the game or of any product is used.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

const QColor kNight(0x1d, 0x1a, 0x16);
const QColor kRust(0xa8, 0x4a, 0x1c);
const QColor kAmber(0xe8, 0xa8, 0x38);
const QColor kSand(0xf2, 0xe3, 0xc0);
const QColor kSteel(0x6b, 0x6f, 0x72);

// A shield with a "D" cut into it.
void DrawEmblem(QPainter& painter, const QRectF& box) {
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath shield;
    shield.moveTo(box.left() + w * 0.5, box.top() + h * 0.03);
    shield.lineTo(box.left() + w * 0.94, box.top() + h * 0.18);
    shield.lineTo(box.left() + w * 0.86, box.top() + h * 0.66);
    shield.lineTo(box.left() + w * 0.5, box.top() + h * 0.97);
    shield.lineTo(box.left() + w * 0.14, box.top() + h * 0.66);
    shield.lineTo(box.left() + w * 0.06, box.top() + h * 0.18);
    shield.closeSubpath();
    QLinearGradient metal(box.topLeft(), box.bottomRight());
    metal.setColorAt(0, kAmber);
    metal.setColorAt(1, kRust);
    painter.setPen(QPen(kNight, qMax<qreal>(1.0, w / 16)));
    painter.setBrush(metal);
    painter.drawPath(shield);

    QPainterPath letter;
    const qreal l = box.left() + w * 0.33;
    const qreal t = box.top() + h * 0.24;
    const qreal lw = w * 0.36;
    const qreal lh = h * 0.46;
    letter.moveTo(l, t);
    letter.lineTo(l + lw * 0.5, t);
    letter.cubicTo(l + lw * 1.1, t, l + lw * 1.1, t + lh, l + lw * 0.5, t + lh);
    letter.lineTo(l, t + lh);
    letter.closeSubpath();
    painter.setPen(QPen(kNight, qMax<qreal>(1.0, w / 20)));
    painter.setBrush(kSand);
    painter.drawPath(letter);
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawEmblem(painter, QRectF(0, 0, size, size));
    return image;
}

// The title picture at `scale` times its 398 x 151 pixels, drawn at that
// size (not scaled up afterwards) so that it is sharp on a screen with as
// many device pixels per pixel.
QImage Title(int scale) {
    const int width = 398;
    const int height = 151;
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A dusk sky over a flat horizon.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(0x2a, 0x22, 0x1c));
    sky.setColorAt(0.62, QColor(0x8c, 0x3f, 0x1a));
    sky.setColorAt(0.63, QColor(0x3a, 0x2c, 0x20));
    sky.setColorAt(1.0, kNight);
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(width * 0.78, height * 0.63), height * 0.5);
    sun.setColorAt(0, QColor(0xf6, 0xc4, 0x5a, 200));
    sun.setColorAt(1, QColor(0xf6, 0xc4, 0x5a, 0));
    painter.fillRect(QRectF(0, 0, width, height * 0.63), sun);

    // Distant ridges.
    QPainterPath ridge;
    ridge.moveTo(0, height * 0.63);
    const qreal peaks[] = {0.58, 0.52, 0.56, 0.49, 0.55, 0.5, 0.57, 0.53, 0.6};
    for (int i = 0; i < 9; ++i) {
        ridge.lineTo(width * (i + 0.5) / 9.0, height * peaks[i]);
    }
    ridge.lineTo(width, height * 0.63);
    ridge.closeSubpath();
    painter.fillPath(ridge, QColor(0x4a, 0x30, 0x22));

    DrawEmblem(painter, QRectF(18, 22, 84, 92));

    QFont big(QStringLiteral("DejaVu Sans"));
    big.setBold(true);
    big.setPixelSize(58);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(big);
    painter.setPen(kNight);
    painter.drawText(QRectF(118, 20, 280, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("DRAVIK"));
    painter.setPen(kSand);
    painter.drawText(QRectF(115, 17, 280, 70), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("DRAVIK"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(15);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(small);
    painter.setPen(kAmber);
    painter.drawText(QRectF(118, 88, 270, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("CHARACTER EDITOR"));

    painter.setPen(QPen(kSteel, 2));
    painter.drawLine(QPointF(118, 116), QPointF(380, 116));
    painter.setPen(QPen(kRust, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(3.5, 3.5, width - 7, height - 7));
    return image;
}

// The title picture is kept in 256 colours; the icons keep their alpha.
bool Save(const QImage& image, bool indexed, const QString& path) {
    return (indexed ? image.convertToFormat(QImage::Format_Indexed8) : image).save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravik_make_art OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // icon-32 is also the 16-pixel image at twice the density, icon-64 the
    // 32-pixel one; title@2x is the title at twice the density. All the icons
    // go to the hicolor theme too.
    bool ok = Save(Title(1), true, folder + QStringLiteral("/title.png")) &&
              Save(Title(2), true, folder + QStringLiteral("/title@2x.png"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        ok = ok && Save(Icon(size), false, folder + QStringLiteral("/icon-%1.png").arg(size));
    }
    return ok ? 0 : 1;
}
